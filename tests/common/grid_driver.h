#pragma once
// Driving an item grid as a clerk does: clicking a cell, and typing into the cell editor
// that Enter opens.

#include "ui/flexgrid.h"

#include <QApplication>
#include <QTest>

namespace testing {

inline QPoint cellCentre(ui::FlexGrid* g, int r, int c)
{
    return g->visualRect(g->cellIndex(r, c)).center();
}

inline void clickCell(ui::FlexGrid* g, int r, int c)
{
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, cellCentre(g, r, c));
}

// Click the cell, press Enter, type into the editor that opens and press Enter.
inline void typeCell(ui::FlexGrid* g, int r, int c, const QString& text)
{
    clickCell(g, r, c);
    QTest::keyClick(g, Qt::Key_Return);
    QWidget* editor = QApplication::focusWidget();
    QVERIFY(editor && editor != g);
    QTest::keyClicks(editor, text);
    QTest::keyClick(editor, Qt::Key_Return);
}

} // namespace testing
