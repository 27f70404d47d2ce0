// The command line of the station's tools, read the same way by each: long
// options ("--name", "--name VALUE", "--name=VALUE"), the other arguments as
// words, and --help or -h anywhere before all else. It is read before any
// application object, so --help and a usage error need no display; what it
// refuses is said in the keeper's words, as the station's own command line
// says it.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <initializer_list>
#include <optional>

namespace toolcli {

// The status of a usage error, and of a settings file a tool cannot use.
inline constexpr int kUsageError = 2;

// A tool's options read whole from its command line, or why they could not
// be: a usage error.
template <class Options>
struct Parsed {
    std::optional<Options> options;
    QString error;  // set when options is empty
    static Parsed refused(const QString& why) { return {std::nullopt, why}; }
};

struct Option {
    const char* name;  // without the dashes
    bool takesValue;
    // What the value names ("设置文件", UTF-8), for a value that must name a
    // file, a folder or a thing: a blank one is refused as missing, as the
    // station's --settings is ("选项 --settings 缺少设置文件"); taken as a
    // path it would be the current folder, or nothing at all.
    const char* names = nullptr;
};

struct Given {
    QString name;   // without the dashes
    QString value;  // "" for a flag
};

class Arguments {
public:
    bool ok() const { return error_.isEmpty(); }
    const QString& error() const { return error_; }  // the first thing refused
    bool isSet(const char* name) const;
    QString value(const char* name) const;                  // the last one given; "" when none
    QStringList values(const char* name) const;             // every one given, in order
    const QList<Given>& options() const { return given_; }  // in the order given
    const QStringList& words() const { return words_; }     // the arguments that are no option
    // The option's value as a whole number from `least` to `most`; *into
    // keeps what it holds when the option is not given. False for any other
    // value (wholeNumberWanted() says so).
    bool wholeNumber(const char* name, int least, int most, int* into) const;

private:
    friend Arguments readArguments(const QStringList& args, std::initializer_list<Option> known);
    QString error_;
    QList<Given> given_;
    QStringList words_;
};

// `args` without the program's name. A value is the next argument whatever
// it looks like ("--line -x"); "-" alone is a word; an empty or blank word is
// refused (it names no file, folder or command).
Arguments readArguments(const QStringList& args, std::initializer_list<Option> known);

// argv as text, the program's name left out.
QStringList arguments(int argc, char** argv);

// "多余的参数：WORD", for a tool that takes fewer words.
QString extraArgument(const QString& word);

// "--NAME 要用 LEAST 到 MOST 的整数".
QString wholeNumberWanted(const char* name, int least, int most);

// --help or -h among the arguments.
bool helpRequested(int argc, char** argv);

// The usage on standard output; status 0.
int printUsage(const QString& usage);

// "tool: why" and the usage on standard error; status kUsageError.
int usageError(const char* tool, const QString& why, const QString& usage);

// One line "tool: why" on standard error, a text of several lines made one
// (platform::oneLine).
void tell(const char* tool, const QString& why);

}  // namespace toolcli
