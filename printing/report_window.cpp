/*
 * Shows a laid-out document as page images and lets the clerk print it or save it as a PDF. The
 * images are rendered once, in the constructor, and stacked in a scroll area. Print and Save as
 * PDF paint again from the layout and data rather than from those images. Closing the window and
 * destroying it both go through ended(), which reports the window's end through reportClosed only
 * once.
 */
#include "printing/report_window.h"
#include "ui_report_window.h"

#include "printing/printing.h"
#include "printing/report_painter.h"
#include "ui/messages.h"

#include <QCloseEvent>
#include <QFileInfo>
#include <QLabel>
#include <QPixmap>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScrollArea>

namespace printing {

namespace {
// Resolution of the preview images only; the printer and the PDF file are painted separately from
// the layout.
constexpr int kPreviewDpi = 96;
}

// m_layout keeps a reference to `layout`, so the layout must outlive the window; the data is moved
// in and owned.
ReportWindow::ReportWindow(const Layout& layout, ReportData data, QWidget* parent)
    : QWidget(parent, Qt::Window)
    , m_layout(layout)
    , m_data(std::move(data))
    , ui(std::make_unique<Ui::ReportWindow>())
{
    setObjectName(layout.name);
    // Closing deletes the window, so the destructor runs right after closeEvent; the m_ended guard
    // keeps reportClosed from being called twice.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(layout.caption);

    ui->setupUi(this);
    ui->Pages->setBackgroundRole(QPalette::Dark);

    // The page count comes from the rendered images, and the preview never changes after
    // construction.
    const std::vector<QImage> images = pageImages(m_layout, m_data, kPreviewDpi);
    m_pageCount = int(images.size());
    for (const QImage& img : images) {
        auto* page = new QLabel(ui->Sheet);
        page->setPixmap(QPixmap::fromImage(img));
        page->setFrameShape(QFrame::Box);
        ui->column->addWidget(page, 0, Qt::AlignHCenter);
    }
    // The sheet keeps its own size instead of following the scroll area, so pages are not
    // stretched; adjustSize then fits it to the added page labels.
    ui->Pages->setWidgetResizable(false);
    ui->Sheet->adjustSize();
    // One image gives "1 page", three give "3 pages", none gives "0 pages".
    ui->PageCount->setText(m_pageCount == 1 ? QStringLiteral("1 page") : QStringLiteral("%1 pages").arg(m_pageCount));

    connect(ui->Print, &QPushButton::clicked, this, &ReportWindow::printOnPrinter);
    connect(ui->SaveAsPdf, &QPushButton::clicked, this, &ReportWindow::savePdf);
    connect(ui->Close, &QPushButton::clicked, this, &QWidget::close);

    // The pages scroll inside a window that fills the clerk's screen, so its buttons
    // are always in view.
    setWindowState(Qt::WindowMaximized);
}

ReportWindow::~ReportWindow()
{
    // Covers a window destroyed without a close event.
    ended();
}

void ReportWindow::closeEvent(QCloseEvent* e)
{
    ended();
    e->accept();
}

void ReportWindow::ended()
{
    if (m_ended)
        return;
    m_ended = true;
    reportClosed(this);
}

void ReportWindow::printOnPrinter()
{
    // The paper is set before the dialog opens, because paintDocument expects the device's page
    // layout to be set already.
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(m_layout.caption);
    printer.setPageLayout(pageLayoutFor(m_layout));
    QPrintDialog dialog(&printer, this);
    dialog.setWindowTitle(m_layout.caption);
    // A cancelled dialog prints nothing and shows no message.
    if (dialog.exec() != QDialog::Accepted)
        return;
    if (!paintDocument(printer, m_layout, m_data))
        ui::error(QStringLiteral("The document could not be sent to the printer."));
}

void ReportWindow::savePdf()
{
    // "report" and "report.db" alike become PDF files of their own, named so before the
    // dialog asks whether to replace one: the file written is the one asked about.
    const QString path =
        ui::messages().chooseSaveFile(QStringLiteral("Save as PDF"), m_layout.caption + QStringLiteral(".pdf"),
                                      QStringLiteral("PDF files (*.pdf)"), QStringLiteral("pdf"));
    if (path.isEmpty())
        return;
    saveAs(path);
}

bool ReportWindow::saveAs(const QString& path)
{
    QString error;
    // On failure, writePdf's text for the clerk is shown as it is.
    if (writePdf(path, m_layout, m_data, &error))
        return true;
    ui::error(error);
    return false;
}

} // namespace printing
