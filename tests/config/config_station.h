// A station of the depot configuration's tests: the delivered database
// (keyed) in a temporary folder, a connection of the test's own and the
// shared session when a test needs the recordsets.
#pragma once

#include <QDir>
#include <QTemporaryDir>

#include "core/data/delivered_rows.h"
#include "core/state/shared_state.h"
#include "platform/db/connection.h"

namespace config::testing {

inline const QString kKey = QStringLiteral("5807");

class ConfigStation {
public:
    ConfigStation() {
        dbPath = QDir(tmp.path()).filePath(QStringLiteral("GrainInfor.mdb"));
        core::DeliveredOptions o;
        o.passwords.iterations = 1;
        core::createDeliveredDatabase(dbPath, kKey, o);
        conn = db::Connection::open(dbPath, kKey);
    }
    QString folder() const { return tmp.path(); }

    int count(const QString& table, const QString& where = {}, const QVariantList& params = {}) {
        return conn
            ->scalar(QStringLiteral("SELECT COUNT(*) FROM \"%1\" %2").arg(table, where), params)
            .toInt();
    }
    // Every table's rows, as text, for "nothing changed" checks.
    QString snapshot() {
        QString out;
        for (const char* t :
             {"BuildInfor", "BuildType", "StoreHouse", "GrainInfo", "GrainInfoHS", "BaoJinSZ",
              "WenSWz", "TFCon", "CanShuB", "Coordinate", "TestData", "Point"})
            for (const auto& row :
                 conn->query(QStringLiteral("SELECT * FROM \"%1\" ORDER BY rowid").arg(t))) {
                out += QLatin1String(t);
                for (const auto& v : row) out += QLatin1Char('|') + v.toString();
                out += QLatin1Char('\n');
            }
        return out;
    }
    void openSession(core::SharedState& s) { core::OpenDatabase(s.data, folder(), kKey); }

    QTemporaryDir tmp;
    QString dbPath;
    std::shared_ptr<db::Connection> conn;
};

}  // namespace config::testing
