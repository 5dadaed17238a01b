#pragma once
// Form4: the company's own record, the one row of `aboutus`. Loaded when
// the window opens, written back when it closes (not when E&XIT ends the program).

#include <QWidget>
#include <array>
#include <memory>

namespace Ui {
class Form4;
}

class Form4 : public QWidget {
    Q_OBJECT
public:
    explicit Form4(QWidget* parent = nullptr);
    ~Form4() override;

    // The text of box Text1(i), i = 0 .. 11 by column position (objectNames "Text1_0" ..
    // "Text1_11"). Address (1) and Regd. Office (11) take several lines.
    QString boxText(int i) const;
    void setBoxText(int i, const QString& text);

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    std::unique_ptr<Ui::Form4> ui;
    std::array<QWidget*, 12> m_boxes{}; // Text1(0) .. Text1(11)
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
