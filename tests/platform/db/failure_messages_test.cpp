// What a database failure says: for every cause the station meets, the
// keeper's words (the cause in Chinese, the file as it lies on disk), never
// the statement or the database engine's English, which stay in the error's
// detail for whoever debugs it.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <functional>

#include "core/data/schema.h"
#include "platform/db/db_failure.h"
#include "platform/db/recordset.h"
#include "platform/db/value_codec.h"
#include "tests/platform/db/db_fixture.h"
#include "tests/support/keepers_words.h"
#include "tests/support/station.h"

namespace {

// A fresh station database for each cause.
struct FailureMessages {
    // Storehouse 1 is inserted so that kUpdate matches a row; the trigger cause needs that row,
    // since a BEFORE UPDATE trigger fires per row and would raise nothing on an empty table.
    FailureMessages() {
        path = dir.filePath(QStringLiteral("GrainInfor.mdb"));
        conn = db::Connection::open(path, kTestKey, true);
        core::createMainSchema(*conn);
        conn->exec(
            QStringLiteral("INSERT INTO StoreHouse (HouseNo, HouseName) VALUES (1, '1号仓')"));
    }
    std::shared_ptr<db::Connection> reopen(int busyMs = 5000) {
        return db::Connection::open(path, kTestKey, false, busyMs);
    }
    QTemporaryDir dir;
    QString path;
    std::shared_ptr<db::Connection> conn;
};

// One way the station's database fails, with what the thrown DbError must carry; each fail runs on
// a fresh FailureMessages and must end by throwing.
struct Cause {
    const char* name;
    std::function<void(FailureMessages&)> fail;  // throws the DbError
    db::ErrorKind kind;
    const char* says;        // in the message
    bool namesTheFile;       // the message names the database file
    const char* detail;      // what the detail keeps for a developer ("" none)
    // Passed along with the error's path as a name the message may carry besides the keeper's own
    // words; only the missing-table cause sets it.
    const char* name_ = "";  // a name the message may carry (a table)
};

// Updates the row the constructor inserts; it is both the statement run and the text the detail is
// expected to keep.
const char* const kUpdate = "UPDATE StoreHouse SET HouseName = '北仓' WHERE HouseNo = 1";

const Cause kCauses[] = {
    {"read-only",  // a file only readable (permissions, a read-only medium)
     [](FailureMessages& t) {
         // query_only makes SQLite refuse any change, so the UPDATE meets a read-only refusal
         // without touching the file's permissions.
         t.conn->exec(QStringLiteral("PRAGMA query_only = 1"));
         t.conn->exec(QString::fromUtf8(kUpdate));
     },
     db::ErrorKind::ReadOnly, "数据库文件不能写入", true, kUpdate},
    {"refused by a trigger",
     [](FailureMessages& t) {
         t.conn->exec(
             QStringLiteral("CREATE TRIGGER no BEFORE UPDATE ON StoreHouse "
                            "BEGIN SELECT RAISE(ABORT, 'not now'); END"));
         t.conn->exec(QString::fromUtf8(kUpdate));
     },
     db::ErrorKind::Other, "数据库拒绝了这次写入", true, "not now"},
    {"disk full",  // no page left to grow into
     [](FailureMessages& t) {
         // Capping max_page_count at the current page count leaves the file no room to grow, so
         // the insert of a 20000-character value, which needs new pages, fails as a full disk.
         const int pages = t.conn->scalar(QStringLiteral("PRAGMA page_count")).toInt();
         t.conn->exec(QStringLiteral("PRAGMA max_page_count = %1").arg(pages));
         t.conn->exec(QStringLiteral("INSERT INTO StoreName (StoreName) VALUES (?)"),
                      {QString(20000, QLatin1Char('x'))});
     },
     db::ErrorKind::DiskFull, "磁盘空间不足", true, "INSERT INTO StoreName"},
    {"locked by another program",
     [](FailureMessages& t) {
         // holder takes the file alone and leaves its transaction open; it lives until the lambda
         // unwinds, so it still holds the file while the second open waits its 50 ms and throws.
         auto holder = t.reopen();
         holder->exec(QStringLiteral("PRAGMA locking_mode = EXCLUSIVE"));
         holder->exec(QStringLiteral("BEGIN EXCLUSIVE"));
         holder->exec(QString::fromUtf8(kUpdate));
         t.reopen(50);
     },
     db::ErrorKind::Locked, "数据库文件正被其他程序占用", true, ""},
    {"missing",
     [](FailureMessages& t) { db::Connection::open(t.dir.filePath("gone.mdb"), kTestKey); },
     db::ErrorKind::Missing, "找不到数据库文件", true, ""},
    {"wrong key", [](FailureMessages& t) { db::Connection::open(t.path, QStringLiteral("1234")); },
     db::ErrorKind::WrongKey, "数据库密钥不对", true, ""},
    {"empty file",
     [](FailureMessages& t) {
         // Opening WriteOnly creates a zero-byte file, and the temporary QFile closes it at once,
         // before SQLite is asked to open it.
         QFile(t.dir.filePath("empty.mdb")).open(QIODevice::WriteOnly);
         db::Connection::open(t.dir.filePath("empty.mdb"), kTestKey);
     },
     db::ErrorKind::Damaged, "数据库文件是空的（0 字节）", true, ""},
    {"damaged page",
     [](FailureMessages& t) {
         // The fixture's connection goes first, so the page is damaged with nothing open on the
         // file and the read comes through a fresh connection.
         t.conn.reset();
         testsupport::damageTablePage(t.path, QStringLiteral("StoreHouse"));
         t.reopen()->query(QStringLiteral("SELECT * FROM StoreHouse"));
     },
     db::ErrorKind::Damaged, "数据库文件已损坏", true, "SELECT * FROM StoreHouse"},
    {"no such table",
     [](FailureMessages& t) { t.conn->query(QStringLiteral("SELECT * FROM Nope")); },
     db::ErrorKind::TableMissing, "数据库文件缺少数据表Nope", false, "SELECT * FROM Nope", "Nope"},
    {"no such column",
     [](FailureMessages& t) { t.conn->query(QStringLiteral("SELECT Nope FROM StoreHouse")); },
     db::ErrorKind::Other, "数据表结构与本程序不符", true, "SELECT Nope FROM StoreHouse"},
    {"a statement the program built wrongly",
     [](FailureMessages& t) { t.conn->exec(QStringLiteral("UPDATE StoreHouse SET")); },
     db::ErrorKind::Other, "数据库无法完成这项操作", true, "UPDATE StoreHouse SET"},
    {"parameters that do not fit",
     [](FailureMessages& t) { t.conn->exec(QString::fromUtf8(kUpdate), {1}); },
     db::ErrorKind::Other, "程序内部错误", true, kUpdate},
    {"a closed connection",
     [](FailureMessages& t) {
         t.conn->close();
         t.conn->exec(QString::fromUtf8(kUpdate));
     },
     db::ErrorKind::Other, "数据库连接已经关闭", true, "closed"},
    {"no current row",
     [](FailureMessages& t) {
         db::Recordset rs;
         rs.open(QStringLiteral("StoreName"), t.conn);
         rs.field(0);
     },
     db::ErrorKind::Other, "没有当前记录", false, "StoreName"},
    {"text where a number goes",
     [](FailureMessages&) { db::storedValue(db::ColumnType::Single, QStringLiteral("二十")); },
     db::ErrorKind::Other, "“二十”不是数字", false, ""},
};

TEST(FailureMessages, EveryCauseInTheKeepersWords) {
    for (const Cause& c : kCauses) {
        SCOPED_TRACE(c.name);
        FailureMessages t;
        try {
            c.fail(t);
            // Reached only when fail returned without throwing; an exception other than DbError is
            // not caught here and ends the test.
            ADD_FAILURE() << "no failure";
        } catch (const db::DbError& e) {
            // Kinds are compared as ints so gtest can print a mismatch.
            EXPECT_EQ(int(e.kind()), int(c.kind));
            EXPECT_TRUE(e.message().contains(QString::fromUtf8(c.says)))
                << e.message().toStdString();
            const QStringList files{e.path(), QString::fromUtf8(c.name_)};
            EXPECT_TRUE(testsupport::inKeepersWords(e.message(), files));
            EXPECT_TRUE(testsupport::inKeepersWords(db::failureText(e), files));
            // A box tells the cause in the message's words.
            EXPECT_TRUE(db::failureText(e).contains(QString::fromUtf8(c.says)))
                << db::failureText(e).toStdString();
            // what() must give the same text as message().
            EXPECT_EQ(QString::fromUtf8(e.what()), e.message());
            // Causes with namesTheFile false (a missing table, no current row, text for a number)
            // still pass the path to inKeepersWords but are not held to show it.
            if (c.namesTheFile) {
                EXPECT_FALSE(e.path().isEmpty());
                EXPECT_TRUE(e.message().contains(e.path())) << e.message().toStdString();
            }
            // The engine's words and the statement are looked for here, in the detail, not in the
            // message.
            EXPECT_TRUE(e.detail().contains(QString::fromUtf8(c.detail)))
                << e.detail().toStdString();
        }
    }
}

}  // namespace
