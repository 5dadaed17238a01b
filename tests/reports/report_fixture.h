#pragma once
// What the reports tests share: rows put straight into the tables, and the clerk's ways
// of driving the reports window (a click on a navigator entry, a pick in a list).

#include "tests/common/test_support.h"

#include "data/sql.h"
#include "reports/report_model.h"
#include "reports/report_query.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QFrame>
#include <QListWidget>
#include <QTableView>
#include <QTest>

namespace reports_testing {

using namespace reports;
using Fields = QList<QPair<QString, QVariant>>;

// Inserts one row naming its columns.
inline void put(const QString& table, const Fields& fields)
{
    QStringList names, marks;
    QVariantList values;
    for (const auto& [name, value] : fields) {
        names << name;
        marks << QStringLiteral("?");
        values << value;
    }
    db::exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(table, names.join(','), marks.join(',')), values);
}

// The rows of a result as the grid shows them.
inline QList<QStringList> shown(const ReportResult& r)
{
    QList<QStringList> out;
    for (std::size_t row = 0; row < r.rowCount(); ++row) {
        QStringList texts;
        for (int c = 0; c < r.fields.size(); ++c)
            texts << ReportModel::shown(r.value(row, c));
        out << texts;
    }
    return out;
}

inline QList<QStringList> gridRows(const QTableView* grid)
{
    QList<QStringList> out;
    const QAbstractItemModel* m = grid->model();
    for (int r = 0; r < m->rowCount(); ++r) {
        QStringList texts;
        for (int c = 0; c < m->columnCount(); ++c)
            texts << m->index(r, c).data().toString();
        out << texts;
    }
    return out;
}

using testing::child;

inline void click(QWidget* w, const char* name)
{
    QAbstractButton* b = child<QAbstractButton>(w, name);
    QVERIFY2(b->isVisible() && b->isEnabled(), name);
    QTest::mouseClick(b, Qt::LeftButton, {}, b->rect().center());
}

// Chooses an entry of the navigator the way the clerk does: a click on it.
inline void chooseEntry(QWidget* w, int row)
{
    auto* list = child<QListWidget>(w, "List1");
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
}

// Picks a list entry with the arrow keys, as the clerk does on a drop-down list.
inline void pick(QWidget* w, const char* name, const QString& text)
{
    auto* box = child<QComboBox>(w, name);
    const int target = box->findText(text);
    QVERIFY2(target >= 0, qPrintable(text));
    box->setFocus();
    while (box->currentIndex() < target)
        QTest::keyClick(box, Qt::Key_Down);
    while (box->currentIndex() > target)
        QTest::keyClick(box, Qt::Key_Up);
}

inline QStringList entries(QWidget* w, const char* name)
{
    auto* box = child<QComboBox>(w, name);
    QStringList out;
    for (int i = 0; i < box->count(); ++i)
        out << box->itemText(i);
    return out;
}

inline bool resultShown(QWidget* w)
{
    return child<QFrame>(w, "Frame2_0")->isVisible();
}

// A receipt (fresh or FOC) with one line of an item.
inline void receipt(const QString& kind, qint64 mrnno, const QString& invoice, const QString& day, const QString& code,
                    const QString& description, double qty)
{
    put(kind + QStringLiteral("_receipt"), {{"mrnno", mrnno}, {"invoice_no", invoice}, {"rdate", day}});
    put(kind + QStringLiteral("_receipt_detail"),
        {{"mrnno", mrnno}, {"item_code", code}, {"item_descreption", description}, {"qty", qty}});
}

// A gate pass (fresh, srn or foc) with one line.
inline void gatePass(const QString& kind, qint64 no, const QString& type, const QString& day, const QString& code,
                     const QString& description, double qty)
{
    put(kind + QStringLiteral("_issued"), {{"nrgp_no", no}, {"type", type}, {"issued_date", day}});
    put(kind + QStringLiteral("_issued_detail"),
        {{"nrgp_no", no}, {"type", type}, {"item_code", code}, {"item_descreption", description}, {"qty", qty}});
}

inline const QString kNrgp = QStringLiteral("NON RETURNABLE GATE PASS/CHALLAN");
inline const QString kRgp = QStringLiteral("RETURNABLE GATE PASS/CHALLAN");

} // namespace reports_testing
