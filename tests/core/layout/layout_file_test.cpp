/*
 * Builds layout (.Gct) files field by field and checks that ReadLayoutFile fills the shared
 * layout, refuses other spellings of the extension, and refuses malformed files while keeping the
 * last good layout. It also drives the Form9 rename dialog through RenNames, answering it from
 * queued lambdas that run inside its modal loop. The shared state is reset before and after each
 * test, and scripted dialogs collect every message shown.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtEndian>

#include "core/core_windows.h"
#include "core/dialogs/Form9.h"
#include "core/layout/layout_file.h"
#include "platform/dialogs.h"
#include "platform/gbk.h"
#include "tests/support/event_pump.h"

namespace {

// The fields of one 10-byte splitter record, written at offsets 0, 6 and 8; the other bytes stay
// zero.
struct Splitter {
    std::int16_t number, line, cables;
};

// A layout file built field by field.
QByteArray layoutBytes(std::int16_t length, std::int16_t width, std::int16_t height,
                       std::int16_t unit, std::int16_t count, std::int16_t direction,
                       const std::vector<Splitter>& splitters) {
    // A 448-byte head of zeros. The GBK title goes at 0, int16 fields at 24 to 36, and the GBK
    // text at 48; the splitter records follow. Two splitters give 448 + 2·10 = 468 bytes.
    QByteArray b(448, '\0');
    QByteArray title = platform::toGbk(QStringLiteral("一号仓布点"));
    b.replace(0, title.size(), title);
    // Writes a little-endian int16 at a byte offset in the head. Offset 34 is never set and stays
    // zero.
    auto put = [&b](int offset, std::int16_t v) { qToLittleEndian<qint16>(v, b.data() + offset); };
    put(24, length);
    put(26, width);
    put(28, height);
    put(30, unit);
    put(32, count);
    put(36, direction);
    QByteArray text = platform::toGbk(QStringLiteral("说明文字"));
    b.replace(48, text.size(), text);
    for (const Splitter& s : splitters) {
        QByteArray rec(10, '\0');
        qToLittleEndian<qint16>(s.number, rec.data());
        qToLittleEndian<qint16>(s.line, rec.data() + 6);
        qToLittleEndian<qint16>(s.cables, rec.data() + 8);
        b += rec;
    }
    return b;
}

struct LayoutFiles : ::testing::Test {
    void TearDown() override { core::resetShared(); }
    // The comma operator runs resetShared before the reference is bound, so every test starts from
    // a freshly reset shared state.
    core::SharedState& s = (core::resetShared(), core::shared());
    QTemporaryDir dir;
    platform::ScopedScriptedDialogs dialogs;

    // Writes the bytes into the temporary folder and returns the path. A failed open is not
    // checked.
    QString write(const QString& name, const QByteArray& bytes) {
        QString path = dir.filePath(name);
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
        return path;
    }
};

TEST_F(LayoutFiles, GoodFileFillsTheSharedLayout) {
    const auto bytes = layoutBytes(6, 8, 4, 3, 2, 1, {{1, 0, 10}, {2, 1, 6}});
    ASSERT_EQ(bytes.size(), 468);
    // The file name ends in ".Gct", the only spelling the reader takes.
    ASSERT_TRUE(core::ReadLayoutFile(write(QStringLiteral("一号仓.Gct"), bytes), core::shared()));
    EXPECT_TRUE(dialogs.dialogs.messages.empty());
    EXPECT_EQ(s.LayoutTitle, QStringLiteral("一号仓布点"));
    EXPECT_EQ(s.LayoutHeader.length, 6);
    EXPECT_EQ(s.LayoutHeader.width, 8);
    EXPECT_EQ(s.LayoutHeader.height, 4);
    EXPECT_EQ(s.LayoutHeader.direction, 1);
    EXPECT_EQ(s.LayoutHeader.text, QStringLiteral("说明文字"));
    // The head's raw bytes are kept, 428 of them, besides the parsed fields.
    EXPECT_EQ(s.LayoutHeader.raw.size(), 428);
    EXPECT_EQ(s.LayoutUnitNo, 3);
    EXPECT_EQ(s.LayoutSplitterCount, 2);
    ASSERT_EQ(s.LayoutSplitters.size(), 2u);
    EXPECT_EQ(s.LayoutSplitters[1].number, 2);
    EXPECT_EQ(s.LayoutSplitters[1].line, 1);
    EXPECT_EQ(s.LayoutSplitters[1].cables, 6);
}

TEST_F(LayoutFiles, OnlyTheExtensionSpelledGctIsRead) {
    const auto bytes = layoutBytes(6, 8, 4, 3, 1, 0, {{1, 0, 10}});
    // An empty path is refused without any message. Each of the three wrong spellings then adds
    // one "不支持此格式" message.
    EXPECT_FALSE(core::ReadLayoutFile(QString(), core::shared()));
    EXPECT_TRUE(dialogs.dialogs.messages.empty());
    for (const char* name : {"a.GCT", "a.gct", "a.txt"}) {
        EXPECT_FALSE(core::ReadLayoutFile(write(QString::fromUtf8(name), bytes), core::shared()))
            << name;
    }
    EXPECT_EQ(dialogs.dialogs.texts(), QStringList(3, QStringLiteral("不支持此格式的文件！")));
}

// The good file sets unit 3 and one splitter. Every bad case afterwards must fail with one message
// starting 布点文件格式不对 and leave those values in place.
TEST_F(LayoutFiles, BadFilesAreRefusedAndTheLastGoodOneStays) {
    ASSERT_TRUE(core::ReadLayoutFile(
        write(QStringLiteral("good.Gct"), layoutBytes(6, 8, 4, 3, 1, 0, {{1, 0, 10}})),
        core::shared()));
    struct Case {
        const char* what;
        QByteArray bytes;
    };
    const Case cases[] = {
        {"shorter than its head", layoutBytes(6, 8, 4, 3, 1, 0, {}).left(300)},
        {"shorter than its count", layoutBytes(6, 8, 4, 3, 3, 0, {{1, 0, 10}, {2, 0, 10}})},
        {"no splitter", layoutBytes(6, 8, 4, 3, 0, 0, {})},
        {"negative count", layoutBytes(6, 8, 4, 3, -2, 0, {})},
        {"17 splitters", layoutBytes(6, 8, 4, 3, 17, 0, std::vector<Splitter>(17, {1, 0, 1}))},
        {"unit 0", layoutBytes(6, 8, 4, 0, 1, 0, {{1, 0, 10}})},
        {"unit 33", layoutBytes(6, 8, 4, 33, 1, 0, {{1, 0, 10}})},
        {"negative layers", layoutBytes(6, 8, -4, 3, 1, 0, {{1, 0, 10}})},
        {"negative cables", layoutBytes(6, 8, 4, 3, 1, 0, {{1, 0, -10}})},
        {"secondary line 2", layoutBytes(6, 8, 4, 3, 1, 0, {{1, 2, 10}})},
        {"513 points", layoutBytes(6, 8, 3, 3, 2, 0, {{1, 0, 100}, {2, 0, 71}})},
    };
    for (const Case& c : cases) {
        dialogs.dialogs.messages.clear();
        EXPECT_FALSE(
            core::ReadLayoutFile(write(QStringLiteral("bad.Gct"), c.bytes), core::shared()))
            << c.what;
        ASSERT_EQ(dialogs.dialogs.messages.size(), 1u) << c.what;
        EXPECT_TRUE(dialogs.dialogs.messages[0].text.startsWith(QStringLiteral("布点文件格式不对")))
            << c.what;
    }
    EXPECT_EQ(s.LayoutUnitNo, 3);
    EXPECT_EQ(s.LayoutSplitterCount, 1);
    EXPECT_EQ(s.LayoutSplitters.size(), 1u);

    // 512 points exactly is still a layout.
    EXPECT_TRUE(core::ReadLayoutFile(
        write(QStringLiteral("full.Gct"), layoutBytes(6, 8, 4, 3, 2, 0, {{1, 0, 100}, {2, 0, 28}})),
        core::shared()));
    EXPECT_FALSE(core::ReadLayoutFile(dir.filePath(QStringLiteral("missing.Gct")), core::shared()));
}

// Answers the modal Form9 from inside its event loop.
void answerForm9(std::function<void(core::Form9&)> act) {
    // Fires once the modal dialog's event loop runs, then acts on the first visible Form9 among
    // the top-level widgets.
    QTimer::singleShot(0, [act] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (auto* f = qobject_cast<core::Form9*>(w); f && f->isVisible()) {
                act(*f);
                return;
            }
        }
    });
}

// Text1 starts with the asked name and Text2 with LayoutUnitNo. Cancel returns an empty string and
// keeps the unit. OK returns Text1 as typed, spaces included, and "12.5" becomes unit 12.
TEST_F(LayoutFiles, RenameDialog) {
    s.LayoutUnitNo = 3;
    answerForm9([](core::Form9& f) {
        EXPECT_EQ(f.Text1->text(), QStringLiteral("一号仓"));
        EXPECT_EQ(f.Text2->text(), QStringLiteral("3"));
        f.Command2->click();
    });
    EXPECT_EQ(core::RenNames(QStringLiteral("一号仓"), core::shared()), QString());
    EXPECT_EQ(s.LayoutUnitNo, 3);

    answerForm9([](core::Form9& f) {
        f.Text1->setText(QStringLiteral(" 新一号仓 "));
        f.Text2->setText(QStringLiteral("12.5"));
        f.Command1->click();
    });
    EXPECT_EQ(core::RenNames(QStringLiteral("一号仓"), core::shared()),
              QStringLiteral(" 新一号仓 "));
    EXPECT_EQ(s.LayoutUnitNo, 12);

    // The second call shows what the first OK stored; a unit that names no
    // extension unit keeps the dialog open until it is mended.
    answerForm9([](core::Form9& f) {
        EXPECT_EQ(f.Text2->text(), QStringLiteral("12"));
        f.Text2->setText(QStringLiteral("abc"));
        f.Command1->click();
        EXPECT_TRUE(f.isVisible());
        f.Text2->setText(QStringLiteral("40"));
        f.Command1->click();
        EXPECT_TRUE(f.isVisible());
        f.Text2->setText(QStringLiteral("13"));
        f.Command1->click();
    });
    EXPECT_EQ(core::RenNames(QStringLiteral("二号仓"), core::shared()), QStringLiteral("二号仓"));
    EXPECT_EQ(s.LayoutUnitNo, 13);
    EXPECT_EQ(dialogs.dialogs.texts().size(), 2);
}

// Questions in a row each get a dialog loaded afresh: each shows its own
// name, and an answer never carries over to the next question.
TEST_F(LayoutFiles, EachQuestionGetsItsOwnDialog) {
    s.LayoutUnitNo = 2;
    QPointer<core::Form9> first;
    // The dialog is remembered through a QPointer, so its deletion can be seen after flushDeletes.
    answerForm9([&first](core::Form9& f) {
        first = &f;
        f.Text1->setText(QStringLiteral("甲仓"));
        f.Command1->click();
    });
    EXPECT_EQ(core::RenNames(QStringLiteral("一号仓"), core::shared()), QStringLiteral("甲仓"));
    EXPECT_FALSE(core::forms::Form9Loaded());
    testsupport::flushDeletes();
    EXPECT_TRUE(first.isNull()) << "the dialog is let go once answered";

    const struct {
        const char* asked;
        const char* typed;  // nullptr: 取消
    } rounds[] = {{"二号仓", nullptr}, {"三号仓", "丙仓"}, {"三号仓", nullptr}};
    for (const auto& r : rounds) {
        QString shown;
        answerForm9([&shown, r](core::Form9& f) {
            shown = f.Text1->text();
            if (!r.typed) {
                f.Command2->click();
                return;
            }
            f.Text1->setText(QString::fromUtf8(r.typed));
            f.Command1->click();
        });
        EXPECT_EQ(core::RenNames(QString::fromUtf8(r.asked), core::shared()),
                  r.typed ? QString::fromUtf8(r.typed) : QString())
            << r.asked;
        // Text1 shows this round's asked name, never the answer given in the round before.
        EXPECT_EQ(shown, QString::fromUtf8(r.asked));
        EXPECT_FALSE(core::forms::Form9Loaded());
    }
}

}  // namespace
