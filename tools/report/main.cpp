// orva-report: one report of a station into a PDF, the way the storehouse
// print window prints it (history builders, the choice of layout).
//
//   orva-report [--settings FILE] --pdf OUT management
//   orva-report [--settings FILE] --pdf OUT storehouse|cable --house NAME --date yyyy-MM-dd
//   orva-report [--settings FILE] --pdf OUT compare --house NAME --time1 T1 --time2 T2
//
// A comparison prints time 1 minus time 2 as the difference window's 打印
// does, the first time's weather standing for the main window's. Times are
// "yyyy-MM-dd hh:mm:ss" or the station's "yyyy年MM月dd日 hh:mm:ss".
//
// Prints the layout's name. Exit statuses (kUsage lists them): a script tells
// "nothing to print" apart from a database it cannot read.
//
// The tool only reads the station: the station may be showing a report from
// its work tables meanwhile, so the tool's work tables are its own
// (core::usePrivateWorkTables) and nothing is written into the station's
// file, which may then lie on read-only media.
#include <QCommandLineParser>
#include <QDate>
#include <QFileInfo>
#include <QGuiApplication>
#include <cstdio>

#include "compare/pick/difference_set.h"
#include "compare/report/print_comparison.h"
#include "core/data/data_session.h"
#include "core/data/report_connection.h"
#include "core/lookups/house_lookups.h"
#include "core/lookups/lookup_support.h"
#include "core/lookups/test_time.h"
#include "core/startup/left_log.h"
#include "core/state/settings_copy.h"
#include "platform/db/connection.h"
#include "platform/dialogs.h"
#include "platform/settings.h"
#include "print/engine/page_painter.h"
#include "reports/layouts/report_layouts.h"
#include "reports/layouts/stored_report.h"
#include "reports/session/report_session.h"
#include "tools/demo/tool_app.h"
#include "tools/simsupport/help_request.h"

namespace {

constexpr const char* kUsage =
    "usage: orva-report [--settings FILE] --pdf OUT management\n"
    "       orva-report [--settings FILE] --pdf OUT storehouse|cable --house NAME --date "
    "yyyy-MM-dd\n"
    "       orva-report [--settings FILE] --pdf OUT compare --house NAME --time1 T1 --time2 T2\n"
    "       orva-report --help\n"
    "Writes one report of the station as a PDF and prints the layout's name.\n"
    "Only reads the station: nothing is written into its database, which may be\n"
    "read-only.\n"
    "Exit status:\n"
    "  0  the PDF is written\n"
    "  1  nothing to print: no measurement that day or at those times, or no such storehouse\n"
    "  2  usage error\n"
    "  3  the database cannot be read: missing, locked by another program, damaged,\n"
    "     a wrong key, not readable by this user, or a journal or log beside it that\n"
    "     is not its own\n"
    "  4  the PDF cannot be written, or another failure\n";

enum ExitStatus {
    kWritten = 0,
    kNothingToPrint = 1,
    kUsageError = 2,
    kDatabaseFailure = 3,
    kOtherFailure = 4,
};

int usage(const char* why) {
    if (why) std::fprintf(stderr, "orva-report: %s\n", why);
    std::fputs(kUsage, stderr);
    return kUsageError;
}

// Messages the station would show in a box go to stderr.
class StderrDialogs : public platform::UserDialogs {
public:
    platform::MsgResult message(const platform::MessageRequest& r) override {
        std::fprintf(stderr, "orva-report: %s\n", qPrintable(r.text.trimmed()));
        return platform::MsgResult::Ok;
    }
    bool input(const platform::InputRequest&, QString*) override { return false; }
    QString file(const platform::FileRequest&) override { return {}; }
};

// A time on the command line as the station writes it; "" when it is none.
QString stationTime(const QString& text) {
    QDateTime t = QDateTime::fromString(text.trimmed(), QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    if (!t.isValid()) t = core::parseTestTime(text.trimmed());
    return t.isValid() ? core::formatTestTime(t) : QString();
}

// The comparison report of `house` into a document; false (reason on stderr)
// when there is nothing to print.
bool compareReport(core::SharedState& s, const QString& house, const QString& time1,
                   const QString& time2, print::Document& doc) {
    const std::int16_t houseNo = reports::storehouseNumber(s, house);
    if (houseNo == 0) {
        std::fprintf(stderr, "orva-report: no storehouse %s\n", qPrintable(house));
        return false;
    }
    s.CurHouseNo = houseNo;
    s.CurHouseName = house;
    s.CurHouseKind = core::HouseKindOf(houseNo, s);
    core::LoadHouseGeometry(house, s);
    s.CompareMode = true;
    auto& c = s.section<compare::CompareState>();
    if (compare::confirmComparison(time1, time2, s, c) != compare::ConfirmResult::Accepted) {
        std::fprintf(stderr, "orva-report: %s has no measurement at %s or %s\n", qPrintable(house),
                     qPrintable(time1), qPrintable(time2));
        return false;
    }
    compare::ReportHeader header;
    header.depotTitle = s.DepotTitle;
    header.weather = core::detail::sharedConnection(s)
                         ->scalar(QStringLiteral("select TianQ from TestData where HouseNo = ? and "
                                                 "TestDate = ? order by rowid limit 1"),
                                  {int(houseNo), db::toDbDate(core::parseTestTime(time1))})
                         .toString();
    s.SiloWeather = header.weather;
    compare::PreparedReport r = compare::prepareComparisonReport(s, c, header);
    reports::CloseReportTables(s);
    if (!r.design) {
        std::fprintf(stderr, "orva-report: %s\n", qPrintable(r.message));
        return false;
    }
    doc = std::move(r.doc);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (simsupport::helpRequested(argc, argv)) return simsupport::printUsage(kUsage);
    demo::useOffscreenWithoutDisplay();
    QGuiApplication app(argc, argv);
    QCommandLineParser p;
    p.addOption(
        {QStringLiteral("settings"), QStringLiteral("Settings file."), QStringLiteral("FILE")});
    p.addOption({QStringLiteral("pdf"), QStringLiteral("PDF to write."), QStringLiteral("OUT")});
    p.addOption(
        {QStringLiteral("house"), QStringLiteral("Storehouse name."), QStringLiteral("NAME")});
    p.addOption({QStringLiteral("date"), QStringLiteral("Day of the measurement."),
                 QStringLiteral("yyyy-MM-dd")});
    p.addOption({QStringLiteral("time1"), QStringLiteral("First compared measurement."),
                 QStringLiteral("T1")});
    p.addOption({QStringLiteral("time2"), QStringLiteral("Second compared measurement."),
                 QStringLiteral("T2")});
    if (!p.parse(app.arguments())) return usage(qPrintable(p.errorText()));
    const QStringList args = p.positionalArguments();
    if (args.size() != 1) return usage(nullptr);
    const QString what = args.first();
    if (!p.isSet(QStringLiteral("pdf"))) return usage("--pdf is required");
    const bool management = what == QStringLiteral("management");
    const bool comparison = what == QStringLiteral("compare");
    if (!management && !comparison && what != QStringLiteral("storehouse") &&
        what != QStringLiteral("cable"))
        return usage("the report is management, storehouse, cable or compare");
    QDate day;
    QString time1, time2;
    if (comparison) {
        if (!p.isSet(QStringLiteral("house")) || !p.isSet(QStringLiteral("time1")) ||
            !p.isSet(QStringLiteral("time2")) || p.isSet(QStringLiteral("date")))
            return usage("a comparison needs --house, --time1 and --time2");
        time1 = stationTime(p.value(QStringLiteral("time1")));
        time2 = stationTime(p.value(QStringLiteral("time2")));
        if (time1.isEmpty() || time2.isEmpty()) return usage("--time1 and --time2 must be times");
    } else if (p.isSet(QStringLiteral("time1")) || p.isSet(QStringLiteral("time2"))) {
        return usage("only a comparison takes --time1 and --time2");
    } else if (!management) {
        if (!p.isSet(QStringLiteral("house")) || !p.isSet(QStringLiteral("date")))
            return usage("storehouse and cable reports need --house and --date");
        day = QDate::fromString(p.value(QStringLiteral("date")), QStringLiteral("yyyy-MM-dd"));
        if (!day.isValid()) return usage("--date is not a yyyy-MM-dd day");
    } else if (p.isSet(QStringLiteral("house")) || p.isSet(QStringLiteral("date"))) {
        return usage("the management report takes no --house or --date");
    }
    auto& settings = platform::Settings::instance();
    if (p.isSet(QStringLiteral("settings"))) {
        QString error;
        if (!settings.loadNamed(p.value(QStringLiteral("settings")), &error))
            return usage(qPrintable(error));
    }

    // The first to open the database after a crash applies a log only to its own file.
    const QString refusal =
        core::startup::leftLogRefusalIn(settings.stationFolder(), settings.databaseKey());
    if (!refusal.isEmpty()) {
        std::fprintf(stderr, "orva-report: %s\n", qPrintable(refusal.simplified()));
        return kDatabaseFailure;
    }

    StderrDialogs dialogs;
    platform::setUserDialogs(&dialogs);
    int code = kWritten;
    const int failed = demo::runTool("orva-report", [&] {
        try {
            core::SharedState& s = core::shared();
            core::usePrivateWorkTables(s);
            core::OpenDatabase(s.data, settings.stationFolder(), settings.databaseKey());
            core::copySettings(s);
            print::Document doc;
            if (comparison) {
                if (!compareReport(s, p.value(QStringLiteral("house")), time1, time2, doc)) {
                    code = kNothingToPrint;
                    return;
                }
            } else if (management) {
                doc = reports::loadLayout(core::windows::WindowId::DataRnew, s,
                                          reports::managementDepotName(s));
            } else {
                const QString house = p.value(QStringLiteral("house"));
                const std::int16_t houseNo = reports::storehouseNumber(s, house);
                if (houseNo == 0) {
                    std::fprintf(stderr, "orva-report: no storehouse %s\n", qPrintable(house));
                    code = kNothingToPrint;
                    return;
                }
                const auto kind = what == QStringLiteral("cable")
                                      ? reports::StoredReportKind::Cable
                                      : reports::StoredReportKind::Storehouse;
                const reports::StoredReport r = reports::fillStoredReport(s, kind, houseNo, day);
                if (!r.layout) {
                    reports::CloseReportTables(s);
                    std::fprintf(stderr, "orva-report: %s\n", qPrintable(r.reason));
                    code = kNothingToPrint;
                    return;
                }
                doc = reports::loadLayout(*r.layout, s, QString());
                reports::CloseReportTables(s);
            }
            const QString error = print::writePdf(doc, p.value(QStringLiteral("pdf")));
            if (!error.isEmpty()) {
                std::fprintf(stderr, "orva-report: %s\n", qPrintable(error));
                code = kOtherFailure;
                return;
            }
            std::printf("%s\n", qPrintable(doc.name));
        } catch (const db::DbError& e) {
            std::fprintf(stderr, "orva-report: %s\n", qPrintable(e.message()));
            code = kDatabaseFailure;
        }
    });
    platform::setUserDialogs(nullptr);
    core::resetShared();
    return failed ? kOtherFailure : code;
}
