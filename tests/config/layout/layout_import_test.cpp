// The import's own steps: the name a file proposes, the rename loop and the
// boxes and overrides taken from the layout in the shared state.
#include <gtest/gtest.h>

#include <deque>

#include "config/layout/layout_import.h"

namespace {

// The name is the file name without its extension, trimmed; an empty name or a path with no
// extension gives an empty result.
TEST(LayoutImport, NameIsTheFileTitleLessItsExtension) {
    const std::pair<QString, QString> cases[] = {
        {QStringLiteral("/d/布点文件/A01.Gct"), QStringLiteral("A01")},
        {QStringLiteral("/d/ 3号仓 .Gct"), QStringLiteral("3号仓")},
        {QStringLiteral("/d/.Gct"), QString()},
        {QStringLiteral("/d/ab"), QString()},
    };
    for (const auto& [path, name] : cases)
        EXPECT_EQ(config::importNameFromPath(path), name) << path.toStdString();
}

// chooseFreeName asks with each clashing name in turn and trims the answer until it is free. An
// empty answer gives up with an empty result, and a name that is already free is returned without
// asking.
TEST(LayoutImport, RenameAskedUntilTheNameIsFreeOrGivenUp) {
    const QStringList taken{QStringLiteral("A01"), QStringLiteral("A02")};
    auto isTaken = [&](const QString& n) { return taken.contains(n); };
    std::deque<QString> answers{QStringLiteral("A02"), QStringLiteral(" A03 ")};
    QStringList asked;
    auto ask = [&](const QString& n) {
        asked << n;
        QString a = answers.front();
        answers.pop_front();
        return a;
    };
    EXPECT_EQ(config::chooseFreeName(QStringLiteral("A01"), isTaken, ask), QStringLiteral("A03"));
    EXPECT_EQ(asked, (QStringList{QStringLiteral("A01"), QStringLiteral("A02")}));

    answers = {QString()};
    EXPECT_EQ(config::chooseFreeName(QStringLiteral("A01"), isTaken, ask), QString());
    asked.clear();
    EXPECT_EQ(config::chooseFreeName(QStringLiteral("B1"), isTaken, ask), QStringLiteral("B1"));
    EXPECT_TRUE(asked.isEmpty());
}

// fillBoxesFromLayout writes the name, unit number 2, and then 3, 3, 5 and 4 from the splitter
// count and the header's length, width and height, leaving other boxes such as waiWS alone.
// overridesFromLayout takes the direction, layers equal to the header height, and the splitters,
// where the third splitter's cables are the 6 from {3, 0, 6}.
TEST(LayoutImport, BoxesAndOverridesFollowTheLayout) {
    core::SharedState s;
    s.LayoutUnitNo = 2;
    s.LayoutSplitterCount = 3;
    s.LayoutHeader.length = 3;
    s.LayoutHeader.width = 5;
    s.LayoutHeader.height = 4;
    s.LayoutHeader.direction = 3;
    s.LayoutSplitters = {{1, 0, 4}, {2, 1, 5}, {3, 0, 6}};
    config::StorehouseBoxes b;
    b.waiWS = QStringLiteral("2");
    config::fillBoxesFromLayout(b, QStringLiteral("A01"), s);
    EXPECT_EQ(b.kszT, (std::array<QString, 6>{"A01", "2", "3", "3", "5", "4"}));
    EXPECT_EQ(b.waiWS, QStringLiteral("2"));
    const auto o = config::overridesFromLayout(s);
    EXPECT_EQ(o.directionCode, 3);
    EXPECT_EQ(o.layers, 4);
    ASSERT_EQ(o.splitters.size(), 3u);
    EXPECT_EQ(o.splitters[2].cables, 6);
}

}  // namespace
