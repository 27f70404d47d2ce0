// orva-bigstation FOLDER [--houses 50] [--years 10]: a large station for
// benchmarks — by default 50 storehouses and a silo with ten years of daily
// measurements (186,150 rows).
#include <QCommandLineParser>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <cstdio>

#include "tools/demo/demo_station.h"
#include "tools/demo/tool_app.h"

int main(int argc, char** argv) {
    demo::useOffscreenWithoutDisplay();
    QGuiApplication app(argc, argv);
    QCommandLineParser p;
    p.setApplicationDescription(QStringLiteral("Writes a large sample station folder."));
    p.addHelpOption();
    p.addOption({QStringLiteral("houses"), QStringLiteral("Storehouses (1 to 160, default 50)."),
                 QStringLiteral("n"), QStringLiteral("50")});
    p.addOption({QStringLiteral("years"),
                 QStringLiteral("Years of daily measurements (1 to 30, default 10)."),
                 QStringLiteral("n"), QStringLiteral("10")});
    p.addOption({QStringLiteral("force"), QStringLiteral("Replace an earlier sample in FOLDER.")});
    p.addPositionalArgument(QStringLiteral("FOLDER"), QStringLiteral("The folder to write."));
    p.process(app);
    bool okH = false, okY = false;
    const int houses = p.value(QStringLiteral("houses")).toInt(&okH);
    const int years = p.value(QStringLiteral("years")).toInt(&okY);
    // 160 storehouses at five per unit fill the 32 extension units.
    if (p.positionalArguments().size() != 1 || !okH || !okY || houses < 1 || houses > 160 ||
        years < 1 || years > 30) {
        std::fprintf(stderr,
                     "usage: orva-bigstation FOLDER [--houses 1..160] [--years 1..30] [--force]\n");
        return 2;
    }
    demo::StationOptions o;
    o.force = p.isSet(QStringLiteral("force"));
    const QString folder = p.positionalArguments().first();
    QElapsedTimer t;
    t.start();
    return demo::runTool("orva-bigstation", [&] {
        demo::writeBigStation(folder, houses, years, o);
        std::printf("orva-bigstation: wrote %s: %d storehouses, %d days each, in %.1f s\n",
                    qPrintable(folder), houses, years * 365, t.elapsed() / 1000.0);
    });
}
