// The Run key of the dial-up server's machine, as the control reads it: every
// value becomes one line of RunKeyListing (or one line per string of a
// multi-string), and the dial-up server counts as switched on when the listing
// holds kDialUpServerLine. Linux has no registry: these are pure functions
// over values handed in, which the fake dial-up backend answers with.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

namespace tarvisol {

// Registry value types (the numbers of the Windows registry).
enum RegType : quint32 {
    REG_NONE = 0,
    REG_SZ = 1,
    REG_EXPAND_SZ = 2,
    REG_BINARY = 3,
    REG_DWORD = 4,
    REG_DWORD_BIG_ENDIAN = 5,
    REG_LINK = 6,
    REG_MULTI_SZ = 7,
};

// One value as the enumeration hands it out: name and data in the ANSI code
// page (GBK), the data with whatever NUL characters it holds.
struct RegistryValue {
    QByteArray name;
    quint32 type = REG_NONE;
    QByteArray data;
};

// The exact, case-sensitive line that marks a switched-on dial-up server.
inline constexpr char kDialUpServerLine[] = "Remote Access = rnaapp.exe";
// How the key's default value (the one with the empty name) is listed.
inline const QString kDefaultValueName = QStringLiteral("(预设值)");

// The strings of a multi-string: one per NUL but the last. A text without any
// NUL holds no string (an empty list, never a negative count).
QStringList SplitNulString(const QString& text);

// Expands %NAME% with lookup(NAME); a name the lookup does not know (it
// returns a null string) and a lone "%" stay as they are.
QString ExpandEnvironmentStrings(const QString& text,
                                 const std::function<QString(const QString&)>& lookup);

// The listing of `values` in enumeration order, every line ended by CR LF.
// Expandable strings are expanded through `lookup` (default: the process
// environment).
QString RunKeyListing(const QList<RegistryValue>& values,
                      const std::function<QString(const QString&)>& lookup = {});

// True when the listing holds kDialUpServerLine.
bool listsDialUpServer(const QString& runKeyListing);

}  // namespace tarvisol
