#include "config/grain/grain_rows.h"

#include <QDate>
#include <QDateTime>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <optional>

#include "core/data/sql_dates.h"
#include "core/lookups/lookup_support.h"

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
const QString kPlaceholderDay = QStringLiteral("2098-01-01");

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

std::optional<double> parseNumber(const QString& text) {
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(v)) return std::nullopt;
    return v;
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
QVariant convert(int i, const QString& text, SaveResult& refusal) {
    switch (kColumns[i].kind) {
        case ColumnKind::Text:
            return text;
        case ColumnKind::Date:
            if (auto d = parseDate(text)) return QDateTime(*d, QTime(0, 0));
            refusal.message = QStringLiteral("“%1”不是日期，请修改！").arg(caption(i));
            break;
        case ColumnKind::Number:
        case ColumnKind::Whole: {
            auto n = parseNumber(text);
            if (!n) {
                refusal.message = QStringLiteral("“%1”不是数字，请修改！").arg(caption(i));
                break;
            }
            if (kColumns[i].kind == ColumnKind::Number) {
                if (i == kBoxCount && !in16(*n)) {
                    refusal.message =
                        QStringLiteral("“%1”超出范围（-32768～32767），请修改！").arg(caption(i));
                    break;
                }
                return *n;
            }
            const double w = std::nearbyint(*n);
            if (!in16(w)) {
                refusal.message =
                    QStringLiteral("“%1”超出范围（-32768～32767），请修改！").arg(caption(i));
                break;
            }
            return static_cast<int>(w);
        }
    }
    refusal.focusBox = i;
    return {};
}

// Every box but the out-date converted; the out-date is the caller's.
Converted convertBoxes(const GrainBoxes& boxes) {
    Converted c;
    for (int i = 0; i < kGrainColumns; ++i) {
        if (i == kBoxOut) {
            c.values << QVariant();
            continue;
        }
        c.values << convert(i, boxes[i], c.refusal);
        if (!c.ok()) break;
    }
    return c;
}

QString insertSql(const char* table) {
    QStringList names, marks;
    for (const Column& col : kColumns) {
        names << QString::fromLatin1(col.name);
        marks << QStringLiteral("?");
    }
    return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
        .arg(QString::fromLatin1(table), names.join(QStringLiteral(", ")),
             marks.join(QStringLiteral(", ")));
}

// The storehouse's open rows: the batch in store and the editor's placeholder.
QString openRows() {
    return QStringLiteral("HouseNo = ? AND %1 IN (?, ?)")
        .arg(core::sqlDayExpr(QStringLiteral("DateOfOut")));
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
    if (s.data.RsGrainInfoHS && s.data.RsGrainInfoHS->isOpen())
        s.data.RsGrainInfoHS->setSort(order);
    auto& rs = s.data.RsGrainInfo;
    if (!rs || !rs->isOpen()) return rows;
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

// 入仓: the new batch replaces the open rows and the storehouse's history row.
SaveResult storeInto(db::Connection& c, const GrainBoxes& boxes, const QVariant& house,
                     const QVariantList& openParams) {
    Converted v = convertBoxes(boxes);
    if (!v.ok()) return v.refusal;
    v.values[kBoxOut] = QDateTime(QDate(2158, 1, 1), QTime(0, 0));
    db::Transaction tx(c);
    c.exec(QStringLiteral("DELETE FROM GrainInfo WHERE ") + openRows(), openParams);
    c.exec(insertSql("GrainInfo"), v.values);
    c.exec(QStringLiteral("DELETE FROM GrainInfoHS WHERE HouseNo = ?"), {house});
    v.values[kBoxOut] = QVariant();
    c.exec(insertSql("GrainInfoHS"), v.values);
    tx.commit();
    return kSaved;
}

// 全部出仓: the open rows are closed on the picked day.
SaveResult storeAllOut(db::Connection& c, const QVariant& house, const QVariantList& openParams,
                       const QVariant& pickedDay) {
    db::Transaction tx(c);
    c.exec(QStringLiteral("DELETE FROM GrainInfoHS WHERE HouseNo = ?"), {house});
    QVariantList params{pickedDay};
    params += openParams;
    c.exec(QStringLiteral("UPDATE GrainInfo SET DateOfOut = ? WHERE ") + openRows(), params);
    tx.commit();
    return kSaved;
}

// 出仓 and 检查: the quantity comes off every open row's stock, and a row of
// the operation is added on the picked day.
SaveResult storeTakeOut(db::Connection& c, Operation op, const GrainBoxes& boxes,
                        const QVariant& house, const QVariantList& openParams,
                        const QVariant& pickedDay) {
    Converted v = convertBoxes(boxes);
    if (!v.ok()) return v.refusal;
    const double q = v.values[kBoxCount].toDouble();
    // A quantity below 0 would raise the stock.
    if (op == Operation::TakeOut && !(q > 0))
        return refused(QStringLiteral("出仓数量必须大于0，请修改出仓数量！"), kBoxCount);
    if (op == Operation::Check && !(q >= 0))
        return refused(QStringLiteral("损耗数量不能小于0，请修改数量！"), kBoxCount);
    // The stock is read as a 16-bit whole number: 100.4 counts as 100.
    const auto open = c.query(QStringLiteral("SELECT rowid, GrainCount FROM GrainInfo WHERE ") +
                                  openRows() + QStringLiteral(" ORDER BY rowid"),
                              openParams);
    double stock = 0;
    std::vector<std::pair<qint64, double>> lowered;
    for (const auto& row : open) {
        const double s = std::nearbyint(row.value(1).toDouble());
        if (!in16(s))
            return refused(QStringLiteral("库存量超出范围（-32768～32767），请核对！"), kBoxCount);
        stock = s;
        lowered.emplace_back(row.value(0).toLongLong(), s - q);
    }
    // Every open row must hold the quantity; without a batch in store there
    // is nothing to take from.
    const bool short_ =
        std::any_of(lowered.begin(), lowered.end(), [](const auto& row) { return row.second < 0; });
    if (short_ || (open.isEmpty() && stock < q))
        return refused(QStringLiteral("对不起库存不足，请修改出仓数量！"), kBoxCount);
    db::Transaction tx(c);
    for (const auto& [rowid, left] : lowered)
        c.exec(QStringLiteral("UPDATE GrainInfo SET GrainCount = ? WHERE rowid = ?"),
               {left, rowid});
    v.values[kBoxOut] = pickedDay;
    c.exec(insertSql("GrainInfo"), v.values);
    c.exec(QStringLiteral("UPDATE GrainInfoHS SET GrainCount = ? WHERE HouseNo = ?"),
           {stock - q, house});
    tx.commit();
    return kSaved;
}

}  // namespace

SaveResult saveGrainOperation(db::Connection& c, Operation op, const GrainBoxes& boxes,
                              const QString& picked) {
    if (op == Operation::None) return kSaved;
    SaveResult bad;
    const QVariant house = convert(kBoxHouseNo, boxes[kBoxHouseNo], bad);
    if (!bad.message.isEmpty()) return bad;
    const QVariantList openParams{house, kOpenDay, kPlaceholderDay};

    std::optional<QDate> pickedDay;
    if (op != Operation::Into) {
        pickedDay = parseDate(picked);
        if (!pickedDay) return refused(QStringLiteral("没有选择日期，请重新操作！"));
    }
    const QVariant pickedValue =
        pickedDay ? QVariant(QDateTime(*pickedDay, QTime(0, 0))) : QVariant();

    try {
        switch (op) {
            case Operation::Into:
                return storeInto(c, boxes, house, openParams);
            case Operation::AllOut:
                return storeAllOut(c, house, openParams, pickedValue);
            case Operation::TakeOut:
            case Operation::Check:
                return storeTakeOut(c, op, boxes, house, openParams, pickedValue);
            case Operation::None:
                break;
        }
    } catch (const db::DbError& e) {
        return refused(QStringLiteral("粮情信息未能保存:") + e.message());
    }
    return kSaved;
}

}  // namespace config::grain
