/*
 * Small procedures over a DialUpBackend: link state from the first listed connection, the dial-in
 * server flag, and a hang-up of every connection that gathers the reasons of those left up.
 */
#include "CallLine/line_status.h"

namespace tarvisol {

QString& EnteredNumber() {
    thread_local QString number;
    return number;
}

bool IsRasConnected(DialUpBackend& backend) {
    QList<DialConnection> list;
    // A failed listing and an empty one both count as not connected.
    if (!backend.listConnections(&list) || list.isEmpty()) return false;
    return list.first().state == kConnectedState;
}

bool DialUpServerEnabled(DialUpBackend& backend) {
    return backend.dialInServerOn();
}

QStringList hangUpAll(DialUpBackend& backend) {
    QList<DialConnection> list;
    if (!backend.listConnections(&list)) return {QStringLiteral("无法列出拨号连接")};
    QStringList leftUp;
    for (const DialConnection& c : list) {
        QString why;
        if (!backend.hangUp(c, &why)) leftUp << why;
    }
    return leftUp;
}

}  // namespace tarvisol
