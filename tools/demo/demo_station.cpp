#include "tools/demo/demo_station.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>
#include <cerrno>
#include <stdexcept>
#include <utility>

#include "backup/files/backup_folder.h"
#include "backup/month/month_file.h"
#include "backup/month/work_table.h"
#include "core/data/delivered_rows.h"
#include "core/data/station_setup.h"
#include "core/files/month_file_name.h"
#include "core/values/storehouse_values.h"
#include "measure/init/address_table.h"
#include "platform/db/connection.h"
#include "platform/db/database_files.h"
#include "platform/ini_in_memory.h"
#include "platform/os_error_text.h"
#include "platform/own_folder.h"
#include "platform/owner_only.h"
#include "platform/settings.h"
#include "tools/demo/analysis_examples.h"
#include "tools/demo/grain_history.h"
#include "tools/demo/layout_files.h"
#include "tools/demo/pictures.h"
#include "tools/demo/sample_files.h"

namespace demo {

namespace {

const char* const kWeather[6] = {"晴", "多云", "阴", "小雨", "大雨", "雪"};

int weatherIndex(const ReadingModel& m, QDate day) {
    const float t = m.outsideTemperature(day);
    const float h = m.outsideHumidity(day);
    if (h >= 90) return t < 1 ? 5 : (h >= 97 ? 4 : 3);
    if (h >= 78) return 2;
    if (h >= 62) return 1;
    return 0;
}

[[noreturn]] void fail(const QString& message) {
    throw std::runtime_error(message.toStdString());
}

// Whatever the keeper's umask, every file and folder of a sample is made
// without write for group and others, for as long as it is written: the
// pictures, the address and layout files the station imports, the database
// and the month backup 数据恢复 reads are nobody else's to change. `more`
// takes more away: the database files are the keeper's alone.
class UmaskAtLeast {
public:
    explicit UmaskAtLeast(mode_t more) : was_(::umask(more)) { ::umask(was_ | more); }
    ~UmaskAtLeast() { ::umask(was_); }
    UmaskAtLeast(const UmaskAtLeast&) = delete;
    UmaskAtLeast& operator=(const UmaskAtLeast&) = delete;

private:
    mode_t was_;
};
constexpr mode_t kOwnWritesOnly = 022;
constexpr mode_t kOwnerOnly = 077;

// Lies in station/ from the moment it is made until the sample's orva.ini is
// written, its last step: a run stopped midway leaves a station/ that
// `force` knows for its own.
const QString kUnfinishedMark = QStringLiteral(".unfinished-sample");

QString unfinishedMarkOf(const QString& folder) {
    return QDir(folder).filePath(QStringLiteral("station/") + kUnfinishedMark);
}

// Removes the file `path` of the sample's; one that is not there is gone.
void removeSampleFile(const QString& path) {
    if (::unlink(QFile::encodeName(path).constData()) != 0 && errno != ENOENT)
        fail(QStringLiteral("无法删除 %1：%2")
                 .arg(QDir::toNativeSeparators(path), platform::osErrorText(errno)));
}

// Whether `name` is one a whole-file write gives its new file until the
// rename: ".orva-", eight hex digits, ".part".
bool partFileName(const QString& name) {
    static const QRegularExpression part(QStringLiteral("^\\.orva-[0-9a-f]{8}\\.part$"));
    return part.match(name).hasMatch();
}

// What a run killed while it wrote orva.ini left in the sample folder: the
// new file before its rename, holding the key. Only this user's plain files
// of that name go; a link or anything else stays.
void removeLeftoverParts(const QString& folder) {
    const QDir dir(folder);
    for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        struct stat st {};
        if (!partFileName(name) ||
            ::lstat(QFile::encodeName(dir.filePath(name)).constData(), &st) != 0 ||
            !S_ISREG(st.st_mode) || st.st_uid != ::geteuid())
            continue;
        removeSampleFile(dir.filePath(name));
    }
}

// An empty or missing folder is fine; an earlier sample may be replaced
// with `force`; anything else is somebody's data and stays untouched.
void prepareFolder(const QString& folder, bool force) {
    QDir dir(folder);
    if (const QString foreign = foreignFolder(folder); !foreign.isEmpty()) fail(foreign);
    const SampleFolder state = sampleFolder(folder);
    if (state == SampleFolder::NotAFolder) fail(QStringLiteral("%1 不是文件夹").arg(folder));
    if (state == SampleFolder::NotEmpty) {
        if (!force)
            fail(QStringLiteral("%1 不是空文件夹；用 --force 替换以前生成的示例").arg(folder));
        const bool unfinished =
            db::lookAt(unfinishedMarkOf(folder), db::Links::NotFollowed).kind == db::PathKind::File;
        if (!unfinished && !QFileInfo::exists(dir.filePath("orva.ini")))
            fail(QStringLiteral("%1 不像是生成的示例站点（没有 orva.ini），不会替换").arg(folder));
        // Only what an earlier run wrote goes: a real folder of this user's,
        // never what a link there leads to. All of it or nothing: the whole
        // folder is looked at first, so a refusal leaves the sample whole.
        const QString station = dir.filePath(QStringLiteral("station"));
        const platform::FolderRemoval stays = platform::keptByRemoval(station);
        const bool notWritten =
            stays.entry == station &&
            (stays.kept == platform::Kept::Link || stays.kept == platform::Kept::NotAFolder ||
             stays.kept == platform::Kept::OtherOwner);
        if (notWritten)
            fail(QStringLiteral("%1 %2，不是以前生成的示例，不会替换")
                     .arg(QDir::toNativeSeparators(station), platform::keptText(stays)));
        if (!stays.gone())
            fail(QStringLiteral("无法删除 %1：%2 %3，什么都没有删除")
                     .arg(QDir::toNativeSeparators(station), QDir::toNativeSeparators(stays.entry),
                          platform::keptText(stays)));
        // Something put there since the look stays, and is told with what went.
        const platform::FolderRemoval removal = platform::removeOwnFolder(station);
        if (!removal.gone())
            fail(QStringLiteral("无法删除 %1：%2 %3，原样保留，其余的已经删除")
                     .arg(QDir::toNativeSeparators(station),
                          QDir::toNativeSeparators(removal.entry), platform::keptText(removal)));
        removeSampleFile(dir.filePath(QStringLiteral("orva.ini")));
        removeLeftoverParts(folder);
    }
    makeSampleFolder(dir.filePath(QStringLiteral("station")));
    writeNewFile(
        unfinishedMarkOf(folder),
        QStringLiteral("示例站点正在写入，或者写入中途停止了；--force 会替换它。\n").toUtf8());
}

// The sample's settings file: the keeper's alone from the start, whatever
// the umask; it holds the database key, and the station takes no settings
// file others may write.
void writeIni(const QString& folder, const QByteArray& ini) {
    writeNewFile(QDir(folder).filePath(QStringLiteral("orva.ini")), ini, kOwnerOnlyFileMode);
}

// A sample's last step: its settings file (`ini`, put together before the
// run's long work), which makes it one the station and orva-demo-run take;
// then the mark of an unfinished one goes.
void finishSample(const QString& folder, const QByteArray& ini) {
    writeIni(folder, ini);
    removeSampleFile(unfinishedMarkOf(folder));
}

}  // namespace

QString foreignFolder(const QString& folder) {
    const int fd = ::open(QFile::encodeName(folder).constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return {};
    const QString others = platform::othersMayChange(fd);
    ::close(fd);
    if (others.isEmpty()) return {};
    return QStringLiteral("文件夹 %1 %2，别人能改动其中的设置文件和数据，不能用作示范站点")
        .arg(QDir::toNativeSeparators(folder), others);
}

SampleFolder sampleFolder(const QString& folder) {
    if (QFileInfo(folder).exists() && !QFileInfo(folder).isDir()) return SampleFolder::NotAFolder;
    const QDir dir(folder);
    const bool empty =
        !dir.exists() ||
        dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).isEmpty();
    return empty ? SampleFolder::Free : SampleFolder::NotEmpty;
}

namespace {

void bind(sqlite3_stmt* s, int i, double v) {
    sqlite3_bind_double(s, i, v);
}

// A failed step names the database file and the cause in the keeper's
// words: a full disk, a file-size limit.
void check(int rc, sqlite3* db, const char* table) {
    if (rc == SQLITE_OK || rc == SQLITE_DONE || rc == SQLITE_ROW) return;
    const int osError = sqlite3_system_errno(db);
    const QString cause = osError != 0                 ? platform::osErrorText(osError)
                          : (rc & 0xff) == SQLITE_FULL ? platform::osErrorText(ENOSPC)
                                                       : QStringLiteral("数据库错误码 %1").arg(rc);
    fail(QStringLiteral("无法写入数据库 %1（表 %2）：%3")
             .arg(QDir::toNativeSeparators(QString::fromUtf8(sqlite3_db_filename(db, "main"))),
                  QString::fromLatin1(table), cause));
}

void writeStation(const QString& folder, QList<HouseSpec> houses, const StationOptions& o,
                  const QList<HotSpot>& hotSpots, const QList<PinnedValue>& pinned = {},
                  const QList<QDate>& history = {}, const HouseSpec* twiceADay = nullptr) {
    assignSplitterLines(houses);
    prepareFolder(folder, o.force);
    const QString stationDir = QDir(folder).filePath(QStringLiteral("station"));
    writeStationPictures(stationDir, o.depotName, houses);

    core::DeliveredOptions delivered;
    delivered.depotName = o.depotName;
    delivered.passwords = core::passwordSeedsFromSettings();
    delivered.passwords.iterations = o.passwordIterations;
    const QString key = platform::Settings::instance().databaseKey();
    const QString dbPath = QDir(stationDir).filePath(QString::fromLatin1(core::kMainDatabaseName));
    {
        // Its journals take the file's permissions.
        const UmaskAtLeast ownerOnly(kOwnerOnly);
        core::createDeliveredDatabase(dbPath, key, delivered);
    }

    ReadingModel model(o.seed);
    for (const HotSpot& h : hotSpots) model.addHotSpot(h);
    for (const PinnedValue& p : pinned) model.addPinnedValue(p);
    auto conn = db::Connection::open(dbPath, key);
    conn->exec(QStringLiteral("PRAGMA cache_size = -65536"));
    db::Transaction t(*conn);
    // The sample host is a "Ver4100-K", so the measurement window offers its
    // ventilation buttons; a delivered database says "Ver6.2" (0).
    conn->exec(QStringLiteral("UPDATE CanShuA SET HostVersion = 1"));
    // Plain colours in the text views beside the gradient dots of the graphic
    // display, so both schemes show.
    conn->exec(QStringLiteral("UPDATE CanShuA SET TextColour = 0"));
    for (const HouseSpec& h : houses) addStorehouse(*conn, h);
    const QDate firstDaily = o.lastDay.addDays(1 - o.days);
    writeMeasurements(*conn, houses, model, history, QTime(10, 0), delivered.operatorName);
    writeMeasurements(*conn, houses, model, firstDaily, o.lastDay, delivered.operatorName);
    if (twiceADay) {
        // Through the last full month one storehouse saved in the morning
        // (where no round did) and again in the afternoon, every day.
        const QList<HouseSpec> one = {*twiceADay};
        const QDate month = QDate(o.lastDay.year(), o.lastDay.month(), 1).addMonths(-1);
        QList<QDate> morning, afternoon;
        for (QDate day = month; day.month() == month.month(); day = day.addDays(1)) {
            if (day < firstDaily && !history.contains(day)) morning.append(day);
            afternoon.append(day);
        }
        writeMeasurements(*conn, one, model, morning, QTime(10, 0), delivered.operatorName);
        writeMeasurements(*conn, one, model, afternoon, QTime(16, 0), delivered.operatorName);
    }
    t.commit();
    conn->close();
    const UmaskAtLeast ownerOnly(kOwnerOnly);
    core::createCompanionFiles(stationDir);
}

// Points per stored measurement in the delivered settings row (UnitType).
constexpr int kDemoUnitPoints = 512;

// The month backup file of the first measured month in the backup folder,
// written as the backup window writes it, so a restore lists a month at once.
void writeFirstMonthBackup(const QString& folder, QDate firstDay) {
    const QString stationDir = QDir(folder).filePath(QStringLiteral("station"));
    const QString backupDir = QDir(folder).filePath(QStringLiteral("backup"));
    makeSampleFolder(backupDir);
    auto main = db::Connection::open(
        QDir(stationDir).filePath(QString::fromLatin1(core::kMainDatabaseName)),
        platform::Settings::instance().databaseKey());
    auto work = db::Connection::open(QDir(stationDir).filePath(QStringLiteral("cwsj.mdb")), {});
    const QString month = core::files::monthText(firstDay);
    backup::month::copyMonthToWork(*main, *work, month, kDemoUnitPoints);
    QString error;
    if (!backup::month::writeMonthFile(*work, backup::files::monthFilePath(backupDir, month),
                                       kDemoUnitPoints, &error))
        fail(error);
}

}  // namespace

QList<HouseSpec> demoHouses() {
    QList<HouseSpec> h(6);
    auto flat = [](HouseSpec& s, int no, int unit, int r, int c, int l, int wai, int nei) {
        s.no = no;
        s.name = QStringLiteral("%1号仓").arg(no);
        s.unit = unit;
        s.rows = r, s.cols = c, s.layers = l;
        s.waiWS = wai, s.neiWS = nei;
    };
    // Every unit has an outside sensor, on a channel of its own that all its
    // storehouses name (the layout editor takes channels 1 to 4 only).
    // Unit 1, outside on channel 1: 120 + 160 points.
    flat(h[0], 1, 1, 6, 5, 4, 1, 2);
    flat(h[1], 2, 1, 8, 5, 4, 1, 3);
    h[1].grainCode = QStringLiteral("E11020000"), h[1].grainName = QStringLiteral("稻谷类");
    // Unit 2, outside on channel 3: 168 + 72 points; the small store has
    // three layers.
    flat(h[2], 3, 2, 7, 6, 4, 3, 1);
    flat(h[3], 4, 2, 6, 4, 3, 3, 2);
    h[3].tonnes = 600;
    // Unit 3, outside on channel 3: a silo of 13 cables × 8 points and a
    // flat store, 104 + 80 points.
    h[4].no = 5;
    h[4].name = QStringLiteral("5号筒仓");
    h[4].unit = 3;
    h[4].silo = true;
    h[4].cols = 13, h[4].layers = 8, h[4].sizeClass = 4;
    h[4].waiWS = 3, h[4].neiWS = 1;
    h[4].grainCode = QStringLiteral("E11030000"), h[4].grainName = QStringLiteral("玉米类");
    h[4].moisture = 13.4;
    flat(h[5], 6, 3, 5, 4, 4, 3, 2);
    // Wiring that differs from store to store: cables numbered from other
    // corners, and in-store sensors on a splitter.
    h[1].cableDirection = 2;
    h[3].cableDirection = 3;
    h[5].inStoreOnSplitter = true;
    for (HouseSpec& s : h) s.repeaterSerials = true;
    return h;
}

QList<HouseSpec> bigStationHouses(int count) {
    static const int shapes[5][3] = {{6, 4, 4}, {5, 5, 4}, {8, 4, 3}, {6, 5, 3}, {4, 5, 4}};
    QList<HouseSpec> out;
    for (int i = 0; i < count; ++i) {
        HouseSpec s;
        s.no = i + 1;
        s.name = QStringLiteral("%1号仓").arg(i + 1);
        s.unit = i / 5 + 1;
        s.rows = shapes[i % 5][0], s.cols = shapes[i % 5][1], s.layers = shapes[i % 5][2];
        // The layout editor takes in-store channels 1 to 4; 1 carries unit
        // 1's outside sensor, so the storehouses share 2 to 4.
        s.waiWS = i == 0 ? 1 : 0;
        s.neiWS = i % 3 + 2;
        out.append(s);
    }
    return out;
}

HouseSpec bigStationSilo(int count) {
    HouseSpec s;
    s.no = count + 1;
    s.name = QStringLiteral("%1号筒仓").arg(count + 1);
    s.unit = (count + 4) / 5 + 1;
    s.silo = true;
    // 32 cables (every marker the silo display has) of 7 points: 224 points
    // on 15 splitters of 15, within the 16 a storehouse can have.
    s.cols = 32, s.layers = 7, s.sizeClass = 6;
    s.neiWS = 1;
    return s;
}

void assignSplitterLines(QList<HouseSpec>& houses) {
    using measure::init::kMaxRecordsPerLine;
    QList<int> order(houses.size());
    for (int i = 0; i < order.size(); ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        return std::pair(houses[a].unit, houses[a].no) < std::pair(houses[b].unit, houses[b].no);
    });
    // A storehouse (at most 16 splitters of 16 serials) always fits one line.
    // Once one is on the secondary line, every later one of the unit is too,
    // as the splitter table's line rule keeps them.
    int unit = -1;
    int used[2] = {0, 0};
    bool secondary = false;
    for (int idx : order) {
        HouseSpec& h = houses[idx];
        if (h.unit != unit) unit = h.unit, used[0] = used[1] = 0, secondary = false;
        int records = 0;
        for (int r : h.splitterRecords()) records += r;
        secondary = secondary || used[0] + records > kMaxRecordsPerLine;
        h.secondaryLine = secondary;
        used[secondary ? 1 : 0] += records;
        if (used[1] > kMaxRecordsPerLine)
            fail(QStringLiteral("%1号分机的传感器超过了两条线路的%2个地址，无法初始化")
                     .arg(h.unit)
                     .arg(2 * kMaxRecordsPerLine));
    }
}

namespace {

// A value as the settings file holds it: bare where it is a plain word or
// path, else quoted, so that no comma makes it a list and no semicolon a
// comment, with what ends a quote or a line escaped; a leading @ doubled,
// as QSettings reads "@Invalid()" and its kin as values of other types.
QByteArray iniValue(const QString& text) {
    const QString value = text.startsWith(QLatin1Char('@')) ? QLatin1Char('@') + text : text;
    const bool plain = !value.isEmpty() && std::all_of(value.begin(), value.end(), [](QChar c) {
        return c.unicode() < 0x80 && (c.isLetterOrNumber() || QStringLiteral("_./-").contains(c));
    });
    if (plain) return value.toUtf8();
    QByteArray quoted = "\"";
    for (const char c : value.toUtf8()) {
        switch (c) {
            case '\\':
                quoted += "\\\\";
                break;
            case '"':
                quoted += "\\\"";
                break;
            case '\n':
                quoted += "\\n";
                break;
            case '\r':
                quoted += "\\r";
                break;
            case '\t':
                quoted += "\\t";
                break;
            default:
                quoted += c;
        }
    }
    return quoted + '"';
}

}  // namespace

QByteArray stationIniBytes(const QString& folder) {
    const QString path = QDir(folder).filePath(QStringLiteral("orva.ini"));
    const std::pair<QString, QString> values[] = {
        {QString::fromLatin1(platform::Settings::kStationFolder), QStringLiteral("station")},
        // The key the database was written with (the settings' own, 5807 unset).
        {QString::fromLatin1(platform::Settings::kDatabaseKey),
         platform::Settings::instance().databaseKey()},
        {platform::Settings::portKey(1), QStringLiteral("station/ttyHOST")},
        {QString::fromLatin1(platform::Settings::kBackupFolder), QStringLiteral("backup")},
        // Reports printed from the print window land here, one PDF per storehouse.
        {QStringLiteral("print/pdfFolder"), QStringLiteral("prints")},
    };
    // Put together in memory, never in a copy in the temporary folder (it
    // holds the database key), and read back as the station will read it.
    QByteArray bytes;
    QVariantMap wanted;
    for (const auto& [key, value] : values) {
        if (!bytes.isEmpty()) bytes += '\n';
        bytes += '[' + key.section(QLatin1Char('/'), 0, 0).toUtf8() + "]\n" +
                 key.section(QLatin1Char('/'), 1).toUtf8() + '=' + iniValue(value) + '\n';
        wanted.insert(key, value);
    }
    QVariantMap read;
    bool wellFormed = false;
    QString why;
    if (!platform::readIniBytes(bytes, &read, &wellFormed, &why) || !wellFormed || read != wanted)
        fail(QStringLiteral("无法写入 %1：%2")
                 .arg(QDir::toNativeSeparators(path),
                      why.isEmpty() ? QStringLiteral("设置的值不能照原样写成设置文件") : why));
    return bytes;
}

void writeStationIni(const QString& folder) {
    writeIni(folder, stationIniBytes(folder));
}

void writeStationPictures(const QString& stationDir, const QString& depotName,
                          QList<HouseSpec>& houses) {
    QStringList names;
    QList<bool> silos;
    for (const HouseSpec& h : houses) names << h.name, silos << h.silo;
    const QList<PlanHouse> plan = layoutPlan(names, silos);
    for (int i = 0; i < houses.size(); ++i) {
        houses[i].planLeft = plan[i].planLeft();
        houses[i].planTop = plan[i].planTop();
    }
    QString error;
    const QDir dir(stationDir);
    if (!saveBmp(drawDepotPlan(depotName, plan), dir.filePath(depotName + ".bmp"), &error) ||
        !saveBmp(drawWelcome(depotName), dir.filePath("orva.bmp"), &error) ||
        !saveBmp(drawViewBackground(), dir.filePath("hlan.bmp"), &error))
        fail(error);
}

qint64 writeMeasurements(db::Connection& c, const QList<HouseSpec>& houses,
                         const ReadingModel& model, QDate first, QDate last,
                         const QString& operatorName) {
    QList<QDate> days;
    for (QDate day = first; day <= last; day = day.addDays(1)) days.append(day);
    return writeMeasurements(c, houses, model, days, QTime(10, 0), operatorName);
}

QDate historyGapMonth(QDate lastDay) {
    return QDate(lastDay.year(), lastDay.month(), 1).addMonths(-3);
}

QList<QDate> weeklyHistoryDays(QDate firstDaily, QDate lastDay, int months) {
    QList<QDate> out;
    if (months <= 0) return out;
    const QDate gap = historyGapMonth(lastDay);
    const QDate floor = lastDay.addMonths(-months);
    for (QDate day = firstDaily.addDays(-7); day > floor; day = day.addDays(-7))
        if (day.year() != gap.year() || day.month() != gap.month()) out.prepend(day);
    return out;
}

qint64 writeMeasurements(db::Connection& c, const QList<HouseSpec>& houses,
                         const ReadingModel& model, const QList<QDate>& days, QTime start,
                         const QString& operatorName) {
    sqlite3* h = c.handle();
    sqlite3_stmt* s = nullptr;
    check(sqlite3_prepare_v2(h, "INSERT INTO TestData VALUES (?,?,?,?,?,?,?,?,?,?,?)", -1, &s,
                             nullptr),
          h, "TestData");
    const QByteArray op = operatorName.toUtf8();
    const QByteArray advice = adviceText().toUtf8();
    QByteArray weather[6];
    for (int i = 0; i < 6; ++i) weather[i] = QByteArray(kWeather[i]);
    // Rounds walk the units in order; each storehouse takes a few seconds.
    QList<int> order(houses.size());
    for (int i = 0; i < order.size(); ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(),
                     [&](int a, int b) { return houses[a].unit < houses[b].unit; });
    qint64 rows = 0;
    try {
        for (const QDate& day : days) {
            const QByteArray& tianQ = weather[weatherIndex(model, day)];
            int seconds = 5;
            for (int idx : order) {
                const HouseSpec& house = houses[idx];
                const Measurement m = model.measure(house.shape(), day);
                const QByteArray blob = packPointBlob(m.points);
                const QByteArray when =
                    QDateTime(day, start.addSecs(seconds)).toString("yyyy-MM-dd HH:mm:ss").toUtf8();
                seconds +=
                    4 + int(model.noise(9, quint64(day.toJulianDay()), quint64(house.no)) * 4);
                sqlite3_bind_int(s, 1, house.no);
                sqlite3_bind_text(s, 2, when.constData(), int(when.size()), SQLITE_TRANSIENT);
                bind(s, 3, m.inTemperature);
                bind(s, 4, m.outTemperature);
                bind(s, 5, m.inHumidity);
                bind(s, 6, m.outHumidity);
                bind(s, 7, double(float(house.moisture)));
                sqlite3_bind_blob(s, 8, blob.constData(), int(blob.size()), SQLITE_TRANSIENT);
                sqlite3_bind_text(s, 9, tianQ.constData(), int(tianQ.size()), SQLITE_STATIC);
                sqlite3_bind_text(s, 10, op.constData(), int(op.size()), SQLITE_STATIC);
                sqlite3_bind_text(s, 11, advice.constData(), int(advice.size()), SQLITE_STATIC);
                check(sqlite3_step(s), h, "TestData");
                sqlite3_reset(s);
                ++rows;
            }
        }
    } catch (...) {
        sqlite3_finalize(s);
        throw;
    }
    sqlite3_finalize(s);
    return rows;
}

void writeDemoStation(const QString& folder, const StationOptions& o) {
    const UmaskAtLeast ownWrites(kOwnWritesOnly);
    // What the run needs for its last step, checked before its long work.
    const QByteArray ini = stationIniBytes(folder);
    const QList<HouseSpec> houses = demoHouses();
    // 3号仓 has been heating up around one cable for the last week.
    HotSpot spot;
    spot.houseNo = 3;
    spot.point = (3 * 6 + 2) * 4 + 2;
    spot.start = o.lastDay.addDays(-6);
    spot.risePerDay = 2.5f;
    // What the display must cope with: in 1号仓 on the last day a reading of
    // 61.5 °C and one of 0.1 °C in layer 1 (labels 3 and 7, masked once the
    // keeper switches the masking on); in 6号仓 an outside temperature that
    // is invalid one day and an outside humidity not measured the next; in
    // 5号筒仓 a dead sensor at the top of its seventh cable (shown as 无).
    const QList<PinnedValue> pinned = {
        {1, o.lastDay, PinnedValue::Point, (0 * 5 + 2) * 4, 61.5f},
        {1, o.lastDay, PinnedValue::Point, (1 * 5 + 1) * 4, 0.1f},
        {5, o.lastDay, PinnedValue::Point, kDeadSiloSensor, kInvalidValue},
        {6, o.lastDay.addDays(-2), PinnedValue::OutTemperature, 0, 3276.7f},
        {6, o.lastDay.addDays(-1), PinnedValue::OutHumidity, 0, 3276.6f},
    };
    // A year of history for the curves: weekly rounds before the daily ones,
    // one month missing, and 4号仓 saved twice a day through the last full
    // month. Air values not measured now and then over the months.
    const QList<QDate> history =
        weeklyHistoryDays(o.lastDay.addDays(1 - o.days), o.lastDay, o.historyMonths);
    QList<PinnedValue> allPinned = pinned;
    for (int i = 0; i < history.size(); i += 9) {
        allPinned.append({1 + i % 4, history[i], PinnedValue::OutTemperature, 0, 3276.7f});
        allPinned.append({2 + i % 4, history[i], PinnedValue::OutHumidity, 0, 3276.6f});
    }
    writeStation(folder, houses, o, {spot}, allPinned, history,
                 o.historyMonths > 0 ? &houses[3] : nullptr);
    {
        const QString stationDir = QDir(folder).filePath(QStringLiteral("station"));
        auto conn = db::Connection::open(
            QDir(stationDir).filePath(QString::fromLatin1(core::kMainDatabaseName)),
            platform::Settings::instance().databaseKey());
        addAnalysisExamples(*conn, o.lastDay);
        db::Transaction t(*conn);
        addGrainHistory(*conn, houses[0], houses[3]);
        t.commit();
        writeDemoAddressFile(*conn, stationDir, houses[0]);
        conn->close();
    }
    writeFirstMonthBackup(folder, history.isEmpty() ? o.lastDay.addDays(1 - o.days) : history[0]);
    writeDemoLayoutFiles(QDir(folder).filePath(QStringLiteral("station")));
    finishSample(folder, ini);
}

void writeBigStation(const QString& folder, int houses, int years, const StationOptions& options) {
    const UmaskAtLeast ownWrites(kOwnWritesOnly);
    // What the run needs for its last step, checked before its long work.
    const QByteArray ini = stationIniBytes(folder);
    StationOptions o = options;
    o.days = years * 365;
    QList<HouseSpec> all = bigStationHouses(houses);
    // The silo takes the unit after the storehouses' (five to a unit) while
    // one of the 32 is left.
    if ((houses + 4) / 5 < core::kMaxUnits) all.append(bigStationSilo(houses));
    writeStation(folder, all, o, {});
    finishSample(folder, ini);
}

}  // namespace demo
