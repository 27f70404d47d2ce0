// A settings file named by the user must exist, parse, hold valid values and
// (for the station) name its folder; the default one may be absent.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <stdio.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstddef>
#include <functional>
#include <iterator>

#include "tests/support/mount_namespace.h"
#include "tests/support/program_for_nobody.h"
#include "tests/support/test_files.h"
#include "tests/support/time_limit.h"

#include "platform/peer_list.h"
#include "platform/settings.h"
#include "platform/settings_file.h"

namespace {

using testsupport::writeFile;

TEST(NamedSettingsFile, MissingOrUnreadableIsAnErrorThatChangesNothing) {
    QTemporaryDir dir;
    auto& s = platform::Settings::instance();
    const QString before = s.filePath();
    const QString missing = dir.filePath("no-such-folder/orva.ini");
    const struct { QString path; } cases[] = {{missing}, {dir.path()} /* a folder, not a file */};
    for (const auto& c : cases) {
        QString error;
        EXPECT_FALSE(s.loadNamed(c.path, &error)) << c.path.toStdString();
        EXPECT_TRUE(error.contains(QFileInfo(c.path).absoluteFilePath())) << error.toStdString();
        EXPECT_EQ(s.filePath(), before);
    }
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("no-such-folder")));  // nothing created
}

TEST(NamedSettingsFile, AnExistingFileIsRead) {
    QTemporaryDir dir;
    const QString ini = dir.filePath("orva.ini");
    {
        QFile f(ini);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[station]\nfolder=depot\n");
    }
    auto& s = platform::Settings::instance();
    QString error;
    ASSERT_TRUE(s.loadNamed(ini, &error)) << error.toStdString();
    EXPECT_EQ(s.stationFolder(), QDir(dir.path()).filePath("depot"));
    s.load();  // back to the default file for the other tests
}

}  // namespace

namespace {

// Lets nobody (65534) write `path` through an access list beside its mode,
// as `setfacl -m u:nobody:rw` does; false where the file system keeps none.
bool letNobodyWrite(const QString& path) {
    struct Entry {
        quint16 tag, permissions;
        quint32 id;
    };
    const quint32 none = ~0u;
    // The owner, nobody, the group, the mask (the mode's group bits), others.
    const Entry entries[] = {
        {0x01, 6, none}, {0x02, 6, 65534}, {0x04, 4, none}, {0x10, 6, none}, {0x20, 4, none}};
    const quint32 version = 2;
    QByteArray list(reinterpret_cast<const char*>(&version), sizeof version);
    list.append(reinterpret_cast<const char*>(entries), sizeof entries);
    return ::setxattr(QFile::encodeName(path).constData(), "system.posix_acl_access",
                      list.constData(), size_t(list.size()), 0) == 0;
}

TEST(NamedSettingsFile, AFileThatIsNoSettingsTextIsRefusedNamingIt) {
    QTemporaryDir dir;
    auto& s = platform::Settings::instance();
    s.load();
    const QString before = s.filePath();
    const struct {
        const char* name;
        QByteArray bytes;
        bool needsStation;
        QString says;
        mode_t mode = 0644;
        uid_t owner = uid_t(-1);    // -1: this user's
        gid_t group = gid_t(-1);    // -1: as made
        bool nobodyListed = false;  // an access list lets nobody write it
    } cases[] = {
        {"random.ini", testsupport::garbageBytes(3000), false, QStringLiteral("无法解析")},
        {"binary-with-nul.ini", QByteArray("[station]\nfolder=x\n\0\x01\x02", 23), false,
         QStringLiteral("无法解析")},
        {"prose.ini", "station folder is /srv/depot\n", false, QStringLiteral("第 1 行")},
        {"open-section.ini", "[station\nfolder=x\n", false, QStringLiteral("第 1 行")},
        // A quote left open swallows the lines after it into one value: the
        // station folder and the key below would be read as unset.
        {"open-quote.ini", "[station]\nfolder=\"/srv/a\n[database]\nkey=k\n", false,
         QStringLiteral("第 2 行")},
        {"quoted-comment.ini", "# the keeper's \"depot\n[station]\nfolder=x\n", false,
         QStringLiteral("第 1 行")},
        {"quoted-key.ini", "[station]\nfol\"der=x\nfolder=y\n", false, QStringLiteral("第 2 行")},
        {"quoted-section.ini", "[sta\"tion]\nfolder=x\n", false, QStringLiteral("第 1 行")},
        // Far larger than any settings file: refused by its size, not read.
        {"huge.ini", QByteArray("[station]\nfolder=x\n").append((1 << 20), ';'), false,
         QStringLiteral("设置文件太大（超过 1 MiB）")},
        {"no-station.ini", "[backup]\nfolder=b\n", true, QStringLiteral("station/folder")},
        {"empty.ini", "", true, QStringLiteral("station/folder")},
        {"inf.ini", "[station]\nfolder=x\n[clock]\ntimeScale=inf\n", true,
         QStringLiteral("clock/timeScale")},
        {"nan.ini", "[clock]\ntimeScale=nan\n", false, QStringLiteral("clock/timeScale")},
        {"zero.ini", "[clock]\ntimeScale=0\n", false, QStringLiteral("clock/timeScale")},
        {"words.ini", "[clock]\ntimeScale=fast\n", false, QStringLiteral("clock/timeScale")},
        {"port-high.ini", "[callline]\nport=70000\n", false,
         QStringLiteral("callline/port 的值“70000”无效：应为 1 到 65535 的整数。")},
        {"port-half.ini", "[callline]\nport=45.5\n", false, QStringLiteral("callline/port")},
        // A list of peers with an entry that names none would let nobody in.
        {"peers-word.ini", "[callline]\nacceptFrom=garbage\n", false,
         QStringLiteral("callline/acceptFrom 的“garbage”")},
        {"peers-list.ini", "[callline]\nacceptFrom=10.45.0.0/16, 300.1.1.1\n", false,
         QStringLiteral("“300.1.1.1”")},
        {"peers-octal.ini", "[callline]\nacceptFrom=any 010.1.1.1\n", false,
         QStringLiteral("“010.1.1.1”")},
        // The caller's one address, read by the same rule; the link is IPv4.
        {"server-short.ini", "[callline]\nserverAddress=10\n", false,
         QStringLiteral("callline/serverAddress 的值“10”无效：应为 IP 地址：")},
        {"server-octal.ini", "[callline]\nserverAddress=010.1.1.1\n", false,
         QStringLiteral("“010.1.1.1”")},
        {"server-v6.ini", "[callline]\nserverAddress=fe80::1\n", false,
         QStringLiteral("“fe80::1”")},
        {"server-subnet.ini", "[callline]\nserverAddress=10.45.0.0/16\n", false,
         QStringLiteral("“10.45.0.0/16”")},
        {"server-two.ini", "[callline]\nserverAddress=10.45.0.1, 10.45.0.2\n", false,
         QStringLiteral("callline/serverAddress")},
        // A file someone else could have written names the program that
        // opens the keeper's files and where the readings go.
        {"anothers.ini", "[station]\nfolder=x\n", true, QStringLiteral("属于其他用户 nobody"), 0644,
         65534},
        {"everyones.ini", "[station]\nfolder=x\n", true,
         QStringLiteral("其他用户也可以修改（权限 0666）"), 0666},
        {"a-groups.ini", "[station]\nfolder=x\n", true,
         QStringLiteral("用户组 users 的成员也可以修改（权限 0664）"), 0664, uid_t(-1), 100},
        // The group bits are then the list's bound, whatever the group.
        {"a-list.ini", "[station]\nfolder=x\n", true,
         QStringLiteral("访问控制列表可以让其他用户修改（权限 0664）"), 0644, uid_t(-1), gid_t(-1),
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = writeFile(dir, QString::fromLatin1(c.name), c.bytes);
        ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), c.mode), 0);
        if ((c.owner != uid_t(-1) || c.group != gid_t(-1)) &&
            ::chown(QFile::encodeName(path).constData(), c.owner, c.group) != 0) {
            std::printf("[ SKIPPED  ] %s: this user may give it no other owner\n", c.name);
            continue;
        }
        if (c.nobodyListed && !letNobodyWrite(path)) {
            std::printf("[ SKIPPED  ] %s: the file system keeps no access list\n", c.name);
            continue;
        }
        QString error, cause;
        EXPECT_FALSE(s.loadNamed(path, &error, c.needsStation, &cause));
        EXPECT_TRUE(error.contains(QFileInfo(path).absoluteFilePath())) << error.toStdString();
        EXPECT_TRUE(error.contains(c.says)) << error.toStdString();
        // The same without the file, for a line that names it first.
        EXPECT_TRUE(cause.contains(c.says)) << cause.toStdString();
        EXPECT_FALSE(cause.contains(dir.path())) << cause.toStdString();
        EXPECT_EQ(s.filePath(), before);
    }
}

TEST(NamedSettingsFile, CommentsContinuationsAndValidValuesAreRead) {
    QTemporaryDir dir;
    const QString path = writeFile(dir, "orva.ini",
                                   "; the depot's station\n"
                                   "# kept by hand\n"
                                   "\n"
                                   "[station]\nfolder=depot\n"
                                   "[clock]\ntimeScale=0.25\n"
                                   "[callline]\nport=4545\n"
                                   "acceptFrom=10.45.0.0/16, 192.0.2.7 fe80::1 any\n"
                                   "serverAddress = 192.0.2.1\n");
    auto& s = platform::Settings::instance();
    QString error;
    ASSERT_TRUE(s.loadNamed(path, &error, true)) << error.toStdString();
    EXPECT_DOUBLE_EQ(s.timeScale(), 0.25);
    EXPECT_EQ(s.value("callline/port").toInt(), 4545);
    EXPECT_EQ(platform::peerListEntries(s.value("callline/acceptFrom")),
              QStringList({"10.45.0.0/16", "192.0.2.7", "fe80::1", "any"}));
    EXPECT_EQ(s.value("callline/serverAddress").toString(), "192.0.2.1");
    s.load();
}

// A text setting is the text its line holds, or the file is refused naming
// the key and the value: bare, a comma would make a list of it, a ";" cut it
// short, a leading "@" read it as another type (an empty key: the database
// in the clear); in double quotes each is text. A refused value shows a line
// separator in it as an escape, the message being one line.
TEST(NamedSettingsFile, ATextSettingIsTheTextItsLineHolds) {
    QTemporaryDir dir;
    const struct {
        QString lines;  // after a [station] section naming the folder "depot"
        const char* key;
        QString taken;    // the value read; refused when null
        QString refusal;  // the value as the refusal names it
    } cases[] = {
        {"[database]\nkey=ab,cd", "database/key", {}, "ab,cd"},
        {"[database]\nkey=;x", "database/key", {}, ";x"},
        {"[database]\nkey=a;b", "database/key", {}, "a;b"},
        {"[database]\nkey=@Invalid()", "database/key", {}, "@Invalid()"},
        {"[database]\nkey=@String(x)", "database/key", {}, "@String(x)"},
        {"[database]\nkey=", "database/key", {}, ""},
        {"[database]\nkey=\"\"", "database/key", {}, ""},
        {"[database]\nkey=a\\tb", "database/key", {}, "a\\tb"},
        {"[database]\nkey=\"s3\" ; the old one", "database/key", {}, "\"s3\" ; the old one"},
        {"[database]\nkey = s3 cret ", "database/key", "s3 cret", {}},
        {"[database]\nkey=@s3", "database/key", "@s3", {}},
        {"[database]\nkey=\"ab,cd\"", "database/key", "ab,cd", {}},
        {"[database]\nkey=\";x\"", "database/key", ";x", {}},
        {"[database]\nkey=\"a;b\"", "database/key", "a;b", {}},
        {"[database]\nkey=\"@@Invalid()\"", "database/key", "@Invalid()", {}},
        {"[database]\nkey=\"@Invalid()\"", "database/key", {}, "\"@Invalid()\""},
        {"[database]\nkey=\"@String(x)\"", "database/key", {}, "\"@String(x)\""},
        {"[database]\nkey=\" t\\\"a\\tb \"", "database/key", " t\"a\tb ", {}},
        {"[station]\nfolder=/srv/depot,2026/station",
         "station/folder",
         {},
         "/srv/depot,2026/station"},
        {"[station]\nfolder=/srv/a;b/station", "station/folder", {}, "/srv/a;b/station"},
        {"[station]\nfolder=\"/srv/depot,2026/station\"",
         "station/folder",
         "/srv/depot,2026/station",
         {}},
        {"[station]\nfolder=\"/srv/a;b/station\"", "station/folder", "/srv/a;b/station", {}},
        {"[station]\nfolder=/srv/\\\ndepot",
         "station/folder",
         {},
         "/srv/\\\\n"
         "depot"},
        {QStringLiteral("[station]\nfolder=/srv/a,\u2028b"),
         "station/folder",
         {},
         "/srv/a,\\u2028b"},
        // The key as QSettings reads it, however it is written.
        {"[station]\nfol%64er=/srv/a,b", "station/folder", {}, "/srv/a,b"},
        {"[backup]\nfolder=/srv/a,b", "backup/folder", {}, "/srv/a,b"},
        {"[ports]\ncom2=/dev/ttyS1;x", "ports/com2", {}, "/dev/ttyS1;x"},
        {"[print]\npdfFolder=prints,old", "print/pdfFolder", {}, "prints,old"},
        {"[desktop]\nopener=@ByteArray(xdg-open)", "desktop/opener", {}, "@ByteArray(xdg-open)"},
        {"[callline]\ndialup=none,pppd", "callline/dialup", {}, "none,pppd"},
        {"[passwords]\njcsz=12,34", "passwords/jcsz", {}, "12,34"},
        // Numbers and the server address are read as written, too.
        {"[clock]\ntimeScale=2;x", "clock/timeScale", {}, "2;x"},
        {"[callline]\nport=45,46", "callline/port", {}, "45,46"},
        {"[clock]\ntimeScale=\"0.5\"", "clock/timeScale", "0.5", {}},
    };
    auto& s = platform::Settings::instance();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lines.toStdString());
        const QString path =
            writeFile(dir, "orva.ini", ("[station]\nfolder=depot\n" + c.lines + "\n").toUtf8());
        QString error, cause;
        const bool read = s.loadNamed(path, &error, true, &cause);
        if (!c.taken.isNull()) {
            EXPECT_TRUE(read) << error.toStdString();
            EXPECT_EQ(s.value(c.key).typeId(), QMetaType::QString);
            EXPECT_EQ(s.value(c.key).toString().toStdString(), c.taken.toStdString());
        } else {
            EXPECT_FALSE(read);
            const QString named =
                QStringLiteral("%1 的值“%2”无效：应为").arg(QString::fromLatin1(c.key), c.refusal);
            EXPECT_TRUE(cause.startsWith(named)) << cause.toStdString();
            EXPECT_EQ(error, QStringLiteral("设置文件 %1 中 %2").arg(path, cause));
        }
        s.load();
    }
}

// Only its owner can change it: a file of root's read by another user, one
// its owner's private group may write (root's group holds only root).
TEST(NamedSettingsFile, AFileNobodyButItsOwnerCanChangeIsRead) {
    if (::geteuid() != 0) GTEST_SKIP() << "not root: no file of another owner to read";
    QTemporaryDir dir;
    ASSERT_EQ(::chmod(QFile::encodeName(dir.path()).constData(), 0755), 0);
    const struct {
        const char* name;
        mode_t mode;
        uid_t reader;
    } cases[] = {
        {"root's, read by another user", 0644, 65534},
        {"writable by its owner's own group", 0664, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = writeFile(dir, "orva.ini", "[station]\nfolder=depot\n");
        ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), c.mode), 0);
        ASSERT_EQ(::chown(QFile::encodeName(path).constData(), 0, 0), 0);
        const pid_t child = ::fork();
        if (child == 0) {
            if (::setgid(c.reader) != 0 || ::setuid(c.reader) != 0) _exit(3);
            QString error;
            const bool read = platform::Settings::instance().loadNamed(path, &error, true);
            if (!read) std::fprintf(stderr, "%s\n", error.toUtf8().constData());
            _exit(read ? 0 : 1);
        }
        int status = -1;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    }
}

// The owner's group named as the owner and its primary group is not the
// owner's own once another user shares it: listed as a member, or having it
// as primary group. Seen with group and user databases of the test's own,
// in a mount namespace of a child's.
TEST(NamedSettingsFile, AGroupTheOwnerSharesMayNotWriteIt) {
    if (::geteuid() != 0) GTEST_SKIP() << "not root: no file of root's group to judge";
    QTemporaryDir dir;
    const QString path = writeFile(dir, "orva.ini", "[station]\nfolder=depot\n");
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0664), 0);
    ASSERT_EQ(::chown(QFile::encodeName(path).constData(), 0, 0), 0);
    const auto withLine = [](const QByteArray& name, const QByteArray& line) {
        return [=](QByteArray text) {
            QList<QByteArray> lines = text.split('\n');
            lines.removeIf([&](const QByteArray& l) { return l.startsWith(name + ':'); });
            lines.insert(0, line);
            return lines.join('\n');
        };
    };
    const auto same = [](QByteArray text) { return text; };
    const struct {
        const char* name;
        std::function<QByteArray(QByteArray)> group, passwd;
    } cases[] = {
        {"another member of root's group", withLine("root", "root:x:0:daemon"), same},
        {"root's group another user's primary group", same,
         withLine("orvaother", "orvaother:x:4242:0::/nonexistent:/usr/sbin/nologin")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString group =
            writeFile(dir, "group", c.group(testsupport::fileBytes("/etc/group")));
        const QString passwd =
            writeFile(dir, "passwd", c.passwd(testsupport::fileBytes("/etc/passwd")));
        const int status = testsupport::exitStatusOfChild([&] {
            if (!testsupport::ownMountNamespace() ||
                !testsupport::mountFileOver(QFile::encodeName(group), "/etc/group") ||
                !testsupport::mountFileOver(QFile::encodeName(passwd), "/etc/passwd"))
                return testsupport::kCannotSetUp;
            QString error;
            if (platform::Settings::instance().loadNamed(path, &error)) return 1;
            const QString says = QStringLiteral("用户组 root 的成员也可以修改（权限 0664）");
            if (error.contains(says)) return 0;
            std::fprintf(stderr, "%s\n", error.toUtf8().constData());
            return 2;
        });
        if (status == testsupport::kCannotSetUp) GTEST_SKIP() << "no mount namespace";
        EXPECT_EQ(status, 0) << "1: read, 2: refused otherwise";
    }
}

// The file read is the one judged: a folder above it that others may
// rename in (no sticky bit) exchanged for another user's folder, or another
// file renamed over it, once it has been checked, changes nothing of what is
// read; and nothing of it is left behind in the temporary folder.
TEST(NamedSettingsFile, ANameSwappedAfterItsCheckChangesNothing) {
    QTemporaryDir dir, temp;
    const QString shared = dir.filePath("shared");
    ASSERT_TRUE(QDir().mkpath(shared + "/conf"));
    ASSERT_TRUE(QDir().mkpath(shared + "/other"));
    ASSERT_EQ(::chmod(QFile::encodeName(shared).constData(), 0777), 0);
    const QString path = shared + "/conf/orva.ini";
    const struct {
        const char* name;
        std::function<bool()> swap;
    } cases[] = {
        {"the folder above exchanged",
         [&] {
             return ::renameat2(AT_FDCWD, QFile::encodeName(shared + "/conf").constData(), AT_FDCWD,
                                QFile::encodeName(shared + "/other").constData(),
                                RENAME_EXCHANGE) == 0;
         }},
        {"another file renamed over it",
         [&] {
             return ::rename(QFile::encodeName(shared + "/other/orva.ini").constData(),
                             QFile::encodeName(path).constData()) == 0;
         }},
    };
    const QByteArray tempBefore = qgetenv("TMPDIR");
    qputenv("TMPDIR", QFile::encodeName(temp.path()));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(testsupport::writeBytes(path, "[station]\nfolder=/srv/keepers\n"));
        ASSERT_TRUE(
            testsupport::writeBytes(shared + "/other/orva.ini", "[station]\nfolder=/srv/others\n"));
        bool swapped = false;
        QVariantMap values;
        QString why;
        EXPECT_TRUE(platform::readSettingsFile(path, &values, &why, nullptr, [&] {
            swapped = c.swap();
        })) << why.toStdString();
        ASSERT_TRUE(swapped);
        EXPECT_EQ(testsupport::fileBytes(path), "[station]\nfolder=/srv/others\n");
        EXPECT_EQ(values.value("station/folder").toString(), "/srv/keepers");
        EXPECT_EQ(
            QDir(temp.path())
                .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System),
            QStringList());
    }
    qputenv("TMPDIR", tempBefore);
}

// The settings are parsed in memory: neither a temporary folder that is not
// there nor one on a full file system keeps them from being read, and
// nothing is made in it. Each in a child of its own, where the full file
// system is mounted.
TEST(NamedSettingsFile, IsReadWithoutTheTemporaryFolder) {
    QTemporaryDir dir;
    const QString path = writeFile(dir, "orva.ini", "[station]\nfolder=/srv/depot\n");
    const QString temp = dir.filePath("temp");
    ASSERT_TRUE(QDir().mkpath(temp));
    const struct {
        const char* name;
        QString tmpdir;
        bool full;
    } cases[] = {
        {"a temporary folder that is not there", dir.filePath("gone/temp"), false},
        {"a temporary folder on a full file system", temp, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const int status = testsupport::exitStatusOfChild([&] {
            if (c.full && (!testsupport::ownMountNamespace() ||
                           !testsupport::mountTmpfs(QFile::encodeName(temp), "size=8k") ||
                           !testsupport::fillUp(QFile::encodeName(temp + "/filler"))))
                return testsupport::kCannotSetUp;
            qputenv("TMPDIR", QFile::encodeName(c.tmpdir));
            const QStringList before = testsupport::treeOf(c.tmpdir);
            QVariantMap values;
            QString why;
            if (!platform::readSettingsFile(path, &values, &why)) {
                std::fprintf(stderr, "%s\n", why.toUtf8().constData());
                return 1;
            }
            if (values.value("station/folder") != "/srv/depot") return 2;
            return testsupport::treeOf(c.tmpdir) == before ? 0 : 3;
        });
        if (status == testsupport::kCannotSetUp) GTEST_SKIP() << "no mount namespace";
        EXPECT_EQ(status, 0) << "1: refused, 2: another value, 3: something made in it";
    }
}

// Read one after another, in the same instant and of the same size, each
// file gives its own values, never those of the one read before it.
TEST(NamedSettingsFile, EachReadGivesItsOwnFilesValues) {
    QTemporaryDir dir;
    const QString files[] = {writeFile(dir, "a.ini", "[station]\nfolder=/srv/one\n"),
                             writeFile(dir, "b.ini", "[station]\nfolder=/srv/two\n")};
    QStringList wrong;
    for (int i = 0; i < 100; ++i) {
        const QString& path = files[i % 2];
        QVariantMap values;
        QString why;
        ASSERT_TRUE(platform::readSettingsFile(path, &values, &why)) << why.toStdString();
        const QString wanted = i % 2 ? "/srv/two" : "/srv/one";
        if (values.value("station/folder").toString() != wanted)
            wrong << QStringLiteral("%1: %2").arg(i).arg(values.value("station/folder").toString());
    }
    EXPECT_EQ(wrong.join(QStringLiteral("; ")).toStdString(), "");
}

// Lets this process open `count` more descriptors, no more.
bool descriptorsLeft(int count) {
    const int lowest = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    if (lowest < 0) return false;
    ::close(lowest);
    const rlimit limit = {rlim_t(lowest + count), rlim_t(lowest + count)};
    return ::setrlimit(RLIMIT_NOFILE, &limit) == 0;
}

// Makes memfd_create fail with ENOSYS, as a sandbox that does not know it
// or an old kernel does.
bool refuseMemoryFiles() {
    sock_filter code[] = {
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_memfd_create, 0, 1),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | (ENOSYS & SECCOMP_RET_DATA)),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
    };
    const sock_fprog program = {static_cast<unsigned short>(std::size(code)), code};
    return ::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 &&
           ::prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) == 0;
}

// Where the memory copy cannot be made or reached by its name, the file is
// refused with the cause, never read as an empty one (which would point the
// station at the default folder).
TEST(NamedSettingsFile, NoMemoryCopyIsRefusedNeverReadAsEmpty) {
    QTemporaryDir dir;
    const QString path = writeFile(dir, "orva.ini", "[station]\nfolder=/srv/depot\n");
    const struct {
        const char* name;
        std::function<bool()> prepare;  // in the child; false: cannot set up
        QString says;
    } cases[] = {
        // The settings file takes the last descriptor allowed.
        {"no descriptor left for it", [] { return descriptorsLeft(1); },
         QStringLiteral("不能在内存中建立它的副本（打开的文件太多）")},
        // The memory file takes the last one: QSettings finds none.
        {"no descriptor left to read it by", [] { return descriptorsLeft(2); },
         QStringLiteral("不能读取它在内存中的副本（打开的文件太多）")},
        {"no /proc to reach it by",
         [] {
             return testsupport::ownMountNamespace() && testsupport::mountTmpfs("/proc", "size=4k");
         },
         QStringLiteral("不能经由 /proc/self/fd 读取它在内存中的副本")},
        {"memory files refused by the system", refuseMemoryFiles,
         QStringLiteral("不能在内存中建立它的副本（系统不提供这项功能）")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const int status = testsupport::exitStatusOfChild([&] {
            if (!c.prepare()) return testsupport::kCannotSetUp;
            QVariantMap values;
            QString why, cause;
            if (platform::readSettingsFile(path, &values, &why, &cause)) return 1;
            std::fprintf(stderr, "%s\n", why.toUtf8().constData());
            if (!values.isEmpty()) return 2;
            const QString says = QStringLiteral("设置文件 %1 无法读取：%2").arg(path, c.says);
            return why == says && cause == QStringLiteral("设置文件无法读取：") + c.says ? 0 : 3;
        });
        if (status == testsupport::kCannotSetUp) GTEST_SKIP() << "cannot take it away";
        EXPECT_EQ(status, 0) << "1: read, 2: values kept, 3: refused otherwise";
    }
}

// The default file is read without asking; its faults are kept for the caller
// to tell, and none of its values is taken.
TEST(DefaultSettingsFile, AGarbledOrOutOfRangeFileLeavesAProblemAndNoValues) {
    QTemporaryDir dir;
    auto& s = platform::Settings::instance();
    const QString bad = writeFile(dir, "bad.ini", "[station]\nfolder=x\n[clock]\ntimeScale=inf\n");
    s.load(bad);
    EXPECT_TRUE(s.problem().contains(QStringLiteral("clock/timeScale")))
        << s.problem().toStdString();
    EXPECT_EQ(s.problemCause(),
              QStringLiteral("clock/timeScale 的值“inf”无效：应为大于 0 的有限数。"));
    EXPECT_TRUE(s.value(platform::Settings::kStationFolder).isNull());
    EXPECT_DOUBLE_EQ(s.timeScale(), 1.0);
    s.load(writeFile(dir, "good.ini", "[clock]\ntimeScale=2\n"));
    EXPECT_TRUE(s.problem().isEmpty());
    EXPECT_DOUBLE_EQ(s.timeScale(), 2.0);
    s.load();
}

// What stands at the default file's name and is no file is refused, naming
// it, and at once: a pipe without a writer would hold the start for ever,
// and read as an empty file it would point the station at the default
// folder.
TEST(DefaultSettingsFile, APipeOrAFolderAtItsNameIsRefusedAtOnce) {
    QTemporaryDir dir;
    const struct {
        const char* name;
        std::function<bool(const QByteArray& path)> make;
    } cases[] = {
        {"a pipe", [](const QByteArray& path) { return ::mkfifo(path.constData(), 0600) == 0; }},
        {"a folder", [](const QByteArray& path) { return ::mkdir(path.constData(), 0700) == 0; }},
    };
    auto& s = platform::Settings::instance();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = dir.filePath(QString::fromLatin1(c.name).replace(' ', '-'));
        ASSERT_TRUE(c.make(QFile::encodeName(path)));
        {
            const testsupport::EndWithin limit(20);
            s.load(path);
        }
        EXPECT_EQ(s.problem(), QStringLiteral("找不到设置文件或无法读取：%1").arg(path));
        EXPECT_TRUE(s.value(platform::Settings::kStationFolder).isNull());
    }
    s.load();
}

// An override that is no finite positive factor never reaches the clock.
TEST(TimeScale, OnlyAFiniteFactorAboveZeroScales) {
    auto& s = platform::Settings::instance();
    for (const QVariant& v : {QVariant(qInf()), QVariant(-2.0), QVariant(0.0), QVariant("x")}) {
        s.setOverride(platform::Settings::kTimeScale, v);
        EXPECT_DOUBLE_EQ(s.timeScale(), 1.0) << v.toString().toStdString();
    }
    s.clearOverrides();
}

}  // namespace
