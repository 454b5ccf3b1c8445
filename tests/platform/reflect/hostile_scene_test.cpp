// Scene files made to hurt the loader: nesting deeper than the loader or the parser allows, a
// NUL byte followed by garbage, a FIFO, a directory, a file beyond the size cap. Each is refused
// with an error naming the file, leaves nothing in the world and returns at once.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "platform/core/world.hpp"
#include "platform/reflect/scene_loader.hpp"
#include "support/log_capture.hpp"

namespace platform::test {
namespace {

namespace fs = std::filesystem;

// A scene of one chain of objects `levels` deep.
std::string nested_scene(std::size_t levels) {
    // Opens `levels - 1` parents, writes one innermost object without children, then closes the
    // parents again; the last "] }" ends the root array and the scene. With 3 levels there are two
    // openings, one leaf and two closings. Each object but the leaf adds a JSON object and an
    // array, so the text nests 2 * levels + 1 deep.
    std::string text = R"({ "format": 1, "objects": [)";
    for (std::size_t i = 1; i < levels; ++i) text += R"({ "name": "n", "children": [)";
    text += R"({ "name": "n" })";
    for (std::size_t i = 1; i < levels; ++i) text += "] }";
    return text + "] }";
}

// Binary mode and the length carried by the view let a NUL byte reach the disk unchanged. The
// temporary stream is closed at the end of the statement, so the file is complete before a loader
// opens it.
void write_file(const fs::path& file, std::string_view text) {
    std::ofstream(file, std::ios::binary) << text;
}

// One row of the table. `make` gets a path at which nothing exists yet and may put there whatever
// it likes, or nothing.
struct HostileFile {
    const char* what;
    std::function<void(const fs::path& file)> make;
    const char* message;  // part of the logged error
};

class HostileSceneFiles : public ::testing::TestWithParam<HostileFile> {
protected:
    void SetUp() override {
        // The process id keeps test processes that run side by side out of each other's directory.
        dir_ = fs::temp_directory_path() / ("hostile_scene_" + std::to_string(::getpid()));
        fs::create_directories(dir_);
    }
    // Runs after a failed assertion too, so the next row finds no FIFO or directory left under the
    // same name.
    void TearDown() override { fs::remove_all(dir_); }
    fs::path dir_;
};

TEST_P(HostileSceneFiles, AreRefusedNamingTheFile) {
    const HostileFile& hostile = GetParam();
    const fs::path file = dir_ / "hostile.json";
    hostile.make(file);
    // Left empty: the scenes of the table hold no components, so no refusal can come from an
    // unregistered type.
    TypeRegistry registry;
    SceneLoader loader(registry);
    World world;
    // Has to exist before the load, as the checks below count the errors logged during it.
    LogCapture log(log::Level::error);
    EXPECT_FALSE(loader.build_file(world, file)) << hostile.what;
    EXPECT_EQ(world.object_count(), 0u) << hostile.what;
    // Looks for the whole path followed by a colon and a space, so an error that gives only the
    // bare file name would not do.
    EXPECT_GE(log.count_containing(file.string() + ": "), 1u) << "names the file: " << log.joined();
    EXPECT_GE(log.count_containing(hostile.message), 1u) << hostile.what << ":\n" << log.joined();
}

// The two nesting rows reach different limits. 257 objects make 515 JSON levels, fewer than the
// parser's 1024, so the loader's own limit of 256 has to answer; 30000 objects make 60001, and the
// parser refuses first.
INSTANTIATE_TEST_SUITE_P(
    Table, HostileSceneFiles,
    ::testing::Values(
        HostileFile{"objects nested beyond the loader's limit",
                    [](const fs::path& f) { write_file(f, nested_scene(SceneLoader::kMaxDepth + 1)); },
                    "objects are nested deeper than 256 levels"},
        HostileFile{"nesting far beyond the parser's limit",
                    [](const fs::path& f) { write_file(f, nested_scene(30'000)); },
                    "not valid JSON (nested deeper than 1024 levels)"},
        HostileFile{"a NUL byte followed by garbage",
                    [](const fs::path& f) {
                        // The NUL is appended as a single char, because inside a plain literal it
                        // would end the text on conversion. The valid scene before it is 30 bytes
                        // long, hence offset 30 in the message; changing that text moves the
                        // offset.
                        write_file(f,
                                   std::string(R"({ "format": 1, "objects": [] })") + '\0' + "}}garbage[[");
                    },
                    "not valid text: a NUL byte at offset 30"},
        HostileFile{"a FIFO", [](const fs::path& f) { ASSERT_EQ(::mkfifo(f.c_str(), 0600), 0); },
                    "scene file cannot be read: is a FIFO, not a regular file"},
        HostileFile{"a directory", [](const fs::path& f) { fs::create_directory(f); },
                    "scene file cannot be read: is a directory, not a regular file"},
        HostileFile{"a file beyond the size cap",
                    [](const fs::path& f) {
                        // resize_file needs an existing file, so a two-byte one comes first.
                        // Growing it to one byte over the cap gives the smallest size that must be
                        // refused.
                        write_file(f, "{}");
                        fs::resize_file(f, SceneLoader::kMaxFileBytes + 1);  // sparse: nothing is written
                    },
                    "is larger than the 67108864 bytes allowed"},
        HostileFile{"no file at all", [](const fs::path&) {}, "scene file cannot be read"}),
    [](const auto& info) {
        // GoogleTest accepts only letters, digits and underscores in these names and wants them
        // unique, so "a FIFO" becomes "a_FIFO". Two rows that differ only in punctuation would
        // collide.
        std::string name = info.param.what;
        for (char& c : name) {
            // isalnum is undefined for negative values, which a plain char can hold; the cast
            // prevents that.
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        }
        return name;
    });

// Knows the single key "count", so "a" and "b" in the cases below are unknown fields.
struct Counted : Component {
    template <class V>
    void describe(V& v) {
        v.field("count", count);
    }
    int count = 0;
};

// Texts at the edges of JSON keep the meaning they have always had.
TEST(HostileSceneText, EdgesOfJsonKeepTheirMeaning) {
    struct Case {
        const char* what;
        // Spliced in behind the "type" member and its comma, so it must hold at least one member
        // and no leading comma.
        std::string members;  // of the component
        const char* error;    // part of the logged error, or nullptr when it loads
        int count;
    };
    // The 24-digit integer is reported as a number of the wrong kind, not as an integer out of
    // range. In the last case "b" stands first in the text and twice, yet "a" is reported first
    // and "b" once.
    const Case cases[] = {
        {"an integer beyond 64 bits is a number", R"("count": 123456789012345678901234)",
         "field count: expected an integer, found a number", 0},
        {"a repeated key: the last counts", R"("count": 1, "count": 2)", nullptr, 2},
        {"unknown keys are reported once each, in order", R"("b": 1, "a": 1, "b": 2)", "unknown field \"a\"",
         0},
    };
    for (const Case& c : cases) {
        TypeRegistry registry;
        registry.add<Counted>("Counted");
        SceneLoader loader(registry);
        World world;
        LogCapture log(log::Level::error);
        const std::string text =
            R"({ "format": 1, "objects": [ { "name": "A", "components": [ { "type": "Counted", )" +
            c.members + " } ] } ] }";
        auto roots = loader.build_text(world, text, "edge");
        if (!c.error) {
            ASSERT_TRUE(roots) << c.what << ": " << log.joined();
            // Read from the returned roots, so the field is already set before commit_staged is
            // called.
            EXPECT_EQ(roots->front()->get_component<Counted>()->count, c.count) << c.what;
            world.commit_staged(*roots);
            continue;
        }
        EXPECT_FALSE(roots) << c.what;
        EXPECT_EQ(log.count_containing(c.error), 1u) << c.what << ":\n" << log.joined();
        // Only the unknown-key case carries a second message to look for: the one about "b".
        if (std::string_view(c.error).starts_with("unknown field")) {
            const std::string all = log.joined();
            EXPECT_EQ(log.count_containing("unknown field \"b\""), 1u) << all;
            // A missing "b" would give npos, the largest offset, and pass here; the count above
            // rules that out.
            EXPECT_LT(all.find("unknown field \"a\""), all.find("unknown field \"b\"")) << all;
        }
    }
}

// With the 257-object row above, fixes the limit from both sides: kMaxDepth itself is still
// allowed.
TEST(HostileSceneText, NestingUpToTheLimitLoads) {
    TypeRegistry registry;
    SceneLoader loader(registry);
    World world;
    auto roots = loader.build_text(world, nested_scene(SceneLoader::kMaxDepth), "deep");
    ASSERT_TRUE(roots);
    // Objects count before commit_staged too, so a zero count after a refused file also means that
    // no staged object remained.
    EXPECT_EQ(world.object_count(), SceneLoader::kMaxDepth);
    world.commit_staged(*roots);
}

}  // namespace
}  // namespace platform::test
