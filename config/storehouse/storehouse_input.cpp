#include "config/storehouse/storehouse_input.h"

namespace config {

namespace {

const std::array<QString, 6> kBoxLabels{QStringLiteral("仓名称"),     QStringLiteral("分机号"),
                                        QStringLiteral("中继器个数"), QStringLiteral("长/圈数"),
                                        QStringLiteral("宽/电缆数"),  QStringLiteral("高/层数")};

bool blank(const QString& t) {
    return t.trimmed().isEmpty();
}

InputCheck refuse(const QString& message, int box = -1) {
    InputCheck c;
    c.message = message;
    c.box = box;
    return c;
}

}  // namespace

int splitterKindOf(const std::array<bool, 3>& ticks) {
    int kind = 0, count = 0;
    for (int i = 0; i < 3; ++i)
        if (ticks[i]) {
            kind = i + 1;
            ++count;
        }
    return count == 1 ? kind : 0;
}

std::optional<int> wholeNumber(const QString& text) {
    bool ok = false;
    const int v = text.trimmed().toInt(&ok);
    if (!ok) return std::nullopt;
    return v;
}

bool isSensorPosition(const QString& text) {
    const auto v = wholeNumber(text);
    return v && *v >= 1 && *v <= 4;
}

bool isCorrectionInRange(const QString& text) {
    bool ok = false;
    float v = text.trimmed().toFloat(&ok);
    if (!ok) v = 0;
    return v >= 0 && v <= kMaxCorrection;
}

QStringList boxChangeRefusals(const StorehouseBoxes& b) {
    QStringList out;
    if (!isSensorPosition(b.waiWS)) out << kWaiWSMessage;
    if (!isSensorPosition(b.neiWS)) out << kNeiWSMessage;
    if (!isCorrectionInRange(b.correction)) out << kCorrectionMessage;
    return out;
}

InputCheck checkStorehouseBoxes(const StorehouseBoxes& b) {
    for (int i = 0; i < 6; ++i)
        if (blank(b.kszT[i]) || blank(b.budianc[i])) {
            InputCheck c = refuse(kEmptyBoxMessage, blank(b.kszT[i]) ? i : -1);
            c.title = kEmptyBoxTitle;
            return c;
        }

    StorehouseInput in;
    in.name = b.kszT[0].trimmed();
    std::array<int, 6> n{};
    for (int i = 1; i < 6; ++i) {
        auto v = wholeNumber(b.kszT[i]);
        if (!v) return refuse(QStringLiteral("%1必须是整数").arg(kBoxLabels[i]), i);
        n[i] = *v;
    }
    in.unit = n[1];
    in.splitters = n[2];
    in.length = n[3];
    in.width = n[4];
    in.height = n[5];
    if (in.unit < 1 || in.unit > kMaxUnit)
        return refuse(QStringLiteral("分机号必须是1到32的整数"), 1);
    if (in.splitters < 0 || in.splitters > kMaxSplitters)
        return refuse(QStringLiteral("中继器个数必须是0到16的整数"), 2);
    for (int i = 3; i < 6; ++i)
        if (n[i] < 1) return refuse(QStringLiteral("%1必须是大于0的整数").arg(kBoxLabels[i]), i);

    auto wai = wholeNumber(b.waiWS);
    if (!wai) return refuse(QStringLiteral("外温/湿位置必须是整数"));
    auto nei = wholeNumber(b.neiWS);
    if (!nei) return refuse(QStringLiteral("仓温/湿位置必须是整数"));
    in.waiWS = *wai;
    in.neiWS = *nei;

    in.kind = b.kindIndex >= 0 && b.kindIndex <= 2 ? b.kindIndex : 0;
    // Compared in 64 bits: three boxes of up to 32767 overflow an int.
    const qint64 points = qint64(in.kind == 0 ? in.length : 1) * in.width * in.height;
    if (points > kMaxPoints)
        return refuse(QStringLiteral("测温点数%1超过%2，请核对长/圈数、宽/电缆数和高/层数")
                          .arg(points)
                          .arg(kMaxPoints),
                      5);

    // An empty correction box stands for none; anything else must be a
    // number the measurement can apply.
    const QString corr = b.correction.trimmed();
    if (!corr.isEmpty()) {
        bool ok = false;
        const double v = corr.toDouble(&ok);
        if (!ok || v < 0 || v > kMaxCorrection) return refuse(kCorrectionMessage);
        in.correction = v;
    }
    in.correctOn = b.correctOn;
    in.splitterKind = splitterKindOf(b.splitterKindTicks);
    for (int i = 0; i < 5; ++i) in.spares[i] = b.budianc[i + 1];

    InputCheck ok;
    ok.input = in;
    return ok;
}

}  // namespace config
