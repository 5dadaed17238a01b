#pragma once
// Printed documents and document search, as the rest of the program uses them.
// install() hands them to ui::documents(), through which the document windows print
// and open the search windows.

#include "ui/shell.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

class QWidget;

namespace printing {

class ReportWindow;

// Puts PrintDocument and the search windows behind ui::documents().
void install();

// "1" while a report window is open, "" otherwise: one report window at a time.
QString& ReportOpenFlag();
// The report window that is open, or nullptr.
ReportWindow* openReport();

// The texts that refuse a print while a report window is open, by what is asked for.
inline const QString kReceiptReportOpen = QStringLiteral("Receipt Report Already Open Please Close ");
inline const QString kGatePassReportOpen = QStringLiteral("GatePass Report Already Open Please Close ");
// Receipt notes (commands 7, 8, 9) are refused with the receipt text, the rest with
// the gate-pass text.
QString refusalFor(int command);

// Every print button's sequence: refuse while a report is open; read the document
// with command 1..14 and its parameters; open its report window (setting the flag);
// close the calling window. Refused, unreadable or empty documents leave everything
// as it was, with the clerk told why. True when the report window opened.
bool PrintDocument(int command, const QVariantList& params, QWidget* caller, const QString& refusal);
bool PrintDocument(int command, const QVariantList& params, QWidget* caller);

// Writes a document to a PDF file without any window or flag. False, with *error
// filled, when the document cannot be read, has no lines, or the file cannot be written.
bool renderToPdf(int command, const QVariantList& params, const QString& path, QString* error = nullptr);

// Opens search window "Form7", "Form8" or "Form16" (or brings the open one forward)
// for the request. Returns the window, or nullptr for another name.
QWidget* openSearch(const ui::SearchRequest& request);

// Called by a report window as it closes.
void reportClosed(ReportWindow* window);

} // namespace printing
