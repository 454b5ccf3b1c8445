// BrowserStore over a storage area in memory that can be damaged, filled or refused as a
// browser's can: the same promises as the desktop store (values survive a new page, damage is
// kept aside and the game starts fresh, a failing storage never stops play).
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>

#include "platform/store/browser_store.hpp"
#include "support/page_storage.hpp"

namespace {

using platform::BrowserStore;
using platform::StorageStatus;

using platform::test::PageStorage;

// The names kept aside with `tag` ("damaged", "newer").
int kept(const PageStorage& storage, const std::string& tag) {
    int n = 0;
    for (const auto& [name, text] : storage.items)
        n += name.rfind(std::string(BrowserStore::kDefaultName) + "." + tag + "-", 0) == 0;
    return n;
}

TEST(BrowserStoreTest, ValuesSurviveANewPageExactly) {
    PageStorage storage;
    {
        auto store = BrowserStore::open(storage);
        store->set_int("coins", -2147483647 - 1);
        store->set_float("volume", 0.1f);
        store->set_string("name", std::string("bus \"7\"\n\0end", 13));
        store->set_string("stray", "\xff\xfe");  // not UTF-8: written, never thrown on
        store->set_int("coins", 250);            // the last write counts
    }
    auto again = BrowserStore::open(storage);
    EXPECT_EQ(again->get_int("coins"), 250);
    EXPECT_EQ(again->get_float("volume"), 0.1f);
    EXPECT_EQ(again->get_string("name"), std::string("bus \"7\"\n\0end", 13));
    EXPECT_TRUE(again->has_key("stray"));
    EXPECT_EQ(again->get_int("volume", 7), 7);  // read as another type: that type's absent value
    EXPECT_TRUE(again->persistent());
}

struct Damage {
    const char* name;
    std::string text;
    const char* kept_as;  // the tag it is kept aside under
};

class BrowserStoreDamageTest : public testing::TestWithParam<Damage> {};

TEST_P(BrowserStoreDamageTest, StartsEmptyKeepsTheTextAsideAndSavesAgain) {
    PageStorage storage;
    storage.items[BrowserStore::kDefaultName] = GetParam().text;
    auto store = BrowserStore::open(storage);
    EXPECT_FALSE(store->has_key("coins"));
    EXPECT_EQ(kept(storage, GetParam().kept_as), 1);
    EXPECT_EQ(storage.items.count(BrowserStore::kDefaultName), 0u);
    store->set_int("coins", 5);
    EXPECT_EQ(BrowserStore::open(storage)->get_int("coins"), 5);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BrowserStoreDamageTest,
    testing::Values(
        Damage{"Garbage", "\x13\x37 not json", "damaged"},
        Damage{"Truncated", R"({"format":"busgame-save","version":1,"values":{"coins":{"int":)", "damaged"},
        Damage{"Empty", "", "damaged"}, Damage{"NotAnObject", "[1,2,3]", "damaged"},
        Damage{"ForeignDocument", R"({"format":"other","version":1,"values":{}})", "damaged"},
        Damage{"ValuesNotAnObject", R"({"format":"busgame-save","version":1,"values":[]})", "damaged"},
        Damage{"UnknownValueType", R"({"format":"busgame-save","version":1,"values":{"a":{"x":1}}})",
               "damaged"},
        Damage{"IntegerOutOfRange",
               R"({"format":"busgame-save","version":1,"values":{"a":{"int":4294967296}}})", "damaged"},
        Damage{"NewerVersion", R"({"format":"busgame-save","version":2,"values":{}})", "newer"}),
    [](const testing::TestParamInfo<Damage>& info) { return info.param.name; });

TEST(BrowserStoreTest, RefusedStoragePlaysOnFromMemory) {
    PageStorage storage;
    storage.refused = true;
    auto store = BrowserStore::open(storage);
    EXPECT_FALSE(store->persistent());
    store->set_int("coins", 9);
    EXPECT_EQ(store->get_int("coins"), 9);
    EXPECT_TRUE(storage.items.empty());
}

TEST(BrowserStoreTest, FullStorageKeepsTheValueAndSavesItWithTheNextWriteThatFits) {
    PageStorage storage;
    auto store = BrowserStore::open(storage);
    storage.writes = StorageStatus::full;
    store->set_int("coins", 1);
    EXPECT_TRUE(store->unsaved());
    EXPECT_EQ(store->get_int("coins"), 1);
    storage.writes = StorageStatus::ok;
    store->set_int("stars", 2);
    EXPECT_FALSE(store->unsaved());
    auto again = BrowserStore::open(storage);
    EXPECT_EQ(again->get_int("coins"), 1);
    EXPECT_EQ(again->get_int("stars"), 2);
}

}  // namespace
