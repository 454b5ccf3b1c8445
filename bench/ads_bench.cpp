// Cost of the advertising paths: the ad screen's step at the start of every frame with work
// waiting for later, a house-ad pick among the promoted games, and decoding the largest shipped
// house-ad picture (the full-screen one).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "ads/offline_ad_dealer.hpp"
#include "platform/core/main_thread_queue.hpp"
#include "platform/services/ad_screen.hpp"
#include "platform/services/picture_download.hpp"

namespace {

void BM_AdScreenFrameWithWorkWaiting(benchmark::State& state) {
    platform::MainThreadQueue queue;
    platform::services::AdScreen screen(queue);
    for (int i = 0; i < state.range(0); ++i) screen.after(1e9, [] {});
    double now = 0;
    for (auto _ : state) {
        now += 1.0 / 60;
        screen.advance_to(now);
    }
}
BENCHMARK(BM_AdScreenFrameWithWorkWaiting)->Arg(0)->Arg(16)->Arg(256);

void BM_HouseAdPick(benchmark::State& state) {
    ads::OfflineAdDealer dealer;
    dealer.cross_Promotion_Data.resize(static_cast<std::size_t>(state.range(0)));
    for (std::size_t i = 0; i < dealer.cross_Promotion_Data.size(); ++i)
        dealer.cross_Promotion_Data[i].promotionFrequency = static_cast<float>(i % 7);
    dealer.AccumulatedWeights();
    for (auto _ : state) benchmark::DoNotOptimize(dealer.GetRandomAd());
}
BENCHMARK(BM_HouseAdPick)->Arg(3)->Arg(50);

void BM_DecodeHouseInterstitial(benchmark::State& state) {
    std::ifstream in(std::filesystem::path(BUSGAME_CONTENT_DIR) / "ads" / "coachrally" / "interstitial.png",
                     std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), {});
    for (auto _ : state) {
        auto picture = platform::services::PictureDownload::decode(bytes, 1 << 22);
        benchmark::DoNotOptimize(picture);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_DecodeHouseInterstitial);

}  // namespace

BENCHMARK_MAIN();
