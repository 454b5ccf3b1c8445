// A scene file end to end: buttons bound by operation name to a script, pressed by path through
// the dispatcher, with the script's timed sequence switching panels over the frames that follow.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "platform/core/sequence.hpp"
#include "platform/ui/text.hpp"
#include "ui_fixture.hpp"

namespace platform::ui::test {
namespace {

// Hides the menu at once, then shows the level panel titled with the chosen level.
class MenuScript final : public Component {
public:
    template <class V>
    void describe(V& v) {
        v.field("menu", menu);
        v.field("level", level);
        v.field("title", title);
        v.field("seconds", seconds);
        v.operation("Play", &MenuScript::Play);
        v.operation("Back", &MenuScript::Back);
    }
    void Play(int n) { start_sequence(open_level(n)); }
    void Back() {
        level->set_active(false);
        menu->set_active(true);
    }

    Ref<Object> menu;
    Ref<Object> level;
    Ref<Text> title;
    float seconds = 1;

private:
    Sequence open_level(int n) {
        menu->set_active(false);
        co_await wait_for(seconds);
        title->text = "Level " + std::to_string(n);
        level->set_active(true);
    }
};

std::string read_fixture(const char* name) {
    std::ifstream in(std::string(BUSGAME_UI_FIXTURES) + "/" + name);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

struct MenuSceneTest : UiTest {
    void SetUp() override {
        tw.registry().add<MenuScript>("MenuScript");
        ASSERT_TRUE(tw.load(read_fixture("menu_scene.json"), "menu"));
        tw.step();
    }
};

TEST_F(MenuSceneTest, PlayOpensTheLevelPanelAndBackReturns) {
    EXPECT_NE(ui.press(tw.world(), "/Canvas/Menu/Play/Label").reason.find("has no control"),
              std::string::npos);
    ASSERT_TRUE(ui.press(tw.world(), "/Canvas/Menu/Play"));
    tw.step();
    EXPECT_FALSE(tw.at("/Canvas/Menu").active_self());
    const PressResult again = ui.press(tw.world(), "/Canvas/Menu/Play");
    EXPECT_NE(again.reason.find("is inactive"), std::string::npos) << again.reason;
    EXPECT_FALSE(ui.check_press(tw.world(), "/Canvas/Level/Back"));

    tw.step_seconds(0.5);
    EXPECT_EQ(tw.component<Text>("/Canvas/Level/Title").text, "Level 3");
    ASSERT_TRUE(ui.press(tw.world(), "/Canvas/Level/Back"));
    EXPECT_TRUE(tw.at("/Canvas/Menu").active_in_hierarchy());
    EXPECT_FALSE(tw.at("/Canvas/Level").active_in_hierarchy());
}

}  // namespace
}  // namespace platform::ui::test
