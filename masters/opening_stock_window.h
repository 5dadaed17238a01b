#pragma once

#include <QWidget>
#include <memory>

class QLineEdit;

namespace masters {
struct OpeningEntry;
}

namespace Ui {
class Form5;
}

// Form5: opening stock. One lot of fresh, S.R.N. or F.O.C stock per save, typed into
// a column of boxes; a lot matching a stored opening lot is merged into it on Yes.
class Form5 : public QWidget {
    Q_OBJECT
public:
    explicit Form5(QWidget* parent = nullptr);
    ~Form5() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showFreshLabels();
    void showSrnLabels();
    void showFocLabels();
    void fillAmount();
    void startRecord();
    void saveRecord();
    void cancelRecord();
    void closeWindow();

    masters::OpeningEntry entry() const;
    QList<QLineEdit*> boxes() const;
    void emptyBoxes();
    // After a save (or a No): boxes empty and closed, ready for the next record.
    void rest();

    std::unique_ptr<Ui::Form5> ui;
    // Amount holds what the window worked out, not typed over since: the save works it
    // out again from Quantity and Unit Price as they then stand.
    bool m_amountWorkedOut = false;
};
