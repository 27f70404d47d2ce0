// A station built by code in a temporary folder: the main schema, a depot
// name, optionally a settings row, and whatever storehouses a test adds.
#pragma once

#include <QTemporaryDir>
#include <QVariantMap>
#include <memory>

#include "core/state/shared_state.h"
#include "platform/db/connection.h"

namespace fixture {

inline const QString kKey = QStringLiteral("5807");

struct Storehouse {
    int number = 1;
    QString name;
    int unit = 1;
    int rows = 3, cols = 4, layers = 4, splitters = 2;
    int kind = 0;  // 0 flat, 1 silo
    bool wenSWz = true;
    int cableDirection = 2;
    bool baoJinSZ = true;
    std::array<int, 5> alarm{20, 25, 30, 20, 12};
};

class Station {
public:
    Station();
    QString folder() const { return dir_.path(); }
    QString databasePath() const;
    db::Connection& conn() { return *conn_; }

    // insert into `table` the named columns.
    void insert(const QString& table, const QVariantMap& values);
    void addStorehouse(const Storehouse& h);
    void addSettingsRow(const QVariantMap& overrides = {});
    void addTestData(int house, const QString& dbDate, const QString& advice = {});

    // Closes the fixture's own connection.
    void release() { conn_.reset(); }
    // Opens the shared session of `s` on this station.
    void openSession(core::SharedState& s);

private:
    QTemporaryDir dir_;
    std::shared_ptr<db::Connection> conn_;
};

}  // namespace fixture
