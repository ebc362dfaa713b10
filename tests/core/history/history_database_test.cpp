// What the history says of a file it cannot use: each message names the file
// and the problem, and the file is left as it was.

#include "history_test_support.h"

#include "core/history/database/open_history.h"
#include "core/history/sqlite/sqlite_history.h"

#include <SQLiteCpp/SQLiteCpp.h>
#include <gtest/gtest.h>

namespace {

using namespace quorvath;
using quorvath::test::readFile;
using quorvath::test::TempDir;
using quorvath::test::writeFile;

std::string openingError(const std::string& path,
                         std::chrono::milliseconds timeout = kHistoryBusyTimeout) {
    std::unique_ptr<HistoryStore> store;
    const HistoryError error = openSqliteHistory(path, store, timeout);
    EXPECT_EQ(store == nullptr, error.has_value());
    return error.value_or("");
}

// What a settings file may keep of where the history is: never a password.
TEST(HistoryDatabase, APasswordIsStrippedFromWhatIsKept) {
    const struct {
        const char* typed;
        std::optional<std::string> kept;
    } cases[] = {
        {"/home/me/history.sqlite", "/home/me/history.sqlite"},
        {"./password=x", "./password=x"}, // a file
        {"postgresql://stats@db1:5433/sof2", "postgresql://stats@db1:5433/sof2"},
        {"host=db1 dbname=sof2 user=stats", "host=db1 dbname=sof2 user=stats"},
        {"postgresql://stats:s3cret@db1:5433/sof2",
         "user='stats' dbname='sof2' host='db1' port='5433'"},
        {"postgres://stats@db1/sof2?password=s3cret&sslmode=require",
         "user='stats' dbname='sof2' host='db1' sslmode='require'"},
        {"host=db1 password='it\\'s mine' dbname='o\\'reilly'", "dbname='o\\'reilly' host='db1'"},
        {"host=db1 password", std::nullopt}, // libpq cannot read it
    };
    for (const auto& c : cases)
        EXPECT_EQ(historyWithoutPassword(c.typed), c.kept) << c.typed;
}

TEST(HistoryDatabase, AFileItCannotUseIsNamedWithItsProblemAndLeftAsItWas) {
    if (quorvath::test::onPostgres())
        GTEST_SKIP() << "the problems of an SQLite file";
    TempDir dir;
    const std::string notADatabase = dir.file("notes.sqlite").string();
    const std::string text(8192, 'x');
    writeFile(notADatabase, text);
    const std::string noDatabase = openingError(notADatabase);
    EXPECT_NE(noDatabase.find("\"" + notADatabase + "\""), std::string::npos) << noDatabase;
    EXPECT_NE(noDatabase.find("not a database"), std::string::npos) << noDatabase;
    EXPECT_EQ(readFile(notADatabase), text);

    const std::string newer = dir.file("newer.sqlite").string();
    EXPECT_EQ(openingError(newer), "");
    SQLite::Database(newer, SQLite::OPEN_READWRITE).exec("PRAGMA user_version = 99");
    const std::string before = readFile(newer);
    const std::string tooNew = openingError(newer);
    EXPECT_NE(tooNew.find("\"" + newer + "\""), std::string::npos) << tooNew;
    EXPECT_NE(tooNew.find("newer Quorvath (schema 99"), std::string::npos) << tooNew;
    EXPECT_EQ(readFile(newer), before);
}

// A match whose players' rows are lost (a kill then names a seat nobody holds)
// is named as damaged when read.
// A match row damaged outside the program is named as damaged, never read
// as the numbers it seems to hold.
TEST(HistoryDatabase, ADamagedMatchIsNamedAsDamaged) {
    if (quorvath::test::onPostgres())
        GTEST_SKIP() << "the problems of an SQLite file";
    const std::string firstMatch = "(SELECT MIN(id) FROM matches)";
    const std::string damages[] = {
        // its kills name a player it no longer has
        "DELETE FROM match_players WHERE match_id = " + firstMatch,
        // a counter without its value
        "UPDATE match_players SET counters = CAST(counters || x'05' AS BLOB) WHERE match_id = " +
            firstMatch,
        // a number that is no counter among the counters, and among those the log cannot record
        "UPDATE match_players SET counters = x'7F01' WHERE match_id = " + firstMatch,
        "UPDATE matches SET unrecorded = x'7F' WHERE id = " + firstMatch,
    };
    for (const std::string& damage : damages) {
        SCOPED_TRACE(damage);
        TempDir dir;
        const std::string path = dir.file("h.sqlite").string();
        auto store = quorvath::test::openHistory(path);
        LogImport result;
        ASSERT_FALSE(
            importLog(*store, std::string(QUORVATH_SOURCE_DIR) + "/samples/demo.log", result));
        SQLite::Database(path, SQLite::OPEN_READWRITE).exec(damage);
        const HistoryError error = store->readMatches({}, [](const MatchRecord&) {});
        ASSERT_TRUE(error);
        EXPECT_NE(error->find("\"" + path + "\""), std::string::npos) << *error;
        EXPECT_NE(error->find(" is damaged"), std::string::npos) << *error;
    }
}

// Another program writing: reading goes on (WAL), an import waits for the
// busy timeout and then says the history is locked, storing nothing.
TEST(HistoryDatabase, AHistoryLockedPastTheTimeoutIsNamedAndStillRead) {
    if (quorvath::test::onPostgres())
        GTEST_SKIP() << "the problems of an SQLite file";
    TempDir dir;
    const std::string path = dir.file("h.sqlite").string();
    const std::string log = std::string(QUORVATH_SOURCE_DIR) + "/samples/demo.log";
    std::unique_ptr<HistoryStore> store;
    ASSERT_FALSE(openSqliteHistory(path, store, std::chrono::milliseconds(50)));
    SQLite::Database other(path, SQLite::OPEN_READWRITE);
    other.exec("BEGIN EXCLUSIVE");
    LogImport result;
    const HistoryError locked = importLog(*store, log, result);
    ASSERT_TRUE(locked);
    EXPECT_NE(locked->find("\"" + path + "\""), std::string::npos) << *locked;
    EXPECT_NE(locked->find("locked"), std::string::npos) << *locked;
    EXPECT_EQ(quorvath::test::countHistory(*store).matches, 0);
    other.exec("ROLLBACK");
    EXPECT_FALSE(importLog(*store, log, result));
    EXPECT_GT(quorvath::test::countHistory(*store).matches, 0);
}

} // namespace
