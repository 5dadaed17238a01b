#pragma once
// The window a printed document opens in: its pages, Print, Save as PDF and Close,
// filling the screen. Not modal; closing it ends the one report that may be open at a time.

#include "printing/report_data.h"
#include "printing/report_layout.h"

#include <QWidget>
#include <memory>

namespace Ui {
class ReportWindow;
}

namespace printing {

class ReportWindow : public QWidget {
    Q_OBJECT
public:
    // Shows `data` on `layout`; the window is titled with the layout's caption.
    ReportWindow(const Layout& layout, ReportData data, QWidget* parent = nullptr);
    ~ReportWindow() override;

    const Layout& layout() const { return m_layout; }
    const ReportData& data() const { return m_data; }
    int pageCount() const { return m_pageCount; }

    // Writes the document to `path`; false (after telling the clerk) on failure.
    bool saveAs(const QString& path);

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    void printOnPrinter();
    void savePdf();
    void ended();

    const Layout& m_layout;
    ReportData m_data;
    int m_pageCount = 0;
    bool m_ended = false;

    std::unique_ptr<Ui::ReportWindow> ui;
};

} // namespace printing
