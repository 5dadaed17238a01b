#pragma once
// Form7: finds gate passes of one stock kind and one gate-pass type by number or by
// issue dates and prints the chosen one. Its caller names the stock kind and the
// gate-pass type, which Label2_0 ("NRGP No." or "RGP No.") and the hidden Label4 show.

#include "printing/search_window.h"

#include <memory>

#include <optional>

namespace Ui {
class Form7;
}

namespace printing {

class Form7 : public SearchWindow {
    Q_OBJECT
public:
    Form7();
    ~Form7() override;

    void setRequest(const ui::SearchRequest& request) override;

    // Which command prints a gate pass: by stock kind, NRGP or RGP, and (fresh passes
    // only) whether it carries an approximate value. 0 for none.
    static int commandFor(search::Kind kind, bool nrgp, bool approx);

protected:
    std::vector<search::Entry> byNumber(search::Kind kind, const QString& typed, bool enter) override;
    std::vector<search::Entry> byRange(search::Kind kind, const QDate& from, const QDate& to) override;
    QString notFound(search::Kind kind, bool enter) const override;
    void printEntry(search::Kind kind, double number) override;

private:
    QString typeText() const;

    std::optional<ui::PassType> m_type;

    std::unique_ptr<Ui::Form7> ui;
};

} // namespace printing
