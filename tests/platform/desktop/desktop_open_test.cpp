// The desktop opener's exit status decides whether the file counts as opened.
#include <gtest/gtest.h>

#include <optional>

#include "platform/desktop_open.h"
#include "platform/settings.h"
#include "tests/support/event_pump.h"

namespace {

TEST(DesktopOpen, TheOpenersExitStatusSaysWhetherItOpened) {
    const struct {
        const char* opener;
        bool opened;
    } cases[] = {
        {"true", true},                 // the desktop opened it
        {"false", false},               // no program for the type, no editor
        {"/nonexistent/opener", false}  // no opener at all
    };
    for (const auto& c : cases) {
        platform::Settings::instance().setOverride(platform::kDesktopOpenerKey, c.opener);
        std::optional<bool> result;
        platform::openWithDesktop(QStringLiteral("/tmp/jcreport.txt"),
                                  [&](bool opened) { result = opened; });
        ASSERT_TRUE(testsupport::pumpUntil([&] { return result.has_value(); }, 10000)) << c.opener;
        EXPECT_EQ(*result, c.opened) << c.opener;
    }
    platform::Settings::instance().clearOverrides();
}

}  // namespace
