#pragma once
// Form7: finds gate passes of one stock kind and one gate-pass type by number or by
// issue dates and prints the chosen one. Its caller sets the tab caption (stock
// kind), Label2_0 ("NRGP No." or "RGP No.") and the hidden Label4 (the type text).

#include "printing/search_window.h"

namespace printing {

class Form7 : public SearchWindow {
    Q_OBJECT
public:
    Form7();

    QLabel* Label4 = nullptr;   // hidden: the gate-pass type text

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
};

} // namespace printing
