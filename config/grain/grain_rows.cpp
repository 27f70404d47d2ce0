#include "config/grain/grain_rows.h"

#include <QDate>
#include <QDateTime>
#include <QStringList>
#include <algorithm>
#include <optional>

#include "core/data/sql_dates.h"
#include "core/lookups/lookup_support.h"
#include "core/values/grain_values.h"
#include "platform/db/recordset_writes.h"
#include "platform/db/row_identity.h"

namespace config::grain {

namespace {

struct Column {
    const char* name;
    ColumnKind kind;
    const char* caption;
};

constexpr ColumnKind T = ColumnKind::Text, N = ColumnKind::Number, W = ColumnKind::Whole,
                     D = ColumnKind::Date;

// GrainInfo and GrainInfoHS, in table order; readers elsewhere go by index.
const Column kColumns[kGrainColumns] = {
    {"HouseNo", W, "仓库编号"},
    {"HouseName", T, "仓库名称"},
    {"DateOfOut", D, "出仓日期"},
    {"GrainCount", N, "实库存量"},
    {"KeeperName", T, "保管员"},
    {"GrainCodeNo", T, "粮食编码"},
    {"GrainName", T, "粮食品种"},
    {"DateOfIn", D, "入仓日期"},
    {"MoistureOfIn", N, "入仓水分"},
    {"Moisture", N, "当前水分"},
    {"Impurity", N, "杂质"},
    {"FaultyGrain", N, "不完善粒"},
    {"Kind", T, "性质"},
    {"ProducingArea", T, "产地"},
    {"FlourTendon", N, "面筋持水率"},
    {"Quomodo", T, "保管方式"},
    {"Scrutineer", T, "检查人"},
    {"Remark1", T, "纯粮率"},
    {"Gemmiparovs", N, "发芽率"},
    {"TheCrownOfTheYear", D, "收获年度"},
    {"Price", N, "入库价格"},
    {"Grade", W, "等级"},
    {"FattyAcidGrease", N, "脂肪酸值"},
    {"Edible", N, "食油酸价"},
    {"Tincture", T, "色泽气味"},
    {"Much", N, "容重/出糙"},
    {"RopyDegree", N, "粘度"},
    {"Available", N, "回归评分值"},
    {"Degustation", N, "品尝评分值"},
    {"ThickFattyAcidGrease", N, "粗脂肪酸值"},
    {"Proteolysis", N, "蛋白质溶解比率"},
    {"Remark2", T, "酸度"},
    {"CheakDate", D, "检查日期"},
    {"HanH", N, "含黄"},
    {"HuoW", T, "货位名称"},
};

const QString kOpenDay = QStringLiteral("2158-01-01");

std::optional<QDate> parseDate(const QString& text) {
    const QString t = text.trimmed();
    for (const char* f : {"yyyy-M-d", "yyyy/M/d", "yyyy-M-d h:m:s", "yyyy/M/d h:m:s"}) {
        const QDateTime dt = QDateTime::fromString(t, QString::fromLatin1(f));
        if (dt.isValid()) return dt.date();
        const QDate d = QDate::fromString(t, QString::fromLatin1(f));
        if (d.isValid()) return d;
    }
    return std::nullopt;
}

bool in16(double v) {
    return v >= -32768.0 && v <= 32767.0;
}

struct Converted {
    QVariantList values;
    SaveResult refusal;  // ok is false and a message is set on a refusal
    bool ok() const { return refusal.message.isEmpty(); }
};

QString caption(int i) {
    return QString::fromUtf8(kColumns[i].caption);
}

// The value a box stores in its column; a refusal naming the box otherwise.
// Every number box holds what its column's rule takes (a fraction where a
// whole number goes is refused, never rounded), every text box what a
// configuration backup carries back. At a take-out or a check box 3 is the
// quantity taken, which the operation judges itself.
QVariant convert(int i, const QString& text, SaveResult& refusal, bool quantity = false) {
    switch (kColumns[i].kind) {
        case ColumnKind::Text: {
            constexpr auto kText = core::values::ValueRule::text(false);
            if (core::values::readBox(kText, text).taken()) return text;
            refusal.message =
                core::values::boxRefusal(QStringLiteral("“%1”").arg(caption(i)), kText, text) +
                QStringLiteral("，请修改！");
            break;
        }
        case ColumnKind::Date:
            if (auto d = parseDate(text)) return QDateTime(*d, QTime(0, 0));
            refusal.message = QStringLiteral("“%1”不是日期，请修改！").arg(caption(i));
            break;
        case ColumnKind::Number:
        case ColumnKind::Whole: {
            const auto n = core::values::boxNumber(text);
            if (!n) {
                refusal.message = QStringLiteral("“%1”不是数字，请修改！").arg(caption(i));
                break;
            }
            if (quantity) {
                if (in16(*n)) return *n;
                refusal.message =
                    QStringLiteral("“%1”超出范围（-32768～32767），请修改！").arg(caption(i));
                break;
            }
            const core::values::ValueRule* rule = core::values::grain::numberRule(i);
            if (!rule || rule->takes(*n)) {
                if (kColumns[i].kind == ColumnKind::Whole) return static_cast<int>(*n);
                return *n;
            }
            refusal.message =
                core::values::boxRefusal(QStringLiteral("“%1”").arg(caption(i)), *rule) +
                QStringLiteral("，请修改！");
            break;
        }
    }
    refusal.focusBox = i;
    return {};
}

// Every box but the out-date converted; the out-date is the caller's.
Converted convertBoxes(const GrainBoxes& boxes, bool quantityInBox3) {
    Converted c;
    for (int i = 0; i < kGrainColumns; ++i) {
        if (i == kBoxOut) {
            c.values << QVariant();
            continue;
        }
        c.values << convert(i, boxes[i], c.refusal, quantityInBox3 && i == kBoxCount);
        if (!c.ok()) break;
    }
    return c;
}

SaveResult refused(const QString& message, int focus = -1) {
    SaveResult r;
    r.message = message;
    r.focusBox = focus;
    return r;
}

}  // namespace

ColumnKind columnKind(int column) {
    return kColumns[column].kind;
}

QString columnCaption(int column) {
    return caption(column);
}

QString boxText(const QVariant& v) {
    if (!v.isValid() || v.isNull()) return {};
    switch (v.typeId()) {
        case QMetaType::QDateTime: {
            const QDateTime t = v.toDateTime();
            if (t.time() == QTime(0, 0)) return t.date().toString(QStringLiteral("yyyy-M-d"));
            return t.toString(QStringLiteral("yyyy-M-d h:mm:ss"));
        }
        case QMetaType::QDate:
            return v.toDate().toString(QStringLiteral("yyyy-M-d"));
        case QMetaType::Double:
        case QMetaType::Float:
            return QString::number(v.toDouble(), 'g', 15);
        default:
            return v.toString();
    }
}

std::vector<GrainBoxes> loadGrainRows(int house, core::SharedState& s) {
    std::vector<GrainBoxes> rows;
    const QString order = QStringLiteral("HouseNo,CheakDAte");
    // Another program's rows since the last read show now rather than at 保存.
    if (s.data.RsGrainInfoHS && s.data.RsGrainInfoHS->isOpen()) {
        s.data.RsGrainInfoHS->requery();
        s.data.RsGrainInfoHS->setSort(order);
    }
    auto& rs = s.data.RsGrainInfo;
    if (!rs || !rs->isOpen()) return rows;
    rs->requery();
    rs->setSort(order);
    if (core::detail::noRows(rs)) return rows;
    for (rs->moveFirst(); !rs->eof() && rows.size() < kRowTableSize; rs->moveNext()) {
        if (!core::detail::fieldEquals(rs->field(0), house)) continue;
        GrainBoxes b;
        for (int i = 0; i < kGrainColumns && i < rs->fieldCount(); ++i)
            b[i] = boxText(rs->field(i));
        rows.push_back(b);
    }
    return rows;
}

int shownRowAtLoad(const std::vector<GrainBoxes>& rows) {
    int shown = 0;
    for (std::size_t j = 0; j < rows.size(); ++j)
        if (!rows[j][kBoxName].isEmpty() && rows[j][kBoxOut] == kOpenOut)
            shown = static_cast<int>(j);
    return shown;
}

bool hasBatchInStore(db::Connection& c, int house) {
    return c.scalar(QStringLiteral("SELECT COUNT(*) FROM GrainInfo WHERE HouseNo = ? AND %1 = ?")
                        .arg(core::sqlDayExpr(QStringLiteral("DateOfOut"))),
                    {house, kOpenDay})
               .toInt() > 0;
}

namespace {

const SaveResult kSaved{true, {}, -1};
const QDate kOpenDate(2158, 1, 1);
const QDate kPlaceholderDate(2098, 1, 1);

bool ofHouse(const db::Recordset& rs, int house) {
    return core::detail::fieldEquals(rs.field(0), house);
}

// An open row: the batch in store or the layout editor's placeholder.
bool isOpen(const db::Recordset& rs) {
    const QDate out = rs.field(kBoxOut).toDateTime().date();
    return out == kOpenDate || out == kPlaceholderDate;
}

// Walks the storehouse's rows of `rs` from the first, calling `f` on each.
template <class F>
void forHouseRows(db::Recordset& rs, int house, F&& f) {
    if (rs.bof() && rs.eof()) return;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        if (ofHouse(rs, house)) f();
}

// The storehouse's rows of `table` in the file are those `rs` read, each as
// it was read: what the window showed is what the operation works on.
void requireRowsAsRead(db::Recordset& rs, const char* table, int house) {
    int held = 0;
    forHouseRows(rs, house, [&] {
        rs.requireUnchanged();
        ++held;
    });
    db::Connection& c = *rs.connection();
    const int inFile =
        c.scalar(
             QStringLiteral("SELECT COUNT(*) FROM %1 WHERE HouseNo = ?").arg(QLatin1String(table)),
             {house})
            .toInt();
    if (inFile != held) db::throwRowChanged(QLatin1String(table), c.path());
}

void addRow(db::Recordset& rs, const QVariantList& values) {
    rs.addNew();
    for (int i = 0; i < kGrainColumns; ++i) rs.setField(i, values[i]);
    rs.update();
}

// 入仓: the new batch replaces the open rows and the storehouse's history row.
void storeInto(const GrainTables& t, int house, QVariantList values) {
    forHouseRows(t.info, house, [&] {
        if (isOpen(t.info)) t.info.deleteCurrent();
    });
    values[kBoxOut] = QDateTime(kOpenDate, QTime(0, 0));
    addRow(t.info, values);
    forHouseRows(t.current, house, [&] { t.current.deleteCurrent(); });
    values[kBoxOut] = QVariant();
    addRow(t.current, values);
}

// 全部出仓: the open rows are closed on the picked day.
void storeAllOut(const GrainTables& t, int house, const QVariant& pickedDay) {
    forHouseRows(t.current, house, [&] { t.current.deleteCurrent(); });
    forHouseRows(t.info, house, [&] {
        if (!isOpen(t.info)) return;
        t.info.setField(kBoxOut, pickedDay);
        t.info.update();
    });
}

// The stock of an open row as it is stored, within the records window's
// rule for 实库存量; what the row holds otherwise is refused before any write.
const core::values::ColumnRule kStoredStock{
    "GrainInfo", "GrainCount", kBoxCount,
    "粮情信息",  "实库存量",   *core::values::grain::numberRule(kBoxCount)};

// 出仓 and 检查: the quantity comes off every open row's stock as the row
// holds it, nothing rounded, so a loss of 0 leaves the figure as it was; a
// row of the operation is added on the picked day. A refusal comes before
// any write.
SaveResult storeTakeOut(const GrainTables& t, int house, QVariantList values,
                        const QVariant& pickedDay) {
    const double q = values[kBoxCount].toDouble();
    double stock = 0;
    bool anyOpen = false, short_ = false;
    QString wrong;
    forHouseRows(t.info, house, [&] {
        if (!isOpen(t.info) || !wrong.isEmpty()) return;
        const QVariant stored = t.info.field(kBoxCount);
        const auto s = core::values::storedNumber(kStoredStock.rule, stored);
        if (!s) {
            wrong = kStoredStock.refusal(
                stored, core::values::houseOwner(t.info.field(kBoxName).toString()));
            return;
        }
        stock = *s;
        anyOpen = true;
        // Every open row must hold the quantity.
        short_ = short_ || stock - q < 0;
    });
    if (!wrong.isEmpty()) return refused(wrong + QStringLiteral("，请核对！"), kBoxCount);
    // Without a batch in store there is nothing to take from.
    if (short_ || (!anyOpen && stock < q))
        return refused(QStringLiteral("对不起库存不足，请修改出仓数量！"), kBoxCount);
    forHouseRows(t.info, house, [&] {
        if (!isOpen(t.info)) return;
        t.info.setField(kBoxCount, *core::values::storedNumber(t.info.field(kBoxCount)) - q);
        t.info.update();
    });
    values[kBoxOut] = pickedDay;
    addRow(t.info, values);
    forHouseRows(t.current, house, [&] {
        t.current.setField(kBoxCount, stock - q);
        t.current.update();
    });
    return kSaved;
}

}  // namespace

SaveResult saveGrainOperation(const GrainTables& t, Operation op, const GrainBoxes& boxes,
                              const QString& picked) {
    if (op == Operation::None) return kSaved;
    SaveResult bad;
    const QVariant houseValue = convert(kBoxHouseNo, boxes[kBoxHouseNo], bad);
    if (!bad.message.isEmpty()) return bad;
    const int house = houseValue.toInt();

    std::optional<QDate> pickedDay;
    if (op != Operation::Into) {
        pickedDay = parseDate(picked);
        if (!pickedDay) return refused(QStringLiteral("没有选择日期，请重新操作！"));
    }
    const QVariant pickedValue =
        pickedDay ? QVariant(QDateTime(*pickedDay, QTime(0, 0))) : QVariant();

    // What the keeper typed is checked before the file is touched.
    Converted v;
    if (op != Operation::AllOut) {
        v = convertBoxes(boxes, op != Operation::Into);
        if (!v.ok()) return v.refusal;
    }
    if (op == Operation::TakeOut || op == Operation::Check) {
        const double q = v.values[kBoxCount].toDouble();
        // A quantity below 0 would raise the stock.
        if (op == Operation::TakeOut && !(q > 0))
            return refused(QStringLiteral("出仓数量必须大于0，请修改出仓数量！"), kBoxCount);
        if (op == Operation::Check && !(q >= 0))
            return refused(QStringLiteral("损耗数量不能小于0，请修改数量！"), kBoxCount);
    }

    SaveResult result = kSaved;
    db::writeAllOrNothing({&t.info, &t.current}, [&] {
        requireRowsAsRead(t.info, "GrainInfo", house);
        requireRowsAsRead(t.current, "GrainInfoHS", house);
        switch (op) {
            case Operation::Into:
                storeInto(t, house, v.values);
                break;
            case Operation::AllOut:
                storeAllOut(t, house, pickedValue);
                break;
            case Operation::TakeOut:
            case Operation::Check:
                result = storeTakeOut(t, house, v.values, pickedValue);
                break;
            case Operation::None:
                break;
        }
    });
    return result;
}

}  // namespace config::grain
