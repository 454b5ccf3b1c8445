// Links are logged (and never parsed by a shell), quit is a request the loop honours.
#include <gtest/gtest.h>

#include "platform/services/app_services.hpp"
#include "support/log_capture.hpp"

namespace platform::services {
namespace {

TEST(AppServices, HeadlessLinksAreLoggedNotOpened) {
    test::LogCapture log(log::Level::info);
    AppServices app({}, false);
    app.open_url("https://example.org/a b?c=1;rm -rf x");
    EXPECT_EQ(app.last_opened_url(), "https://example.org/a b?c=1;rm -rf x");
    EXPECT_EQ(log.count_containing("open link: \"https://example.org/a b?c=1;rm -rf x\""), 1u);
    EXPECT_FALSE(app.quit_requested());
    app.quit();
    EXPECT_TRUE(app.quit_requested());
}

TEST(AppServices, KnowsTheMachine) {
    AppServices app({}, false);
    EXPECT_GT(app.total_memory_mb(), 0u);
    EXPECT_FALSE(app.identity().identifier.empty());
}

}  // namespace
}  // namespace platform::services
