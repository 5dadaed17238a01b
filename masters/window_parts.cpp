/*
 * Builds master-window controls at twip positions, with fixed fonts and colours, and holds the
 * list filling, popup delete and add handling they share. The kFieldFrame property links
 * makeFieldFrame to makeLabel: a label made inside such a frame takes the window's text colours.
 * MasterWindow destroys itself on close and moves its frame into place only on its first show.
 */
#include "masters/window_parts.h"

#include "data/sql.h"
#include "ui/flexgrid.h"
#include "ui/listview.h"
#include "ui/messages.h"
#include "ui/shell.h"

#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>

namespace masters {
namespace {

// Every control built here uses 9.75 point type; the banner alone enlarges it.
QFont face(const char* family, bool bold = false)
{
    QFont f{QString::fromLatin1(family)};
    f.setPointSizeF(9.75);
    f.setBold(bold);
    return f;
}

// Changes one palette role and keeps the rest of the widget's palette.
void paint(QWidget* w, QPalette::ColorRole role, const QColor& colour)
{
    QPalette p = w->palette();
    p.setColor(role, colour);
    w->setPalette(p);
}

// Marks the frames that hold a master window's fields.
constexpr char kFieldFrame[] = "fieldFrame";

} // namespace

void place(QWidget* w, int left, int top, int width, int height)
{
    // Positions and sizes are given in twips and converted by ui::tw.
    w->setGeometry(ui::tw(left), ui::tw(top), ui::tw(width), ui::tw(height));
}

QLabel* makeBanner(QWidget* parent, const QString& name, const QString& caption, int left, int top,
                   int width, int height)
{
    auto* l = makeLabel(parent, name, caption, left, top, width, height);
    QFont f = face("Arial", true);
    // The point size set here replaces the 9.75 that face() set.
    f.setPointSize(12);
    l->setFont(f);
    l->setAutoFillBackground(true);
    paint(l, QPalette::Window, QColor(0x14, 0x9B, 0xDC));
    paint(l, QPalette::WindowText, Qt::white);
    return l;
}

QLabel* makeHeading(QWidget* parent, const QString& name, const QString& caption, int left, int top,
                    int width, int height)
{
    auto* l = makeLabel(parent, name, caption, left, top, width, height);
    l->setAutoFillBackground(true);
    paint(l, QPalette::Window, QColor(0xE0, 0xE0, 0xE0));
    paint(l, QPalette::WindowText, Qt::black);
    return l;
}

QLabel* makeLabel(QWidget* parent, const QString& name, const QString& caption, int left, int top,
                  int width, int height)
{
    auto* l = new QLabel(caption, parent);
    l->setObjectName(name);
    l->setFont(face("Arial"));
    place(l, left, top, width, height);
    // The fields' labels stand on the window colour, not on the frame's.
    if (parent && parent->property(kFieldFrame).toBool()) {
        l->setAutoFillBackground(true);
        paint(l, QPalette::Window, QApplication::palette().color(QPalette::Base));
        paint(l, QPalette::WindowText, QApplication::palette().color(QPalette::Text));
    }
    return l;
}

QLineEdit* makeBox(QWidget* parent, const QString& name, int left, int top, int width, int height,
                   const QString& initial)
{
    auto* b = new QLineEdit(initial, parent);
    b->setObjectName(name);
    b->setFont(face("Times New Roman"));
    place(b, left, top, width, height);
    return b;
}

QComboBox* makeCombo(QWidget* parent, const QString& name, bool editable, int left, int top, int width,
                     int height)
{
    auto* c = new QComboBox(parent);
    c->setObjectName(name);
    c->setEditable(editable);
    if (editable)
        c->setInsertPolicy(QComboBox::NoInsert);
    c->setFont(face("Times New Roman"));
    place(c, left, top, width, height);
    return c;
}

QPushButton* makeButton(QWidget* parent, const QString& name, const QString& caption, int left, int top,
                        int width, int height)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setFont(face("Arial"));
    place(b, left, top, width, height);
    return b;
}

QRadioButton* makeOption(QWidget* parent, const QString& name, const QString& caption, int left, int top,
                         int width, int height)
{
    auto* o = new QRadioButton(caption, parent);
    o->setObjectName(name);
    o->setFont(face("Arial"));
    place(o, left, top, width, height);
    return o;
}

QFrame* makeFieldFrame(QWidget* parent, const QString& name, int left, int top, int width, int height)
{
    auto* f = new QFrame(parent);
    f->setObjectName(name);
    f->setProperty(kFieldFrame, true);
    f->setFrameShape(QFrame::Box);
    f->setAutoFillBackground(true);
    // The frame is filled with its palette's highlight colour; labels inside it paint over this
    // with the base colour.
    paint(f, QPalette::Window, f->palette().color(QPalette::Highlight));
    place(f, left, top, width, height);
    return f;
}

ui::ListView* makeList(QWidget* parent, const QString& name, const QStringList& headings,
                       const QList<double>& shares, int left, int top, int width, int height)
{
    auto* l = new ui::ListView(parent);
    l->setObjectName(name);
    l->setFont(face("Arial"));
    place(l, left, top, width, height);
    QList<int> widths;
    for (double s : shares)
        widths << int(ui::tw(width) * s);
    l->setColumns(headings, widths);
    return l;
}

void fillList(ui::ListView* list, const ListRows& rows)
{
    list->clearRows();
    for (const QStringList& r : rows)
        list->addRow(r);
}

void fillChoices(QComboBox* box, const QStringList& items)
{
    box->clear();
    box->addItems(items);
    // After filling, no item is chosen.
    box->setCurrentIndex(-1);
}

void popDeleteFrom(ui::ListView* list, const QString& menu, QWidget* owner, std::function<void()> onDelete)
{
    QObject::connect(list, &ui::ListView::mouseUp, owner,
                     [list, menu, owner, onDelete](Qt::MouseButton button, const QPoint& globalPos) {
                         // Only a right-button release over a list with at least one row brings up
                         // the menu.
                         if (button != Qt::RightButton || list->count() == 0)
                             return;
                         // The owner may be destroyed while the menu is open; the guarded pointer
                         // makes the choice do nothing then.
                         QPointer<QWidget> alive(owner);
                         ui::popups().popDelete(
                             menu,
                             [alive, onDelete] {
                                 if (alive)
                                     onDelete();
                             },
                             globalPos);
                     });
}

void refill(ui::ListView* list, const std::function<ListRows()>& query)
{
    // The list is emptied before the query runs, so a failure leaves it empty and not stale.
    list->clearRows();
    try {
        fillList(list, query());
    } catch (const db::Error& e) {
        showDatabaseError(e);
    }
}

bool runAdd(const std::function<AddResult()>& add)
{
    try {
        const AddResult r = add();
        // Missing input is shown as information and keeps the boxes; a duplicate is shown as an
        // error but still returns true, so the boxes are emptied.
        if (r.kind == AddResult::Missing) {
            ui::info(r.message, r.title);
            return false;
        }
        if (r.kind == AddResult::Duplicate)
            ui::error(r.message, r.title);
        return true;
    } catch (const db::Error& e) {
        showDatabaseError(e);
        return false;
    }
}

void showDatabaseError(const db::Error& e)
{
    // The fixed sentence comes first, followed by the database's own reason on the next line.
    ui::error(QStringLiteral("The database could not complete the change; nothing was stored.\n")
              + QString::fromStdString(e.what()));
}

MasterWindow::MasterWindow(QWidget* parent, const QString& name, const QString& caption, int widthTw,
                           int heightTw)
    : QWidget(parent)
{
    setObjectName(name);
    setWindowTitle(caption);
    // Closing the window destroys it, so each opening builds a fresh one.
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(ui::tw(widthTw), ui::tw(heightTw));
}

void MasterWindow::unload()
{
    // Inside a child frame the frame itself is closed, so no empty frame is left behind.
    if (auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget()))
        frame->close();
    else
        close();
}

void MasterWindow::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    // The move happens on the first show only; later shows leave the window where the clerk put
    // it.
    if (m_placed)
        return;
    m_placed = true;
    if (auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget()))
        frame->move(ui::tw(2500), ui::tw(500));
}

} // namespace masters
