// What the program writes to standard error while one of these lives: the
// lines the station wrote itself, "orva: …", for a test of its refusals.
#pragma once

#include <unistd.h>

#include <QFile>
#include <QString>
#include <QStringList>
#include <QTemporaryFile>
#include <cstdio>

namespace testsupport {

class StderrCapture {
public:
    StderrCapture() {
        file_.open();
        std::fflush(stderr);
        saved_ = ::dup(2);
        ::dup2(file_.handle(), 2);
    }
    ~StderrCapture() { restore(); }
    StderrCapture(const StderrCapture&) = delete;
    StderrCapture& operator=(const StderrCapture&) = delete;

    // The lines the station wrote itself (Qt's own warnings left out).
    QStringList stationLines() {
        restore();
        QFile f(file_.fileName());
        f.open(QIODevice::ReadOnly);
        QStringList lines;
        for (const QString& l : QString::fromUtf8(f.readAll()).split(QLatin1Char('\n')))
            if (l.startsWith(QStringLiteral("orva: "))) lines << l;
        return lines;
    }

private:
    void restore() {
        if (saved_ < 0) return;
        std::fflush(stderr);
        ::dup2(saved_, 2);
        ::close(saved_);
        saved_ = -1;
    }
    QTemporaryFile file_;
    int saved_ = -1;
};

}  // namespace testsupport
