// Which peers the answerer lets in. By default only a connection that
// arrives over a dial-up (ppp) interface or over loopback; when the setting
// callline/acceptFrom names peers, only those ("any" for every peer, an
// address, or a subnet "10.45.0.0/16", read by platform/peer_list.h). The
// settings check and calllinecli refuse an entry that is none of these; one
// that comes another way (an override) is ignored, so a typing error never
// opens the port wider.
#pragma once

#include <QHostAddress>
#include <QList>
#include <QPair>
#include <QStringList>

namespace tarvisol {

enum class ArrivalPath { Loopback, DialUp, Other };

struct AcceptRule {
    bool named = false;  // callline/acceptFrom is set
    bool any = false;
    QList<QPair<QHostAddress, int>> subnets;  // an address is a subnet of full length
    QStringList ignored;                      // entries that are not understood
};

AcceptRule parseAcceptFrom(const QStringList& entries);

bool acceptsPeer(const AcceptRule& rule, const QHostAddress& peer, ArrivalPath path);

// The path a connection to our `local` address came in by: loopback, a ppp
// interface that holds the address, or anything else.
ArrivalPath arrivalPathOf(const QHostAddress& local);

}  // namespace tarvisol
