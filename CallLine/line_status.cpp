#include "CallLine/line_status.h"

namespace tarvisol {

QString& EnteredNumber() {
    thread_local QString number;
    return number;
}

bool IsRasConnected(DialUpBackend& backend) {
    QList<DialConnection> list;
    if (!backend.listConnections(&list) || list.isEmpty()) return false;
    return list.first().state == kConnectedState;
}

bool DialUpServerEnabled(DialUpBackend& backend) {
    return backend.dialInServerOn();
}

void hangUpAll(DialUpBackend& backend) {
    QList<DialConnection> list;
    if (!backend.listConnections(&list)) return;
    for (const DialConnection& c : list) backend.hangUp(c);
}

}  // namespace tarvisol
