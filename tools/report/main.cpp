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
// "nothing to print" apart from a database it cannot read. The tool speaks
// the station's language: its usage and every line it writes to stderr are
// Chinese, as the station's own messages it passes on are.
//
// The tool only reads the station: the station may be showing a report from
// its work tables meanwhile, so the tool's work tables are its own
// (core::usePrivateWorkTables) and nothing is written into the station's
// file, which may then lie on read-only media.
#include <sys/stat.h>
#include <unistd.h>

#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <utility>

#include "compare/pick/difference_set.h"
#include "compare/report/print_comparison.h"
#include "core/data/data_session.h"
#include "core/data/report_connection.h"
#include "core/data/station_setup.h"
#include "core/files/station_files.h"
#include "core/lookups/house_lookups.h"
#include "core/lookups/lookup_support.h"
#include "core/lookups/test_time.h"
#include "core/startup/left_log.h"
#include "core/state/settings_copy.h"
#include "platform/db/connection.h"
#include "platform/db/db_failure.h"
#include "platform/dialogs.h"
#include "platform/settings.h"
#include "platform/whole_file.h"
#include "print/engine/page_painter.h"
#include "reports/layouts/report_layouts.h"
#include "reports/layouts/stored_report.h"
#include "reports/session/report_session.h"
#include "tools/cli/tool_args.h"
#include "tools/cli/tool_output.h"
#include "tools/cli/tool_settings.h"
#include "tools/demo/tool_app.h"

namespace {

constexpr const char* kTool = "orva-report";

const QString kUsage = QStringLiteral(
    "用法：orva-report [--settings 设置文件] --pdf 输出文件 management\n"
    "      orva-report [--settings 设置文件] --pdf 输出文件 storehouse|cable --house 仓名 "
    "--date yyyy-MM-dd\n"
    "      orva-report [--settings 设置文件] --pdf 输出文件 compare --house 仓名 "
    "--time1 时间1 --time2 时间2\n"
    "      orva-report --help\n"
    "把站点的一份报表写成 PDF 文件，并输出所用报表格式的名称。\n"
    "management: 仓房最新管理信息；storehouse: 单仓仓房报表；cable: 单仓电缆报表\n"
    "（当天最早的一次检测）；compare: 两次检测的对比报表（时间1减时间2）。\n"
    "时间写作 \"yyyy-MM-dd hh:mm:ss\" 或 \"yyyy年MM月dd日 hh:mm:ss\"。\n"
    "只读取站点：报表的数据留在它自己的连接里，不向站点的数据库写入任何内容，\n"
    "数据库可以在只读的位置。唯一的例外：站点上次没有正常关闭、由它第一个打开\n"
    "数据库时，它把站点自己留下的日志撤回到数据库中，和站点下次启动时一样\n"
    "（别的日志都拒绝，见退出状态 3）。\n"
    "  --settings 设置文件  使用该设置文件，不用默认的\n"
    "                       ${XDG_CONFIG_HOME:-~/.config}/orva/orva.ini；\n"
    "                       该文件必须存在、能够解析并指定站点文件夹\n"
    "退出状态：\n"
    "  0  PDF 已写好\n"
    "  1  没有可打印的内容：那天或那两个时间没有检测数据，或者没有该仓房；或者要用到的\n"
    "     设置超出了设置它的窗口所允许的范围，或者检测记录中的值不是检测时存入的样子\n"
    "     （如测温点温度不是该仓的测温数据）（说明是哪个仓房、哪一列、什么值）\n"
    "  2  用法错误，或设置文件不能使用：找不到、无法解析、数值无效，或者没有指定站点文件夹\n"
    "  3  无法读取数据库：找不到、正被其他程序占用、已损坏、密钥不对、当前用户无权读取，\n"
    "     或者它旁边的日志文件不属于它，或者数据库名被文件夹占用\n"
    "  4  无法写入 PDF 文件（不留下不完整的文件），或者输出文件是站点自己的文件（不会覆盖）：\n"
    "     数据库 GrainInfor.mdb、附属数据库 cwsj.mdb 和 CwPz.mdb、它们的日志文件、压缩时的\n"
    "     副本 GrainInforN.mdb；站点文件夹中的图片（任何 .bmp 文件名）、smart.ini、Cwsj.Lis、\n"
    "     PHON.DAT、jcreport.txt、kvt4.bak、help.html 以及“地址”和“布点文件”文件夹中的\n"
    "     文件；设置文件；备份文件夹中压缩时保留的 GrainInfor.mdb（和 GrainInfor.mdb.part）、\n"
    "     配置备份 CwPz.mdb 和月备份（如 2025年12月cwsj.sbf）。或者报表格式的名称没能完整写到\n"
    "     标准输出（磁盘已满等），或者其他错误\n");

enum ExitStatus {
    kWritten = 0,
    kNothingToPrint = 1,
    kUsageError = 2,
    kDatabaseFailure = 3,
    kOtherFailure = 4,
};

int usage(const QString& why) {
    return toolcli::usageError(kTool, why, kUsage);
}

// A failure's line: one line, the cause in the keeper's words.
void tell(const QString& text) {
    toolcli::tell(kTool, text);
}

// Messages the station would show in a box go to stderr.
class StderrDialogs : public platform::UserDialogs {
public:
    platform::MsgResult message(const platform::MessageRequest& r) override {
        tell(r.text);
        return platform::MsgResult::Ok;
    }
    bool input(const platform::InputRequest&, QString*) override { return false; }
    QString file(const platform::FileRequest&) override { return {}; }
};

// Whether the PDF goes to this tool's standard output (/dev/stdout, the pipe
// it writes into): the layout's name is not printed into the PDF then.
bool isStandardOutput(const platform::BoundTarget& pdf) {
    struct stat out {};
    return pdf.existed() && ::fstat(STDOUT_FILENO, &out) == 0 && out.st_dev == pdf.found().st_dev &&
           out.st_ino == pdf.found().st_ino;
}

// A time on the command line as the station writes it; "" when it is none.
QString stationTime(const QString& text) {
    QDateTime t = QDateTime::fromString(text.trimmed(), QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    if (!t.isValid()) t = core::parseTestTime(text.trimmed());
    return t.isValid() ? core::formatTestTime(t) : QString();
}

// Why `text`, given with --`option`, names no measurement. A measurement is
// stored to the second: a time without its seconds would name none.
QString timeRefused(const char* option, const QString& text) {
    const QString t = text.trimmed();
    const bool noSeconds = QDateTime::fromString(t, QStringLiteral("yyyy-MM-dd hh:mm")).isValid() ||
                           core::parseTestTime(t + QStringLiteral(":00")).isValid();
    return QStringLiteral(
               "--%1 的值“%2”%3：应写作 \"yyyy-MM-dd hh:mm:ss\" 或 "
               "\"yyyy年MM月dd日 hh:mm:ss\"%4")
        .arg(QString::fromLatin1(option), text,
             noSeconds ? QStringLiteral("不是精确到秒的时间") : QStringLiteral("不是有效的时间"),
             noSeconds ? QStringLiteral("，秒不能省略") : QString());
}

// Which of the two times has no measurement of the current storehouse.
QString missingMeasurements(core::SharedState& s, const QString& house, const QString& time1,
                            const QString& time2) {
    core::Readings probe = s.PointTemps;
    const bool first =
        compare::readComparedRow(time1, s, probe).status != compare::ComparedRow::NoRow;
    const bool second =
        compare::readComparedRow(time2, s, probe).status != compare::ComparedRow::NoRow;
    if (!first && !second)
        return QStringLiteral("%1在时间1（%2）和时间2（%3）都没有检测数据")
            .arg(house, time1, time2);
    return QStringLiteral("%1在时间%2（%3）没有检测数据")
        .arg(house, first ? QStringLiteral("2") : QStringLiteral("1"), first ? time2 : time1);
}

// Why `house` cannot be printed: its number in StoreHouse and in BuildInfor
// outside their rule or not the same (its readings would be another's, or
// told as missing); empty when they agree.
QString numberProblem(core::SharedState& s, const QString& house) {
    const QString wrong = core::houseNumberProblem(house, s);
    return wrong.isEmpty() ? wrong : wrong + QStringLiteral("，不能生成报表。");
}

// The comparison report of `house` into a document; kWritten, else the
// status after the reason on stderr: nothing to print, or a database it
// could not read (a lock met while the report's rows were read among them).
int compareReport(core::SharedState& s, const QString& house, const QString& time1,
                  const QString& time2, print::Document& doc) {
    if (const QString wrong = numberProblem(s, house); !wrong.isEmpty()) {
        tell(wrong);
        return kNothingToPrint;
    }
    const std::int16_t houseNo = reports::storehouseNumber(s, house);
    if (houseNo == 0) {
        tell(QStringLiteral("没有仓房“%1”").arg(house));
        return kNothingToPrint;
    }
    s.CurHouseNo = houseNo;
    s.CurHouseName = house;
    s.CurHouseKind = core::HouseKindOf(houseNo, s);
    core::LoadHouseGeometry(house, s);
    s.CompareMode = true;
    auto& c = s.section<compare::CompareState>();
    QString refused;
    switch (compare::confirmComparison(time1, time2, s, c, &refused)) {
        case compare::ConfirmResult::NoRow:
            tell(missingMeasurements(s, house, time1, time2));
            return kNothingToPrint;
        case compare::ConfirmResult::Refused:
            tell(refused + QStringLiteral("，不能生成报表。"));
            return kNothingToPrint;
        case compare::ConfirmResult::Accepted:
            break;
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
        tell(r.message);
        return r.dbFailure ? kDatabaseFailure : kNothingToPrint;
    }
    doc = std::move(r.doc);
    return kWritten;
}

}  // namespace

int main(int argc, char** argv) {
    if (toolcli::helpRequested(argc, argv)) return toolcli::printUsage(kUsage);
    const toolcli::Arguments p =
        toolcli::readArguments(toolcli::arguments(argc, argv), {{"settings", true, "设置文件"},
                                                                {"pdf", true},
                                                                {"house", true, "仓名"},
                                                                {"date", true},
                                                                {"time1", true},
                                                                {"time2", true}});
    if (!p.ok()) return usage(p.error());
    const QStringList args = p.words();
    if (args.isEmpty())
        return usage(QStringLiteral("要指明一种报表：management、storehouse、cable 或 compare"));
    if (args.size() > 1) return usage(toolcli::extraArgument(args[1]));
    const QString what = args.first();
    // "--pdf=" names no file: the printer would refuse it only at the end.
    if (p.value("pdf").trimmed().isEmpty()) return usage(QStringLiteral("缺少 --pdf 输出文件"));
    const bool management = what == QStringLiteral("management");
    const bool comparison = what == QStringLiteral("compare");
    if (!management && !comparison && what != QStringLiteral("storehouse") &&
        what != QStringLiteral("cable"))
        return usage(QStringLiteral("报表只能是 management、storehouse、cable 或 compare"));
    QDate day;
    QString time1, time2;
    if (comparison) {
        if (p.isSet("date"))
            return usage(
                QStringLiteral("对比报表 compare 不用 --date，两次检测用 --time1 和 "
                               "--time2 指明"));
        QStringList missing;
        for (const char* option : {"house", "time1", "time2"})
            if (!p.isSet(option)) missing << QStringLiteral("--") + QString::fromLatin1(option);
        if (!missing.isEmpty())
            return usage(
                QStringLiteral("对比报表 compare 缺少 %1（要用 --house、--time1 和 --time2）")
                    .arg(missing.join(QStringLiteral("、"))));
        time1 = stationTime(p.value("time1"));
        time2 = stationTime(p.value("time2"));
        for (const auto& [option, time] : {std::pair{"time1", time1}, std::pair{"time2", time2}})
            if (time.isEmpty()) return usage(timeRefused(option, p.value(option)));
    } else if (p.isSet("time1") || p.isSet("time2")) {
        return usage(QStringLiteral("只有对比报表 compare 使用 --time1 和 --time2"));
    } else if (!management) {
        if (!p.isSet("house") || !p.isSet("date"))
            return usage(QStringLiteral("仓房报表和电缆报表要用 --house 和 --date"));
        day = QDate::fromString(p.value("date"), QStringLiteral("yyyy-MM-dd"));
        if (!day.isValid()) return usage(QStringLiteral("--date 不是 yyyy-MM-dd 形式的日期"));
    } else if (p.isSet("house") || p.isSet("date")) {
        return usage(QStringLiteral("管理信息报表不用 --house 和 --date"));
    }
    // A named file must name its station, as for the station itself: the
    // default station folder would be another depot's, or none.
    if (!toolcli::useSettings(kTool, p, toolcli::StationFolder::Needed)) return kUsageError;
    // The name is taken once, before the station is opened, and refused then
    // when it is one of the station's files: nothing of it is touched. A
    // descriptor's name (/dev/fd/N) stands for what it is now, never for a
    // file the tool opens later (its database).
    const core::files::StationPlaces places = core::files::stationPlaces();
    const QString kind = QStringLiteral("报表");
    platform::WholeFileFailure unbound;
    const platform::BoundTarget pdf(p.value("pdf"), &unbound);
    if (!pdf.valid()) {
        tell(print::pdfNotWritten(p.value("pdf"), unbound));
        return kOtherFailure;
    }
    const QString onStation = core::files::stationFileAt(pdf, kind, places);
    if (!onStation.isEmpty()) {
        tell(onStation);
        return kOtherFailure;
    }

    demo::useOffscreenWithoutDisplay();
    QGuiApplication app(argc, argv);
    auto& settings = platform::Settings::instance();

    StderrDialogs dialogs;
    platform::setUserDialogs(&dialogs);
    int code = kWritten;
    toolcli::Output names(kTool);
    const int failed = demo::runTool(kTool, [&] {
        try {
            core::SharedState& s = core::shared();
            core::usePrivateWorkTables(s);
            // Told in the station's words, not as a file SQLite cannot open.
            if (const QString taken = core::databaseNameTaken(settings.stationFolder());
                !taken.isEmpty()) {
                tell(taken);
                code = kDatabaseFailure;
                return;
            }
            // The first to open the database after a crash applies a log only
            // to its own file.
            const QString refusal = core::startup::openWithLeftLogCheck(
                settings.stationFolder(), settings.databaseKey(), [&] {
                    core::OpenDatabase(s.data, settings.stationFolder(), settings.databaseKey());
                });
            if (!refusal.isEmpty()) {
                tell(refusal);
                code = kDatabaseFailure;
                return;
            }
            core::copySettings(s);
            print::Document doc;
            if (comparison) {
                code = compareReport(s, p.value("house"), time1, time2, doc);
                if (code != kWritten) return;
            } else if (management) {
                if (const QString wrong =
                        reports::managementRefusal(*core::detail::sharedConnection(s));
                    !wrong.isEmpty()) {
                    tell(wrong);
                    code = kNothingToPrint;
                    return;
                }
                doc = reports::loadLayout(core::windows::WindowId::DataRnew, s,
                                          reports::managementDepotName(s));
            } else {
                const QString house = p.value("house");
                if (const QString wrong = numberProblem(s, house); !wrong.isEmpty()) {
                    tell(wrong);
                    code = kNothingToPrint;
                    return;
                }
                const std::int16_t houseNo = reports::storehouseNumber(s, house);
                if (houseNo == 0) {
                    tell(QStringLiteral("没有仓房“%1”").arg(house));
                    code = kNothingToPrint;
                    return;
                }
                const auto kind = what == QStringLiteral("cable")
                                      ? reports::StoredReportKind::Cable
                                      : reports::StoredReportKind::Storehouse;
                const reports::StoredReport r = reports::fillStoredReport(s, kind, houseNo, day);
                if (!r.layout) {
                    reports::CloseReportTables(s);
                    tell(r.reason);
                    code = kNothingToPrint;
                    return;
                }
                doc = reports::loadLayout(*r.layout, s, QString());
                reports::CloseReportTables(s);
            }
            // The entry is judged again just before the rename: a station
            // file linked or renamed into the name meanwhile stays.
            const QString error =
                print::writePdf(doc, pdf, {core::files::stationEntryCheck(kind, places), {}});
            if (!error.isEmpty()) {
                tell(error);
                code = kOtherFailure;
                return;
            }
            if (!isStandardOutput(pdf)) names.line(doc.name);
        } catch (const db::DbError& e) {
            tell(db::failureText(e));
            code = kDatabaseFailure;
        } catch (const std::exception& e) {
            tell(db::failureText(e));
            code = kOtherFailure;
        }
    });
    platform::setUserDialogs(nullptr);
    core::resetShared();
    if (failed) return kOtherFailure;
    // The layout's name is part of the result: cut, the run did not do its work.
    return code == kWritten && !names.whole() ? kOtherFailure : code;
}
