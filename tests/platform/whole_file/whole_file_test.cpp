// A file written whole where the system takes its name: folders through
// links and ".." as they are met, a link only this user could have put there
// followed to where its target is or would be made (another user's, or one
// in a folder others may write, replaced as an entry), and a pipe (a
// descriptor's name under /proc included) written as a pipe where nobody
// else could have put it, a reader that has gone being a failure told,
// never the end of the program. The name is
// taken once: whatever it or the folders above it become before the rename,
// only the entry of the folder found then is replaced, and one that has
// become the station's file is refused.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cerrno>
#include <cstdio>
#include <functional>

#include "platform/whole_file.h"
#include "tests/support/mount_namespace.h"
#include "tests/support/test_files.h"

namespace {

using testsupport::fileBytes;
using testsupport::writeBytes;
// Every name under `dir`, links not followed.
QStringList tree(const QString& dir) {
    QStringList all;
    QDirIterator it(dir, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) all << it.next().mid(dir.size() + 1);
    all.sort();
    return all;
}

using testsupport::drain;
using testsupport::openDescriptors;

// The permissions of the file at `path` (a link not followed), -1 when none.
int permissionsOf(const QString& path) {
    struct stat st {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 ? int(st.st_mode & 07777) : -1;
}

// A socket bound at `path`, left open for the process's life.
void bindSocket(const QString& path) {
    const QByteArray name = QFile::encodeName(path);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::snprintf(address.sun_path, sizeof address.sun_path, "%s", name.constData());
    ::bind(::socket(AF_UNIX, SOCK_STREAM, 0), reinterpret_cast<const sockaddr*>(&address),
           sizeof address);
}

// Who made an entry of a row: this user (the keeper), or another user
// (nobody), which only root may set up.
enum class Owner { Keeper, Another };

// Gives the entry at `path` (a link not followed) to `owner`: false where
// this user may give it no other owner (not root).
bool ownedBy(const QString& path, Owner owner) {
    return owner == Owner::Keeper ||
           ::lchown(QFile::encodeName(path).constData(), 65534, 65534) == 0;
}

// The row's setUp: dir/keeper/own.pdf, a file only the keeper may read;
// dir/shared, a folder of `folderOwner`'s (its mode `shared`), where
// `linkOwner` links shared/report.pdf to keeper/`linked`, the name written.
std::function<QString(const QString&, QByteArray*)> linkedIn(mode_t shared, Owner folderOwner,
                                                             Owner linkOwner, const char* linked) {
    return [=](const QString& dir, QByteArray* bytes) {
        *bytes = "new";
        QDir().mkpath(dir + "/keeper");
        QDir().mkpath(dir + "/shared");
        ::chmod(QFile::encodeName(dir + "/shared").constData(), shared);
        writeBytes(dir + "/keeper/own.pdf", "the keeper's");
        ::chmod(QFile::encodeName(dir + "/keeper/own.pdf").constData(), 0600);
        const QString link = dir + "/shared/report.pdf";
        if (!QFile::link("../keeper/" + QString::fromUtf8(linked), link) ||
            !ownedBy(link, linkOwner) || !ownedBy(dir + "/shared", folderOwner))
            return QString();
        return link;
    };
}
std::function<QString(const QString&, QByteArray*)> linkedByAnother(mode_t shared,
                                                                    const char* linked) {
    return linkedIn(shared, Owner::Keeper, Owner::Another, linked);
}

// The row's setUp: dir/shared, a folder of `folderOwner`'s (its mode
// `shared`), where `entryOwner` made a pipe or device `made` by mknod at
// shared/report.pdf, the name written; a pipe's other end held open by
// `reader`, as that user's reader would wait on it.
std::function<QString(const QString&, QByteArray*)> plantedIn(mode_t shared, Owner folderOwner,
                                                              Owner entryOwner, mode_t made,
                                                              dev_t device, int* reader) {
    return [=](const QString& dir, QByteArray* bytes) {
        *bytes = "the keeper's report";
        const QString folder = dir + "/shared";
        const QString at = folder + "/report.pdf";
        QDir().mkpath(folder);
        ::chmod(QFile::encodeName(folder).constData(), shared);
        if (::mknod(QFile::encodeName(at).constData(), made | 0666, device) != 0 ||
            !ownedBy(at, entryOwner) || !ownedBy(folder, folderOwner))
            return QString();
        if (S_ISFIFO(made))
            *reader = ::open(QFile::encodeName(at).constData(), O_RDONLY | O_NONBLOCK);
        return at;
    };
}
// In a sticky folder all may write, another user's.
std::function<QString(const QString&, QByteArray*)> plantedByAnother(mode_t made, dev_t device,
                                                                     int* reader) {
    return plantedIn(01777, Owner::Keeper, Owner::Another, made, device, reader);
}

// The pipe's reader got nothing, and nothing was made beside the pipe.
std::function<QString(const QString&, const QByteArray&)> pipeKept(const int& reader) {
    return [&reader](const QString& dir, const QByteArray&) {
        char got[64];
        if (::read(reader, got, sizeof got) > 0) return QStringLiteral("the reader got it");
        return tree(dir) == QStringList{"shared", "shared/report.pdf"} ? QString()
                                                                       : tree(dir).join(' ');
    };
}

// The keeper's file as it was, the link replaced by the bytes as an entry,
// nothing else made.
QString keepersFileKept(const QString& dir, const QByteArray& bytes) {
    if (fileBytes(dir + "/keeper/own.pdf") != "the keeper's" ||
        permissionsOf(dir + "/keeper/own.pdf") != 0600)
        return QStringLiteral("the keeper's file written");
    const QString link = dir + "/shared/report.pdf";
    if (QFileInfo(link).isSymLink() || fileBytes(link) != bytes)
        return QStringLiteral("the link not replaced");
    const QStringList all = tree(dir);
    const QStringList expected = {"keeper", "keeper/own.pdf", "shared", "shared/report.pdf"};
    return all == expected ? QString() : all.join(' ');
}

const QString kRefused = QStringLiteral("那是站点的数据库");

// The station's database of a row, "depot/GrainInfor.mdb" under its folder.
QString databaseIn(const QString& dir) {
    return dir + "/depot/GrainInfor.mdb";
}
const QByteArray kDatabase = "the station's database";

// The row's station: a database in a folder of its own.
void makeDepot(const QString& dir) {
    QDir().mkpath(dir + "/depot");
    writeBytes(databaseIn(dir), kDatabase);
}

// What the station asks of the entry just before the rename: never its
// database, by device and inode.
platform::EntryCheck refusingTheDatabase(const QString& dir) {
    struct stat database {};
    const bool there = ::stat(QFile::encodeName(databaseIn(dir)).constData(), &database) == 0;
    return [=](const platform::BoundTarget&, const struct stat* now) {
        const bool isIt =
            there && now && now->st_dev == database.st_dev && now->st_ino == database.st_ino;
        return isIt ? kRefused : QString();
    };
}

// As the station writes: the name taken once, then written there.
bool writeBound(const QString& path, const QByteArray& bytes, platform::WholeFileFailure* failure,
                const platform::EntryGuard& guard) {
    const platform::BoundTarget target(path, failure);
    return target.valid() && platform::writeWholeFile(target, bytes, failure, guard);
}

// The row's database as it was made, under `path`.
QString databaseAt(const QString& path) {
    return fileBytes(path) == kDatabase ? QString() : QStringLiteral("the database is lost");
}

TEST(WholeFile, LandsWhereTheSystemTakesTheName) {
    // Each row runs in a child of its own: a write that raised SIGPIPE ends
    // the child, not the test.
    int reader = -1;  // the read end of the row's pipe
    int writer = -1;  // its write end, when the row holds it
    const struct {
        const char* name;
        // Makes the row's files in `dir`; the name written and the bytes.
        std::function<QString(const QString& dir, QByteArray* bytes)> setUp;
        const char* cause;  // "" when written
        // What must hold after the write (in the child); "" when it does.
        std::function<QString(const QString& dir, const QByteArray& bytes)> check;
        // Done between the check and the rename, as by another program.
        std::function<void(const QString& dir)> meanwhile = {};
        bool anotherUser = false;  // sets up another user's entry: root only
    } rows[] = {
        // x/sdir is a link to the station folder: x/sdir/.. is its parent,
        // whatever the text reads, and no folder x/station is needed.
        {"a name through a linked folder and ..",
         [](const QString& dir, QByteArray* bytes) {
             QDir().mkpath(dir + "/station");
             QDir().mkpath(dir + "/x");
             QFile::link(dir + "/station", dir + "/x/sdir");
             writeBytes(dir + "/station/a.pdf", "old");
             *bytes = "new";
             return dir + "/x/sdir/../station/a.pdf";
         },
         "",
         [](const QString& dir, const QByteArray& bytes) {
             if (fileBytes(dir + "/station/a.pdf") != bytes) return QStringLiteral("not replaced");
             const QStringList all = tree(dir);
             const QStringList expected = {"station", "station/a.pdf", "x", "x/sdir"};
             return all == expected ? QString() : all.join(' ');
         }},
        // A link whose target is not there: the file is made where the
        // target would be, its folder read from the link's own, through
        // links and "..".
        {"a dangling link read through a linked folder",
         [](const QString& dir, QByteArray* bytes) {
             QDir().mkpath(dir + "/real/inner");
             QDir().mkpath(dir + "/real/data");
             QFile::link(dir + "/real/inner", dir + "/sdir");
             QFile::link(QStringLiteral("sdir/../data/new.pdf"), dir + "/out.pdf");
             *bytes = "made";
             return dir + "/out.pdf";
         },
         "",
         [](const QString& dir, const QByteArray& bytes) {
             if (fileBytes(dir + "/real/data/new.pdf") != bytes) return QStringLiteral("not made");
             // A new file is everyone's to read, as the umask (022) lets it.
             if (permissionsOf(dir + "/real/data/new.pdf") != 0644)
                 return QStringLiteral("made %1").arg(permissionsOf(dir + "/real/data/new.pdf"), 0,
                                                      8);
             const QStringList all = tree(dir);
             const QStringList expected = {"out.pdf",           "real",       "real/data",
                                           "real/data/new.pdf", "real/inner", "sdir"};
             return all == expected ? QString() : all.join(' ');
         }},
        // A link someone else could have put at the name is never followed:
        // it is replaced as an entry, and nothing it points at is written or
        // made. The keeper's own links in folders of the keeper's are
        // followed (above).
        {"another user's link to the keeper's file, in a sticky folder all may write",
         linkedByAnother(01777, "own.pdf"),
         "",
         keepersFileKept,
         {},
         true},
        {"another user's link to a name not there, in a sticky folder all may write",
         linkedByAnother(01777, "new.pdf"),
         "",
         keepersFileKept,
         {},
         true},
        {"another user's link to the keeper's file, in a folder a group may write",
         linkedByAnother(0775, "own.pdf"),
         "",
         keepersFileKept,
         {},
         true},
        // Each of the three alone keeps a link from being followed: the
        // keeper's own link where others may write, another user's link in
        // the keeper's folder, the keeper's link in another user's folder.
        {"the keeper's own link to the keeper's file, in a folder all may write",
         linkedIn(0777, Owner::Keeper, Owner::Keeper, "own.pdf"), "", keepersFileKept},
        {"another user's link to the keeper's file, in the keeper's own folder",
         linkedIn(0755, Owner::Keeper, Owner::Another, "own.pdf"),
         "",
         keepersFileKept,
         {},
         true},
        {"the keeper's own link to the keeper's file, in another user's folder",
         linkedIn(0755, Owner::Another, Owner::Keeper, "own.pdf"),
         "",
         keepersFileKept,
         {},
         true},
        // A loop, or a chain longer than the system follows, is refused at
        // once and makes nothing.
        {"a loop of links",
         [](const QString& dir, QByteArray* bytes) {
             *bytes = "new";
             QFile::link(QStringLiteral("b.pdf"), dir + "/a.pdf");
             QFile::link(QStringLiteral("a.pdf"), dir + "/b.pdf");
             return dir + "/a.pdf";
         },
         "链接太多层，或者链接指向自己",
         [](const QString& dir, const QByteArray&) {
             const QStringList all = tree(dir);
             return all == QStringList{"a.pdf", "b.pdf"} ? QString() : all.join(' ');
         }},
        {"a chain of 41 links",
         [](const QString& dir, QByteArray* bytes) {
             *bytes = "new";
             for (int i = 0; i < 41; ++i)
                 QFile::link(i < 40 ? QStringLiteral("l%1").arg(i + 1) : QStringLiteral("end.pdf"),
                             dir + QStringLiteral("/l%1").arg(i));
             return dir + "/l0";
         },
         "链接太多层，或者链接指向自己",
         [](const QString& dir, const QByteArray&) {
             return QFileInfo::exists(dir + "/end.pdf") ? QStringLiteral("made at the chain's end")
                                                        : QString();
         }},
        // Another user's pipe in a shared folder is never opened: its reader
        // would get the keeper's report (and without one the open waits).
        {"another user's FIFO, in a sticky folder all may write",
         plantedByAnother(S_IFIFO, 0, &reader),
         "这是一个管道或设备，可能是其他用户放的",
         pipeKept(reader),
         {},
         true},
        // Each of the three alone keeps a pipe from being opened, as a link
        // from being followed.
        {"the keeper's own FIFO, in a folder all may write",
         plantedIn(0777, Owner::Keeper, Owner::Keeper, S_IFIFO, 0, &reader),
         "这是一个管道或设备，可能是其他用户放的", pipeKept(reader)},
        {"another user's FIFO, in the keeper's own folder",
         plantedIn(0755, Owner::Keeper, Owner::Another, S_IFIFO, 0, &reader),
         "这是一个管道或设备，可能是其他用户放的",
         pipeKept(reader),
         {},
         true},
        {"the keeper's own FIFO, in another user's folder",
         plantedIn(0755, Owner::Another, Owner::Keeper, S_IFIFO, 0, &reader),
         "这是一个管道或设备，可能是其他用户放的",
         pipeKept(reader),
         {},
         true},
        // Handed in by whoever started the program, through a descriptor:
        // whose pipe it is does not matter.
        {"a descriptor's name of another user's FIFO",
         [&reader, &writer](const QString& dir, QByteArray* bytes) {
             const QString at = plantedByAnother(S_IFIFO, 0, &reader)(dir, bytes);
             if (at.isEmpty() || reader < 0) return QString();
             writer = ::open(QFile::encodeName(at).constData(), O_WRONLY | O_CLOEXEC);
             return writer < 0 ? QString() : QStringLiteral("/dev/fd/%1").arg(writer);
         },
         "",
         [&reader, &writer](const QString&, const QByteArray& bytes) {
             ::close(writer);
             const QByteArray got = drain(reader);
             return got == bytes ? QString() : QString::fromLatin1(got);
         },
         {},
         true},
        // A device node standing for the null device.
        {"another user's device, in a sticky folder all may write",
         plantedByAnother(S_IFCHR, makedev(1, 3), &reader),
         "这是一个管道或设备，可能是其他用户放的",
         [](const QString& dir, const QByteArray&) {
             return tree(dir) == QStringList{"shared", "shared/report.pdf"} ? QString()
                                                                            : tree(dir).join(' ');
         },
         {},
         true},
        // /dev/fd/N of a pipe is a link to "pipe:[…]", which names no file.
        {"a descriptor's name of a pipe",
         [&reader, &writer](const QString&, QByteArray* bytes) {
             int ends[2];
             if (::pipe(ends) != 0) return QString();
             reader = ends[0];
             writer = ends[1];
             *bytes = "through the pipe";
             return QStringLiteral("/dev/fd/%1").arg(ends[1]);
         },
         "",
         [&reader, &writer](const QString&, const QByteArray& bytes) {
             ::close(writer);  // the reader sees the end once the writer's own is closed too
             const QByteArray got = drain(reader);
             return got == bytes ? QString() : QString::fromLatin1(got);
         }},
        // A FIFO whose reader takes one byte and goes: more than the pipe
        // holds is left to write.
        {"a reader that closes the pipe early",
         [](const QString& dir, QByteArray* bytes) {
             const QByteArray fifo = QFile::encodeName(dir + "/fifo");
             ::mkfifo(fifo.constData(), 0600);
             if (::fork() == 0) {
                 const int fd = ::open(fifo.constData(), O_RDONLY);
                 char one;
                 while (::read(fd, &one, 1) < 0 && errno == EINTR) {
                 }
                 _exit(0);
             }
             *bytes = QByteArray(4 << 20, 'p');
             return dir + "/fifo";
         },
         "读取的一方已经关闭了管道",
         [](const QString&, const QByteArray&) {
             int status = 0;
             ::wait(&status);  // the reader
             return QString();
         }},
        // A descriptor's name of a file deleted meanwhile reads as a link to
        // "… (deleted)": the file has no name a new one could take.
        {"a descriptor's name of a deleted file",
         [](const QString& dir, QByteArray* bytes) {
             const QByteArray gone = QFile::encodeName(dir + "/gone.pdf");
             const int fd = ::open(gone.constData(), O_RDWR | O_CREAT, 0600);
             ::unlink(gone.constData());
             *bytes = "new";
             return QStringLiteral("/dev/fd/%1").arg(fd);
         },
         "无法打开该文件",
         [](const QString& dir, const QByteArray&) { return tree(dir).join(' '); }},
        // A descriptor's name of a deleted file leads to "name (deleted)": a
        // file of that name is another file, and keeps its bytes.
        {"a descriptor's name of a deleted file, its name as read another's",
         [](const QString& dir, QByteArray* bytes) {
             const QByteArray gone = QFile::encodeName(dir + "/gone.pdf");
             const int fd = ::open(gone.constData(), O_RDWR | O_CREAT, 0600);
             ::unlink(gone.constData());
             writeBytes(dir + "/gone.pdf (deleted)", "somebody's");
             *bytes = "new";
             return QStringLiteral("/dev/fd/%1").arg(fd);
         },
         "无法打开该文件",
         [](const QString& dir, const QByteArray&) {
             return fileBytes(dir + "/gone.pdf (deleted)") == "somebody's"
                        ? QString()
                        : QStringLiteral("the other file was written");
         }},
        // A socket takes no file, and is never written into as a device.
        {"a socket",
         [](const QString& dir, QByteArray* bytes) {
             bindSocket(dir + "/socket");
             *bytes = "new";
             return dir + "/socket";
         },
         "这不是普通文件",
         [](const QString& dir, const QByteArray&) {
             return tree(dir) == QStringList{"socket"} ? QString() : tree(dir).join(' ');
         }},
        // A disk's device is never written into (a print to /dev/sdX would
        // overwrite the disk). The node made here stands for no disk
        // (block major 0), so nothing could be harmed even were it opened;
        // where this user may make no device node a socket stands in.
        {"a disk's device",
         [](const QString& dir, QByteArray* bytes) {
             const QByteArray name = QFile::encodeName(dir + "/disk");
             *bytes = "new";
             if (::mknod(name.constData(), S_IFBLK | 0600, makedev(0, 0)) == 0)
                 return dir + "/disk";
             bindSocket(dir + "/disk");
             return dir + "/disk";
         },
         "这不是普通文件",
         [](const QString& dir, const QByteArray&) {
             return tree(dir) == QStringList{"disk"} ? QString() : tree(dir).join(' ');
         }},
        // The rows below change the names between the check and the rename.
        {"the name swapped for a link to the station's database",
         [](const QString& dir, QByteArray* bytes) {
             makeDepot(dir);
             QDir().mkpath(dir + "/out");
             writeBytes(dir + "/out/a.pdf", "old");
             *bytes = "new";
             return dir + "/out/a.pdf";
         },
         "",
         [](const QString& dir, const QByteArray& bytes) {
             if (!databaseAt(databaseIn(dir)).isEmpty()) return databaseAt(databaseIn(dir));
             const QFileInfo out(dir + "/out/a.pdf");
             return !out.isSymLink() && fileBytes(out.filePath()) == bytes
                        ? QString()
                        : QStringLiteral("not written over the link");
         },
         [](const QString& dir) {
             QFile::remove(dir + "/out/a.pdf");
             QFile::link(QStringLiteral("../depot/GrainInfor.mdb"), dir + "/out/a.pdf");
         }},
        {"the output folder, a link, pointed at the station's folder",
         [](const QString& dir, QByteArray* bytes) {
             makeDepot(dir);
             QDir().mkpath(dir + "/out");
             QFile::link(dir + "/out", dir + "/linked");
             *bytes = "new";
             return dir + "/linked/GrainInfor.mdb";
         },
         "",
         [](const QString& dir, const QByteArray& bytes) {
             if (!databaseAt(databaseIn(dir)).isEmpty()) return databaseAt(databaseIn(dir));
             return fileBytes(dir + "/out/GrainInfor.mdb") == bytes
                        ? QString()
                        : QStringLiteral("not written into the folder checked");
         },
         [](const QString& dir) {
             QFile::remove(dir + "/linked");
             QFile::link(dir + "/depot", dir + "/linked");
         }},
        {"the station's folder renamed into the output path",
         [](const QString& dir, QByteArray* bytes) {
             makeDepot(dir);
             QDir().mkpath(dir + "/out");
             *bytes = "new";
             return dir + "/out/GrainInfor.mdb";
         },
         "",
         [](const QString& dir, const QByteArray& bytes) {
             const QString moved = dir + "/out/GrainInfor.mdb";
             if (!databaseAt(moved).isEmpty()) return databaseAt(moved);
             return fileBytes(dir + "/away/GrainInfor.mdb") == bytes
                        ? QString()
                        : QStringLiteral("not written into the folder checked");
         },
         [](const QString& dir) {
             QDir().rename(dir + "/out", dir + "/away");
             QDir().rename(dir + "/depot", dir + "/out");
         }},
        {"the station's database hard-linked as the name",
         [](const QString& dir, QByteArray* bytes) {
             makeDepot(dir);
             QDir().mkpath(dir + "/out");
             writeBytes(dir + "/out/a.pdf", "old");
             *bytes = "new";
             return dir + "/out/a.pdf";
         },
         "那是站点的数据库",
         [](const QString& dir, const QByteArray&) {
             if (!databaseAt(dir + "/out/a.pdf").isEmpty()) return databaseAt(dir + "/out/a.pdf");
             const QStringList all = tree(dir);
             const QStringList expected = {"depot", "depot/GrainInfor.mdb", "out", "out/a.pdf"};
             return all == expected ? QString() : all.join(' ');
         },
         [](const QString& dir) {
             QFile::remove(dir + "/out/a.pdf");
             ::link(QFile::encodeName(databaseIn(dir)).constData(),
                    QFile::encodeName(dir + "/out/a.pdf").constData());
         }},
        {"the station's database renamed into the name",
         [](const QString& dir, QByteArray* bytes) {
             makeDepot(dir);
             QDir().mkpath(dir + "/out");
             *bytes = "new";
             return dir + "/out/a.pdf";
         },
         "那是站点的数据库",
         [](const QString& dir, const QByteArray&) {
             if (!databaseAt(dir + "/out/a.pdf").isEmpty()) return databaseAt(dir + "/out/a.pdf");
             const QStringList all = tree(dir);
             const QStringList expected = {"depot", "out", "out/a.pdf"};
             return all == expected ? QString() : all.join(' ');
         },
         [](const QString& dir) { QFile::rename(databaseIn(dir), dir + "/out/a.pdf"); }},
        // A pipe is written as the pipe found, whatever its name becomes.
        {"a FIFO's name swapped for a link to the station's database",
         [&reader](const QString& dir, QByteArray* bytes) {
             makeDepot(dir);
             const QByteArray fifo = QFile::encodeName(dir + "/fifo");
             ::mkfifo(fifo.constData(), 0600);
             reader = ::open(fifo.constData(), O_RDONLY | O_NONBLOCK);
             *bytes = "through the pipe";
             return dir + "/fifo";
         },
         "",
         [&reader](const QString& dir, const QByteArray& bytes) {
             if (!databaseAt(databaseIn(dir)).isEmpty()) return databaseAt(databaseIn(dir));
             char got[64] = {};
             const ssize_t n = ::read(reader, got, sizeof got);
             return n > 0 && QByteArray(got, int(n)) == bytes ? QString()
                                                              : QStringLiteral("not in the pipe");
         },
         [](const QString& dir) {
             QFile::remove(dir + "/fifo");
             QFile::link(databaseIn(dir), dir + "/fifo");
         }},
    };
    QStringList skipped;
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        if (r.anotherUser && ::geteuid() != 0) {
            skipped << QString::fromUtf8(r.name);
            continue;
        }
        QTemporaryDir dir;
        const QString folder = dir.path();
        const int status = testsupport::exitStatusOfChild([&] {
            ::umask(022);
            QByteArray bytes;
            const QString path = r.setUp(folder, &bytes);
            if (path.isEmpty()) {
                std::fprintf(stderr, "%s: not set up\n", r.name);
                return 4;
            }
            platform::WholeFileFailure failure;
            platform::EntryGuard guard;
            guard.check = refusingTheDatabase(folder);
            if (r.meanwhile) guard.meanwhile = [&] { r.meanwhile(folder); };
            const QStringList open = openDescriptors();
            const bool written = writeBound(path, bytes, &failure, guard);
            const QString cause = QString::fromUtf8(r.cause);
            if (written != cause.isEmpty() || failure.cause != cause) {
                std::fprintf(stderr, "%s: %s\n", r.name, failure.cause.toUtf8().constData());
                return 1;
            }
            // Every descriptor the write took is given back: a reader of a
            // pipe sees its end, a folder (a USB stick) is let go.
            if (openDescriptors() != open) {
                std::fprintf(stderr, "%s: %s then %s\n", r.name, qPrintable(open.join(' ')),
                             qPrintable(openDescriptors().join(' ')));
                return 3;
            }
            const QString wrong = r.check(folder, bytes);
            if (!wrong.isEmpty()) {
                std::fprintf(stderr, "%s: %s\n", r.name, wrong.toUtf8().constData());
                return 2;
            }
            return 0;
        });
        EXPECT_EQ(status, 0) << "1: written or told otherwise, 2: not where it lands, "
                                "3: a descriptor left open, 4: not set up, -1: ended by a signal";
    }
    if (!skipped.isEmpty())
        GTEST_SKIP() << "not root, so no entry of another user's: skipped "
                     << skipped.join("; ").toStdString();
}

// A name the station makes itself is taken as a name: whatever bears it
// (a link to the station's database, one whose target is gone, a second
// name of the database) is replaced as an entry, never written through; a
// new name is made only where nothing bears it, whatever came there
// meanwhile keeping it.
TEST(WholeFile, AStationsOwnNameIsNeverWrittenThrough) {
    using platform::OwnName;
    const struct {
        const char* name;
        OwnName own;
        // Puts what the row finds at dir/out/own.sbf.
        std::function<void(const QString& dir)> setUp;
        const char* cause;  // "" when written
        // Done between the check and the rename, as by another program.
        std::function<void(const QString& dir)> meanwhile = {};
    } rows[] = {
        {"a link to the database, replaced", OwnName::Replaced,
         [](const QString& dir) { QFile::link(databaseIn(dir), dir + "/out/own.sbf"); }, ""},
        {"a link whose target is gone, replaced", OwnName::Replaced,
         [](const QString& dir) { QFile::link(dir + "/away/made.sbf", dir + "/out/own.sbf"); }, ""},
        {"a second name of the database, replaced", OwnName::Replaced,
         [](const QString& dir) {
             ::link(QFile::encodeName(databaseIn(dir)).constData(),
                    QFile::encodeName(dir + "/out/own.sbf").constData());
         },
         ""},
        {"a link to the database put there meanwhile, replaced", OwnName::Replaced,
         [](const QString& dir) { writeBytes(dir + "/out/own.sbf", "old"); }, "",
         [](const QString& dir) {
             QFile::remove(dir + "/out/own.sbf");
             QFile::link(databaseIn(dir), dir + "/out/own.sbf");
         }},
        {"a folder", OwnName::Replaced,
         [](const QString& dir) { QDir().mkpath(dir + "/out/own.sbf"); },
         "这是一个文件夹，不是文件"},
        {"nothing there, made", OwnName::New, [](const QString&) {}, ""},
        {"a link whose target is gone, kept", OwnName::New,
         [](const QString& dir) { QFile::link(dir + "/away/made.sbf", dir + "/out/own.sbf"); },
         "文件已存在"},
        {"a link to the database put there meanwhile, kept", OwnName::New, [](const QString&) {},
         "文件已存在",
         [](const QString& dir) { QFile::link(databaseIn(dir), dir + "/out/own.sbf"); }},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        QTemporaryDir dir;
        const QString folder = dir.path();
        const int status = testsupport::exitStatusOfChild([&] {
            ::umask(022);
            makeDepot(folder);
            QDir().mkpath(folder + "/out");
            QDir().mkpath(folder + "/away");
            r.setUp(folder);
            const QString name = folder + "/out/own.sbf";
            const QFileInfo before(name);
            platform::WholeFileFailure failure;
            platform::EntryGuard guard;
            if (r.meanwhile) guard.meanwhile = [&] { r.meanwhile(folder); };
            const platform::BoundTarget target(name, r.own, &failure);
            const bool written =
                target.valid() && platform::writeWholeFile(target, "new", &failure, guard);
            const QString cause = QString::fromUtf8(r.cause);
            if (written != cause.isEmpty() || failure.cause != cause) {
                std::fprintf(stderr, "%s: %s\n", r.name, qPrintable(failure.cause));
                return 1;
            }
            if (!databaseAt(databaseIn(folder)).isEmpty() || !tree(folder + "/away").isEmpty()) {
                std::fprintf(stderr, "%s: written through the name\n", r.name);
                return 2;
            }
            const QFileInfo after(name);
            if (written &&
                (after.isSymLink() || fileBytes(name) != "new" || permissionsOf(name) != 0644)) {
                std::fprintf(stderr, "%s: %o\n", r.name, permissionsOf(name));
                return 3;
            }
            if (!written && (after.isSymLink() != (before.isSymLink() || r.meanwhile) ||
                             tree(folder + "/out") != QStringList{"own.sbf"})) {
                std::fprintf(stderr, "%s: %s\n", r.name, qPrintable(tree(folder).join(' ')));
                return 4;
            }
            return 0;
        });
        EXPECT_EQ(status, 0) << "1: written or told otherwise, 2: written through the name, "
                                "3: not a file of its own, 4: what was there not kept";
    }
}

// A file built elsewhere (a new database in a private folder) takes a new
// name of the station's only where nothing bears it at the rename itself: a
// file made at the name while it was built keeps the name.
TEST(WholeFile, ANewNameTakenWhileAFileIsBuiltStaysWithWhatTookIt) {
    QTemporaryDir dir;
    ASSERT_TRUE(QDir().mkpath(dir.filePath("built")));
    ASSERT_TRUE(writeBytes(dir.filePath("built/new.mdb"), "built"));
    const QString name = dir.filePath("GrainInfor.mdb");
    const platform::BoundTarget target(name, platform::OwnName::New);
    ASSERT_TRUE(target.valid());
    ASSERT_TRUE(writeBytes(name, "somebody's"));
    const int from =
        ::open(QFile::encodeName(dir.filePath("built")).constData(), O_PATH | O_DIRECTORY);
    ASSERT_GE(from, 0);
    errno = 0;
    EXPECT_FALSE(platform::renameInto(target, from, "new.mdb"));
    EXPECT_EQ(errno, EEXIST);
    ::close(from);
    EXPECT_EQ(fileBytes(name), "somebody's");
    EXPECT_EQ(fileBytes(dir.filePath("built/new.mdb")), "built");
}

}  // namespace
