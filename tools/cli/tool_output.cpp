/*
 * Writes each result line straight to the standard output descriptor with SIGPIPE and SIGXFSZ
 * held, keeping the first system error. whole() then flushes the C library's stdout and tells that
 * error once on standard error. status() turns an otherwise successful run with cut output into
 * kOutputFailed.
 */
#include "tools/cli/tool_output.h"

#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>

#include "platform/descriptor_write.h"
#include "platform/os_error_text.h"
#include "tools/cli/tool_args.h"

namespace toolcli {

void Output::line(const QString& text) {
    if (error_) return;
    const platform::HeldSignals held{SIGPIPE, SIGXFSZ};
    error_ = platform::writeAll(STDOUT_FILENO, text.toUtf8() + '\n');
}

bool Output::whole() {
    // Anything printed through the C library besides (nothing should be).
    if (!error_) {
        const platform::HeldSignals held{SIGPIPE, SIGXFSZ};
        // Cleared so that a flush failure which leaves errno unset is reported as EIO.
        errno = 0;
        if (std::fflush(stdout) != 0 || std::ferror(stdout)) error_ = errno ? errno : EIO;
    }
    if (!error_) return true;
    if (!told_)
        tell(tool_,
             QStringLiteral("结果没有全部写到标准输出：%1").arg(platform::osErrorText(error_)));
    told_ = true;
    return false;
}

int Output::status(int status) {
    const bool written = whole();
    // For example, status 0 with a failed write gives 1, while status 3 stays 3.
    return status != 0 || written ? status : kOutputFailed;
}

void failWritesPastTheSizeLimit() {
    std::signal(SIGXFSZ, SIG_IGN);
}

}  // namespace toolcli
