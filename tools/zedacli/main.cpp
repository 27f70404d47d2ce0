// zedacli: drives the serial-protocol control from the command line, for
// technicians and tests. It hosts the control by its ProgID, as the station
// does, and prints one line per event:
//   event CODE NAME unit=WORKFJ
//   data HEX            (after ceDataReceived, the bytes GetData hands out)
// Exit status: 0 after the final success event, the code of a final failure
// event (3, 4, 5), 2 for a usage error, 124 when the control went silent for
// --hang-after seconds, 1 when the control cannot be loaded.
#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QTimer>
#include <cstdio>

#include "options.h"
#include "platform/controlhost.h"
#include "platform/settings.h"
#include "zeda/zeda_interface.h"

namespace {

QString hexLine(const common::ByteArray& data) {
    QStringList parts;
    for (std::uint8_t b : data.bytes) parts << QString("%1").arg(b, 2, 16, QLatin1Char('0'));
    return parts.join(' ');
}

void printLine(const QString& line) {
    std::fputs(qPrintable(line), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

// Final events of gather and the exit status each gives.
std::optional<int> gatherFinal(int event) {
    switch (event) {
        case zeda::cefinished: return 0;
        case zeda::cePortError:
        case zeda::cePortBusy:
        case zeda::ceTimeout: return event;
        default: return std::nullopt;
    }
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const zedacli::ParseResult parsed = zedacli::parseArguments(app.arguments().mid(1));
    if (!parsed.options) {
        std::fprintf(stderr, "zedacli: %s\n%s", qPrintable(parsed.error),
                     qPrintable(zedacli::usageText()));
        return 2;
    }
    const zedacli::Options& o = *parsed.options;

    // In-memory overrides only: the station's settings file stays untouched.
    auto& settings = platform::Settings::instance();
    const int port = 1;
    settings.setOverride(platform::Settings::portKey(port), o.device);
    settings.setOverride(platform::Settings::kTimeScale, o.timeScale);

    QString error;
    QObject* object = platform::createControl(zeda::kProgId, &app, &error);
    zeda::ZedaInterface* control = object ? zeda::asZeda(object) : nullptr;
    if (!control) {
        std::fprintf(stderr, "zedacli: %s\n", qPrintable(object ? "not a zeda control" : error));
        return 1;
    }

    QEventLoop loop;
    std::optional<int> status;
    bool hung = false;
    QTimer hang;
    hang.setSingleShot(true);
    const int unitCount = int(o.units.split(',').size());
    const double hangSeconds =
        o.hangAfter ? *o.hangAfter
                    : zedacli::gatherSilenceSeconds(unitCount, o.waitSeconds, o.wireless) * o.timeScale;
    hang.setInterval(int(std::min(hangSeconds * 1000.0, 2.0e9)));
    QObject::connect(&hang, &QTimer::timeout, [&] {
        hung = true;
        loop.quit();
    });

    control->connectOnComm(&app, [&](int event) {
        printLine(QString("event %1 %2 unit=%3")
                      .arg(event)
                      .arg(zeda::commEventName(event))
                      .arg(control->WorkFJ()));
        if (event == zeda::ceDataReceived) {
            common::ByteArray data;
            control->GetData(data);
            printLine("data " + hexLine(data));
        }
        hang.start();
        // Only recorded here: the loop ends once this handler has returned.
        if (!status) {
            status = gatherFinal(event);
            if (status) QTimer::singleShot(0, &loop, &QEventLoop::quit);
        }
    });

    control->setComPort(port);
    control->setFenJiNo(o.units);
    control->setWaitAnswerTime(o.waitSeconds);
    control->setWireless(o.wireless);
    control->setAppPath(o.appPath.isEmpty() ? QDir::currentPath() : o.appPath);

    hang.start();
    if (!control->DataGather(&error)) {
        std::fprintf(stderr, "zedacli: %s\n", qPrintable(error));
        control->clos();
        return 2;
    }
    if (!status && !hung) loop.exec();
    control->clos();
    if (status) return *status;
    std::fprintf(stderr, "zedacli: no event for %.1f s\n", hangSeconds);
    return 124;
}
