#pragma once
// A list in report mode: column headings, rows of texts, one selected row. A right
// press selects the row under the pointer; mouseUp reports the button released.

#include <QTreeWidget>

namespace ui {

class ListView : public QTreeWidget {
    Q_OBJECT
public:
    explicit ListView(QWidget* parent = nullptr);

    void setColumns(const QStringList& headings, const QList<int>& widths = {});
    void clearRows() { clear(); }
    int count() const { return topLevelItemCount(); }
    void addRow(const QStringList& texts);
    QString text(int row, int col) const;
    QStringList rowTexts(int row) const;
    int selectedRow() const; // -1 when none
    void selectRow(int row);

signals:
    void rowDoubleClicked(int row);
    void mouseUp(Qt::MouseButton button, const QPoint& globalPos);

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
};

} // namespace ui
