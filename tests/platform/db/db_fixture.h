// A fresh station database in a temp dir for each test.
#pragma once

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "core/data/schema.h"
#include "platform/db/connection.h"

inline const QString kTestKey = QStringLiteral("5807");

class DbFixture : public ::testing::Test {
protected:
    // ASSERT_TRUE leaves SetUp when no temp dir could be made, so nothing opens an empty path;
    // each test body starts on a file that already has the main schema.
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        path = dir.filePath(QStringLiteral("GrainInfor.mdb"));
        conn = db::Connection::open(path, kTestKey, true);
        core::createMainSchema(*conn);
    }
    // Another connection to the same file; busyMs lets a caller shorten the wait on a held file.
    std::shared_ptr<db::Connection> reopen(int busyMs = 5000) {
        return db::Connection::open(path, kTestKey, false, busyMs);
    }

    QTemporaryDir dir;
    QString path;
    std::shared_ptr<db::Connection> conn;
};
