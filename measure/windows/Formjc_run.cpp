// The measurement run of the measurement window: the start, the control's
// events with their status texts and button colours, the blink, the progress
// bar, the hand-over of each unit's data to decoding and storing, and the
// automatic close of an automatic run.
#include <QApplication>
#include <QDateTime>
#include <QTimer>
#include <algorithm>
#include <optional>
#include <set>

#include "common/common.h"
#include "core/data/station_limits.h"
#include "core/lookups/house_lookups.h"
#include "core/state/shared_state.h"
#include "core/values/settings_values.h"
#include "core/windows/guarded_application.h"
#include "core/windows/window_slot.h"
#include "measure/decode/wiring_loader.h"
#include "measure/record/record_writer.h"
#include "measure/windows/Formjc.h"
#include "platform/db/db_failure.h"
#include "platform/dialogs.h"
#include "platform/station_folder.h"
#include "zeda/zeda_interface.h"

namespace measure {

using core::shared;

namespace {

const QString kStatus = QStringLiteral("状态:  ");
const QString kUnreadWiring = QStringLiteral("读不到分机设置");
// The statuses of a round lost as a whole, also named beside every chosen
// storehouse it leaves without a row.
const QString kHostLost = QStringLiteral("通讯主机失去回应");
const QString kPortError = QStringLiteral("端口不可用");
const QString kPortBusy = QStringLiteral("端口超出范围或端口已打开");
// The end of a round that left a chosen storehouse without its row; the
// list that follows names them.
const QString kNotStored = QStringLiteral("有未能存储的仓房");

// Settings row columns read by name when a run starts; nothing when unreadable.
QVariant canShuA(const QString& column) {
    auto& rs = shared().data.RsCanShuA;
    try {
        if (!rs || !rs->isOpen() || (rs->bof() && rs->eof())) return {};
        if (rs->bof() || rs->eof()) rs->moveFirst();
        return rs->field(column);
    } catch (...) {
        return {};
    }
}

// Tells the storehouses not stored, once: the list and its "orva:" line. The
// list is emptied before the message, so whoever comes to it later (inside
// the message's loop too) tells nothing. An automatic cycle goes on inside an
// unanswered box, cycle after cycle while the keeper is away: a later
// cycle's list goes to its line alone rather than stack a box on that one.
bool tellNotStored(NotStoredList& notStored) {
    if (notStored.empty()) return false;
    const QString text = notStored.text();
    notStored = {};
    core::SharedState& s = shared();
    if (s.AutoMeasure && s.NotStoredBoxesUp > 0) {
        core::windows::printFailureLine(text);
        return true;
    }
    struct BoxUp {
        int& up;
        explicit BoxUp(int& n) : up(n) { ++up; }
        ~BoxUp() { --up; }
    } box(s.NotStoredBoxesUp);
    core::windows::tellFailure(text);
    return true;
}

}  // namespace

int Formjc::workUnit() const {
    return zeda_ ? zeda_->WorkFJ() : 0;
}

void Formjc::Testcom_Click() {
    // A second round must not start over one still in progress.
    if (roundRunning_) return;
    const auto hold = guard_.hold();  // its message boxes run other events
    core::SharedState& s = shared();
    Testcom->setEnabled(false);
    Command3->setEnabled(true);
    for (int i = 1; i <= ButtonCount; ++i) {
        if (plan_[i].colour == plan::kGreen)
            s.RunSelection[i] = 1;
        else if (plan_[i].colour == plan::kYellow)
            s.RunSelection[i] = 2;
    }

    RunUnits run;
    std::set<int> units;
    std::vector<ChosenHouse> chosen;  // each owes a row of the round
    for (int i = 1; i <= ButtonCount; ++i) {
        PlanButton& p = plan_[i];
        if (p.colour != plan::kGreen && p.colour != plan::kRed) {
            p.enabled = false;
            s.RunHouseNumbers[i] = 0;
            paintButton(i);
            continue;
        }
        run.anySelected = true;
        ChosenHouse c;
        c.name = p.caption;
        try {
            const std::int16_t no = core::HouseNoOf(p.caption, core::shared());
            s.RunHouseNumbers[i] = no;
            c.houseNo = no;
            c.unit = core::ExtensionUnitOf(no, core::shared());
            if (c.unit >= 1 && c.unit <= core::kMaxUnits) units.insert(c.unit);
        } catch (const db::DbError& e) {
            // A lookup that fails adds no unit; the next button goes on.
            const QString cause = db::shortCause(e);
            c.cause = cause.isEmpty() ? kUnreadWiring : cause;
        } catch (...) {
            c.cause = kUnreadWiring;
        }
        chosen.push_back(std::move(c));
    }
    run.units.assign(units.begin(), units.end());
    // Nothing of the round before is left to tell: 开始检测 is enabled again
    // only by 清除, which tells it (the fan window runs 清除 before it starts
    // a round too), and an automatic run starts in a window of its own.
    round_ = RoundLog{};
    round_.generation = ++rounds_;
    round_.units = run.units;
    round_.account.storing = s.MeasureKind == 1;
    noteBeforeTheRound(chosen);

    // Nothing selected, or nothing that resolves to a unit 1 to 32: no round
    // (the control would otherwise measure the unit list of an earlier run).
    // The storehouses chosen are told with why they have no unit.
    if (!run.anySelected || run.units.empty()) {
        platform::msgBox(QStringLiteral("没有选择库"), platform::MsgButtons::Ok,
                         QStringLiteral("请注意!"));
        for (int i = 1; i <= ButtonCount; ++i)
            if (!plan_[i].enabled) {
                plan_[i].enabled = true;
                paintButton(i);
            }
        reportStoreFailures();
        return;
    }
    // A port or a wait 检测设置 would not take starts no exchange: told, and
    // the chosen storehouses turn blue as for a port that cannot be opened.
    if (const QString refused = core::values::settingsRowRefusal(
            s, {&core::values::canshua::kComm, &core::values::canshua::kWaitTime});
        !refused.isEmpty()) {
        statusPanel1->setText(kStatus + QStringLiteral("检测设置有误"));
        turnSelectedBlue();
        core::windows::tellFailure(refused + QStringLiteral("，不能开始检测。"));
        return;
    }
    s.LastRunUnit = static_cast<std::int16_t>(run.last());
    statusPanel1->setText(QStringLiteral("状态：  正在联络通信主机"));
    StartProgress();

    if (zeda_) {
        roundRunning_ = true;
        zeda_->setAppPath(platform::stationFolder());
        zeda_->setFenJiNo(run.list());
        if (QVariant v = canShuA(QStringLiteral("WaitTime")); v.isValid() && !v.isNull())
            zeda_->setWaitAnswerTime(v.toInt());
        if (QVariant v = canShuA(QStringLiteral("Comm")); v.isValid() && !v.isNull())
            zeda_->setComPort(static_cast<qint16>(v.toInt()));
        if (QVariant v = canShuA(QStringLiteral("wireless")); v.isValid() && !v.isNull())
            zeda_->setWireless(v.toBool());
        // A port failure during the start is handled inside (cePortError).
        // The blink starts once the first command byte is out, after the
        // control's pause; the round keeps nothing on the stack meanwhile.
        if (roundRunning_)
            zeda_->DataGather(nullptr, [this, g = round_.generation] {
                // "退出" during the pause: the window is gone, nothing is left to
                // blink. A round that already failed keeps its failure's
                // colours: a blink now would turn them back to red and green.
                if (core::windows::isUnloaded(this) || !roundRunning_ || !inRound(g)) return;
                Timersd.start();
            });
        // A port found in use as the round opens it (cePortBusy, told above)
        // leaves no exchange behind: the round is over as after a port error.
        if (roundRunning_ && zeda_->commState() == zeda::csNone) {
            turnSelectedBlue();
            round_.account.roundFailure = kPortBusy;
            endRound(true);
            stopRunTimers();
        }
        return;
    }
    statusPanel1->setText(kStatus + QStringLiteral("端口不可用"));
    platform::msgBox(QStringLiteral("无法加载测控组件 velk.ZEDA: ") + controlError_);
    ResetProgress();
    Timersd.start();
}

// A wait of the event handler: `step`, its code after the wait, runs once the
// seconds are over, and the control goes on only after it. Nothing waits on
// the stack, so a window the keeper opens meanwhile holds the round up no
// more than when it is opened at any other moment. The window stays (also
// when unloaded meanwhile) until the step has run.
void Formjc::waitThen(int seconds, std::function<void()> step) {
    auto run = [hold = guard_.laterHold(), step = std::move(step)] { step(); };
    const auto s = static_cast<std::int16_t>(seconds);
    if (zeda_)
        zeda_->waitThen(s, std::move(run));
    else
        QTimer::singleShot(common::waitMs(s), this, std::move(run));
}

void Formjc::MarkUnitButtons(const QColor& colour) {
    const QString unit = QString::number(workUnit());
    for (int i = 1; i < static_cast<int>(plan_.size()); ++i) {
        if (!plan_[i].placed || plan_[i].tip != unit) continue;
        plan_[i].enabled = false;
        plan_[i].colour = colour;
        paintButton(i);
    }
}

// Whoever ends the round names the chosen storehouses it has not stored
// whose cause is known by then; its own end, and a loss of the whole round,
// name every one of them.
void Formjc::endRound(bool itsOwnEnd) {
    roundRunning_ = false;
    noteRefusedReplies();
    nameUnstored(itsOwnEnd);
    emit roundEnded();
}

// What ends the round from outside (清除, a fan command, the unload) ends it
// in the control and stops all that shows it running.
void Formjc::stopRound() {
    if (roundRunning_) {
        if (zeda_) zeda_->clos();
        endRound();
    }
    stopRunTimers();
}

// Before any message of a failure, and whenever a round is ended from
// outside: the blink, the query tick (a pending one would write "正在检测…"
// after the end) and the bar with its beeps stop, so the buttons show the
// failure's colours while the message is up and after it.
void Formjc::stopRunTimers() {
    Timersd.stop();
    TimerQuery.stop();
    TimerProcess.stop();
    ResetProgress();
}

// At the end of a round, a storehouse whose unit delivered nothing never
// keeps the blink's green or red ("测量完毕"): it takes the colour of the
// round's failure, or white ("分机不存在") when nothing else was reported.
void Formjc::markUndeliveredUnits() {
    const QColor colour = round_.failureColour.isValid() ? round_.failureColour : plan::kWhite;
    for (int unit : round_.units) {
        if (round_.account.delivered.count(unit)) continue;
        const QString tip = QString::number(unit);
        for (int i = 1; i < static_cast<int>(plan_.size()); ++i) {
            PlanButton& p = plan_[i];
            if (!p.placed || p.tip != tip) continue;
            if (p.colour != plan::kGreen && p.colour != plan::kRed) continue;
            p.enabled = false;
            p.colour = colour;
            paintButton(i);
        }
    }
}

// The store failures of the round in hand not told yet. False when there
// are none.
bool Formjc::reportStoreFailures() {
    return tellNotStored(*round_.notStored);
}

// A unit that answered wrongly or not at all: its status, the colour of its
// storehouses, whether a failure with no unit addressed is the round's own,
// and whether the round goes on at once (the next query) or after a pause.
struct UnitFailure {
    int event;
    const char* status;  // %1: the unit's number
    QColor colour;
    bool roundFailure;
    bool queryAtOnce;
};

static const UnitFailure kUnitFailures[] = {
    {zeda::ceDataError, "数据采集不完全,可能是通讯干挠", plan::kOrange, true, false},
    {zeda::ceSumError, "接收数据校验错", plan::kCyan, true, true},
    {zeda::ceFJError, "%1号分机不可用", plan::kWhite, false, true},
};

static const UnitFailure* unitFailure(int event) {
    for (const UnitFailure& f : kUnitFailures)
        if (f.event == event) return &f;
    return nullptr;
}

// A data frame the control refused is told only in its last pass: a round
// ended before that pass (清除, 退出, a lost host) names the unit with that
// failure all the same.
void Formjc::noteRefusedReplies() {
    if (!zeda_) return;
    for (int unit : round_.units) {
        if (round_.account.delivered.count(unit)) continue;
        const int event = zeda_->refusedReply(static_cast<quint8>(unit));
        if (const UnitFailure* f = unitFailure(event))
            round_.account.failures[unit] = {QString::fromUtf8(f->status),
                                             event == zeda::ceDataError};
    }
}

void Formjc::OnComm(int comEven) {
    const auto hold = guard_.hold();  // message boxes run other events
    if (const UnitFailure* f = unitFailure(comEven)) return onUnitFailed(*f);
    switch (comEven) {
        case zeda::ceSented:
            statusPanel1->setText(kStatus + QStringLiteral("主机已回应"));
            TimerQuery.start();
            FillProgress();
            break;
        case zeda::ceQuerying:
            if (workUnit() != 0)
                statusPanel1->setText(kStatus + QStringLiteral("正在检测") +
                                      QString::number(workUnit()) + QStringLiteral("号分机..."));
            StartProgress();
            break;
        case zeda::cePortError:
            onPortError();
            break;
        case zeda::cePortBusy:
            statusPanel1->setText(kStatus + kPortBusy);
            disableUnitButtons();
            // A port found in use as the round opens it ends the round
            // (Testcom_Click): its list is told after the wait, as a lost
            // round's is.
            waitThen(3, [this, g = round_.generation, notStored = round_.notStored] {
                if (inRound(g)) ResetProgress();
                if (!inRound(g) || !roundRunning_) tellNotStored(*notStored);
            });
            break;
        case zeda::ceTimeout:
            onHostLost();
            break;
        case zeda::ceDataReceived:
            onDataReceived();
            break;
        case zeda::cefinished:
            onRoundFinished();
            break;
        default:
            break;
    }
}

void Formjc::onUnitFailed(const UnitFailure& f) {
    QString status = QString::fromUtf8(f.status);
    if (status.contains(QLatin1String("%1"))) status = status.arg(workUnit());
    statusPanel1->setText(kStatus + status);
    MarkUnitButtons(f.colour);
    // Named beside the unit's storehouses unless it delivers in a later pass.
    if (workUnit() != 0)
        round_.account.failures[workUnit()] = {status, f.event == zeda::ceDataError};
    // A failure with no unit addressed is the round's own: its colour goes
    // to every storehouse that delivers nothing, its text stays at the end.
    if (f.roundFailure && workUnit() == 0) {
        round_.failureStatus = statusPanel1->text();
        round_.failureColour = f.colour;
        round_.account.roundFailure = status;
    }
    if (f.queryAtOnce) {
        TimerQuery.start();
        ResetProgress();
    } else {
        // A round started meanwhile keeps its bar.
        waitThen(3, [this, g = round_.generation] {
            if (inRound(g)) ResetProgress();
        });
    }
}

void Formjc::onPortError() {
    statusPanel1->setText(kStatus + kPortError);
    disableUnitButtons();
    turnSelectedBlue();
    // The control opens the port only as the round starts, so it fails before
    // any unit has delivered: every chosen storehouse is named with it. A
    // line lost mid-round runs into the control's time-out, the lost host.
    round_.account.roundFailure = kPortError;
    endRound(true);
    stopRunTimers();
    waitThen(3, [this, g = round_.generation, notStored = round_.notStored] {
        if (inRound(g)) ResetProgress();
        tellNotStored(*notStored);  // its own round's, unless told meanwhile
    });
}

void Formjc::onHostLost() {
    // The round is over: a query tick still pending from the last unit would
    // overwrite this status and restart the bar, and the blink running inside
    // the message would turn the blue buttons back.
    stopRunTimers();
    statusPanel1->setText(kStatus + kHostLost);
    disableUnitButtons();
    turnSelectedBlue();
    // Lost as a whole: every chosen storehouse without a row is named, with
    // its unit's failure or, never asked, with the lost host.
    round_.account.roundFailure = kHostLost;
    endRound(true);
    platform::msgBox(QStringLiteral("通讯主机失去回应！"));
    waitThen(3, [this, g = round_.generation, notStored = round_.notStored] {
        if (inRound(g)) ResetProgress();
        tellNotStored(*notStored);  // its own round's, unless told meanwhile
    });
}

void Formjc::onDataReceived() {
    core::SharedState& s = shared();
    common::ByteArray data;
    if (zeda_) zeda_->GetData(data);
    statusPanel1->setText(kStatus + QString::number(workUnit()) + QStringLiteral("号分机") +
                          QStringLiteral("数据接收完毕"));
    MarkUnitButtons(plan::kRed);
    round_.account.delivered.insert(workUnit());
    YcjcSj(data.bytes, static_cast<std::uint8_t>(workUnit()));
    if (workUnit() == s.LastRunUnit) {
        s.AutoStopped = 0;
        if (s.AutoMeasure) {
            ++s.AutoRunCount;
            Timerck.start();
        }
    }
    TimerQuery.start();
    FillProgress();
}

void Formjc::onRoundFinished() {
    Probar->setValue(Probar->maximum());
    Timersd.stop();
    if (zeda_) zeda_->clos();
    markUndeliveredUnits();
    FillProgress();
    TimerQuery.stop();
    endRound(true);
    // Done only when every chosen storehouse got its row and nothing is to
    // be told: the status follows the end's message. A failure of the whole
    // round stays readable; the end does not overwrite it.
    const bool done = round_.account.everyChosenStored() && round_.notStored->empty();
    statusPanel1->setText(!round_.failureStatus.isEmpty() ? round_.failureStatus
                          : done                          ? kStatus + QStringLiteral("检测完毕")
                                                          : kStatus + kNotStored);
    // The storehouses not stored are told in place of the end.
    if (!reportStoreFailures() && done && !shared().AutoMeasure)
        platform::msgBox(QStringLiteral("检测完毕！"));
    ResetProgress();
}

// The plan buttons of the unit in hand can no longer be chosen.
void Formjc::disableUnitButtons() {
    const QString n = QString::number(workUnit());
    for (int i = 1; i < static_cast<int>(plan_.size()); ++i)
        if (plan_[i].placed && plan_[i].tip == n) {
            plan_[i].enabled = false;
            paintButton(i);
        }
}

// The round is lost: storehouses chosen or measured turn blue.
void Formjc::turnSelectedBlue() {
    for (int i = 0; i < static_cast<int>(plan_.size()); ++i)
        if (plan_[i].colour == plan::kRed || plan_[i].colour == plan::kGreen) {
            plan_[i].colour = plan::kBlue;
            paintButton(i);
        }
}

// The plan's storehouses on `unit`, by name: what a round could not store
// when the unit's wiring itself could not be read.
QStringList Formjc::planHousesOn(int unit) const {
    QStringList names;
    const QString tip = QString::number(unit);
    for (int i = 1; i < static_cast<int>(plan_.size()); ++i)
        if (plan_[i].placed && plan_[i].tip == tip) names << plan_[i].caption;
    return names;
}

// Storehouses of the round not stored, each with the cause the keeper can act on.
void Formjc::noteNotStored(const QStringList& names, const QString& cause) {
    for (const QString& name : names) {
        round_.account.named.insert(name);
        round_.notStored->entries << (cause.isEmpty() ? name
                                                      : name + QStringLiteral("（") + cause +
                                                            QStringLiteral("）"));
    }
}

// What the wiring tells as the round begins, whether or not a unit answers
// (the round's end says so, never "检测完毕！"): a chosen storehouse with
// no unit 1 to 32 (its unit's value, as stored, named), and the units of the
// run whose wiring breaks its rules, every storehouse on them with the value
// at fault. A unit whose storehouses have no point wired is noted for the
// cause its "no data" reply gets.
void Formjc::noteBeforeTheRound(const std::vector<ChosenHouse>& chosen) {
    core::SharedState& s = shared();
    std::optional<DepotWiring> w;
    if (wiringReadable(s)) {
        try {
            w = loadDepotWiring(s, 0, false);
        } catch (const db::DbError&) {
            // Told by each unit's own step.
        }
    }
    round_.account.chosen = chosen;
    for (ChosenHouse& c : round_.account.chosen) {
        const bool inRun = std::count(round_.units.begin(), round_.units.end(), c.unit) > 0;
        if (c.cause.isEmpty() && !inRun)
            c.cause = unitlessCause(c.name, c.houseNo, c.unit, w ? &*w : nullptr);
        if (!c.cause.isEmpty()) noteNotStored({c.name}, c.cause);
    }
    if (!w) return;
    for (int unit : round_.units) {
        int points = 0;
        for (const SplitterEntry& e : BuildSplitterTable(*w, unit)) points += e.fxqDs;
        if (points == 0) round_.account.noPoints.insert(unit);
        const QString refused = unitRefusal(*w, unit);
        if (refused.isEmpty()) continue;
        round_.refused.insert(unit);
        QStringList names;
        for (const HouseWiring& h : w->houses)
            if (h.unit == unit) names << h.name;
        noteNotStored(names, refused);
    }
}

// The chosen storehouses with no row of the round that nothing has named
// yet, each with its cause (its unit's failure in the exchange above all).
void Formjc::nameUnstored(bool itsOwnEnd) {
    for (const UnstoredHouse& h : round_.account.unnamed(itsOwnEnd))
        noteNotStored({h.name}, h.cause);
}

void Formjc::YcjcSj(const std::vector<std::uint8_t>& bytes, std::uint8_t unit) {
    core::SharedState& s = shared();
    if (round_.refused.count(unit)) return;  // noted as the round began
    // A closed session reads as a unit with nothing wired: the unit's
    // storehouses are told as not stored at the end, never passed over.
    if (!wiringReadable(s)) {
        noteNotStored(planHousesOn(unit), QStringLiteral("数据库未打开"));
        return;
    }
    DepotWiring w;
    try {
        w = loadDepotWiring(s, unit);
    } catch (const db::DbError& e) {
        const QString cause = db::shortCause(e);
        noteNotStored(planHousesOn(unit), cause.isEmpty() ? kUnreadWiring : cause);
        return;
    }
    DecodeOutcome o = DecodeUnitData(bytes, unit, w);
    if (o.status != DecodeStatus::Ok) {
        lastUnit_ = std::move(o.data);
        platform::msgBox(o.message, platform::MsgButtons::Ok, o.title);
        // Told at once; the storehouses are in the round's list too, so its
        // end is no "检测完毕！" over rows that were not stored.
        QStringList names;
        for (int n : UnitHouseList(w, unit))
            if (const HouseWiring* h = w.houseByNo(n)) names << h->name;
        noteNotStored(names, o.status == DecodeStatus::TooShort ? QStringLiteral("收到的数据不完整")
                                                                : o.message);
        return;
    }
    StoreSwitches sw;
    sw.smartMarker = SmartMarkerPresent();
    sw.smartChecked = syssmart->isChecked();
    sw.collectFailures = true;  // told once, at the end of the round
    const StoreOutcome out = storeUnitRecords(s, o.data, w, sw, QDateTime::currentDateTime());
    for (int n : out.stored)
        if (const HouseWiring* h = w.houseByNo(n)) round_.account.stored.insert(h->name);
    for (int n : out.failed) {
        const HouseWiring* h = w.houseByNo(n);
        // A cause the keeper can act on (close the other program, make room
        // on the disk) is named beside the storehouse.
        const auto c = out.causes.find(n);
        noteNotStored({h ? h->name : QString::number(n)},
                      c != out.causes.end() ? c->second : QString());
        round_.notStored->writeFailed = true;
    }
    lastUnit_ = std::move(o.data);
}

// --- Blink and progress --------------------------------------------------------

void Formjc::blink() {
    const int unit = workUnit();
    // A unit whose data has come stays red ("测量完毕"): the control stays on it
    // while its readings are stored, and a box raised there may stay up for
    // many ticks.
    if (round_.account.delivered.count(unit) > 0) return;
    const QString n = QString::number(unit);
    for (int i = 1; i < static_cast<int>(plan_.size()); ++i) {
        if (!plan_[i].placed || plan_[i].tip != n) continue;
        if (plan_[i].colour == plan::kGreen)
            plan_[i].colour = plan::kRed;
        else if (plan_[i].colour == plan::kRed)
            plan_[i].colour = plan::kGreen;
        paintButton(i);
    }
    if (unit == 0) {
        // No unit addressed yet: every enabled selected button blinks.
        const int upto = std::max(32, ButtonCount);
        for (int i = 1; i <= upto && i < static_cast<int>(plan_.size()); ++i) {
            if (!plan_[i].enabled) continue;
            plan_[i].colour = plan_[i].colour == plan::kGreen ? plan::kRed : plan::kGreen;
            paintButton(i);
        }
    }
}

void Formjc::StartProgress() {
    ProgressStep = 0;
    Probar->setValue(0);
    const QVariant wait = canShuA(QStringLiteral("WaitTime"));
    const double span = Probar->maximum() - Probar->minimum();
    double ms = common::roundHalfEven(1000.0 * (wait.toInt() + 10) / span + 1);
    const QVariant wl = canShuA(QStringLiteral("wireless"));
    if (wl.isValid() && !wl.isNull() && wl.toBool()) ms *= 2;
    TimerProcess.setInterval(int(ms));
    TimerProcess.start();
    Probar->show();
}

void Formjc::progressTick() {
    Probar->setValue(ProgressStep);
    if (ProgressStep % 7 == 0) QApplication::beep();
    ++ProgressStep;
    if (ProgressStep > Probar->maximum()) ProgressStep = Probar->minimum();
}

// The bar's own visibility, not whether it is on screen: in a window that is
// loaded but not shown yet (an automatic run starts inside the load) the bar
// must still stop and reset.
void Formjc::FillProgress() {
    if (Probar->isHidden()) return;
    Probar->setValue(Probar->maximum());
    TimerProcess.stop();
}

void Formjc::ResetProgress() {
    if (Probar->isHidden()) return;
    TimerProcess.stop();
    Probar->setValue(0);
    Probar->hide();
}

}  // namespace measure
