#pragma once
// Driving a list box (an editable combo box) and the text boxes beside it as a clerk
// does: clicking into a box and typing over what it holds, and picking an entry from a
// list box's open list with the mouse.

#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTest>

namespace testing {

// Clicks into the box (a text box, or a list box's text), selects all it holds and types
// `text` over it.
inline void typeOver(QWidget* box, const QString& text)
{
    if (auto* combo = qobject_cast<QComboBox*>(box))
        box = combo->lineEdit();
    QTest::mouseClick(box, Qt::LeftButton);
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(box, text);
}

// Opens the list box's list with a click on its arrow, moves onto the entry and clicks it.
inline void pickFromList(QComboBox* combo, const QString& entry)
{
    QStyleOptionComboBox option;
    option.initFrom(combo);
    option.editable = combo->isEditable();
    option.subControls = QStyle::SC_All;
    const QRect arrow = combo->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxArrow, combo);
    QTest::mouseClick(combo, Qt::LeftButton, {}, arrow.center());
    QAbstractItemView* list = combo->view();
    QVERIFY2(list->isVisible(), qPrintable(combo->objectName()));
    const int row = combo->findText(entry, Qt::MatchExactly);
    QVERIFY2(row >= 0, qPrintable(entry));
    const QPoint at = list->visualRect(list->model()->index(row, combo->modelColumn())).center();
    // The list takes a click only after the mouse has moved over it; the mouse may rest
    // where the last pick left it.
    QTest::mouseMove(list->viewport(), at + QPoint(1, 0));
    QTest::mouseMove(list->viewport(), at);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
    QVERIFY2(!list->isVisible(), qPrintable(combo->objectName()));
    QCOMPARE(combo->currentText(), entry);
}

} // namespace testing
