// QUARVEL: stock keeping for a warehouse that supplies field sites.

#include "app/startup.h"
#include "data/database.h"
#include "ui/clerk_moves.h"
#include "ui/enter_key.h"
#include "ui/list_boxes.h"
#include "ui/messages.h"
#include "ui/paste.h"

#include <QApplication>
#include <QCommandLineParser>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("QUARVEL"));
    QApplication::setOrganizationName(QStringLiteral("QUARVEL"));
    // The program ends by its own roads: the backdrop's click, the login's Cancel,
    // the main window's closing; not when the splash hands over to the backdrop.
    QApplication::setQuitOnLastWindowClosed(false);
    ui::installEnterPressesButtons(&app);
    ui::installListBoxesKeepTyping(&app);
    ui::installClerkMoves(&app);
    ui::installPasteGuard(&app);

    QCommandLineParser parser;
    parser.addHelpOption();
    parser.addOption({QStringLiteral("database"), QStringLiteral("The database file to use."), QStringLiteral("PATH")});
    parser.process(app);
    if (parser.isSet(QStringLiteral("database")))
        db::setDatabasePath(parser.value(QStringLiteral("database")));

    if (!startup::openDatabase())
        return 1;
    startup::start();
    const int rc = app.exec();
    db::closeConnection();
    return rc;
}
