// Overwriting a record from JSON: only present keys change, arrays are replaced whole, nested
// records are overwritten field by field, runtime fields like any other, and a text
// that does not fit (wrong type, number out of range for its field, overlong array) changes
// nothing.
#include <gtest/gtest.h>

#include <array>

#include "platform/reflect/record_json.hpp"

namespace platform::test {
namespace {

// Element of the record's array. The strings in describe are the JSON keys, so renaming one
// changes which texts fit.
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

// The defaults are what the tests compare against: four rows tell an untouched array from a
// replaced one, and a ratio of 0.5 differs from the values the texts carry.
struct Record {
    std::vector<Row> modeData = std::vector<Row>(4);
    bool enabled = true;
    double ratio = 0.5;
    Vec2 bannerSize{320, 50};
    // Has a describe of its own, which lets a text change `b` and leave `a` as it was.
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
    // The result is the error, so a false one means success. An unknown key is no error here,
    // unlike in a scene file.
    EXPECT_FALSE(overwrite_from_json(r, R"({ "ratio": 0.25, "bannerSize": {"x": 728}, "nested": {"b": 5},
                                            "unknownKey": 3 })"));
    EXPECT_DOUBLE_EQ(r.ratio, 0.25);
    EXPECT_TRUE(r.enabled);
    // The text gives only x, so y keeps its 50. The parentheses stop the macro from splitting its
    // argument at the comma inside the braces.
    EXPECT_EQ(r.bannerSize, (Vec2{728, 50}));
    EXPECT_EQ(r.nested.a, 1);
    EXPECT_EQ(r.nested.b, 5);
    // Fatal, because the next line indexes the array.
    ASSERT_EQ(r.modeData.size(), 4u) << "absent array left alone";
    EXPECT_EQ(r.modeData[0].modeName, "kept");
}

TEST(RecordJson, PresentArrayReplacesTheWholeArray) {
    Record r;
    // Three elements replace the four default rows, so the size shows that nothing is merged or
    // appended. A key left out of an element leaves Row's default: the second row stays locked and
    // the empty third one has no name.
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
    // Where a case has a good "ratio", it stands before the bad part, so writing fields while
    // reading would leave 0.1 behind. 3000000000 is an integer but exceeds the 2147483647 a 32-bit
    // field can hold; the 7 is refused by its index, as it is no record.
    const Case cases[] = {
        {"not json", "not valid JSON"},
        {"[1, 2]", "expected a JSON object"},
        {R"({ "ratio": 0.1, "enabled": "yes" })", "field enabled: expected true or false"},
        {R"({ "ratio": 0.1, "modeData": [ { "modeUnlockLevels": 3000000000 } ] })", "out of range"},
        {R"({ "ratio": 0.1, "modeData": [ { "modeName": "x" }, 7 ] })", "modeData[1]"},
    };
    for (const Case& c : cases) {
        Record r;
        // The third argument names the record in the error text; calls that expect success leave
        // it out.
        auto error = overwrite_from_json(r, c.text, "gameTunner");
        ASSERT_TRUE(error) << c.text;
        EXPECT_NE(error->find(c.reason), std::string::npos) << *error;
        EXPECT_NE(error->find("gameTunner"), std::string::npos) << *error;
        EXPECT_DOUBLE_EQ(r.ratio, 0.5) << "untouched after: " << c.text;
        EXPECT_EQ(r.modeData.size(), 4u);
    }
}

// The JSON reader would stop at a NUL byte and take the valid text before it.
TEST(RecordJson, TextWithANulByteIsRefusedWhole) {
    const std::string valid = R"({ "ratio": 0.1 })";
    // The NUL stands at the end, before garbage, before a second object, at the start, inside a
    // quoted text and after an oversized integer. It is joined on as a char, since a literal
    // converted to a string would be cut at it.
    const std::string texts[] = {
        valid + '\0',
        valid + '\0' + "garbage",
        valid + '\0' + R"({ "ratio": 0.9 })",
        '\0' + valid,
        std::string(R"({ "ratio": 0.1, "modeData": [ { "modeName": "a)") + '\0' + R"(b" } ] })",
        // An integer beyond 64 bits takes the reader's second way through the text.
        std::string(R"({ "ratio": 0.1, "big": 22222222222222222222222222 })") + '\0' +
            R"(, { "ratio": 0.9 })",
    };
    for (const std::string& text : texts) {
        Record r;
        auto error = overwrite_from_json(r, text, "gameTunner");
        // dump() writes the NUL as an escape, so a failure message shows the whole text.
        ASSERT_TRUE(error) << nlohmann::json(text).dump();
        EXPECT_NE(error->find("not valid JSON"), std::string::npos) << *error;
        // 0.5 rules out both the 0.1 before the NUL and the 0.9 after it.
        EXPECT_DOUBLE_EQ(r.ratio, 0.5);
        EXPECT_EQ(r.modeData.size(), 4u);
    }
    Record r;
    // In a raw string the escape stays six plain characters, so the text holds no NUL byte; the
    // parser creates one in the value.
    EXPECT_FALSE(overwrite_from_json(r, R"({ "modeData": [ { "modeName": "a\u0000b" } ] })"))
        << "an escaped NUL inside a text is valid JSON";
    // The length of 3 is needed, as the constructor without it would stop after "a".
    EXPECT_EQ(r.modeData.at(0).modeName, std::string("a\0b", 3));
}

// The values run from 0 to 2 without a gap, so a lowest and a highest value describe them fully.
enum class Kind : std::int32_t { first = 0, second = 1, third = 2 };
// The parameter has no name because only its type matters: it picks the overload for this enum.
// Both bounds are inclusive, so 2 is accepted while 3 and -1 are refused. A new enumerator above 2
// needs a higher bound here.
constexpr EnumLimits enum_limits(Kind) {
    return {0, 2};
}

// One field of every kind the remote form knows, each with a value no text below uses.
struct EveryKind {
    bool flag = true;
    std::int32_t count = 7;
    float ratio = 0.5f;
    Kind kind = Kind::second;
    std::string label = "scene";
    Vec2 margin{3, 4};
    // Takes the length of the JSON array, while `slots` below has a fixed size: a shorter text
    // changes only its first elements and a longer one is refused.
    std::vector<Kind> order{Kind::first, Kind::second};
    std::array<std::int32_t, 3> slots{1, 2, 3};
    Row row{"scene row", true, 9};
    bool loaded = true;  // a runtime state
    // A field added here belongs in changed_fields too; otherwise a stray change to it would go
    // unnoticed.
    template <class V>
    void describe(V& v) {
        v.field("flag", flag);
        v.field("count", count);
        v.field("ratio", ratio);
        v.field("kind", kind);
        v.field("label", label);
        v.field("margin", margin);
        v.field("order", order);
        v.field("slots", slots);
        v.field("row", row);
        // Described through a free function instead of v.field, yet a JSON text can overwrite it
        // just the same.
        runtime_field(v, "loaded", loaded);
    }
};

// Returns the names of the fields that differ, in the order of the comparisons, and an empty list
// for equal records. Floats are compared exactly, since an untouched field must keep its very
// value.
std::vector<std::string> changed_fields(const EveryKind& a, const EveryKind& b) {
    std::vector<std::string> out;
    auto note = [&](bool same, const char* name) {
        if (!same) out.emplace_back(name);
    };
    note(a.flag == b.flag, "flag");
    note(a.count == b.count, "count");
    note(a.ratio == b.ratio, "ratio");
    note(a.kind == b.kind, "kind");
    note(a.label == b.label, "label");
    note(a.margin == b.margin, "margin");
    note(a.order == b.order, "order");
    note(a.slots == b.slots, "slots");
    // Row has no operator==, so its members are compared one by one; a new member of Row has to be
    // added here.
    note(a.row.modeName == b.row.modeName && a.row.isModeUnlocked == b.row.isModeUnlocked &&
             a.row.modeUnlockLevels == b.row.modeUnlockLevels,
         "row");
    note(a.loaded == b.loaded, "loaded");
    return out;
}

// Which field each text touches: an overwrite changes that field and nothing else.
TEST(RecordJson, EachKindOfFieldIsOverwrittenAlone) {
    struct Case {
        const char* text;
        // A plain function pointer is enough, as the lambdas in the table capture nothing.
        void (*check)(const EveryKind&);
        const char* field;
    };
    // Each text gives a value other than the default, or the list of changed fields would come out
    // empty. -2147483648 is the lowest 32-bit integer and must still be accepted.
    const Case cases[] = {
        {R"({"flag": false})", [](const EveryKind& r) { EXPECT_FALSE(r.flag); }, "flag"},
        {R"({"count": -2147483648})", [](const EveryKind& r) { EXPECT_EQ(r.count, INT32_MIN); }, "count"},
        {R"({"ratio": 0.25})", [](const EveryKind& r) { EXPECT_FLOAT_EQ(r.ratio, 0.25f); }, "ratio"},
        {R"({"kind": 2})", [](const EveryKind& r) { EXPECT_EQ(r.kind, Kind::third); }, "kind"},
        {R"({"label": "remote"})", [](const EveryKind& r) { EXPECT_EQ(r.label, "remote"); }, "label"},
        {R"({"margin": {"x": 12, "y": 0}})",
         [](const EveryKind& r) {
             EXPECT_EQ(r.margin, (Vec2{12, 0}));
         },
         "margin"},
        {R"({"order": [2, 0, 1]})",
         [](const EveryKind& r) {
             // The numbers 2, 0, 1 become enumerators in that order, and the array grows from two
             // elements to three.
             EXPECT_EQ(r.order, (std::vector<Kind>{Kind::third, Kind::first, Kind::second}));
         },
         "order"},
        {R"({"slots": [5]})",
         [](const EveryKind& r) {
             // One element in the text replaces only the first slot; 2 and 3 stay.
             EXPECT_EQ(r.slots, (std::array<std::int32_t, 3>{5, 2, 3}));
         },
         "slots"},
        {R"({"row": {"modeUnlockLevels": 4}})",
         [](const EveryKind& r) {
             // The nested record keeps its name and flag, as the text mentions only the levels.
             EXPECT_EQ(r.row.modeUnlockLevels, 4);
             EXPECT_EQ(r.row.modeName, "scene row");
             EXPECT_TRUE(r.row.isModeUnlocked);
         },
         "row"},
    };
    const EveryKind untouched;
    for (const Case& c : cases) {
        EveryKind r;
        ASSERT_FALSE(overwrite_from_json(r, c.text)) << c.text;
        c.check(r);
        // Comparing with a list of exactly one name catches both a field that did not change and a
        // second one that did.
        EXPECT_EQ(changed_fields(r, untouched), std::vector<std::string>{c.field}) << c.text;
        EXPECT_TRUE(r.loaded) << c.text;
    }
}

TEST(RecordJson, RuntimeFieldsAreOverwrittenLikeAnyOther) {
    EveryKind r;
    // The default is true, so without this line the overwrite would leave nothing to see.
    r.loaded = false;
    ASSERT_FALSE(overwrite_from_json(r, R"({"loaded": true, "label": "remote"})"));
    EXPECT_TRUE(r.loaded);
    EXPECT_EQ(r.label, "remote");
}

TEST(RecordJson, NumbersOutOfRangeForTheirFieldAreRejectedWithTheField) {
    struct Case {
        // Must begin with the opening brace: the loop cuts off the first character to put a good
        // "label" in front. `{"count": 1.5}` becomes `{"label": "remote", "count": 1.5}`.
        std::string text;
        const char* reason;
    };
    // 2147483648 and -2147483649 lie one step outside the 32-bit range. 1e39 fits a double but not
    // a float, whose largest value is about 3.4e38. Paths in the errors name the element or the
    // member, as in order[1] and row.modeUnlockLevels.
    const Case cases[] = {
        {R"({"count": 2147483648})", "field count: integer 2147483648 out of range"},
        {R"({"count": 1.5})", "field count: expected an integer"},
        {R"({"kind": 3})", "field kind: integer 3 out of range [0, 2]"},
        {R"({"kind": -1})", "field kind: integer -1 out of range [0, 2]"},
        {R"({"order": [0, 7]})", "field order[1]: integer 7 out of range [0, 2]"},
        {R"({"ratio": 1e39})", "field ratio: number 1e+39 out of range for a 32-bit float"},
        {R"({"margin": {"x": 1e39}})", "field margin: expected a 2-vector"},
        {R"({"slots": [1, 2, 3, 4]})", "field slots: expected an array of at most 3 elements"},
        {R"({"row": {"modeUnlockLevels": -2147483649}})", "field row.modeUnlockLevels: integer"},
    };
    for (const Case& c : cases) {
        EveryKind r;
        // A good field before the bad one is not written either: the record is applied whole or not at all.
        const std::string text = R"({"label": "remote", )" + c.text.substr(1);
        auto error = overwrite_from_json(r, text, "adsDataManager");
        ASSERT_TRUE(error) << text;
        // The record's name comes first, then the field, so one log line shows where to look.
        EXPECT_NE(error->find("adsDataManager, field"), std::string::npos) << *error;
        EXPECT_NE(error->find(c.reason), std::string::npos) << *error;
        EXPECT_EQ(r.label, "scene") << text;
        EXPECT_EQ(r.order.size(), 2u) << text;
    }
    // One 0 and then kMaxRecordArray ones give 1025 elements against a limit of 1024. Both values
    // are valid for Kind, so only the length can be refused.
    std::string long_array = R"({"order": [0)";
    for (std::size_t i = 0; i < kMaxRecordArray; ++i) long_array += ",1";
    EveryKind r;
    auto error = overwrite_from_json(r, long_array + "]}");
    ASSERT_TRUE(error);
    EXPECT_NE(error->find("field order: an array of 1025 elements is longer than the 1024 allowed"),
              std::string::npos)
        << *error;
    EXPECT_EQ(r.order.size(), 2u);
}

}  // namespace
}  // namespace platform::test
