#include "platform/store/sqlite_database.hpp"

#include <fmt/format.h>
#include <sqlite3.h>

#include <algorithm>
#include <limits>
#include <span>
#include <type_traits>

namespace platform {
namespace {

constexpr const char* create_schema =
    "BEGIN;"
    "CREATE TABLE kv(key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID;"
    "PRAGMA user_version = 1;"
    "COMMIT;";
constexpr const char* upsert_sql =
    "INSERT INTO kv(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET value = excluded.value";

struct StatementDeleter {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementDeleter>;

int prepare(sqlite3* db, const char* sql, Statement& statement, unsigned flags = 0) {
    sqlite3_stmt* raw = nullptr;
    const int rc = sqlite3_prepare_v3(db, sql, -1, flags, &raw, nullptr);
    statement.reset(raw);
    return rc;
}

std::string_view column_text(sqlite3_stmt* statement, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    return text ? std::string_view(text, static_cast<std::size_t>(sqlite3_column_bytes(statement, column)))
                : std::string_view();
}

// A null pointer would bind SQL NULL, so empty views bind an empty string.
void bind_text(sqlite3_stmt* statement, int index, std::string_view text) {
    sqlite3_bind_text(statement, index, text.data() ? text.data() : "", static_cast<int>(text.size()),
                      SQLITE_STATIC);
}

bool is_busy(int code) {
    const int primary = code & 0xff;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

// Codes of a file (or its folder) that refuses to be written or opened as asked.
bool is_refused(int code) {
    const int primary = code & 0xff;
    return primary == SQLITE_CANTOPEN || primary == SQLITE_READONLY || primary == SQLITE_PERM ||
           primary == SQLITE_AUTH;
}

// The file as an SQLite URI: the characters a URI gives a meaning are escaped.
std::string file_uri(const std::filesystem::path& file, const char* parameters) {
    std::string uri = "file:";
    for (const char c : file.string()) {
        if (c == '%' || c == '?' || c == '#') {
            uri += fmt::format("%{:02X}", static_cast<unsigned char>(c));
        } else {
            uri += c;
        }
    }
    return uri.append("?").append(parameters);
}

}  // namespace

SqliteDatabase::Opened SqliteDatabase::open(const std::filesystem::path& file, SqliteSync sync,
                                            MemoryStore& values) {
    std::error_code ignored;
    const bool existed = std::filesystem::exists(std::filesystem::symlink_status(file, ignored));
    std::unique_ptr<SqliteDatabase> self(new SqliteDatabase);
    const int rc =
        sqlite3_open_v2(file.c_str(), &self->db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) return self->failed(rc, existed);
    sqlite3_extended_result_codes(self->db_, 1);
    Opened opened = self->check_and_load(existed, sync, values);
    if (opened.status == Status::ok) opened.db = std::move(self);
    return opened;
}

SqliteDatabase::Opened SqliteDatabase::read(const std::filesystem::path& file, MemoryStore& values) {
    Opened opened;
    // The main file alone, as unchanging: nothing is locked or made beside it. Only when a -wal file
    // holds writes not yet in the main file (the game was killed) is it first read as any reader
    // does, which sees them but may need to make a -shm file beside it.
    std::error_code ignored;
    const bool has_wal = std::filesystem::file_size(file.string() + "-wal", ignored) > 0 && !ignored;
    const char* const ways[] = {"mode=ro", "immutable=1"};
    for (const char* parameters : std::span(ways).subspan(has_wal ? 0 : 1)) {
        std::unique_ptr<SqliteDatabase> self(new SqliteDatabase);
        const int rc = sqlite3_open_v2(file_uri(file, parameters).c_str(), &self->db_,
                                       SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
        int version = 0;
        if (rc != SQLITE_OK) {
            opened = self->failed(rc, true);
        } else {
            sqlite3_extended_result_codes(self->db_, 1);
            opened = self->check(true, version);
            if (opened.status == Status::ok && version > 0) opened = self->read_values(values);
        }
        if (opened.status != Status::read_only) return opened;
    }
    return {nullptr, Status::damaged, opened.reason};  // it cannot even be read
}

SqliteDatabase::Opened SqliteDatabase::check(bool existed, int& version) {
    std::string check;
    if (int rc = rows_text("PRAGMA quick_check(3)", check); rc != SQLITE_OK) return failed(rc, existed);
    if (check != "ok") return {nullptr, Status::damaged, fmt::format("quick_check reports: {}", check)};

    if (int rc = first_int("PRAGMA user_version", version); rc != SQLITE_OK) return failed(rc, existed);
    if (version > schema_version) {
        return {nullptr, Status::newer_version,
                fmt::format("it was written by a newer version of the game (schema {}, this build knows {})",
                            version, schema_version)};
    }
    if (version < 0) {
        return {nullptr, Status::damaged, fmt::format("its schema version {} is invalid", version)};
    }
    if (version == 0) {
        int tables = 0;
        if (int rc = first_int("SELECT count(*) FROM sqlite_schema", tables); rc != SQLITE_OK) {
            return failed(rc, existed);
        }
        if (tables != 0) return {nullptr, Status::damaged, "it is an SQLite file but not a save file"};
    }
    return {};
}

SqliteDatabase::Opened SqliteDatabase::read_values(MemoryStore& values) {
    MemoryStore loaded;
    if (int rc = load(loaded); rc != SQLITE_OK) return failed(rc, true);
    values = std::move(loaded);
    return {};
}

SqliteDatabase::Opened SqliteDatabase::check_and_load(bool existed, SqliteSync sync, MemoryStore& values) {
    // SQLite falls back to read-only when the file is not writable; a save file must take writes.
    if (sqlite3_db_readonly(db_, "main") == 1) {
        return {nullptr, existed ? Status::read_only : Status::cannot_create,
                "it cannot be opened for writing"};
    }
    // The exclusive lock must be chosen before WAL is first used: the WAL index then lives in this
    // process's memory (no -shm file) and a second game instance gets SQLITE_BUSY instead of sharing.
    if (int rc = sqlite3_exec(db_, "PRAGMA locking_mode = EXCLUSIVE", nullptr, nullptr, nullptr);
        rc != SQLITE_OK) {
        return failed(rc, existed);
    }
    // Everything up to the version checks only reads, so a file that is moved aside stays as it was.
    int version = 0;
    if (Opened checked = check(existed, version); checked.status != Status::ok) return checked;

    const char* journal = sync == SqliteSync::full
                              ? "PRAGMA journal_mode = WAL; PRAGMA synchronous = FULL;"
                              : "PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL;";
    if (int rc = sqlite3_exec(db_, journal, nullptr, nullptr, nullptr); rc != SQLITE_OK) {
        return failed(rc, existed);
    }
    if (version == 0) {
        if (int rc = sqlite3_exec(db_, create_schema, nullptr, nullptr, nullptr); rc != SQLITE_OK) {
            return failed(rc, existed);
        }
    }

    MemoryStore loaded;
    if (int rc = load(loaded); rc != SQLITE_OK) return failed(rc, existed);
    Statement upsert;
    if (int rc = prepare(db_, upsert_sql, upsert, SQLITE_PREPARE_PERSISTENT); rc != SQLITE_OK) {
        return failed(rc, existed);
    }
    upsert_ = upsert.release();
    values = std::move(loaded);
    return {};
}

SqliteDatabase::~SqliteDatabase() {
    sqlite3_finalize(upsert_);
    sqlite3_close_v2(db_);
}

SqliteDatabase::Opened SqliteDatabase::failed(int code, bool existed) const {
    if (is_busy(code)) {
        return {nullptr, Status::in_use,
                fmt::format("{}: is another copy of the game running?", error_message())};
    }
    // An existing file that cannot be written may still be read (SqliteDatabase::read decides).
    if (existed && is_refused(code)) return {nullptr, Status::read_only, error_message()};
    return {nullptr, existed ? Status::damaged : Status::cannot_create, error_message()};
}

int SqliteDatabase::rows_text(const char* sql, std::string& text) {
    Statement statement;
    int rc = prepare(db_, sql, statement);
    if (rc != SQLITE_OK) return rc;
    text.clear();
    while ((rc = sqlite3_step(statement.get())) == SQLITE_ROW) {
        if (!text.empty()) text += "; ";
        text += column_text(statement.get(), 0);
    }
    std::replace(text.begin(), text.end(), '\n', ' ');  // it goes into a one-line log message
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

int SqliteDatabase::first_int(const char* sql, int& number) {
    Statement statement;
    int rc = prepare(db_, sql, statement);
    if (rc != SQLITE_OK) return rc;
    rc = sqlite3_step(statement.get());
    if (rc == SQLITE_ROW) number = sqlite3_column_int(statement.get(), 0);
    return rc == SQLITE_ROW || rc == SQLITE_DONE ? SQLITE_OK : rc;
}

int SqliteDatabase::load(MemoryStore& values) {
    Statement statement;
    int rc = prepare(db_, "SELECT key, value FROM kv", statement);
    if (rc != SQLITE_OK) return rc;
    sqlite3_stmt* row = statement.get();
    while ((rc = sqlite3_step(row)) == SQLITE_ROW) {
        const std::string_view key = column_text(row, 0);
        switch (sqlite3_column_type(row, 1)) {
            case SQLITE_INTEGER: {
                const sqlite3_int64 number = sqlite3_column_int64(row, 1);
                // Only int32 values are ever written; anything wider came from elsewhere.
                if (number >= std::numeric_limits<std::int32_t>::min() &&
                    number <= std::numeric_limits<std::int32_t>::max()) {
                    values.set(key, static_cast<std::int32_t>(number));
                }
                break;
            }
            case SQLITE_FLOAT:
                values.set(key, static_cast<float>(sqlite3_column_double(row, 1)));
                break;
            case SQLITE_TEXT:
                values.set(key, std::string(column_text(row, 1)));
                break;
            case SQLITE_NULL:
                values.set(key, std::numeric_limits<float>::quiet_NaN());
                break;
            default:
                break;  // blobs are never written
        }
    }
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

int SqliteDatabase::put(std::string_view key, const MemoryStore::Value& value) {
    bind_text(upsert_, 1, key);
    std::visit(
        [this](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::int32_t>) {
                sqlite3_bind_int(upsert_, 2, v);
            } else if constexpr (std::is_same_v<T, float>) {
                sqlite3_bind_double(upsert_, 2, static_cast<double>(v));
            } else {
                bind_text(upsert_, 2, v);
            }
        },
        value);
    const int rc = sqlite3_step(upsert_);
    sqlite3_reset(upsert_);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

std::string SqliteDatabase::error_message() const {
    return db_ ? sqlite3_errmsg(db_) : "out of memory";
}

}  // namespace platform
