/*
 * Splits a tool's command line into plain words and "--name" or "--name=value" options, checked
 * against the list of options the tool knows. readArguments keeps the first refusal it meets but
 * goes on consuming the rest, so the words and options stay aligned. The accessors then query the
 * recorded options. Helpers print usage to stdout with status 0, and print refusals to stderr with
 * kUsageError.
 */
#include "tools/cli/tool_args.h"

#include <QFile>
#include <cstdio>
#include <cstring>

#include "platform/one_line.h"

namespace toolcli {

// This is a linear scan over every option given; the lists are short.
bool Arguments::isSet(const char* name) const {
    for (const Given& g : given_)
        if (g.name == QLatin1String(name)) return true;
    return false;
}

// When an option is repeated, the last one wins: "--port 1 --port 2" gives "2".
QString Arguments::value(const char* name) const {
    const QStringList all = values(name);
    return all.isEmpty() ? QString() : all.last();
}

QStringList Arguments::values(const char* name) const {
    QStringList out;
    for (const Given& g : given_)
        if (g.name == QLatin1String(name)) out << g.value;
    return out;
}

// The function returns true when the option is absent, leaving *into untouched so the caller's
// default stands. Surrounding spaces are trimmed, so " 80" reads as 80. toInt fails on a number
// too large for int, such as "99999999999", and that is refused like an out-of-range value.
bool Arguments::wholeNumber(const char* name, int least, int most, int* into) const {
    if (!isSet(name)) return true;
    bool ok = false;
    const int n = value(name).trimmed().toInt(&ok);
    if (!ok || n < least || n > most) return false;
    *into = n;
    return true;
}

namespace {

QString missingValue(const QString& option, const char* names) {
    return QStringLiteral("选项 %1 缺少%2").arg(option, QString::fromUtf8(names));
}

}  // namespace

Arguments readArguments(const QStringList& args, std::initializer_list<Option> known) {
    Arguments a;
    // Only the first refusal is kept; later problems are still skipped so the loop reaches the
    // end.
    const auto refuse = [&a](const QString& why) {
        if (a.error_.isEmpty()) a.error_ = why;
    };
    for (int i = 0; i < args.size(); ++i) {
        const QString& arg = args[i];
        // An empty word names no file or folder: taken as a path it would be
        // the current folder, or nothing at all.
        if (arg.trimmed().isEmpty()) {
            refuse(QStringLiteral("参数不能是空的"));
            continue;
        }
        // A lone "-" counts as a plain word, not as an option.
        if (!arg.startsWith(QLatin1Char('-')) || arg == QLatin1String("-")) {
            a.words_ << arg;
            continue;
        }
        const bool twoDashes = arg.startsWith(QLatin1String("--"));
        const QString body = arg.mid(twoDashes ? 2 : 1);
        const qsizetype eq = body.indexOf(QLatin1Char('='));
        const QString name = eq < 0 ? body : body.left(eq);
        const Option* option = nullptr;
        for (const Option& o : known)
            if (name == QLatin1String(o.name)) option = &o;
        // Single-dash options such as "-x" are refused, and so is "--" alone, whose name is empty.
        // In the message, arg.size() - body.size() is the dash count, so "--bogus=1" is shown as
        // "--bogus".
        if (!twoDashes || !option || name.isEmpty()) {
            // Named as typed, without a value it carried.
            refuse(QStringLiteral("未知的选项：%1")
                       .arg(eq < 0 ? arg : arg.left(arg.size() - body.size() + eq)));
            continue;
        }
        const QString shown = QStringLiteral("--") + name;
        if (!option->takesValue) {
            if (eq >= 0) refuse(QStringLiteral("选项 %1 不带值").arg(shown));
            a.given_.append({name, QString()});
            continue;
        }
        // A value-taking option given as the last argument, such as a trailing "--port", has
        // nothing to take.
        if (eq < 0 && i + 1 >= args.size()) {
            refuse(option->names ? missingValue(shown, option->names)
                                 : QStringLiteral("选项 %1 缺少值").arg(shown));
            continue;
        }
        // The next argument is taken as the value even when it starts with a dash: "--line -x"
        // gives the value "-x".
        const QString value = eq >= 0 ? body.mid(eq + 1) : args[++i];
        // Only options that declare names refuse a blank value; the others accept it, and their
        // callers judge it.
        if (option->names && value.trimmed().isEmpty()) refuse(missingValue(shown, option->names));
        a.given_.append({name, value});
    }
    return a;
}

QStringList arguments(int argc, char** argv) {
    QStringList out;
    // argv[0], the program itself, is skipped; decodeName converts the rest from the local 8-bit
    // encoding.
    for (int i = 1; i < argc; ++i) out << QFile::decodeName(argv[i]);
    return out;
}

QString extraArgument(const QString& word) {
    return QStringLiteral("多余的参数：%1").arg(word);
}

QString wholeNumberWanted(const char* name, int least, int most) {
    return QStringLiteral("--%1 要用 %2 到 %3 的整数")
        .arg(QString::fromLatin1(name))
        .arg(least)
        .arg(most);
}

// This scans raw argv before any parsing, so "-h" given as another option's value also counts as a
// request for help.
bool helpRequested(int argc, char** argv) {
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) return true;
    return false;
}

int printUsage(const QString& usage) {
    std::fputs(usage.toUtf8().constData(), stdout);
    std::fflush(stdout);
    return 0;
}

int usageError(const char* tool, const QString& why, const QString& usage) {
    tell(tool, why);
    // The refusal line comes first, then the full usage text, both on stderr so stdout stays clean
    // for a tool's output.
    std::fputs(usage.toUtf8().constData(), stderr);
    return kUsageError;
}

void tell(const char* tool, const QString& why) {
    // A refusal may be a box's text, its file on a line of its own: a
    // terminal or a log takes it as one line.
    std::fprintf(stderr, "%s: %s\n", tool, platform::oneLine(why).toUtf8().constData());
    std::fflush(stderr);
}

}  // namespace toolcli
