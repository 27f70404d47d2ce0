/*
 * Turns the callline/acceptFrom entries into an AcceptRule, and decides from that rule and the
 * interface a connection arrived on whether the peer is let in. The engine parses the rule at each
 * listen, and classifies each request's local address with arrivalPathOf before calling
 * acceptsPeer.
 */
#include "CallLine/accept_rule.h"

#include <QNetworkInterface>

#include "platform/peer_list.h"

namespace tarvisol {

using platform::plainAddress;

AcceptRule parseAcceptFrom(const QStringList& entries) {
    AcceptRule rule;
    for (const QString& raw : entries) {
        const QString e = raw.trimmed();
        // A blank entry does not set named, so a list of only blanks keeps the default of dial-up
        // and loopback.
        if (e.isEmpty()) continue;
        rule.named = true;
        QPair<QHostAddress, int> net;
        switch (platform::readPeerEntry(e, &net)) {
            case platform::PeerEntry::Any:
                rule.any = true;
                break;
            case platform::PeerEntry::Subnet:
                rule.subnets << net;
                break;
            case platform::PeerEntry::Unknown:
                // An entry that cannot be read still sets named. A list of only such entries
                // therefore lets no peer in.
                rule.ignored << e;
                break;
        }
    }
    return rule;
}

bool acceptsPeer(const AcceptRule& rule, const QHostAddress& peer, ArrivalPath path) {
    if (!rule.named) return path == ArrivalPath::Loopback || path == ArrivalPath::DialUp;
    if (rule.any) return true;
    // The peer is compared in the form plainAddress gives, the same form arrivalPathOf uses for
    // the local side.
    const QHostAddress p = plainAddress(peer);
    for (const auto& net : rule.subnets)
        if (p.isInSubnet(net)) return true;
    return false;
}

ArrivalPath arrivalPathOf(const QHostAddress& local) {
    const QHostAddress l = plainAddress(local);
    if (l.isLoopback()) return ArrivalPath::Loopback;
    for (const QNetworkInterface& i : QNetworkInterface::allInterfaces()) {
        // Only interfaces whose names begin with "ppp" count as dial-up.
        if (!i.name().startsWith(QLatin1String("ppp"))) continue;
        for (const QNetworkAddressEntry& e : i.addressEntries())
            if (plainAddress(e.ip()) == l) return ArrivalPath::DialUp;
    }
    return ArrivalPath::Other;
}

}  // namespace tarvisol
