/*
 * Runs the start-up chain from splash to main window by wiring window signals to the next step.
 * start shows the splash, whose finished signal builds the backdrop (Form38) and asks it to show
 * the login. The backdrop's loggedIn signal builds MDIForm1, registers its area windows, then
 * closes the login and the backdrop. Its endRequested signal quits the event loop. openDatabase is
 * separate and retries only busy failures.
 */
#include "app/startup.h"

#include "app/area_windows.h"
#include "app/backdrop_window.h"
#include "app/login_window.h"
#include "app/main_window.h"
#include "app/splash_window.h"
#include "data/database.h"
#include "ui/messages.h"

#include <QCoreApplication>
#include <QDebug>
#include <QPointer>

namespace startup {
namespace {

void showMainWindow(Form38* backdrop)
{
    backdrop->finish();
    auto* main = new MDIForm1;
    // The main window frees itself when it is closed.
    main->setAttribute(Qt::WA_DeleteOnClose);
    // Factories are registered before the window is shown.
    registerAreaWindows(*main);
    main->showMaximized();
    if (lo* login = backdrop->loginWindow())
        login->close();
    backdrop->close();
}

void showBackdrop()
{
    auto* backdrop = new Form38;
    // The backdrop is the connection context, so both lambdas are dropped once it is destroyed.
    QObject::connect(backdrop, &Form38::endRequested, backdrop, [backdrop] {
        backdrop->finish();
        QCoreApplication::quit();
    });
    QObject::connect(backdrop, &Form38::loggedIn, backdrop, [backdrop] { showMainWindow(backdrop); });
    backdrop->show();
    backdrop->activateWindow();
    // Also when the window system does not activate the backdrop by itself.
    if (lo* login = backdrop->showLogin(); login && login->isVisible())
        qInfo().noquote() << "QUARVEL: login window open on" << db::databasePath();
}

} // namespace

bool openDatabase()
{
    for (;;) {
        QString error;
        db::OpenFailure why = db::OpenFailure::None;
        if (db::OpenConnection(&error, &why))
            return true;
        // Only a busy file loops back; any other failure is shown once and returns false.
        if (why != db::OpenFailure::Busy) {
            ui::error(error);
            return false;
        }
        // Cancel returns false; retry loops to another OpenConnection.
        if (!ui::askRetryCancel(error + QStringLiteral("\n\nTry again?"), ui::Icon::Warning))
            return false;
    }
}

frmSplash* start()
{
    auto* splash = new frmSplash;
    QObject::connect(splash, &frmSplash::finished, [] { showBackdrop(); });
    splash->show();
    splash->activateWindow();
    splash->setFocus();
    return splash;
}

} // namespace startup
