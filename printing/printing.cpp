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

QPointer<ReportWindow>& current()
{
    static QPointer<ReportWindow> w;
    return w;
}

const QString kNoLines = QStringLiteral("Nothing To Print: No Lines Found For This Document");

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
    return (command >= 7 && command <= 9) ? kReceiptReportOpen : kGatePassReportOpen;
}

bool PrintDocument(int command, const QVariantList& params, QWidget* caller)
{
    return PrintDocument(command, params, caller, refusalFor(command));
}

bool PrintDocument(int command, const QVariantList& params, QWidget* caller, const QString& refusal)
{
    if (ReportOpenFlag() == QLatin1String("1")) {
        ui::info(refusal);
        return false;
    }
    const Layout* layout = layoutForCommand(command);
    if (!layout)
        return false;
    ReportData data;
    try {
        data = DataEnvironment2::run(command, params);
    } catch (const db::Error& e) {
        ui::error(QStringLiteral("The document could not be read.\n%1").arg(QString::fromStdString(e.what())));
        return false;
    }
    if (data.isEmpty()) {
        ui::info(kNoLines);
        return false;
    }
    ReportOpenFlag() = QStringLiteral("1");
    auto* window = new ReportWindow(*layout, std::move(data));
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
    const Layout* layout = layoutForCommand(command);
    if (!layout)
        return fail(QStringLiteral("There is no document command %1.").arg(command));
    ReportData data;
    try {
        data = DataEnvironment2::run(command, params);
    } catch (const db::Error& e) {
        return fail(QString::fromStdString(e.what()));
    }
    if (data.isEmpty())
        return fail(kNoLines);
    if (!writePdf(path, *layout, data))
        return fail(QStringLiteral("The PDF file could not be written: %1").arg(path));
    return true;
}

QWidget* openSearch(const QString& window, const QList<QPair<QString, QString>>& captions)
{
    SearchWindow* w = nullptr;
    if (window == QLatin1String("Form7"))
        w = Form7::open();
    else if (window == QLatin1String("Form8"))
        w = Form8::open();
    else if (window == QLatin1String("Form16"))
        w = Form16::open();
    if (!w)
        return nullptr;
    w->setCaptions(captions);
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
    ui::documents().openSearch = [](const QString& window, const QList<QPair<QString, QString>>& captions) {
        openSearch(window, captions);
    };
}

} // namespace printing
