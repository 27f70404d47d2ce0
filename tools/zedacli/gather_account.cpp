/*
 * GatherAccount collects a gather round's events into delivered units and an ordered failure list,
 * where unit 0 stands for a failure of the whole round. status and notReadLine both judge only the
 * asked units missing from delivered_.
 */
#include "tools/zedacli/gather_account.h"

#include <QStringList>

#include "zeda/zeda_interface.h"

namespace zedacli {

namespace {

// Why a unit was not read, as the measurement window tells it.
QString failureText(int event) {
    switch (event) {
        case zeda::ceDataError:
            return QStringLiteral("数据采集不完全");
        case zeda::ceSumError:
            return QStringLiteral("接收数据校验错");
        case zeda::ceTimeout:
            return QStringLiteral("通讯主机失去回应");
        case zeda::cePortError:
            return QStringLiteral("端口不可用");
        case zeda::cePortBusy:
            return QStringLiteral("端口超出范围或端口已打开");
        default:
            return QStringLiteral("分机不可用");
    }
}

}  // namespace

// Per-unit failures are kept with their unit, round-ending ones with unit 0, and all other events
// are ignored.
void GatherAccount::note(int event, int unit) {
    switch (event) {
        case zeda::ceDataReceived:
            // A set, so a unit that delivers twice counts once.
            delivered_.insert(unit);
            break;
        case zeda::ceFJError:
        case zeda::ceSumError:
        case zeda::ceDataError:
            failures_.append({event, unit});
            break;
        // These end the round, whichever unit was in hand.
        case zeda::ceTimeout:
        case zeda::cePortError:
        case zeda::cePortBusy:
            failures_.append({event, 0});
            break;
        default:
            break;
    }
}

// The newest matching failure wins: unit 2 with ceSumError followed by a round ceTimeout gives
// ceTimeout.
int GatherAccount::lastFailureOf(int unit) const {
    for (auto it = failures_.crbegin(); it != failures_.crend(); ++it)
        if (it->second == unit || it->second == 0) return it->first;
    // Nothing told: a unit the round passed over without a word.
    return zeda::ceFJError;
}

int GatherAccount::status() const {
    QSet<int> notRead;
    for (int unit : asked_)
        if (!delivered_.contains(unit)) notRead.insert(unit);
    if (notRead.isEmpty()) return 0;
    // Asked 1,2,3 with only 1 delivered and failures (ceSumError,2) then (ceDataError,1): the scan
    // skips unit 1 and returns ceSumError.
    for (auto it = failures_.crbegin(); it != failures_.crend(); ++it)
        if (it->second == 0 || notRead.contains(it->second)) return it->first;
    // No failure was recorded for any unread unit.
    return zeda::ceFJError;
}

QString GatherAccount::notReadLine() const {
    // The units of each cause together, the causes in the order first met.
    QStringList causes;
    QList<QStringList> unitsOf;
    for (int unit : asked_) {
        if (delivered_.contains(unit)) continue;
        const QString cause = failureText(lastFailureOf(unit));
        // Causes are grouped by their text, so ceFJError and any unlisted code share one group.
        qsizetype at = causes.indexOf(cause);
        if (at < 0) {
            at = causes.size();
            causes << cause;
            unitsOf << QStringList();
        }
        unitsOf[at] << QString::number(unit);
    }
    if (causes.isEmpty()) return {};
    QStringList parts;
    for (qsizetype i = 0; i < causes.size(); ++i)
        parts << QStringLiteral("分机 %1（%2）")
                     .arg(unitsOf[i].join(QStringLiteral("、")), causes[i]);
    return QStringLiteral("没有读到数据：") + parts.join(QStringLiteral("；"));
}

}  // namespace zedacli
