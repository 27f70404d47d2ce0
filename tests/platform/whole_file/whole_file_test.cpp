// A file written whole where the system takes its name: folders through
// links and ".." as they are met, a link followed to where its target is or
// would be made, and a pipe (a descriptor's name under /proc included)
// written as a pipe, a reader that has gone being a failure told, never the
// end of the program.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <cerrno>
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

TEST(WholeFile, LandsWhereTheSystemTakesTheName) {
    // Each row runs in a child of its own: a write that raised SIGPIPE ends
    // the child, not the test.
    int reader = -1;  // the read end of the row's pipe
    const struct {
        const char* name;
        // Makes the row's files in `dir`; the name written and the bytes.
        std::function<QString(const QString& dir, QByteArray* bytes)> setUp;
        const char* cause;  // "" when written
        // What must hold after the write (in the child); "" when it does.
        std::function<QString(const QString& dir, const QByteArray& bytes)> check;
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
             const QStringList all = tree(dir);
             const QStringList expected = {"out.pdf",           "real",       "real/data",
                                           "real/data/new.pdf", "real/inner", "sdir"};
             return all == expected ? QString() : all.join(' ');
         }},
        // /dev/fd/N of a pipe is a link to "pipe:[…]", which names no file.
        {"a descriptor's name of a pipe",
         [&reader](const QString&, QByteArray* bytes) {
             int ends[2];
             if (::pipe(ends) != 0) return QString();
             reader = ends[0];
             *bytes = "through the pipe";
             return QStringLiteral("/dev/fd/%1").arg(ends[1]);
         },
         "",
         [&reader](const QString&, const QByteArray& bytes) {
             for (int fd = 3; fd < 64; ++fd)
                 if (fd != reader) ::close(fd);  // the write end: the reader sees the end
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
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        QTemporaryDir dir;
        const QString folder = dir.path();
        const int status = testsupport::exitStatusOfChild([&] {
            QByteArray bytes;
            const QString path = r.setUp(folder, &bytes);
            platform::WholeFileFailure failure;
            const bool written = platform::writeWholeFile(path, bytes, &failure);
            const QString cause = QString::fromUtf8(r.cause);
            if (written != cause.isEmpty() || failure.cause != cause) {
                std::fprintf(stderr, "%s: %s\n", r.name, failure.cause.toUtf8().constData());
                return 1;
            }
            const QString wrong = r.check(folder, bytes);
            if (!wrong.isEmpty()) {
                std::fprintf(stderr, "%s: %s\n", r.name, wrong.toUtf8().constData());
                return 2;
            }
            return 0;
        });
        EXPECT_EQ(status, 0) << "1: written or told otherwise, 2: not where it lands, "
                                "-1: ended by a signal";
    }
}

}  // namespace
