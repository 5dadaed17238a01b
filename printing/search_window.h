#pragma once
// What the three document search windows share: a fixed top-level window with one
// tab whose caption names the stock kind, a number box, a "Period Wise" switch with
// two date pickers, Find and Print links and the list of documents found. It is a
// dialog of the main window's and stays in front of it; the main window is disabled
// while it is open. Print refuses an empty list, a list with no
// chosen entry and a second report, then prints the chosen document with the
// command of its stock kind. Each window (gate passes, receipts, transfer notes)
// says what it reads, what it reports and what it prints.

#include "printing/document_search.h"
#include "ui/datebox.h"
#include "ui/shell.h"

#include <QPointer>
#include <QWidget>

#include <array>
#include <memory>

class QCheckBox;
class QLineEdit;
class QTabWidget;

namespace ui {
class ListView;
}

namespace printing {

class LinkLabel;

// The controls every search window has, by their role.
struct SearchControls {
    QTabWidget* tab = nullptr;       // tab caption: the stock kind ("&Fresh", "&FOC", "&SRN")
    QLineEdit* number = nullptr;     // number typed by the clerk
    QCheckBox* periodWise = nullptr; // "Period Wise"
    ui::DatePicker* from = nullptr;  // first date of the range
    ui::DatePicker* to = nullptr;    // last date of the range
    LinkLabel* find = nullptr;       // "&Find"
    LinkLabel* print = nullptr;      // "&Print"
    ui::ListView* list = nullptr;    // documents found
};

// The search forms name these controls alike.
template <class Form> SearchControls searchControls(Form& f)
{
    return {f.SSTab1, f.Text1, f.Check1, f.DTPicker2, f.DTPicker3, f.Label10, f.Label6, f.ListView1};
}

class SearchWindow : public QWidget {
    Q_OBJECT
public:
    ~SearchWindow() override;

    search::Kind stockKind() const { return m_stock; }

    // What the window searches: the stock kind, which its tab shows, and what the
    // window itself takes from the request.
    virtual void setRequest(const ui::SearchRequest& request);

    // The open window of type W, or a new one. A window that has closed is on its
    // way out: a new one takes its place.
    template <class W> static W* openOne()
    {
        static QPointer<W> w;
        if (!w || !w->isVisible())
            w = new W;
        return w;
    }

protected:
    // What the form does not say: the list's columns, Print's messages and commands.
    struct Design {
        QStringList headings;          // list columns, each a quarter of the list's width
        QString emptyText;             // Print with an empty list
        QString refusal;               // Print while a report window is open
        std::array<int, 3> commands{}; // printing commands for "&Fresh", "&FOC", "&SRN"
    };
    explicit SearchWindow(const Design& design);

    // Takes up the controls the window's form has made and connects them; each window
    // calls it once its form is set up.
    void attachControls(const SearchControls& controls);

    // The documents with the typed (trimmed, non-empty) number, at most one.
    virtual std::vector<search::Entry> byNumber(search::Kind kind, const QString& typed, bool enter) = 0;
    virtual std::vector<search::Entry> byRange(search::Kind kind, const QDate& from, const QDate& to) = 0;
    virtual QString notFound(search::Kind kind, bool enter) const = 0;
    // Prints the chosen entry, once Print's checks have passed: by default with the
    // stock kind's command and the number as a whole number.
    virtual void printEntry(search::Kind kind, double number);
    // Prints with the window's refusal text; the window closes when the report opens.
    bool printWith(int command, const QVariantList& params);

    void addEntries(const std::vector<search::Entry>& found);

    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void find();
    void enter();
    void numberSearch(search::Kind kind, bool enter);
    void print();
    void periodWise(bool ticked);
    void mainEnabled(bool enabled);

    SearchControls c;
    QStringList m_headings;
    QString m_emptyText, m_refusal;
    std::array<int, 3> m_commands{};
    int m_columns = 0;
    search::Kind m_stock = search::Kind::Fresh;
    bool m_disabledMain = false;
};

} // namespace printing
