// Every file the station names itself, with something planted at its name
// by whoever can write the folder (a shared backup or PDF folder): a link to
// the station's database, one in another letter case (the station finds
// names ignoring case), a link whose target is gone, a second (hard) name of
// the database. Whatever the writer, the database keeps every byte, nothing
// is made where a link points, and each writer does what it must with the
// name: a file it replaces takes the link's place as a file of its own (a
// second name of the database is refused), a file it only makes where
// nothing is leaves what is there, the print run takes the next free name,
// and the control's trace is added to the file itself only.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QUrl>
#include <functional>
#include <utility>

#include "backup/backup_windows.h"
#include "backup/windows/FrmSChuL.h"
#include "config/splitters/address_file.h"
#include "core/core_windows.h"
#include "core/data/delivered_rows.h"
#include "core/dialogs/Formjs.h"
#include "core/files/station_files.h"
#include "core/state/shared_state.h"
#include "measure/modem/phone_file.h"
#include "measure/tracing/trace_follower.h"
#include "platform/db/connection.h"
#include "platform/dialogs.h"
#include "platform/settings.h"
#include "print/printing/report_printer.h"
#include "settings/measuring/host_type_marker.h"
#include "tests/support/event_pump.h"
#include "tests/support/station.h"
#include "tests/support/test_files.h"
#include "zeda/trace.h"

namespace {

using testsupport::fileBytes;
using testsupport::writeBytes;

QString u(const char* s) {
    return QString::fromUtf8(s);
}

// An entry as it is, a link not followed; dev 0 when there is none.
struct stat entryAt(const QString& path) {
    struct stat st {};
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0) st = {};
    return st;
}

bool sameEntry(const struct stat& a, const struct stat& b) {
    return a.st_dev != 0 && a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// The name in another letter case.
QString otherCase(const QString& path) {
    const QFileInfo f(path);
    const QString name = f.fileName();
    return f.dir().filePath(name.toUpper() != name ? name.toUpper() : name.toLower());
}

class OwnNames : public ::testing::Test {
public:
    void SetUp() override {
        station.addStorehouse({1, u("1号仓"), 1});
        station.addSettingsRow();
        station.conn().exec("INSERT INTO CanShuB VALUES (1, 120, 510, 510, 5)");  // unit 1's
        for (int k : {1, 2})  // its two splitters
            station.conn().exec("INSERT INTO BuildType VALUES (1, ?, 24, 0, ?)", {k, k});
        station.addTestData(1, "2024-05-30 10:00:00");
        core::createMonthBackupFile(stationPath("cwsj.mdb"));
        core::createConfigBackupFile(stationPath("CwPz.mdb"));
        station.release();
        backupFolder = others.filePath("HLAN");
        pdfFolder = others.filePath("prints");
        outside = others.filePath("outside");
        QDir().mkpath(backupFolder);
        QDir().mkpath(pdfFolder);
        QDir().mkpath(outside);
        auto& st = platform::Settings::instance();
        st.clearOverrides();
        st.setOverride(platform::Settings::kStationFolder, station.folder());
        st.setOverride(platform::Settings::kBackupFolder, backupFolder);
        core::resetShared();
        core::SharedState& s = core::shared();
        station.open(s);
        s.UnitPoints = 512;
        s.CurHouseNo = 1;
        s.CurTestTime = u("2024年05月30日 10:00:00");
        // The copy a configuration restore reads.
        run(4);
    }
    void TearDown() override {
        backup::forms::unloadFrmSChuL();
        core::forms::unloadFormjs();
        testsupport::flushDeletes();
        core::resetShared();
        platform::Settings::instance().clearOverrides();
    }

    QString stationPath(const QString& name) const { return QDir(station.folder()).filePath(name); }
    // 确定 of the backup window in `mode`, on `month`.
    void run(int mode, const QString& month = {}) {
        core::shared().BackupMode = static_cast<std::int16_t>(mode);
        backup::FrmSChuL& w = backup::forms::FrmSChuL();
        if (!month.isEmpty()) w.Combo1->setCurrentIndex(w.Combo1->findText(month));
        w.Command1->click();
        backup::forms::unloadFrmSChuL();
        testsupport::flushDeletes();
    }

    // What the keeper was told since the last call; every question answered
    // with its first button (是, 确定).
    QStringList told() {
        const QStringList texts = scripted.dialogs.texts();
        scripted.dialogs.messages.clear();
        return texts;
    }

    testsupport::Station station{testsupport::Station::kSchemaOnly};
    platform::ScopedScriptedDialogs scripted;
    QTemporaryDir others;
    QString backupFolder, pdfFolder, outside;
};

// What a writer did: whether it wrote, and what the keeper was told.
struct Outcome {
    bool written = false;
    QStringList told;
};

TEST_F(OwnNames, NothingPlantedAtANameTheStationMakesIsWrittenThrough) {
    enum class Kind {
        Replaces,  // the name's file replaced by a new one
        MakesNew,  // made only where nothing bears the name
        PrintRun,  // a new name of its own, the next free one
        Appends,   // bytes added to the file the name bears
    };
    // Plants something at the name (`at`, or its spelling in another case)
    // and says where.
    using Plant = std::function<QString(const QString& at)>;
    const struct {
        const char* name;
        Kind kind;
        // The writer, planting at its name first (the print run through the
        // writer's seam, between the choice of the name and the write).
        std::function<Outcome(OwnNames& t, const Plant& plant)> write;
        const char* asks = nullptr;  // the question before an old file is replaced
        bool changesDatabase = false;
    } writers[] = {
        {"the month backup (备)", Kind::Replaces,
         [](OwnNames& t, const Plant& plant) {
             plant(t.backupFolder + u("/2024年05月cwsj.sbf"));
             t.told();
             t.run(1, u("2024年05月"));
             const QStringList told = t.told();
             return Outcome{told.join('\n').contains(u("数据备份已成功")), told};
         },
         "此月数据已有备份！是否更新备份？"},
        {"the configuration backup", Kind::Replaces,
         [](OwnNames& t, const Plant& plant) {
             plant(t.backupFolder + "/CwPz.mdb");
             t.told();
             t.run(4);
             const QStringList told = t.told();
             return Outcome{told.join('\n').contains(u("数据保存完毕!")), told};
         }},
        {"the configuration restore's copy", Kind::Replaces,
         [](OwnNames& t, const Plant& plant) {
             plant(t.stationPath("CwPz.mdb"));
             t.told();
             t.run(5);
             const QStringList told = t.told();
             return Outcome{told.join('\n').contains(u("恢复完毕")), told};
         },
         nullptr, true},
        {"the print run's PDF", Kind::PrintRun,
         [](OwnNames& t, const Plant& plant) {
             print::Document doc;
             doc.name = QStringLiteral("FormLQXX");
             doc.pages.resize(1);
             bool planted = false;
             const print::PrintJob job =
                 print::writeJobPdf(doc, t.pdfFolder, u("1号仓"), core::files::stationPlaces(),
                                    [&](const QString& chosen) {
                                        if (!std::exchange(planted, true)) plant(chosen);
                                    });
             return Outcome{job.ok && fileBytes(job.pdfPath).startsWith("%PDF-"), {job.message}};
         }},
        {"the trace viewer's new trace", Kind::Replaces,
         [](OwnNames& t, const Plant& plant) {
             plant(t.stationPath("Cwsj.Lis"));
             QString error;
             const bool written =
                 measure::tracing::TraceFollower(t.stationPath("Cwsj.Lis")).clear(&error);
             return Outcome{written, {error}};
         }},
        {"the number dialled last", Kind::Replaces,
         [](OwnNames& t, const Plant& plant) {
             plant(t.stationPath("PHON.DAT"));
             return Outcome{measure::modem::WritePhoneFile(t.station.folder(), u("8861")), {}};
         }},
        {"the address file", Kind::Replaces,
         [](OwnNames& t, const Plant& plant) {
             const QString path =
                 config::splitters::AddressFilePath(t.station.folder(), u("1号仓"), 1).path;
             QDir().mkpath(QFileInfo(path).absolutePath());
             plant(path);
             config::splitters::SerialSet serials;
             serials[1] = testsupport::sensor(1);
             const auto r = config::splitters::writeAddressFile(path, serials);
             return Outcome{r.ok, {r.message}};
         }},
        {"the empty number file made at a terminal's start", Kind::MakesNew,
         [](OwnNames& t, const Plant& plant) {
             plant(t.stationPath("PHON.DAT"));
             measure::modem::ReadPhoneFile(t.station.folder());
             return Outcome{};
         }},
        {"the support report file", Kind::MakesNew,
         [](OwnNames& t, const Plant& plant) {
             plant(t.stationPath("jcreport.txt"));
             core::Formjs::setFileOpener([](const QUrl&) { return true; });
             core::forms::Formjs().Command2->click();
             core::Formjs::setFileOpener({});
             core::forms::unloadFormjs();
             return Outcome{};
         }},
        {"the host-type marker", Kind::MakesNew,
         [](OwnNames& t, const Plant& plant) {
             plant(t.stationPath("kvt4.bak"));
             settings::measuring::createHostMarker(t.station.folder());
             return Outcome{};
         }},
        {"the control's trace", Kind::Appends,
         [](OwnNames& t, const Plant& plant) {
             plant(t.stationPath("Cwsj.Lis"));
             zeda::Trace trace;
             trace.setFolder(t.station.folder());
             trace.start();
             trace.logSent("\x51");
             trace.flush();
             return Outcome{};
         }},
    };
    enum class Planted { Link, LinkInOtherCase, DanglingLink, HardLink };
    const struct {
        const char* name;
        Planted what;
    } plants[] = {
        {"a link to the database", Planted::Link},
        {"a link to the database in another letter case", Planted::LinkInOtherCase},
        {"a link whose target is gone", Planted::DanglingLink},
        {"a second name of the database", Planted::HardLink},
    };
    const QString database = station.databasePath();
    const QString gone = outside + "/made";
    for (const auto& w : writers) {
        for (const auto& p : plants) {
            SCOPED_TRACE(std::string(w.name) + ", " + p.name);
            QString at, planted;  // the writer's name, and what was planted
            QByteArray kept;      // a file that was at the name
            struct stat plantedEntry {};
            const Plant plant = [&](const QString& name) {
                at = name;
                kept = fileBytes(name);
                QFile::remove(name);
                planted = p.what == Planted::LinkInOtherCase ? otherCase(name) : name;
                const QByteArray link = QFile::encodeName(planted);
                switch (p.what) {
                    case Planted::Link:
                    case Planted::LinkInOtherCase:
                        QFile::link(database, planted);
                        break;
                    case Planted::DanglingLink:
                        QFile::link(gone, planted);
                        break;
                    case Planted::HardLink:
                        ::link(QFile::encodeName(database).constData(), link.constData());
                        break;
                }
                plantedEntry = entryAt(planted);
                return planted;
            };
            const QByteArray before = fileBytes(database);
            const Outcome o = w.write(*this, plant);
            ASSERT_FALSE(at.isEmpty()) << "nothing planted";

            if (w.changesDatabase) {
                auto c = db::Connection::open(database, testsupport::kKey);
                EXPECT_EQ(c->scalar("PRAGMA integrity_check").toString(), "ok");
            } else {
                EXPECT_TRUE(fileBytes(database) == before) << "the database was written";
            }
            EXPECT_FALSE(QFileInfo::exists(gone)) << "made where the link points";
            const struct stat now = entryAt(planted);
            switch (w.kind) {
                case Kind::Replaces:
                    // A second name of the database is refused; anything else
                    // gives way to a file of the station's own.
                    EXPECT_EQ(o.written, p.what != Planted::HardLink)
                        << o.told.join('\n').toStdString();
                    if (o.written) {
                        const struct stat file =
                            entryAt(sameEntry(now, plantedEntry) ? at : planted);
                        EXPECT_TRUE(S_ISREG(file.st_mode) && file.st_nlink == 1);
                    }
                    break;
                case Kind::PrintRun:
                    EXPECT_TRUE(o.written) << o.told.join('\n').toStdString();
                    [[fallthrough]];
                case Kind::MakesNew:
                case Kind::Appends:
                    EXPECT_TRUE(sameEntry(now, plantedEntry)) << "what was there is not kept";
                    break;
            }
            if (w.asks) {
                ASSERT_FALSE(o.told.isEmpty());
                EXPECT_EQ(o.told.first(), u(w.asks));
            }

            for (const QString& name : {at, planted}) QFile::remove(name);
            QFile::remove(gone);
            if (!kept.isEmpty()) writeBytes(at, kept);
            for (const QString& pdf : QDir(pdfFolder).entryList(QDir::Files))
                QFile::remove(QDir(pdfFolder).filePath(pdf));
        }
    }
}

}  // namespace
