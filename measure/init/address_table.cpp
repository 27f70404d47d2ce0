/*
 * Builds an extension unit's sensor-address table as hexadecimal text from the recordsets in
 * SharedState, converts it to bytes and formats it for display. BuildAddressTable walks the unit's
 * storehouses, HouseSerialGroups splits each storehouse's splitter serials by line through
 * SplitterSerials, and ChannelTable and PadGroup complete the text. ChannelTable leaves
 * RsBuildInfor sorted by HouseNo, and HouseSerialGroups leaves RsBuildType sorted by FxqNo with
 * its filter cleared.
 */
#include "measure/init/address_table.h"

#include "core/lookups/house_lookups.h"
#include "core/lookups/splitter_points.h"
#include "core/state/shared_state.h"

namespace measure::init {

namespace {

// A missing or null field counts as empty, so such rows are skipped rather than read as 0.
bool isNullOrEmpty(const QVariant& v) {
    return !v.isValid() || v.isNull();
}

// A value that does not convert gives 0, so a text such as "abc" reads as channel or number 0.
int toInt(const QVariant& v) {
    bool ok = false;
    const int n = v.toInt(&ok);
    return ok ? n : 0;
}

}  // namespace

QString ChannelTable(std::int16_t unit, core::SharedState& s) {
    // A channel that no storehouse names keeps 00; a channel named twice gets the same marker, so
    // duplicates change nothing.
    std::uint8_t m[4] = {0, 0, 0, 0};
    auto& rs = s.data.RsBuildInfor;
    if (rs && rs->isOpen()) {
        rs->setSort(QStringLiteral("HouseNo ASC"));
        if (rs->recordCount() > 0) {
            for (rs->moveFirst(); !rs->eof(); rs->moveNext()) {
                if (isNullOrEmpty(rs->field(QStringLiteral("FenjiNo"))) ||
                    toInt(rs->field(QStringLiteral("FenjiNo"))) != unit)
                    continue;
                for (const char* column : {"WaiWS", "NeiWS"}) {
                    const QVariant v = rs->field(QString::fromLatin1(column));
                    if (isNullOrEmpty(v)) continue;
                    const int c = toInt(v);
                    // Example: channel 3 sets m[2] = 0x63, shown as "63"; values outside 1 to 4
                    // are ignored.
                    if (c >= 1 && c <= 4) m[c - 1] = std::uint8_t(0x60 + c);
                }
            }
        }
    }
    QString out;
    // Each byte becomes two upper-case hex digits, so {0x61, 0, 0x63, 0} gives "61006300".
    for (std::uint8_t b : m) out += QStringLiteral("%1").arg(b, 2, 16, QLatin1Char('0')).toUpper();
    return out;
}

QString SplitterSerials(std::int16_t houseNo, std::int16_t splitter, core::SharedState& s) {
    core::OpenSplitterPoints(houseNo, splitter, s);
    auto& rs = s.RsSplitterPoints;
    QString out;
    if (!rs || rs->recordCount() == 0) return out;
    for (rs->moveFirst(); !rs->eof(); rs->moveNext()) {
        const QVariant v = rs->field(QStringLiteral("Serial"));
        if (isNullOrEmpty(v)) continue;
        const QString serial = v.toString();
        // Serials of any other length are dropped without notice, so every appended piece is
        // exactly one record.
        if (serial.size() == kRecordDigits) out += serial;
    }
    return out;
}

SerialGroups HouseSerialGroups(std::int16_t houseNo, core::SharedState& s) {
    SerialGroups g;
    auto& rs = s.data.RsBuildType;
    if (!rs || !rs->isOpen()) return g;
    rs->filterEquals(QStringLiteral("HouseNo"), int(houseNo));
    rs->setSort(QStringLiteral("FxqNo ASC"));
    // The rows first: SplitterSerials walks other recordsets, and this one's
    // filter is cleared at the end whatever happens.
    struct Row {
        std::int16_t fxqNo;
        // True when FxqZh is 0, and also when it is unreadable, because toInt then gives 0.
        bool line0;
    };
    std::vector<Row> rows;
    if (rs->recordCount() > 0) {
        for (rs->moveFirst(); !rs->eof(); rs->moveNext())
            rows.push_back({std::int16_t(toInt(rs->field(QStringLiteral("FxqNo")))),
                            toInt(rs->field(QStringLiteral("FxqZh"))) == 0});
    }
    rs->setFilter(nullptr);
    for (const Row& r : rows) {
        const QString serials = SplitterSerials(houseNo, r.fxqNo, s);
        (r.line0 ? g.line0 : g.line1) += serials;
    }
    return g;
}

QString PadGroup(const QString& t) {
    if (t.size() >= kGroupDigits) return t;
    // Example: a group of 2 records (32 digits) gets 4320 '1' characters, that is 2160 bytes of
    // 0x11.
    return t + QString(kGroupDigits - t.size(), QLatin1Char('1'));
}

QString AddressTable::refusal() const {
    for (int line = 0; line < 2; ++line) {
        if (records[line] > kMaxRecordsPerLine)
            return QStringLiteral("线路%1有%2个地址，超过了%3个，不能初始化！")
                .arg(line)
                .arg(records[line])
                .arg(kMaxRecordsPerLine);
    }
    return {};
}

AddressTable BuildAddressTable(std::int16_t unit, core::SharedState& s) {
    QString g0, g1;
    for (std::int16_t h : core::HousesOnExtensionUnit(unit, s)) {
        const SerialGroups g = HouseSerialGroups(h, s);
        g0 += g.line0;
        g1 += g.line1;
    }
    AddressTable t;
    // The counts are exact, because each group is built only from 16-character serials.
    t.records[0] = int(g0.size() / kRecordDigits);
    t.records[1] = int(g1.size() / kRecordDigits);
    // 8 + 4352 + 4352 = 8712 digits when both lines are within the limit; an over-long group stays
    // unpadded and makes the text longer.
    t.text = ChannelTable(unit, s) + PadGroup(g0) + PadGroup(g1);
    return t;
}

common::ByteArray addressTableBytes(const QString& table) {
    // Latin-1 gives one byte per character ('?' for any beyond it); UTF-8
    // would give several and shift every later record.
    return common::HexTextToBytes(table.toLatin1().toStdString());
}

QString FormatAddressTable(const QString& table) {
    QString out;
    out.reserve(table.size() * 2);
    // i counts characters from 1, as the table's layout is described.
    for (qsizetype i = 1; i < table.size(); i += 2) {
        const QString p = table.mid(i - 1, 2);
        // Index 8, and every 16 after it, starts an 8-byte record that follows the 4 channel
        // bytes; records starting with 1F also get the hyphen line.
        if ((i - 1) % 16 == 8) {
            out += QStringLiteral("\r\n");
            if (p == QLatin1String("1F")) out += QStringLiteral("---------------------------\r\n");
        }
        out += p;
        out += QLatin1Char(' ');
    }
    return out;
}

std::optional<std::int16_t> parseUnitNumber(const QString& text) {
    bool ok = false;
    const int n = text.trimmed().toInt(&ok);
    // Blanks around the number are ignored: " 5 " gives 5, while "0", "33" or "x" give nothing.
    if (!ok || n < 1 || n > 32) return std::nullopt;
    return std::int16_t(n);
}

}  // namespace measure::init
