// Overwriting a record from JSON: only present keys change, arrays are replaced whole, nested
// records are overwritten field by field, and a text that does not fit changes nothing.
#include <gtest/gtest.h>

#include "platform/reflect/record_json.hpp"

namespace platform::test {
namespace {

struct Row {
    std::string modeName;
    bool isModeUnlocked = false;
    std::int32_t modeUnlockLevels = 0;
    template <class V>
    void describe(V& v) {
        v.field("modeName", modeName);
        v.field("isModeUnlocked", isModeUnlocked);
        v.field("modeUnlockLevels", modeUnlockLevels);
    }
};

struct Settings {
    float volume = 1;
    Vec2 size{320, 50};
    std::string label = "default";
};

struct Record {
    std::vector<Row> modeData = std::vector<Row>(4);
    bool enabled = true;
    double ratio = 0.5;
    Vec2 bannerSize{320, 50};
    struct Nested {
        int a = 1;
        int b = 2;
        template <class V>
        void describe(V& v) {
            v.field("a", a);
            v.field("b", b);
        }
    } nested;
    template <class V>
    void describe(V& v) {
        v.field("modeData", modeData);
        v.field("enabled", enabled);
        v.field("ratio", ratio);
        v.field("bannerSize", bannerSize);
        v.field("nested", nested);
    }
};

TEST(RecordJson, OverwritesOnlyPresentFields) {
    Record r;
    r.modeData[0].modeName = "kept";
    EXPECT_FALSE(overwrite_from_json(r, R"({ "ratio": 0.25, "bannerSize": {"x": 728}, "nested": {"b": 5},
                                            "unknownKey": 3 })"));
    EXPECT_DOUBLE_EQ(r.ratio, 0.25);
    EXPECT_TRUE(r.enabled);
    EXPECT_EQ(r.bannerSize, (Vec2{728, 50}));
    EXPECT_EQ(r.nested.a, 1);
    EXPECT_EQ(r.nested.b, 5);
    ASSERT_EQ(r.modeData.size(), 4u) << "absent array left alone";
    EXPECT_EQ(r.modeData[0].modeName, "kept");
}

TEST(RecordJson, PresentArrayReplacesTheWholeArray) {
    Record r;
    EXPECT_FALSE(overwrite_from_json(r, R"({ "modeData": [
        { "modeName": "City Parking", "isModeUnlocked": true, "modeUnlockLevels": 0 },
        { "modeName": "Night Parking", "modeUnlockLevels": 5 },
        { } ] })"));
    ASSERT_EQ(r.modeData.size(), 3u);
    EXPECT_EQ(r.modeData[0].modeName, "City Parking");
    EXPECT_TRUE(r.modeData[0].isModeUnlocked);
    EXPECT_EQ(r.modeData[1].modeUnlockLevels, 5);
    EXPECT_FALSE(r.modeData[1].isModeUnlocked);
    EXPECT_EQ(r.modeData[2].modeName, "");
}

TEST(RecordJson, TextThatDoesNotFitChangesNothing) {
    struct Case {
        const char* text;
        const char* reason;
    };
    const Case cases[] = {
        {"not json", "not valid JSON"},
        {"[1, 2]", "expected a JSON object"},
        {R"({ "ratio": 0.1, "enabled": "yes" })", "field enabled: expected true or false"},
        {R"({ "ratio": 0.1, "modeData": [ { "modeUnlockLevels": 3000000000 } ] })", "out of range"},
        {R"({ "ratio": 0.1, "modeData": [ { "modeName": "x" }, 7 ] })", "modeData[1]"},
    };
    for (const Case& c : cases) {
        Record r;
        auto error = overwrite_from_json(r, c.text, "gameTunner");
        ASSERT_TRUE(error) << c.text;
        EXPECT_NE(error->find(c.reason), std::string::npos) << *error;
        EXPECT_NE(error->find("gameTunner"), std::string::npos) << *error;
        EXPECT_DOUBLE_EQ(r.ratio, 0.5) << "untouched after: " << c.text;
        EXPECT_EQ(r.modeData.size(), 4u);
    }
}

}  // namespace
}  // namespace platform::test
