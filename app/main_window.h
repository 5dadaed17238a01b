#pragma once
// MDIForm1: the main window with its menus and toolbar; every document, master,
// report, company and backup window opens as its child.

#include "ui/shell.h"
#include "ui/window_variant.h"

#include <QHash>
#include <QList>
#include <QMainWindow>
#include <QPointer>
#include <functional>
#include <utility>

class QMdiSubWindow;

class QAction;
class QMdiArea;
class QToolBar;

class MDIForm1 : public QMainWindow, public ui::Shell {
    Q_OBJECT
public:
    explicit MDIForm1(QWidget* parent = nullptr);
    ~MDIForm1() override;

    // How the window of `formName` is made. Menu and toolbar entries whose window
    // has no factory stay disabled. A window with a fixed size is shown at that size,
    // any other maximised.
    void setWindowFactory(const QString& formName, std::function<QWidget*()> make);
    bool hasWindowFactory(const QString& formName) const { return m_factories.contains(formName); }

    // Opens the one window of `formName` (made when it is not open), sets the variant
    // it is opened as (none: it keeps the one it has) and shows it in front. nullptr
    // without a factory.
    QWidget* openForm(const QString& formName, const ui::WindowVariant& variant = {});
    // The open window of `formName`, or nullptr.
    QWidget* formWindow(const QString& formName) const;

    // What ends the program once the main window has closed (default: quit the
    // application's event loop).
    void setEndProgram(std::function<void()> end) { m_endProgram = std::move(end); }

    // ui::Shell
    void showChild(QWidget* window, bool maximised) override;
    void setMainEnabled(bool enabled) override;
    QWidget* mainWidget() override { return this; }

    QMdiArea* mdiArea;
    QToolBar* Toolbar1;

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    QAction* addFormAction(QAction* action, const QString& formName, const ui::WindowVariant& variant);
    void buildMenus();
    void buildToolbar();
    // Closes every child window, each with its own close handling once; one that stays
    // open (its closing failed) is discarded.
    void closeChildren();
    // Destroys the child windows without their close handling.
    void discardChildren();
    // E&XIT and the toolbar's Exit: the program ends without asking any window.
    void endAtOnce();

    QHash<QString, std::function<QWidget*()>> m_factories;
    QHash<QString, QPointer<QWidget>> m_open;
    QList<std::pair<QPointer<QAction>, QString>> m_formActions;
    std::function<void()> m_endProgram;
    // The child window, and the control in it, that the clerk was in when a search
    // window disabled the main window: they get the focus back when it is enabled.
    QPointer<QMdiSubWindow> m_activeWhileDisabled;
    QPointer<QWidget> m_focusWhileDisabled;
};
