#pragma once
// Form8: finds receipts of one stock kind (fresh, FOC, SRN) by number or by receipt
// dates and prints the chosen receipt note. It also keeps the label list: a label
// quantity per listed receipt (double-click) and "Print Label", which writes the
// chosen receipts' labels into table `label`. Its caller names the stock kind and
// the number caption that Label2_0 and Label2_1 show.

#include "printing/search_window.h"

#include <memory>

namespace Ui {
class Form8;
}

namespace printing {

class Form8 : public SearchWindow {
    Q_OBJECT
public:
    Form8();
    ~Form8() override;

    // Column of the label quantity.
    static constexpr int kQtyColumn = 5;

    void setRequest(const ui::SearchRequest& request) override;

protected:
    std::vector<search::Entry> byNumber(search::Kind kind, const QString& typed, bool enter) override;
    std::vector<search::Entry> byRange(search::Kind kind, const QDate& from, const QDate& to) override;
    QString notFound(search::Kind kind, bool enter) const override;

private:
    void printLabelSwitch(bool ticked);
    void labelQuantity(int row);
    void printLabels();

    std::unique_ptr<Ui::Form8> ui;
};

} // namespace printing
