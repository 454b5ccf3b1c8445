// Behaviour every KeyValueStore shares, run against each implementation.
#include "platform/store/memory_store.hpp"
#include "platform/store/sqlite_store.hpp"
#include "temp_dir.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace platform {
namespace {

using Value = MemoryStore::Value;

// One row of the test matrix. The name becomes the suffix of the generated test names and what a
// failure prints.
struct Implementation {
    std::string name;
    bool persistent;  // whether values outlive the store object
    // Called again at each reopen with the same directory, so a persistent store must find its
    // earlier file there. The caller owns the result.
    std::function<std::unique_ptr<KeyValueStore>(const std::filesystem::path& dir)> open;
};

// Both SQLite rows use the same file name without clashing, because each test has its own
// directory. They differ only in the sync mode, which must not change any behaviour checked here.
std::vector<Implementation> implementations() {
    return {
        {"Memory", false,
         [](const std::filesystem::path&) -> std::unique_ptr<KeyValueStore> {
             return std::make_unique<MemoryStore>();
         }},
        {"SqliteNormal", true,
         [](const std::filesystem::path& dir) -> std::unique_ptr<KeyValueStore> {
             return SqliteStore::open(dir / "save.db", SqliteSync::normal);
         }},
        {"SqliteFull", true,
         [](const std::filesystem::path& dir) -> std::unique_ptr<KeyValueStore> {
             return SqliteStore::open(dir / "save.db", SqliteSync::full);
         }},
    };
}

// GoogleTest finds this by argument-dependent lookup and prints the name instead of the raw bytes
// of the struct.
void PrintTo(const Implementation& implementation, std::ostream* out) {
    *out << implementation.name;
}

// store_ is declared after dir_ and so destroyed first: the store is closed before its directory
// object goes away.
class KeyValueStoreTest : public testing::TestWithParam<Implementation> {
protected:
    // store_ is still null here, so the early return in reopen() does not apply and a memory store
    // is opened too.
    void SetUp() override { reopen(); }

    // Closes the store and opens it again from its file; a memory store just stays.
    void reopen() {
        if (store_ && !GetParam().persistent) return;
        // Closed before the new one is opened. Assigning alone would open the second store while
        // the first still held the file, and the test would not show that values survive a close.
        store_.reset();
        store_ = GetParam().open(dir_.path());
    }

    KeyValueStore& store() { return *store_; }

private:
    test::TempDir dir_;
    std::unique_ptr<KeyValueStore> store_;
};

void write(KeyValueStore& store, const std::string& key, const Value& value) {
    // Calls the setter that matches the alternative held. The last branch takes whatever is
    // neither int nor float, which is std::string here.
    std::visit(
        [&](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::int32_t>) {
                store.set_int(key, v);
            } else if constexpr (std::is_same_v<T, float>) {
                store.set_float(key, v);
            } else {
                store.set_string(key, v);
            }
        },
        value);
}

// Reads `key` as each type: its own type gives the value, the others their fallback.
void expect_holds(const KeyValueStore& store, const std::string& key, const Value& expected) {
    SCOPED_TRACE("key \"" + key + "\"");
    EXPECT_TRUE(store.has_key(key));
    // At most one of these three pointers is set; it marks the type whose getter must return the
    // stored value.
    const auto* i = std::get_if<std::int32_t>(&expected);
    const auto* f = std::get_if<float>(&expected);
    const auto* s = std::get_if<std::string>(&expected);
    // The fallbacks are values no test stores, so they cannot be mistaken for data. For a stored
    // int 7 the reads give 7, "fallback" and 7.5.
    EXPECT_EQ(store.get_int(key, 77), i ? *i : 77);
    EXPECT_EQ(store.get_string(key, "fallback"), s ? *s : "fallback");
    // NaN compares unequal even to itself, so it needs its own check.
    if (f && std::isnan(*f)) {
        EXPECT_TRUE(std::isnan(store.get_float(key, 7.5f)));
    } else if (f) {
        const float read = store.get_float(key, 7.5f);
        EXPECT_EQ(read, *f);
        // -0.0f equals 0.0f, so only the sign bit shows whether a negative zero was kept.
        EXPECT_EQ(std::signbit(read), std::signbit(*f));
    } else {
        EXPECT_EQ(store.get_float(key, 7.5f), 7.5f);
    }
}

// Each getter is read twice, first without a fallback, where the type's zero or empty value is
// expected, then with one.
TEST_P(KeyValueStoreTest, AbsentKeysReadAsFallback) {
    EXPECT_FALSE(store().has_key("missing"));
    EXPECT_EQ(store().get_int("missing"), 0);
    EXPECT_EQ(store().get_int("missing", -5), -5);
    EXPECT_EQ(store().get_float("missing"), 0.0f);
    EXPECT_EQ(store().get_float("missing", 2.5f), 2.5f);
    EXPECT_EQ(store().get_string("missing"), "");
    EXPECT_EQ(store().get_string("missing", "default"), "default");
}

TEST_P(KeyValueStoreTest, ValuesRoundTripAndSurviveReopen) {
    // The cases aim at lossy conversions: 3.0f must not come back as an integer, nor "12345" as a
    // number. The embedded NUL string gives its length of 12 (6 + 1 + 5), since without it
    // construction would stop after "before". The empty key is valid as well.
    const std::vector<std::pair<std::string, Value>> cases = {
        {"int.zero", std::int32_t{0}},
        {"int.min", std::numeric_limits<std::int32_t>::min()},
        {"int.max", std::numeric_limits<std::int32_t>::max()},
        {"int.minus_one", std::int32_t{-1}},
        {"float.pi", 3.14159265f},
        {"float.negative_zero", -0.0f},
        {"float.whole", 3.0f},
        {"float.max", std::numeric_limits<float>::max()},
        {"float.denormal", std::numeric_limits<float>::denorm_min()},
        {"float.infinity", -std::numeric_limits<float>::infinity()},
        {"float.nan", std::numeric_limits<float>::quiet_NaN()},
        {"string.empty", std::string()},
        {"string.unicode", std::string("Haltestelle Müllerstraße \xF0\x9F\x9A\x8C \xE6\x9D\xB1\xE4\xBA\xAC")},
        {"string.digits", std::string("12345")},
        {"string.embedded_nul", std::string("before\0after", 12)},
        {"string.long", std::string(100000, 'x')},
        {"", std::string("empty key")},
        {"Schlüssel \xF0\x9F\x94\x91", std::int32_t{7}},
    };
    // All values are written before any is read, so a key that overwrote another would show. The
    // check runs once on the open store and once after reopening.
    for (const auto& [key, value] : cases) write(store(), key, value);
    for (const auto& [key, value] : cases) expect_holds(store(), key, value);
    reopen();
    for (const auto& [key, value] : cases) expect_holds(store(), key, value);
}

TEST_P(KeyValueStoreTest, KeysAreCaseSensitive) {
    store().set_int("Score", 1);
    store().set_int("SCORE", 2);
    EXPECT_FALSE(store().has_key("score"));
    reopen();
    EXPECT_EQ(store().get_int("Score"), 1);
    EXPECT_EQ(store().get_int("SCORE"), 2);
    EXPECT_FALSE(store().has_key("score"));
}

// A key holds one value of one type. After each change expect_holds also reads the other types, so
// a leftover of the earlier type would appear in place of the fallback.
TEST_P(KeyValueStoreTest, OverwriteReplacesValueAndType) {
    store().set_int("route", 1);
    store().set_int("route", 2);
    expect_holds(store(), "route", std::int32_t{2});
    store().set_string("route", "express");
    expect_holds(store(), "route", std::string("express"));
    store().set_float("route", 0.5f);
    reopen();
    expect_holds(store(), "route", 0.5f);
}

// The same tests run for each row. GoogleTest allows only letters, digits and underscores in the
// generated names, so the rows' names must keep to these and be unique.
INSTANTIATE_TEST_SUITE_P(Implementations, KeyValueStoreTest, testing::ValuesIn(implementations()),
                         [](const testing::TestParamInfo<Implementation>& info) { return info.param.name; });

}  // namespace
}  // namespace platform
