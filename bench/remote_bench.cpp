// Cost of the remote tuning paths: applying the shipped "adsDataManager" text (the largest of
// the three remote records) to the ad configuration, and writing one analytics event to the
// local log. Run from a directory on the disk the game would write to.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>

#include <fmt/format.h>

#include "ads/ads_data_manager.hpp"
#include "platform/core/clock.hpp"
#include "platform/core/main_thread_queue.hpp"
#include "platform/reflect/record_json.hpp"
#include "platform/services/analytics.hpp"
#include "platform/services/analytics_names.hpp"

namespace {

std::string shipped_ads_text() {
    std::ifstream in(std::filesystem::path(BUSGAME_CONTENT_DIR) / "remote" / "remote-config.json");
    return nlohmann::json::parse(in).at("adsDataManager").get<std::string>();
}

void BM_ApplyAdsDataManagerText(benchmark::State& state) {
    const std::string text = shipped_ads_text();
    ads::AdsDataManager record;
    for (auto _ : state) {
        auto error = platform::overwrite_from_json(record, text, "adsDataManager");
        benchmark::DoNotOptimize(error);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ApplyAdsDataManagerText);

void BM_AnalyticsEvent(benchmark::State& state) {
    namespace names = platform::services::analytics_names;
    const auto dir = std::filesystem::current_path() / fmt::format("remote_bench.tmp-{}", getpid());
    std::filesystem::create_directories(dir);
    {
        platform::MainThreadQueue queue;
        platform::RealClock clock;
        platform::services::Analytics analytics(queue, clock, {.data_dir = dir});
        analytics.set_collection_enabled(true);
        const platform::services::AnalyticsParameter parameters[] = {
            {names::kParamLevel, std::int64_t{12}},
            {names::kParamLevelName, std::string_view("City Parking")},
        };
        for (auto _ : state) analytics.log_event(names::kLevelStart, parameters);
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_AnalyticsEvent);

}  // namespace

BENCHMARK_MAIN();
