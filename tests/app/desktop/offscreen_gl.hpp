#pragma once
// The set-up the desktop picture tests share: an SDL window with an OpenGL 3.3 core context
// (under Xvfb, Mesa's software renderer), the default font, and the game's renderer drawing into
// an offscreen target, with the generated textures. `Base` is ::testing::Test or a
// TestWithParam.
#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "app/desktop/font_atlas.hpp"
#include "app/desktop/gl/gl_renderer.hpp"
#include "app/desktop/sdl_window.hpp"

namespace desktop_test {

using app::desktop::FontAtlas;
using app::desktop::SdlWindow;
namespace gl = app::desktop::gl;

template <class Base = ::testing::Test>
class OffscreenGl : public Base {
protected:
    // Opens a window of window_w x window_h and an offscreen target of w x h.
    void open(const char* title, int window_w, int window_h, int w, int h) {
        window_ = SdlWindow::open({title, window_w, window_h, false, true, true});
        ASSERT_NE(window_, nullptr) << "no display or no OpenGL 3.3 core context";
        font_ = FontAtlas::load_default();
        ASSERT_TRUE(font_);
        renderer_ = std::make_unique<gl::GlRenderer>(*font_, BUSGAME_TEXTURE_DIR);
        ASSERT_TRUE(renderer_->link());
        renderer_->use_offscreen(w, h);
    }
    void TearDown() override {
        renderer_.reset();
        window_.reset();
    }

    std::unique_ptr<SdlWindow> window_;
    std::optional<FontAtlas> font_;
    std::unique_ptr<gl::GlRenderer> renderer_;
};

}  // namespace desktop_test
