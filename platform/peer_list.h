// A list of peers as the remote line's answerer takes it (the setting
// callline/acceptFrom, calllinecli --accept-from): "any" for every peer,
// addresses ("192.0.2.7", "fe80::1") and subnets ("10.45.0.0/16",
// "fd00::/8"), apart at commas or blanks. The settings check, the tool and
// the control read an entry alike, so none takes what another refuses; the
// caller's server address (callline/serverAddress, calllinecli --server) is
// one address read by the same rule.
#pragma once

#include <QHostAddress>
#include <QPair>
#include <QStringList>
#include <QVariant>
#include <optional>

namespace platform {

// The entries, whether the list came as a list (an ini value with commas) or
// as one text.
QStringList peerListEntries(const QVariant& list);

enum class PeerEntry { Any, Subnet, Unknown };

// What one entry names. An IPv4 address is four decimal numbers 0 to 255
// (no leading zeros: "010" would read as octal); an address is a subnet of
// full length. For a subnet, *subnet gets it.
PeerEntry readPeerEntry(const QString& entry, QPair<QHostAddress, int>* subnet = nullptr);

// One address as an entry names it: no subnet, not "any"; nullopt for any
// other text ("10" and "010.1.1.1", which Qt would take as 0.0.0.10 and
// 8.1.1.1, among them).
std::optional<QHostAddress> readPeerAddress(const QString& text);

// `a` as an IPv4 address when it is one mapped into IPv6, as a peer of an
// IPv6 listener may show; otherwise `a` itself.
QHostAddress plainAddress(const QHostAddress& a);

// The first entry that names no peer; nullopt when every one does.
std::optional<QString> firstUnknownPeer(const QStringList& entries);

}  // namespace platform
