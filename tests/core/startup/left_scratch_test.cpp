// The clean-up of the scratch folders a killed check left in the temporary
// folder, which every user of the machine may write: only a real folder of
// this user's, named with a process that is gone, goes, walked without
// following a link at any depth; a keeper's folder a link leads to stays
// whole, whatever is put at a name, and whenever.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <functional>

#include "core/startup/left_scratch.h"
#include "tests/support/test_files.h"

namespace {

using testsupport::treeOf;
using testsupport::writeBytes;

const QString kPrefix = QStringLiteral("orva-log-check-");
const QString kGone = QStringLiteral("orva-log-check-999999999-abcdef");  // no such process
constexpr uid_t kOtherUser = 65534;

// A folder of the keeper's, with files and a folder in it.
struct KeepersFolder {
    QTemporaryDir dir;
    QString path() const { return dir.path(); }
    bool fill() const {
        return writeBytes(dir.filePath("GrainInfor.mdb"), "the keeper's database") &&
               QDir().mkpath(dir.filePath("photos")) &&
               writeBytes(dir.filePath("photos/silo.bmp"), "a picture");
    }
};

// A leftover of this user's: a copy and a folder with a file.
bool ownLeftover(const QString& at) {
    return QDir().mkpath(at + "/sub") && writeBytes(at + "/GrainInfor.mdb", "scratch copy") &&
           writeBytes(at + "/sub/GrainInfor.mdb-journal", "scratch journal");
}

bool link(const QString& target, const QString& at) {
    return ::symlink(QFile::encodeName(target).constData(), QFile::encodeName(at).constData()) == 0;
}

TEST(LeftScratch, OnlyALeftoverOfThisUsersGoesAndNoLinkIsFollowed) {
    struct Row {
        const char* name;
        QString entry;  // the leftover's name in the temporary folder
        // Puts it there; the keeper's folder is the second argument.
        std::function<bool(const QString& at, const QString& keeper)> plant;
        bool goes = false;
        bool asRoot = false;  // needs another user to give a folder to
        // Changes the leftover once the clean-up has looked at `entry` in it.
        std::function<void(const QString& at, const QString& keeper)> meanwhile = {};
        QString changedAt = {};  // the entry, relative to the leftover ("" for itself)
    };
    const Row rows[] = {
        {"a link named with a process that is gone", kGone,
         [](const QString& at, const QString& keeper) { return link(keeper, at); }},
        {"a link named without a process", "orva-log-check-x",
         [](const QString& at, const QString& keeper) { return link(keeper, at); }},
        {"another user's folder", kGone,
         [](const QString& at, const QString&) {
             return ownLeftover(at) &&
                    ::chown(QFile::encodeName(at).constData(), kOtherUser, kOtherUser) == 0;
         },
         false, true},
        {"a folder of ours holding a link to the keeper's folder", kGone,
         [](const QString& at, const QString& keeper) {
             return ownLeftover(at) && link(keeper, at + "/sub/station");
         }},
        {"a folder of ours named without a process", "orva-log-check-Ab12Cd",
         [](const QString& at, const QString&) { return ownLeftover(at); }},
        {"a folder of ours of a process still running",
         QStringLiteral("orva-log-check-%1-xyzxyz").arg(::getpid()),
         [](const QString& at, const QString&) { return ownLeftover(at); }},
        {"our own leftover of a process that is gone", kGone,
         [](const QString& at, const QString&) { return ownLeftover(at); }, true},
        {"a folder in it becomes a link to the keeper's between the look and the removal", kGone,
         [](const QString& at, const QString&) { return ownLeftover(at); }, false, false,
         [](const QString& at, const QString& keeper) {
             QDir().rename(at + "/sub", at + "/sub-moved");
             link(keeper, at + "/sub");
         },
         "/sub"},
        {"the leftover becomes a link to the keeper's between the look and the removal", kGone,
         [](const QString& at, const QString&) { return ownLeftover(at); }, false, false,
         [](const QString& at, const QString& keeper) {
             QDir().rename(at, at + "-moved");
             link(keeper, at);
         },
         ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        if (row.asRoot && ::geteuid() != 0) {
            std::printf("[ SKIPPED  ] %s: not root, no other user's folder to make\n", row.name);
            continue;
        }
        QTemporaryDir temp;
        KeepersFolder keeper;
        ASSERT_TRUE(keeper.fill());
        const QStringList before = treeOf(keeper.path());
        const QString at = temp.filePath(row.entry);
        ASSERT_TRUE(row.plant(at, keeper.path()));
        bool changed = false;
        core::startup::removeLeftScratch(temp.path(), kPrefix, [&](const QString& entry) {
            if (row.meanwhile && !changed && entry == at + row.changedAt) {
                row.meanwhile(at, keeper.path());
                changed = true;
            }
        });
        EXPECT_EQ(row.meanwhile != nullptr, changed);
        EXPECT_EQ(treeOf(keeper.path()), before);
        EXPECT_EQ(QFileInfo(at).exists() || QFileInfo(at).isSymLink(), !row.goes);
    }
}

}  // namespace
