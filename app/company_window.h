#pragma once
// Form4: the company's own record, the one row of `aboutus`. Loaded when
// the window opens, written back when it closes.

#include <QWidget>
#include <array>

class QFrame;
class QLabel;
class QPushButton;

class Form4 : public QWidget {
    Q_OBJECT
public:
    explicit Form4(QWidget* parent = nullptr);

    // Text1(0) .. Text1(11), indexed by column position; objectNames "Text1_0" ..
    // "Text1_11". Address (1) and Regd. Office (11) take several lines.
    std::array<QWidget*, 12> Text1{};
    QString boxText(int i) const;
    void setBoxText(int i, const QString& text);

    QFrame* Frame1;
    QLabel* Label2;
    QPushButton* Command2;

protected:
    void closeEvent(QCloseEvent* e) override;
};

namespace company {
// The record by column position: a box that is empty or blank leaves its column as
// stored; other boxes are stored as typed. Creates the row when the table is empty.
// One transaction; throws db::Error.
void save(const std::array<QString, 12>& boxes);
// The twelve columns of the first row as texts ("" for Null and "Null"); all empty
// when the table holds no row.
std::array<QString, 12> load();
} // namespace company
