/*
 * Reads peer addresses and allow-list entries. It parses address literals strictly, splits a
 * setting's value into entries, and sorts each entry into "any", a subnet or unknown. IPv4-mapped
 * IPv6 addresses are reduced to plain IPv4.
 */
#include "platform/peer_list.h"

#include <QRegularExpression>

namespace platform {

namespace {

// Qt also takes "10" (0.0.0.10) and "010.1.1.1" (8.1.1.1): forms a keeper
// never means.
bool isDottedQuad(const QString& text) {
    // Each of the four parts is 0 to 255 with no leading zero: "0" matches, "01" and "256" do not.
    static const QRegularExpression quad(QStringLiteral(
        "^(25[0-5]|2[0-4][0-9]|1[0-9][0-9]|[1-9]?[0-9])(\\.(25[0-5]|2[0-4][0-9]|1[0-9][0-9]|[1-9]?"
        "[0-9])){3}$"));
    return quad.match(text).hasMatch();
}

std::optional<QHostAddress> address(const QString& text) {
    // Any colon sends the text to QHostAddress as IPv6, with no extra check.
    const bool v6 = text.contains(QLatin1Char(':'));
    if (!v6 && !isDottedQuad(text)) return std::nullopt;
    QHostAddress a;
    if (!a.setAddress(text)) return std::nullopt;
    return a;
}

}  // namespace

QHostAddress plainAddress(const QHostAddress& a) {
    bool isV4 = false;
    const quint32 v4 = a.toIPv4Address(&isV4);
    return isV4 ? QHostAddress(v4) : a;
}

std::optional<QHostAddress> readPeerAddress(const QString& text) {
    return address(text.trimmed());
}

QStringList peerListEntries(const QVariant& list) {
    // QSettings may hand a comma-separated value back as a string list.
    const QStringList items = list.typeId() == QMetaType::QStringList
                                  ? list.toStringList()
                                  : QStringList{list.toString()};
    // "a, b  c" yields three entries.
    static const QRegularExpression apart(QStringLiteral("[,\\s]+"));
    QStringList out;
    for (const QString& item : items) out << item.split(apart, Qt::SkipEmptyParts);
    return out;
}

PeerEntry readPeerEntry(const QString& entry, QPair<QHostAddress, int>* subnet) {
    const QString e = entry.trimmed();
    if (e.compare(QLatin1String("any"), Qt::CaseInsensitive) == 0) return PeerEntry::Any;
    const qsizetype slash = e.indexOf(QLatin1Char('/'));
    const std::optional<QHostAddress> a = address(slash < 0 ? e : e.left(slash));
    if (!a) return PeerEntry::Unknown;
    // The bound comes from the written form, so a mapped address allows up to /128.
    const int full = a->protocol() == QAbstractSocket::IPv4Protocol ? 32 : 128;
    const QHostAddress p = plainAddress(*a);
    // With no slash the entry is one host: the full-length prefix of the plain address.
    QPair<QHostAddress, int> net{p, p.protocol() == QAbstractSocket::IPv4Protocol ? 32 : 128};
    if (slash >= 0) {
        static const QRegularExpression digits(QStringLiteral("^[0-9]{1,3}$"));
        const QString length = e.mid(slash + 1);
        // "/33" on IPv4 and "/+8" are unknown.
        if (!digits.match(length).hasMatch() || length.toInt() > full) return PeerEntry::Unknown;
        // Qt reparses the whole entry; a null address or negative length means it refused it.
        net = QHostAddress::parseSubnet(e);
        if (net.first.isNull() || net.second < 0) return PeerEntry::Unknown;
    }
    if (subnet) *subnet = net;
    return PeerEntry::Subnet;
}

std::optional<QString> firstUnknownPeer(const QStringList& entries) {
    // Returns the entry as written, untrimmed.
    for (const QString& e : entries)
        if (readPeerEntry(e) == PeerEntry::Unknown) return e;
    return std::nullopt;
}

}  // namespace platform
