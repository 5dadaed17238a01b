#pragma once
// What the master and opening-stock windows share: controls laid out in twips with
// the windows' fonts and colours, list filling, the popup delete of a list, and the
// fixed-size child window that the masters open as.

#include "masters/master_store.h"

#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace db { struct Error; }
namespace ui { class ListView; }

namespace masters {

// Geometry in twips, relative to the parent.
void place(QWidget* w, int left, int top, int width, int height);

// Blue title band across the top of a window (bold white on blue).
QLabel* makeBanner(QWidget* parent, const QString& name, const QString& caption, int left, int top,
                   int width, int height);
// Grey heading over the fields.
QLabel* makeHeading(QWidget* parent, const QString& name, const QString& caption, int left, int top,
                    int width, int height);
QLabel* makeLabel(QWidget* parent, const QString& name, const QString& caption, int left, int top,
                  int width, int height);
// A text box; `initial` is the text it starts with.
QLineEdit* makeBox(QWidget* parent, const QString& name, int left, int top, int width, int height,
                   const QString& initial = QStringLiteral(" "));
QComboBox* makeCombo(QWidget* parent, const QString& name, bool editable, int left, int top, int width,
                     int height);
QPushButton* makeButton(QWidget* parent, const QString& name, const QString& caption, int left, int top,
                        int width, int height);
QRadioButton* makeOption(QWidget* parent, const QString& name, const QString& caption, int left, int top,
                         int width, int height);
// The frame the fields lie on, in the highlight colour.
QFrame* makeFieldFrame(QWidget* parent, const QString& name, int left, int top, int width, int height);
// A list in report mode; each column gets its share of the list's width.
ui::ListView* makeList(QWidget* parent, const QString& name, const QStringList& headings,
                       const QList<double>& shares, int left, int top, int width, int height);

// Empties a list and shows the rows.
void fillList(ui::ListView* list, const ListRows& rows);
// Empties a list and fills it from a query; a failure is shown and leaves it empty.
void refill(ui::ListView* list, const std::function<ListRows()>& query);
// Empties a drop-down list and fills it, leaving nothing chosen.
void fillChoices(QComboBox* box, const QStringList& items);

// A right-button release over a list that holds a row pops the named "Delete" menu of
// the main window; choosing its item runs `onDelete` while `owner` lives.
void popDeleteFrom(ui::ListView* list, const QString& menu, QWidget* owner, std::function<void()> onDelete);

// The clerk sees a database failure; what was typed stays in the window.
void showDatabaseError(const db::Error& e);

// Runs a master add and shows its refusal. True when the window should empty its
// boxes (stored, or refused as a duplicate); false after missing input or a failure.
bool runAdd(const std::function<AddResult()>& add);

// A master window: a fixed-size child of the main window, placed at 2500, 500 twips,
// without minimise or maximise button; closing it ends it.
class MasterWindow : public QWidget {
    Q_OBJECT
public:
    MasterWindow(QWidget* parent, const QString& name, const QString& caption, int widthTw, int heightTw);

    // "Done": closes the window (and the child frame that holds it).
    void unload();

protected:
    void showEvent(QShowEvent* e) override;

private:
    bool m_placed = false;
};

} // namespace masters
