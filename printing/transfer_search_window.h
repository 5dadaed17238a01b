#pragma once
// Form16: finds site transfer notes of one stock kind, whatever their type, by number
// or by issue dates and prints the chosen one. Its caller names the stock kind.

#include "printing/search_window.h"

#include <memory>

namespace Ui {
class Form16;
}

namespace printing {

class Form16 : public SearchWindow {
    Q_OBJECT
public:
    Form16();
    ~Form16() override;

    void setRequest(const ui::SearchRequest& request) override;

protected:
    std::vector<search::Entry> byNumber(search::Kind kind, const QString& typed, bool enter) override;
    std::vector<search::Entry> byRange(search::Kind kind, const QDate& from, const QDate& to) override;
    QString notFound(search::Kind kind, bool enter) const override;

private:
    std::unique_ptr<Ui::Form16> ui;
};

} // namespace printing
