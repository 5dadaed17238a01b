// QUARVEL: stock keeping for a warehouse that supplies field sites.

#include "data/database.h"
#include "ui/messages.h"

#include <QApplication>
#include <QCommandLineParser>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("QUARVEL"));
    QApplication::setOrganizationName(QStringLiteral("QUARVEL"));

    QCommandLineParser parser;
    parser.addHelpOption();
    parser.addOption({QStringLiteral("database"), QStringLiteral("The database file to use."),
                      QStringLiteral("PATH")});
    parser.process(app);
    if (parser.isSet(QStringLiteral("database")))
        db::setDatabasePath(parser.value(QStringLiteral("database")));

    QString error;
    if (!db::OpenConnection(&error)) {
        ui::error(error);
        return 1;
    }
    return 0;
}
