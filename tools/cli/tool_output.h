// What a tool prints as its results on standard output, and whether all of it
// got there. A full disk, a file-size limit, /dev/full or a reader that has
// gone cut the output; a tool whose results were cut has not done its work,
// so it says why and does not end with success.
#pragma once

#include <QString>

namespace toolcli {

// The status of a tool whose results could not be written whole (when its
// work did not fail already).
inline constexpr int kOutputFailed = 1;

class Output {
public:
    explicit Output(const char* tool) : tool_(tool) {}
    Output(const Output&) = delete;
    Output& operator=(const Output&) = delete;

    // `text` and a line break, written at once: a reader follows the lines
    // as they come. Once a write has failed nothing more is written, so the
    // output never has a hole in it. A write past the file-size limit or
    // into a pipe nobody reads fails with its cause; neither ends the tool
    // by a signal.
    void line(const QString& text);

    // True when every line reached standard output whole. Else says so, the
    // first time it is asked: one line "TOOL: 无法写出标准输出：CAUSE" on
    // standard error.
    bool whole();

    // The status a tool ends with: `status` when it is a failure already or
    // the output is whole, else kOutputFailed (told by whole()).
    int status(int status);

private:
    const char* tool_;
    int error_ = 0;  // the system's error number of the first write that failed
    bool told_ = false;
};

// For a tool that writes large files itself (the sample stations): a write
// past the file-size limit fails with its cause, told like a full disk,
// instead of the signal ending the tool without a word. For the whole run;
// a tool that starts other programs must not call it, they would inherit it.
void failWritesPastTheSizeLimit();

}  // namespace toolcli
