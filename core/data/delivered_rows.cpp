#include "core/data/delivered_rows.h"

#include <fcntl.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <functional>

#include "core/data/schema.h"
#include "platform/db/database_files.h"
#include "platform/db/db_failure.h"
#include "platform/db/sql_names.h"
#include "platform/db/value_codec.h"
#include "platform/os_error_text.h"
#include "platform/own_folder.h"
#include "platform/settings.h"
#include "platform/station_folder.h"
#include "platform/whole_file.h"

namespace core {

namespace {

const char* const kWeather[6] = {"晴", "多云", "阴", "小雨", "大雨", "雪"};

struct Code {
    const char* no;
    const char* name;
};

// Storehouse types; "F01010110" is the default of a new storehouse.
const Code kTypeCodes[] = {
    {"F01010110", "平房仓"}, {"F01010120", "高大平房仓"}, {"F01020110", "浅圆仓"},
    {"F01030110", "立筒仓"}, {"F01040110", "楼房仓"},     {"F01050110", "地下仓"},
    {"F01060110", "罩棚仓"}, {"F01070110", "简易仓囤"},
};

// Grain kinds; "E11010000" / "小麦类" is the default of a new grain record.
const Code kGrainCodes[] = {
    {"E11010000", "小麦类"},   {"E11020000", "稻谷类"}, {"E11021000", "早籼稻"},
    {"E11022000", "中晚籼稻"}, {"E11023000", "粳稻"},   {"E11030000", "玉米类"},
    {"E11040000", "大豆类"},   {"E11050000", "大麦类"}, {"E11060000", "高粱类"},
    {"E12010000", "油菜籽"},
};

const char* const kStorageModes[] = {"库内散积", "包装堆垛", "围包散装",
                                     "露天堆垛", "低温储藏", "气调储藏"};
const char* const kGrainKinds[] = {"国家专储",   "中央储备", "地方储备",
                                   "政策性粮食", "商品粮",   "其他"};

QString u(const char* s) {
    return QString::fromUtf8(s);
}

// Why `file` cannot be created, from the system: SQLite only says it cannot
// open it ("找不到数据库文件"), which is not what a folder this user may not
// write, a read-only disk or a name too long is. Empty when creating it
// tells nothing more (it can be made, or something of its name is there).
QString whyNotCreated(const QString& file) {
    const QByteArray name = QFile::encodeName(file);
    const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd >= 0) {
        ::close(fd);
        ::unlink(name.constData());
        return {};
    }
    const int err = errno;
    if (err == EEXIST || err == EISDIR) return {};
    return platform::osErrorText(err);
}

// Builds a file in a private folder beside `path`, then renames it into
// place where nothing bears the name; on any failure the private folder goes
// away with what is in it and the error stands, naming `path`. The folder is
// this user's alone, under a name nobody can foresee, and SQLite reaches it
// through its descriptor: the target's folder may be shared, and a link
// someone else put at a helper's name there would lead SQLite's writes (the
// file's and its journal's) into another database.
// The schema makes its tables in a transaction of its own; the rows follow
// in one more.
void buildFile(const QString& path, const QString& key,
               const std::function<void(db::Connection&)>& schema,
               const std::function<void(db::Connection&)>& fill = {}) {
    const QFileInfo target(path);
    const QString named = QDir::toNativeSeparators(target.absoluteFilePath());
    if (target.exists())
        throw db::DbError(
            db::ErrorKind::Other,
            QStringLiteral("文件已存在，不会覆盖：%1").arg(target.absoluteFilePath()));
    // The log or journal of a database deleted by hand would be replayed into
    // the new file: it is somebody's rows, and stays where it is.
    const QStringList leftovers = db::companionsWithContent(target.absoluteFilePath());
    if (!leftovers.isEmpty())
        throw db::DbError(db::ErrorKind::Other,
                          QStringLiteral("文件已存在，不会覆盖：%1").arg(leftovers.first()));
    if (!QDir().mkpath(target.absolutePath()))
        throw db::DbError(db::ErrorKind::Other,
                          QStringLiteral("无法创建文件夹：%1").arg(target.absolutePath()));
    const auto notCreated = [&](const QString& why) {
        return db::DbError(db::ErrorKind::Other,
                           QStringLiteral("无法创建数据库文件 %1：%2").arg(named, why),
                           target.absoluteFilePath());
    };
    platform::WholeFileFailure taken;
    const platform::BoundTarget place(target.absoluteFilePath(), platform::OwnName::New, &taken);
    if (!place.valid()) {
        // A link to nothing is a name there all the same.
        if (taken.osError == EEXIST)
            throw db::DbError(db::ErrorKind::Other,
                              QStringLiteral("文件已存在，不会覆盖：%1").arg(named));
        throw notCreated(taken.cause);
    }
    const platform::PrivateFolder scratch(place.folder(), ".orva-new-");
    if (!scratch.valid()) throw notCreated(platform::osErrorText(scratch.osError()));
    const QString temp = scratch.held(target.fileName());
    // A name whose journal's name the folder cannot take (too long) is told
    // before SQLite fails at its first write.
    for (const QString& name : {temp, temp + QStringLiteral("-journal")})
        if (const QString why = whyNotCreated(name); !why.isEmpty()) throw notCreated(why);
    try {
        {
            std::shared_ptr<db::Connection> conn;
            try {
                conn = db::Connection::open(temp, key, /*create=*/true);
            } catch (const db::DbError& e) {
                const QString why = whyNotCreated(temp);
                if (why.isEmpty()) throw;
                throw db::DbError(e.kind(),
                                  QStringLiteral("无法创建数据库文件 %1：%2").arg(named, why),
                                  target.absoluteFilePath(), e.detail());
            }
            schema(*conn);
            if (fill) {
                db::Transaction t(*conn);
                fill(*conn);
                t.commit();
            }
        }
        // Every transaction has ended: a file that still needs its journal
        // must not be renamed away from it. What took the name meanwhile
        // stays.
        if (!db::companionsWithContent(temp).isEmpty() ||
            !platform::renameInto(place, scratch.fd(), QFile::encodeName(target.fileName())))
            throw db::DbError(db::ErrorKind::Other,
                              QStringLiteral("无法写入文件：%1").arg(target.absoluteFilePath()));
    } catch (const db::DbError& e) {
        // The keeper knows the file by the name asked for; the private folder
        // goes.
        throw db::DbError(e.kind(), e.message().replace(QDir::toNativeSeparators(temp), named),
                          target.absoluteFilePath(), e.detail());
    }
}

}  // namespace

PasswordSeeds passwordSeedsFromSettings() {
    const auto& s = platform::Settings::instance();
    const QString def = QString::fromLatin1(kDefaultPassword);
    PasswordSeeds p;
    p.cfbd = s.value(kPasswordKeys[0], def).toString();
    p.fxqsz = s.value(kPasswordKeys[1], def).toString();
    p.jcsz = s.value(kPasswordKeys[2], def).toString();
    p.sjsc = s.value(kPasswordKeys[3], def).toString();
    p.fjcsh = s.value(kPasswordKeys[4], def).toString();
    return p;
}

void insertRow(db::Connection& c, const QString& table, const QVariantList& values) {
    const QStringList types = c.declaredTypesOf(table);
    if (types.size() != values.size())
        throw db::DbError(db::ErrorKind::Other, db::kInternalText, c.path(),
                          QStringLiteral("%1: %2 values for %3 columns")
                              .arg(table)
                              .arg(values.size())
                              .arg(types.size()));
    QVariantList stored;
    stored.reserve(values.size());
    for (int i = 0; i < values.size(); ++i)
        stored.append(db::storedValue(db::columnTypeOf(types[i]), values[i]));
    QString marks = QStringLiteral("?");
    marks += QStringLiteral(",?").repeated(values.size() - 1);
    c.exec(
        QStringLiteral("INSERT INTO %1 VALUES (%2)").arg(db::quoteIdent(c.tableName(table)), marks),
        stored);
}

void writeDeliveredRows(db::Connection& c, const PasswordSeeds& seeds) {
    DeliveredOptions o;
    o.passwords = seeds;
    writeDeliveredRows(c, o);
}

void writeDeliveredRows(db::Connection& c, const DeliveredOptions& o) {
    insertRow(c, "StoreName", {o.depotCode, o.depotName});

    QVariantList weather;
    for (const char* w : kWeather) weather.append(u(w));
    insertRow(c, "WeaTherB", weather);

    const PasswordSeeds& p = o.passwords;
    QVariantList pass;
    for (const QString* seed : {&p.cfbd, &p.fxqsz, &p.jcsz, &p.sjsc, &p.fjcsh})
        pass.append(platform::security::hashPassword(*seed, p.iterations));
    insertRow(c, "Pass", pass);

    insertRow(c, "Version", {kDeliveredVersion});

    for (const Code& t : kTypeCodes) insertRow(c, "TypeCode", {u(t.no), u(t.name)});
    for (const Code& g : kGrainCodes) insertRow(c, "GrainCode", {u(g.no), u(g.name)});
    for (const char* m : kStorageModes) insertRow(c, "BaoGuanFangShi", {u(m)});
    for (const char* k : kGrainKinds) insertRow(c, "XingZhi", {u(k)});

    insertRow(c, "CanShuA",
              {
                  1,                        // Comm: serial port 1
                  QStringLiteral("1000"),   // Resistance: reference of the resistance check
                  24,                       // HighPoint
                  16,                       // LowPoint
                  25,                       // LastOutTemp
                  50,                       // LastOutHum
                  10,                       // WaitTime, seconds
                  false,                    // wireless
                  false,                    // YearCurveJoin
                  512,                      // UnitType
                  1,                        // OutSensorPos
                  o.depotName,              // DepotName: the plan picture's name
                  false,                    // ManualAlarm: the alarm window opens by itself
                  false,                    // RemoteMeasure: local
                  0,                        // WeatherIndex: 晴
                  1,                        // MeasureMode
                  0,                        // HostVersion
                  16.0,                     // CurveInvalid
                  0,                        // ScheduleMode: manual
                  QStringLiteral("10:00"),  // ScheduleTime
                  1,                        // ScheduleDay
                  1,                        // HasOutTemp
                  1,                        // HasOutHum
                  10.0,                     // AlarmMargin
                  o.operatorName,           // Operator
                  1,                        // TextColour
                  1,                        // GraphGradient
              });
}

void createDeliveredDatabase(const QString& path, const QString& key,
                             const DeliveredOptions& options) {
    // The station's database is always encrypted: without a key SQLCipher
    // would write it in the clear.
    if (key.isEmpty())
        throw db::DbError(db::ErrorKind::Other,
                          QStringLiteral("无法创建数据库文件 %1：数据库密钥是空的，数据库总要加密")
                              .arg(QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath())),
                          QFileInfo(path).absoluteFilePath());
    buildFile(path, key, createMainSchema,
              [&](db::Connection& c) { writeDeliveredRows(c, options); });
}

void createDeliveredDatabase(const QString& path, const QString& key, const PasswordSeeds& seeds) {
    DeliveredOptions o;
    o.passwords = seeds;
    createDeliveredDatabase(path, key, o);
}

void createMonthBackupFile(const QString& path) {
    buildFile(path, QString(), createMonthBackupSchema);
}

void createConfigBackupFile(const QString& path) {
    buildFile(path, QString(), createConfigBackupSchema);
}

void createCompanionFiles(const QString& folder) {
    const QString month = platform::findFileNoCase(folder, QStringLiteral("cwsj.mdb"));
    if (!QFileInfo::exists(month)) createMonthBackupFile(month);
    const QString config = platform::findFileNoCase(folder, QStringLiteral("CwPz.mdb"));
    if (!QFileInfo::exists(config)) createConfigBackupFile(config);
}

}  // namespace core
