// orva-initdb PATH: the installer's job. Writes a new main database at PATH,
// keyed with the settings' database key, holding every table and the rows the
// station is delivered with. Never overwrites a file.
//
// Exit codes: 0 written, 1 could not be written, 2 bad arguments,
// 3 PATH already exists (or the log or journal of an earlier database there).
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFileInfo>
#include <cstdio>

#include "core/data/delivered_rows.h"
#include "platform/db/database_files.h"
#include "platform/settings.h"

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCommandLineParser p;
    p.setApplicationDescription(QStringLiteral(
        "Writes the delivered station database at PATH. The key is the setting database/key; "
        "the function passwords come from passwords/cfbd, passwords/fxqsz, passwords/jcsz, "
        "passwords/sjsc and passwords/fjcsh (each 1234 when unset)."));
    p.addHelpOption();
    p.addOption({QStringLiteral("settings"), QStringLiteral("Settings file to read."),
                 QStringLiteral("ini")});
    p.addOption({QStringLiteral("depot"), QStringLiteral("Depot name (default 示范粮库)."),
                 QStringLiteral("name")});
    p.addPositionalArgument(QStringLiteral("PATH"), QStringLiteral("The database file to create."));
    p.process(app);
    if (p.positionalArguments().size() != 1) {
        std::fprintf(stderr, "usage: orva-initdb [--settings ini] [--depot name] PATH\n");
        return 2;
    }
    auto& settings = platform::Settings::instance();
    if (p.isSet(QStringLiteral("settings"))) {
        QString error;
        if (!settings.loadNamed(p.value(QStringLiteral("settings")), &error)) {
            std::fprintf(stderr, "orva-initdb: %s\n", qPrintable(error));
            return 2;
        }
    }
    const QString path = p.positionalArguments().first();
    if (QFileInfo::exists(path)) {
        std::fprintf(stderr, "orva-initdb: %s already exists; it is left as it is\n",
                     qPrintable(path));
        return 3;
    }
    // A log or journal without its database holds rows of a deleted file; a
    // new database under that name would take them in.
    if (const QStringList left = db::companionsWithContent(QFileInfo(path).absoluteFilePath());
        !left.isEmpty()) {
        std::fprintf(stderr,
                     "orva-initdb: %s of an earlier database lies there; it is left as it is\n",
                     qPrintable(left.first()));
        return 3;
    }
    core::DeliveredOptions o;
    o.passwords = core::passwordSeedsFromSettings();
    if (p.isSet(QStringLiteral("depot"))) {
        o.depotName = p.value(QStringLiteral("depot")).trimmed();
        if (o.depotName.isEmpty()) {
            std::fprintf(stderr, "orva-initdb: the depot name is empty\n");
            return 2;
        }
    }
    try {
        core::createDeliveredDatabase(path, settings.databaseKey(), o);
        // The month-backup work file and the configuration file go beside it.
        core::createCompanionFiles(QFileInfo(path).absolutePath());
    } catch (const db::DbError& e) {
        std::fprintf(stderr, "orva-initdb: %s\n", qPrintable(e.message()));
        return QFileInfo::exists(path) ? 3 : 1;
    }
    std::printf("orva-initdb: wrote %s\n", qPrintable(QFileInfo(path).absoluteFilePath()));
    return 0;
}
