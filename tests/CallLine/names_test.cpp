// What may reach the dialer, and which peers the answerer lets in.
#include <gtest/gtest.h>

#include "CallLine/accept_rule.h"
#include "CallLine/line_settings.h"
#include "platform/dial_string.h"
#include "platform/entry_name.h"

using namespace tarvisol;

namespace {

// Each case pairs a name with whether isPlainEntryName must accept it: a leading dash, "." and
// "..", slashes, blanks, shell characters and newlines fail, while a trailing dash, a dot before a
// longer name and non-Latin letters pass.
TEST(EntryName, OnlyPlainNamesPass) {
    const struct {
        const char* name;
        bool ok;
    } cases[] = {
        {"tumy", true},     {"dial-up_2.peer", true},
        {"拨号连接", true}, {"", false},
        {"-opt", false},    {".", false},
        {"..", false},      {"../x", false},
        {"a/b", false},     {"a b", false},
        {"a;b", false},     {"$(x)", false},
        {"a\nb", false},    {"x-", true},
        {".hidden", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(platform::isPlainEntryName(QString::fromUtf8(c.name)), c.ok) << c.name;
}

// checkDialString returns whether every character may reach the modem and, when one may not,
// reports it through its second argument; in each failing case here that is the first odd
// character, e.g. "12{DEL}" stops at '{'. The empty number passes.
TEST(DialString, TheModemRuleDecides) {
    const struct {
        const char* number;
        bool ok;
        char bad;
    } cases[] = {
        {"0571-88886666", true, 0}, {"(010) 1234,,5#*", true, 0},
        {"P9W!@123T", true, 0},     {"", true, 0},
        {"123%u", false, '%'},      {"123~", false, '~'},
        {"12{DEL}", false, '{'},    {"12+3", false, '+'},
        {"12^3", false, '^'},       {"12\n", false, '\n'},
        {"12;ATH", false, ';'},     {"a1", false, 'a'},
    };
    for (const auto& c : cases) {
        QChar bad;
        EXPECT_EQ(platform::checkDialString(QString::fromLatin1(c.number), &bad), c.ok) << c.number;
        // The reported character is compared only for failing numbers, so nothing here depends on
        // its value after a pass.
        if (!c.ok) {
            EXPECT_EQ(bad, QChar(c.bad)) << c.number;
        }
    }
}

TEST(AcceptRule, DefaultTakesDialUpAndLoopbackOnly) {
    const AcceptRule rule = parseAcceptFrom({});
    const QHostAddress peer("10.45.0.2");
    EXPECT_TRUE(acceptsPeer(rule, peer, ArrivalPath::DialUp));
    EXPECT_TRUE(acceptsPeer(rule, QHostAddress("127.0.0.2"), ArrivalPath::Loopback));
    EXPECT_FALSE(acceptsPeer(rule, peer, ArrivalPath::Other));
}

// Once the setting holds a readable entry, only named addresses, ranges with a prefix length or
// "any" in any letter case let a peer in, whatever its path; an IPv4-mapped IPv6 form matches its
// IPv4 twin in both directions.
TEST(AcceptRule, NamedPeersOnly) {
    const struct {
        QStringList setting;
        const char* peer;
        ArrivalPath path;
        bool accepted;
    } cases[] = {
        {{"127.0.0.1"}, "127.0.0.1", ArrivalPath::Loopback, true},
        {{"127.0.0.1"}, "127.0.0.2", ArrivalPath::Loopback, false},
        {{"192.0.2.7"}, "192.0.2.7", ArrivalPath::Other, true},
        {{"192.0.2.7"}, "192.0.2.8", ArrivalPath::DialUp, false},
        {{"10.45.0.0/16"}, "10.45.3.9", ArrivalPath::Other, true},
        {{"10.45.0.0/16"}, "10.46.0.1", ArrivalPath::Other, false},
        {{"any"}, "203.0.113.5", ArrivalPath::Other, true},
        {{"ANY"}, "203.0.113.5", ArrivalPath::Other, true},
        {{"::ffff:127.0.0.1"}, "127.0.0.1", ArrivalPath::Loopback, true},
        {{"127.0.0.1"}, "::ffff:127.0.0.1", ArrivalPath::Loopback, true},
        // A typing error opens nothing: the setting is there, so the default
        // rule no longer applies either.
        {{"127.0.0.l"}, "127.0.0.1", ArrivalPath::Loopback, false},
        {{"10.0.0.0/99"}, "10.0.0.1", ArrivalPath::Other, false},
        // Forms the network library reads otherwise than a keeper means them.
        {{"10"}, "0.0.0.10", ArrivalPath::Other, false},
        {{"010.1.1.1"}, "8.1.1.1", ArrivalPath::Other, false},
        {{"/8"}, "0.1.2.3", ArrivalPath::Other, false},
        {{"   "}, "127.0.0.1", ArrivalPath::Loopback, true},  // blank: not set
    };
    // Each case parses its own rule, so no setting carries over between cases.
    for (const auto& c : cases) {
        const AcceptRule rule = parseAcceptFrom(c.setting);
        EXPECT_EQ(acceptsPeer(rule, QHostAddress(c.peer), c.path), c.accepted)
            << c.setting.join(',').toStdString() << " <- " << c.peer;
    }
    // An unreadable entry lands in ignored while the readable ones beside it still count.
    EXPECT_EQ(parseAcceptFrom({"127.0.0.l", "1.2.3.4"}).ignored, QStringList{"127.0.0.l"});
}

// Any 127.x.y.z address counts as Loopback, not only 127.0.0.1.
TEST(AcceptRule, LoopbackAddressesArriveOverLoopback) {
    EXPECT_EQ(arrivalPathOf(QHostAddress("127.0.0.1")), ArrivalPath::Loopback);
    EXPECT_EQ(arrivalPathOf(QHostAddress("127.3.0.9")), ArrivalPath::Loopback);
    EXPECT_EQ(arrivalPathOf(QHostAddress("192.0.2.1")), ArrivalPath::Other);
}

// The second argument says whether a single text is split: false keeps it whole as one entry, true
// splits it at commas and blanks, and a list value is taken entry by entry as it stands.
TEST(LineSettings, ListsComeAsListsOrAsOneText) {
    EXPECT_EQ(listSetting(QStringList{"/usr/sbin/pppd", "/dev/ttyS0", "call x"}, false),
              QStringList({"/usr/sbin/pppd", "/dev/ttyS0", "call x"}));
    // A single text is one program, never split at blanks like a shell would.
    EXPECT_EQ(listSetting(QString("/opt/dial in/server"), false),
              QStringList{"/opt/dial in/server"});
    EXPECT_EQ(listSetting(QString("127.0.0.1, 10.0.0.0/8  any"), true),
              QStringList({"127.0.0.1", "10.0.0.0/8", "any"}));
    // An absent value gives an empty list rather than one empty entry.
    EXPECT_TRUE(listSetting(QVariant(), true).isEmpty());
}

}  // namespace
