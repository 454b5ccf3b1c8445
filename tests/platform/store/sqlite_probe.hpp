#pragma once
// Looks into a database file with a plain SQLite connection, independent of the store under test.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <string>

namespace platform::test {

// The first column of the first row of `sql`, or "error: <message>".
inline std::string query_text(const std::filesystem::path& file, const char* sql) {
    sqlite3* db = nullptr;
    std::string result;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) == SQLITE_OK &&
            sqlite3_step(statement) == SQLITE_ROW) {
            const unsigned char* text = sqlite3_column_text(statement, 0);
            result = text ? reinterpret_cast<const char*>(text) : "";
        } else {
            result = std::string("error: ") + sqlite3_errmsg(db);
        }
        sqlite3_finalize(statement);
    } else {
        result = std::string("error: ") + sqlite3_errmsg(db);
    }
    sqlite3_close(db);
    return result;
}

inline void execute(const std::filesystem::path& file, const char* sql) {
    sqlite3* db = nullptr;
    int rc = sqlite3_open(file.c_str(), &db);
    if (rc == SQLITE_OK) rc = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
    EXPECT_EQ(rc, SQLITE_OK) << sql << ": " << sqlite3_errmsg(db);
    sqlite3_close(db);
}

}  // namespace platform::test
