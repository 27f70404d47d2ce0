// orva-demo [--force] FOLDER: writes the sample station folder the station
// starts on out of the box.
#include <QCommandLineParser>
#include <QGuiApplication>
#include <cstdio>
#include <cstdlib>

#include "tools/demo/demo_station.h"
#include "tools/demo/tool_app.h"

int main(int argc, char** argv) {
    demo::useOffscreenWithoutDisplay();
    QGuiApplication app(argc, argv);
    QCommandLineParser p;
    p.setApplicationDescription(
        QStringLiteral("Writes a sample station folder: orva.ini and station/."));
    p.addHelpOption();
    p.addOption({QStringLiteral("force"), QStringLiteral("Replace an earlier sample in FOLDER.")});
    p.addOption({QStringLiteral("days"), QStringLiteral("Days of measurements (default 35)."),
                 QStringLiteral("n"), QStringLiteral("35")});
    p.addPositionalArgument(QStringLiteral("FOLDER"), QStringLiteral("The folder to write."));
    p.process(app);
    if (p.positionalArguments().size() != 1) {
        std::fprintf(stderr, "usage: orva-demo [--force] [--days n] FOLDER\n");
        return 2;
    }
    demo::StationOptions o;
    o.force = p.isSet(QStringLiteral("force"));
    bool ok = false;
    o.days = p.value(QStringLiteral("days")).toInt(&ok);
    if (!ok || o.days < 1 || o.days > 3660) {
        std::fprintf(stderr, "orva-demo: --days wants a number from 1 to 3660\n");
        return 2;
    }
    const QString folder = p.positionalArguments().first();
    return demo::runTool("orva-demo", [&] {
        demo::writeDemoStation(folder, o);
        std::printf("orva-demo: wrote %s (settings file %s/orva.ini)\n", qPrintable(folder),
                    qPrintable(folder));
    });
}
