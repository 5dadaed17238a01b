#pragma once
// The finds behind the three search windows and the receipt label list: plain
// functions over the program's connection, each returning the list entries to show.

#include <QDate>
#include <QString>
#include <QStringList>
#include <vector>

namespace printing::search {

// The stock kind a search window works on.
enum class Kind { None, Fresh, Foc, Srn };

// A list entry: the document number, then the other cells (dates in the
// workstation's form, Null as empty).
using Entry = QStringList;

// A value rounded to the nearest whole number, a half to the even neighbour.
qint64 roundHalfEven(double v);

// Gate passes of one type: the one with the number (at most one entry), or those
// issued between two dates, both included. Entry: number, date, site id, site name.
std::vector<Entry> gatePassesByNumber(Kind kind, double number, const QString& type);
std::vector<Entry> gatePassesByDate(Kind kind, const QDate& from, const QDate& to, const QString& type);
// Whether a fresh gate pass carries a declared approximate value (not Null, not the
// text "Null", not empty), which prints it on the approximate-value layouts.
bool hasApproxValue(qint64 number, const QString& type);

// Receipts: number, date, supplier name (SRN: site id), supplier address (SRN: site
// name) and, for fresh receipts when asked, the invoice number.
std::vector<Entry> receiptsByNumber(Kind kind, double number, bool withInvoice);
std::vector<Entry> receiptsByDate(Kind kind, const QDate& from, const QDate& to);

// Site transfer notes of any type: number, date, site id, site name.
std::vector<Entry> transferNotesByNumber(Kind kind, double number);
std::vector<Entry> transferNotesByDate(Kind kind, const QDate& from, const QDate& to);

// The label list: one row per label in table `label`.
struct LabelEntry {
    QString docNo;
    QString invoiceNo;
    QString rdate;
    QString qty; // the label quantity as typed
};
// Labels for a typed quantity: its value rounded (a half to the even neighbour)
// when 1 or more, otherwise one.
qint64 labelCount(const QString& qty);
// The most labels one receipt may ask for.
constexpr qint64 kMaxLabels = 32767;
// Replaces the table's rows by the entries' labels, in order, in one transaction.
// Throws db::Error (and leaves the table as it was) when the database refuses.
void writeLabels(const std::vector<LabelEntry>& entries);

} // namespace printing::search
