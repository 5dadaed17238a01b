/*
 * Connects printing and search to the rest of the program. readDocument finds a command's layout
 * and runs its data command, turning a missing layout, a database error or an empty result into a
 * failure text. PrintDocument shows that text as a message or opens a report window, and
 * renderToPdf returns it as an error. Only one report window is open at a time, tracked by the
 * shared ReportOpenFlag text and the guarded pointer from current(); reportClosed clears both.
 * install hands PrintDocument and openSearch to ui::documents().
 */
#include "printing/printing.h"

#include "data/sql.h"
#include "printing/gate_pass_search_window.h"
#include "printing/receipt_search_window.h"
#include "printing/report_data.h"
#include "printing/report_layout.h"
#include "printing/report_painter.h"
#include "printing/report_window.h"
#include "printing/transfer_search_window.h"
#include "ui/messages.h"
#include "ui/shell.h"

#include <QMdiSubWindow>
#include <QPointer>

namespace printing {

namespace {

// QPointer becomes null on its own when the window is deleted, so openReport never hands back a
// deleted window.
QPointer<ReportWindow>& current()
{
    static QPointer<ReportWindow> w;
    return w;
}

const QString kNoLines = QStringLiteral("Nothing To Print: No Lines Found For This Document");

// A document read for printing: its layout and data, or why there is nothing to print.
struct Document {
    const Layout* layout = nullptr;
    ReportData data;
    QString failure;      // empty when there is something to print
    bool refused = false; // the database refused the command
};

Document readDocument(int command, const QVariantList& params)
{
    Document d;
    d.layout = layoutForCommand(command);
    // Checked before the database is touched. Here refused stays false, so PrintDocument returns
    // false without any message.
    if (!d.layout) {
        d.failure = QStringLiteral("There is no document command %1.").arg(command);
        return d;
    }
    try {
        d.data = DataEnvironment2::run(command, params);
    } catch (const db::Error& e) {
        d.failure = QString::fromStdString(e.what());
        d.refused = true;
        return d;
    }
    // An empty result is not a refusal, so the clerk sees it as information rather than as an
    // error.
    if (d.data.isEmpty())
        d.failure = kNoLines;
    return d;
}

} // namespace

QString& ReportOpenFlag()
{
    static QString flag;
    return flag;
}

ReportWindow* openReport()
{
    return current().data();
}

QString refusalFor(int command)
{
    // Example: command 8 gets the receipt text, while 12 (or any number outside 7..9) gets the
    // gate-pass text.
    return (command >= 7 && command <= 9) ? kReceiptReportOpen : kGatePassReportOpen;
}

bool PrintDocument(int command, const QVariantList& params, QWidget* caller)
{
    return PrintDocument(command, params, caller, refusalFor(command));
}

bool PrintDocument(int command, const QVariantList& params, QWidget* caller, const QString& refusal)
{
    // A second print is refused before anything is read while the flag is "1".
    if (ReportOpenFlag() == QLatin1String("1")) {
        ui::info(refusal);
        return false;
    }
    Document doc = readDocument(command, params);
    if (!doc.layout)
        return false;
    if (doc.refused) {
        ui::error(QStringLiteral("The document could not be read.\n%1").arg(doc.failure));
        return false;
    }
    if (!doc.failure.isEmpty()) {
        ui::info(doc.failure);
        return false;
    }
    // The flag is set only after every check has passed, so a refused, unreadable or empty
    // document leaves it as it was.
    ReportOpenFlag() = QStringLiteral("1");
    auto* window = new ReportWindow(*doc.layout, std::move(doc.data));
    current() = window;
    window->show();
    window->raise();
    window->activateWindow();
    if (caller) {
        // A document window shown inside the main window closes with its frame.
        if (auto* frame = qobject_cast<QMdiSubWindow*>(caller->parentWidget()))
            frame->close();
        else
            caller->close();
    }
    return true;
}

void reportClosed(ReportWindow* window)
{
    // Another window's close leaves the tracked window's flag set. A pointer that has already gone
    // null still clears the flag.
    if (current() == window || current().isNull()) {
        ReportOpenFlag().clear();
        current() = nullptr;
    }
}

bool renderToPdf(int command, const QVariantList& params, const QString& path, QString* error)
{
    auto fail = [&](const QString& why) {
        if (error)
            *error = why;
        return false;
    };
    // A missing layout always fills failure, so *doc.layout below is only reached when there is a
    // layout.
    const Document doc = readDocument(command, params);
    if (!doc.failure.isEmpty())
        return fail(doc.failure);
    return writePdf(path, *doc.layout, doc.data, error);
}

QWidget* openSearch(const ui::SearchRequest& request)
{
    const QString& window = request.window;
    SearchWindow* w = nullptr;
    if (window == QLatin1String("Form7"))
        w = SearchWindow::openOne<Form7>();
    else if (window == QLatin1String("Form8"))
        w = SearchWindow::openOne<Form8>();
    else if (window == QLatin1String("Form16"))
        w = SearchWindow::openOne<Form16>();
    if (!w)
        return nullptr;
    w->setRequest(request);
    w->show();
    w->raise();
    w->activateWindow();
    return w;
}

void install()
{
    ui::documents().print = [](int command, const QVariantList& params, QWidget* caller) {
        return PrintDocument(command, params, caller);
    };
    // The window that openSearch returns is dropped here.
    ui::documents().openSearch = [](const ui::SearchRequest& request) { openSearch(request); };
}

} // namespace printing
