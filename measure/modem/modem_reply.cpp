#include "measure/modem/modem_reply.h"

namespace measure::modem {

namespace {

bool isAsciiAlnum(QChar c) {
    const char16_t u = c.unicode();
    return (u >= '0' && u <= '9') || (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z');
}

struct Code {
    char last;  // upper case of the code's last character
    const char* code;
    const char* message;
};

// In the order they are tried.
constexpr Code kCodes[] = {
    {'0', "CONNECT 1200", "连接成功,波特率 1200"},
    {'0', "CONNECT 2400", "连接成功,波特率 2400"},
    {'0', "CONNECT 4800", "连接成功,波特率 4800"},
    {'0', "CONNECT 9600", "连接成功,波特率 9600"},
    {'0', "CONNECT 19200", "连接成功,波特率 19200"},
    {'E', "NO DIALTONE", "没有拨号音"},
    {'G', "RING", "响铃"},
    {'K', "OK", "成功"},
    {'R', "NO CARRIER", "掉线"},
    {'R', "ERROR", "无效命令"},
    {'R', "NO ANSWER", "无应答"},
    {'T', "CONNECT", "连接建立"},
    {'Y', "BUSY", "线路忙"},
};

}  // namespace

QString modemReplyMessage(const QString& received) {
    qsizetype p = received.size() - 1;
    while (p >= 0 && !isAsciiAlnum(received[p])) --p;
    if (p < 0) return {};
    const QString upTo = received.left(p + 1);
    const char16_t last = received[p].toUpper().unicode();
    for (const Code& c : kCodes) {
        if (c.last != last) continue;
        // Exact: letter case counts.
        if (upTo.endsWith(QLatin1String(c.code), Qt::CaseSensitive))
            return QString::fromUtf8(c.message);
    }
    return {};
}

void trimReplyBuffer(QString& received) {
    constexpr qsizetype kKeep = 64;  // far above the longest code (13)
    qsizetype p = received.size() - 1;
    while (p >= 0 && !isAsciiAlnum(received[p])) --p;
    if (p < 0) {
        // No code at all: only the last character is worth keeping.
        if (received.size() > 1) received = received.right(1);
        return;
    }
    if (p > kKeep) received.remove(0, p - kKeep);
}

}  // namespace measure::modem
