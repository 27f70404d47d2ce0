// orva-report: one report of a station into a PDF, the way the storehouse
// print window prints it (history builders, the choice of layout).
//
//   orva-report [--settings FILE] --pdf OUT management
//   orva-report [--settings FILE] --pdf OUT storehouse|cable --house NAME --date yyyy-MM-dd
//
// Prints the layout's name. Exit codes: 0 written, 1 nothing to print (no
// measurement that day, unknown storehouse, database or file error), 2 usage.
#include <QCommandLineParser>
#include <QDate>
#include <QFileInfo>
#include <QGuiApplication>
#include <cstdio>

#include "core/data/data_session.h"
#include "core/state/settings_copy.h"
#include "platform/dialogs.h"
#include "platform/settings.h"
#include "reports/engine/page_painter.h"
#include "reports/layouts/report_layouts.h"
#include "reports/layouts/stored_report.h"
#include "reports/session/report_session.h"
#include "tools/demo/tool_app.h"

namespace {

constexpr const char* kUsage =
    "usage: orva-report [--settings FILE] --pdf OUT management\n"
    "       orva-report [--settings FILE] --pdf OUT storehouse|cable --house NAME --date "
    "yyyy-MM-dd\n";

int usage(const char* why) {
    if (why) std::fprintf(stderr, "orva-report: %s\n", why);
    std::fputs(kUsage, stderr);
    return 2;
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

}  // namespace

int main(int argc, char** argv) {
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
    if (!p.parse(app.arguments())) return usage(qPrintable(p.errorText()));
    const QStringList args = p.positionalArguments();
    if (args.size() != 1) return usage(nullptr);
    const QString what = args.first();
    if (!p.isSet(QStringLiteral("pdf"))) return usage("--pdf is required");
    const bool management = what == QStringLiteral("management");
    if (!management && what != QStringLiteral("storehouse") && what != QStringLiteral("cable"))
        return usage("the report is management, storehouse or cable");
    QDate day;
    if (!management) {
        if (!p.isSet(QStringLiteral("house")) || !p.isSet(QStringLiteral("date")))
            return usage("storehouse and cable reports need --house and --date");
        day = QDate::fromString(p.value(QStringLiteral("date")), QStringLiteral("yyyy-MM-dd"));
        if (!day.isValid()) return usage("--date is not a yyyy-MM-dd day");
    } else if (p.isSet(QStringLiteral("house")) || p.isSet(QStringLiteral("date"))) {
        return usage("the management report takes no --house or --date");
    }
    auto& settings = platform::Settings::instance();
    if (p.isSet(QStringLiteral("settings"))) {
        const QString ini = p.value(QStringLiteral("settings"));
        if (!QFileInfo(ini).isFile()) return usage("the settings file does not exist");
        settings.load(ini);
    }

    StderrDialogs dialogs;
    platform::setUserDialogs(&dialogs);
    int code = 0;
    const int failed = demo::runTool("orva-report", [&] {
        core::SharedState& s = core::shared();
        core::OpenDatabase(s.data, settings.stationFolder(), settings.databaseKey());
        core::CopySettings(s);
        reports::Document doc;
        if (management) {
            doc = reports::LoadLayout(core::windows::WindowId::DataRnew, s,
                                      reports::ManagementDepotName(s));
        } else {
            const QString house = p.value(QStringLiteral("house"));
            const std::int16_t houseNo = reports::StorehouseNumber(s, house);
            if (houseNo == 0) {
                std::fprintf(stderr, "orva-report: no storehouse %s\n", qPrintable(house));
                code = 1;
                return;
            }
            const auto kind = what == QStringLiteral("cable")
                                  ? reports::StoredReportKind::Cable
                                  : reports::StoredReportKind::Storehouse;
            const reports::StoredReport r = reports::FillStoredReport(s, kind, houseNo, day);
            if (!r.layout) {
                reports::CloseReportTables(s);
                std::fprintf(stderr, "orva-report: %s\n", qPrintable(r.reason));
                code = 1;
                return;
            }
            doc = reports::LoadLayout(*r.layout, s, QString());
            reports::CloseReportTables(s);
        }
        const QString error = reports::writePdf(doc, p.value(QStringLiteral("pdf")));
        if (!error.isEmpty()) {
            std::fprintf(stderr, "orva-report: %s\n", qPrintable(error));
            code = 1;
            return;
        }
        std::printf("%s\n", qPrintable(doc.name));
    });
    platform::setUserDialogs(nullptr);
    core::resetShared();
    return failed ? 1 : code;
}
