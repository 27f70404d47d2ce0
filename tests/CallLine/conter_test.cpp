// The control as a host sees it: properties and their bag, the fixed box and
// its picture, the phone prompt driven offscreen, and hosting by ProgID.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>

#include "CallLine/line_settings.h"
#include "CallLine/line_status.h"
#include "CallLine/windows/Conter.h"
#include "CallLine/windows/Form1.h"
#include "platform/controlhost.h"
#include "platform/settings.h"
#include "tests/CallLine/fake_dialup.h"
#include "tests/CallLine/link_fixture.h"
#include "tests/CallLine/qt_printers.h"
#include "tests/support/event_pump.h"
#include "tests/support/keepers_words.h"

using namespace tarvisol;
using calllinetest::FakeDialUp;

namespace {

// A control on a fake system whose line is down, and its notifications.
struct Hosted {
    Conter control;
    FakeDialUp* fake = nullptr;
    QStringList changes;
    Hosted() {
        auto f = std::make_unique<FakeDialUp>();
        fake = f.get();
        control.engine().setBackend(std::move(f));
        QObject::connect(&control, &Conter::PropertyChanged,
                         [this](const QString& n) { changes << n; });
    }
};

// Calls CallLin and, once the prompt is up, lets `act` work on it.
void callWithPrompt(Conter& c, const std::function<void(Form1*)>& act) {
    bool seen = false;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* prompt = qobject_cast<Form1*>(QApplication::activeModalWidget());
        if (!prompt || seen) return;
        seen = true;
        act(prompt);
    });
    poll.start(10);
    c.CallLin();
    EXPECT_TRUE(seen) << "the prompt did not show";
}

TEST(Conter, PropertiesAndTheirBag) {
    Hosted h;
    Conter& c = h.control;
    EXPECT_EQ(c.LineName(), "tumy");
    EXPECT_EQ(c.TelpheName(), "");
    EXPECT_TRUE(c.saveProperties().isEmpty());

    c.setLineName("tumy");  // the default: not stored, but notified
    EXPECT_TRUE(c.saveProperties().isEmpty());
    c.setTelpheName("0571-1");
    c.setLineName("depot");
    EXPECT_EQ(h.changes, QStringList({"LineName", "TelpheName", "LineName"}));
    const QVariantMap bag = c.saveProperties();
    EXPECT_EQ(bag, QVariantMap({{"TelpheName", "0571-1"}, {"LineName", "depot"}}));

    Hosted other;
    other.control.loadProperties(bag);
    EXPECT_EQ(other.control.TelpheName(), "0571-1");
    EXPECT_EQ(other.control.LineName(), "depot");
    other.control.loadProperties({});  // a bag without keys
    EXPECT_EQ(other.control.LineName(), "tumy");
    EXPECT_EQ(other.control.TelpheName(), "");
    EXPECT_TRUE(other.changes.isEmpty());  // loading notifies nobody

    // The meta-object view, for hosts that use it.
    EXPECT_EQ(c.property("LineName").toString(), "depot");
    c.setProperty("TelpheName", "9");
    EXPECT_EQ(c.TelpheName(), "9");
    // The methods' results are empty values.
    EXPECT_FALSE(c.CallLin().isValid());
    EXPECT_FALSE(c.WaitLine().isValid());
    EXPECT_FALSE(c.ClosLJ().isValid());
}

TEST(Conter, KeepsItsBoxWhateverTheHostGivesAndShowsItsPicture) {
    QWidget form;
    form.resize(400, 300);
    Conter* c = new Conter(&form);
    const QSize box(35, 34);  // 525 × 510 twips
    EXPECT_EQ(c->size(), box);
    form.show();
    c->resize(200, 100);
    c->setGeometry(10, 10, 5, 5);
    QApplication::processEvents();
    EXPECT_EQ(c->size(), box);
    EXPECT_EQ(c->pos(), QPoint(10, 10));

    const QImage shot = c->grab().toImage();
    EXPECT_EQ(shot.size(), box);
    // Our picture fills the top left 32 × 32: more than one colour there.
    QSet<QRgb> colours;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) colours.insert(shot.pixel(x, y));
    EXPECT_GT(colours.size(), 2);
}

TEST(Conter, PromptLooksAsItShould) {
    Form1 f;
    EXPECT_EQ(f.windowTitle(), "电话号码");
    EXPECT_EQ(f.size(), QSize(304, 80));  // 4560 × 1200 twips
    EXPECT_EQ(f.Label1->text(), "请填写对方的电话号码：");
    EXPECT_EQ(f.Label1->palette().color(QPalette::WindowText), QColor(0, 0, 255));
    EXPECT_EQ(f.Label1->font().family(), "楷体_GB2312");
    EXPECT_EQ(f.Label1->font().pointSize(), 15);
    EXPECT_EQ(f.Label1->pos(), QPoint(40, 8));
    EXPECT_EQ(f.Text1->geometry(), QRect(8, 40, 241, 25));
    EXPECT_EQ(f.Text1->font().family(), "宋体");
    EXPECT_EQ(f.Text1->font().pointSize(), 12);
    EXPECT_TRUE(f.Text1->text().isEmpty());
    EXPECT_EQ(f.Command1->text(), "拨叫");
    EXPECT_EQ(f.Command1->geometry(), QRect(256, 40, 41, 25));
    EXPECT_FALSE(f.Command1->isDefault());
    EXPECT_FALSE(f.Command1->autoDefault());
    EXPECT_FALSE(f.windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_FALSE(f.windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
}

TEST(Conter, PromptGivesTheNumberOrLeavesEverythingAsItWas) {
    EnteredNumber().clear();

    // First use, closed by its close box: nothing starts, and the control is
    // a caller from then on.
    {
        Hosted h;
        h.control.WaitLine();
        callWithPrompt(h.control, [](Form1* p) {
            QTest::keyClicks(p->Text1, "123");
            p->close();
        });
        EXPECT_TRUE(EnteredNumber().isEmpty());
        EXPECT_EQ(h.control.TelpheName(), "");
        EXPECT_FALSE(h.control.engine().callTimerActive());
        EXPECT_FALSE(h.control.engine().answerMode());
    }
    // "拨叫" on an empty box: nothing starts either.
    {
        Hosted h;
        callWithPrompt(h.control, [](Form1* p) { QTest::mouseClick(p->Command1, Qt::LeftButton); });
        EXPECT_FALSE(h.control.engine().callTimerActive());
    }
    // A typed number becomes TelpheName (notified) and the caller starts.
    {
        Hosted h;
        callWithPrompt(h.control, [](Form1* p) {
            QTest::keyClicks(p->Text1, "0571-88886666");
            QTest::mouseClick(p->Command1, Qt::LeftButton);
        });
        EXPECT_EQ(EnteredNumber(), "0571-88886666");
        EXPECT_EQ(h.control.TelpheName(), "0571-88886666");
        EXPECT_EQ(h.changes, QStringList{"TelpheName"});
        EXPECT_TRUE(h.control.engine().callTimerActive());
    }
    // Another control of the same thread, prompt closed: the earlier number
    // is still the entered one.
    {
        Hosted h;
        callWithPrompt(h.control, [](Form1* p) { p->close(); });
        EXPECT_EQ(h.control.TelpheName(), "0571-88886666");
        EXPECT_TRUE(h.control.engine().callTimerActive());
    }
    // A number the control cannot dial: nothing starts, and why is told in
    // the keeper's words (a host shows it as it stands).
    {
        Hosted h;
        callWithPrompt(h.control, [](Form1* p) {
            QTest::keyClicks(p->Text1, "0571x");
            QTest::mouseClick(p->Command1, Qt::LeftButton);
        });
        EXPECT_FALSE(h.control.engine().callTimerActive());
        EXPECT_TRUE(h.control.lastLineError().contains(QStringLiteral("“x”")))
            << h.control.lastLineError().toStdString();
        EXPECT_TRUE(testsupport::inKeepersWords(h.control.lastLineError()));
    }
    EnteredNumber().clear();
    // A line already up: no prompt at all.
    {
        Hosted h;
        h.fake->lineUp();
        h.control.CallLin();
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        EXPECT_TRUE(h.control.engine().callTimerActive());
    }
    EnteredNumber().clear();
}

TEST(Hosting, ByProgIdOnAHostFormAndLinkedOverLoopback) {
    auto& s = platform::Settings::instance();
    s.clearOverrides();
    const int port = calllinetest::freePort();
    s.setOverride(kServerAddressKey, "127.0.0.1");
    s.setOverride(kPortKey, port);
    s.setOverride(kDialUpKey, "none");
    s.setOverride(platform::Settings::kTimeScale, 0.01);

    QWidget form;
    QString error;
    QObject* a = platform::createControl("Tarvisol.Conter", &form, &error);
    ASSERT_NE(a, nullptr) << error.toStdString();
    QObject* b = platform::createControl("tarvisol.conter", &form, &error);
    ASSERT_NE(b, nullptr) << error.toStdString();
    EXPECT_EQ(qobject_cast<QWidget*>(a)->parentWidget(), &form);
    ConterInterface* answerer = asConter(a);
    ConterInterface* caller = asConter(b);
    ASSERT_TRUE(answerer && caller);
    EXPECT_EQ(a->property("LineName").toString(), "tumy");

    int ok = 0, err = 0;
    answerer->connectLineOk(&form, [&] { ++ok; });
    caller->connectLineOk(&form, [&] { ++ok; });
    answerer->connectLineErr(&form, [&] { ++err; });
    QMetaObject::invokeMethod(a, "WaitLine");
    caller->CallLin();
    ASSERT_TRUE(testsupport::pumpUntil([&] { return ok == 2; }));
    caller->abortLink();
    ASSERT_TRUE(testsupport::pumpUntil([&] { return err == 1; }));
    EXPECT_TRUE(answerer->lastLineError().contains("reset"));

    // A dialling program that is not there: the host's call ends in LineErr
    // with the reason, once, and nothing goes on.
    {
        QTemporaryDir emptyPath;
        const QByteArray path = qgetenv("PATH");
        qputenv("PATH", QFile::encodeName(emptyPath.path()));
        s.setOverride(kDialUpKey, "pppd");
        QObject* d = platform::createControl("Tarvisol.Conter", &form, &error);
        ASSERT_NE(d, nullptr) << error.toStdString();
        ConterInterface* dialler = asConter(d);
        int failed = 0;
        dialler->connectLineErr(&form, [&] { ++failed; });
        dialler->setTelpheName("0571-1");
        dialler->CallLin();
        EXPECT_TRUE(testsupport::pumpUntil([&] { return failed > 0; }));
        testsupport::pumpFor(100);  // several ticks at this time scale
        EXPECT_EQ(failed, 1);
        EXPECT_TRUE(dialler->lastLineError().contains(QStringLiteral("找不到程序 pon")))
            << dialler->lastLineError().toStdString();
        qputenv("PATH", path);
        s.setOverride(kDialUpKey, "none");
    }

    // A host that is no widget ends the control with itself.
    QPointer<QObject> loose;
    {
        QObject host;
        loose = platform::createControl("Tarvisol.Conter", &host, &error);
        ASSERT_NE(loose, nullptr);
    }
    EXPECT_TRUE(loose.isNull());
    s.clearOverrides();
}

}  // namespace
