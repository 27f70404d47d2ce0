// zedasim: a host unit and its extension units on a pseudo-terminal.
//
//   zedasim [--link PATH] [--units LIST] [--words UNIT=W,W,...] [--payload UNIT=HEX]
//           [--present-from UNIT=K] [--silent UNIT=K] [--corrupt UNIT=K] [--empty UNIT=K]
//           [--nak-unit-list K] [--bad-presence-sum] [--short-presence]
//           [--wrong-ack K[=BYTE]] [--silent-command K] [--trickle] [--delay MS] [--split-ack MS]
//           [--nak-init K] [--init-ack-alone] [--init-bad-sum] [--init-answer UNIT=HEX]
//           [--verify-byte BYTE] [--loop-back] [--main-answer BYTE]
//           [--self-test UNIT=HEX] [--self-test-bad-sum UNIT] [--self-test-silent UNIT] [--verbose]
//
// K counts messages from 1 (command bytes and frames alike); BYTE is hex.
// --self-test gives the report's bytes before its checksum (fewer than 7 make
// a short report).
// Prints the device path on the first line of standard output, then serves
// until it is interrupted. --units names the present units (default 1 to 32).
#include <unistd.h>
#include <QCoreApplication>
#include <QSocketNotifier>
#include <QStringList>
#include <QTextStream>
#include <cctype>
#include <csignal>
#include <cstdio>

#include "tools/demorun/station_words.h"
#include "tools/simsupport/help_request.h"
#include "tools/simsupport/stop_signals.h"
#include "tools/zedasim/host_unit_sim.h"
#include "zeda/frames.h"

namespace {

constexpr const char* kUsage =
    "usage: zedasim [--link PATH] [--station FOLDER] [--units LIST] [--words UNIT=W,W,...]\n"
    "               [--payload UNIT=HEX]\n"
    "               [--present-from UNIT=K] [--silent UNIT=K] [--corrupt UNIT=K] [--empty "
    "UNIT=K]\n"
    "               [--nak-unit-list K] [--bad-presence-sum] [--short-presence]\n"
    "               [--wrong-ack K[=BYTE]] [--silent-command K] [--trickle] [--delay MS] "
    "[--split-ack MS]\n"
    "               [--nak-init K] [--init-ack-alone] [--init-bad-sum] [--init-answer "
    "UNIT=HEX]\n"
    "               [--verify-byte BYTE] [--loop-back] [--main-answer BYTE]\n"
    "               [--self-test UNIT=HEX] [--self-test-bad-sum UNIT] [--self-test-silent "
    "UNIT] [--verbose]\n"
    "       zedasim --help\n";

int usage(const QString& why) {
    QTextStream err(stderr);
    if (!why.isEmpty()) err << "zedasim: " << why << "\n";
    err << kUsage;
    return 2;
}

bool isHex(const QString& v) {
    if (v.size() % 2 != 0) return false;
    for (QChar c : v)
        if (!isxdigit(c.toLatin1())) return false;
    return true;
}

bool hexByte(const QString& v, quint8* out) {
    bool ok = false;
    const uint b = v.toUInt(&ok, 16);
    if (!ok || b > 0xFF) return false;
    *out = quint8(b);
    return true;
}

bool unitNumber(const QString& v, int* unit) {
    bool ok = false;
    *unit = v.toInt(&ok);
    return ok && *unit >= 1 && *unit <= 32;
}

bool unitPair(const QString& arg, int* unit, QString* value) {
    const int eq = arg.indexOf('=');
    if (eq < 0) return false;
    bool ok = false;
    *unit = arg.left(eq).toInt(&ok);
    *value = arg.mid(eq + 1);
    return ok && *unit >= 1 && *unit <= 32;
}

}  // namespace

int main(int argc, char** argv) {
    if (simsupport::helpRequested(argc, argv)) return simsupport::printUsage(kUsage);
    QCoreApplication app(argc, argv);
    zedasim::HostUnitSim sim;
    QString linkPath;
    bool verbose = false;
    const QStringList args = app.arguments().mid(1);
    for (int i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        auto next = [&](QString* v) {
            if (i + 1 >= args.size()) return false;
            *v = args[++i];
            return true;
        };
        QString v;
        int unit = 0;
        bool ok = true;
        if (a == "--link") {
            ok = next(&linkPath);
        } else if (a == "--station") {
            QString why;
            ok = next(&v) && demorun::useStationWords(sim, v, &why);
            if (!why.isEmpty()) return usage(why);
        } else if (a == "--units") {
            ok = next(&v);
            QList<int> units;
            for (const QString& p : v.split(',', Qt::SkipEmptyParts)) units << p.trimmed().toInt();
            sim.setUnits(units);
        } else if (a == "--words" || a == "--payload") {
            ok = next(&v) && unitPair(v, &unit, &v);
            if (ok && a == "--words") {
                QVector<quint16> words;
                for (const QString& w : v.split(',', Qt::SkipEmptyParts))
                    words << quint16(w.trimmed().toInt(&ok, 0));
                sim.setUnitWords(unit, words);
            } else if (ok) {
                sim.unit(unit).payload = QByteArray::fromHex(v.toLatin1());
            }
        } else if (a == "--present-from" || a == "--silent" || a == "--corrupt" || a == "--empty") {
            ok = next(&v) && unitPair(v, &unit, &v);
            const int k = v.toInt();
            if (a == "--present-from") sim.unit(unit).presentFromQuery = k;
            if (a == "--silent") sim.unit(unit).silentRequests = k;
            if (a == "--corrupt") sim.unit(unit).corruptRequests = k;
            if (a == "--empty") sim.unit(unit).emptyFrameRequests = k;
        } else if (a == "--nak-unit-list") {
            ok = next(&v);
            sim.faults().nakUnitLists = v.toInt(&ok);
        } else if (a == "--bad-presence-sum") {
            sim.faults().badPresenceChecksum = true;
        } else if (a == "--short-presence") {
            sim.faults().shortPresence = true;
        } else if (a == "--wrong-ack") {
            ok = next(&v);
            const QStringList kb = v.split('=');
            sim.faults().wrongAckAt = kb[0].toInt(&ok);
            if (ok && kb.size() > 1) sim.faults().wrongAckByte = quint8(kb[1].toUInt(&ok, 16));
        } else if (a == "--silent-command") {
            ok = next(&v);
            sim.faults().silentAt = v.toInt(&ok);
        } else if (a == "--trickle") {
            sim.faults().trickle = true;
        } else if (a == "--delay") {
            ok = next(&v);
            sim.faults().replyDelayMs = v.toInt(&ok);
        } else if (a == "--split-ack") {
            ok = next(&v);
            sim.faults().splitAckMs = v.toInt(&ok);
        } else if (a == "--nak-init") {
            ok = next(&v);
            sim.faults().nakInitFrames = v.toInt(&ok);
        } else if (a == "--init-ack-alone") {
            sim.faults().initAckAlone = true;
        } else if (a == "--init-bad-sum") {
            sim.faults().initAnswerBadSum = true;
        } else if (a == "--init-answer" || a == "--self-test") {
            ok = next(&v) && unitPair(v, &unit, &v) && isHex(v);
            if (ok && a == "--init-answer")
                sim.unit(unit).initAnswer = QByteArray::fromHex(v.toLatin1());
            if (ok && a == "--self-test")
                sim.unit(unit).selfTest = QByteArray::fromHex(v.toLatin1());
        } else if (a == "--verify-byte" || a == "--main-answer") {
            quint8 b = 0;
            ok = next(&v) && hexByte(v, &b);
            if (a == "--verify-byte")
                sim.faults().verifyByte = b;
            else
                sim.faults().mainAnswer = b;
        } else if (a == "--loop-back") {
            sim.faults().loopBackPlug = true;
        } else if (a == "--self-test-bad-sum" || a == "--self-test-silent") {
            ok = next(&v) && unitNumber(v, &unit);
            if (ok && a == "--self-test-bad-sum") sim.unit(unit).selfTestBadSum = true;
            if (ok && a == "--self-test-silent") sim.unit(unit).selfTestSilent = true;
        } else if (a == "--verbose") {
            verbose = true;
        } else {
            return usage("unknown argument " + a);
        }
        if (!ok) return usage("bad value for " + a);
    }

    QString error;
    if (!sim.open(&error)) {
        QTextStream(stderr) << "zedasim: " << error << "\n";
        return 1;
    }
    if (!linkPath.isEmpty() && !sim.makeLink(linkPath, &error)) {
        QTextStream(stderr) << "zedasim: " << error << "\n";
        return 1;
    }
    std::printf("%s\n", qPrintable(sim.devicePath()));
    std::fflush(stdout);
    if (verbose) {
        QObject::connect(&sim, &zedasim::HostUnitSim::messageReceived, [](const QByteArray& m) {
            std::fprintf(stderr, "<- %s\n", m.toHex(' ').constData());
        });
    }

    // Leave cleanly on SIGINT/SIGTERM, so the link is removed.
    simsupport::onStopSignal(&app, &QCoreApplication::quit);
    const int rc = app.exec();
    sim.close();
    return rc;
}
