// Cost of the save store's operations: a durable write in each sync mode, and reads from memory.
// Files go to a scratch directory under the current directory, so run it from a directory on the disk
// the game would save to (a tmpfs makes fsync free and `full` look as cheap as `normal`).
#include "platform/core/log.hpp"
#include "platform/store/sqlite_store.hpp"

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

namespace platform {
namespace {

constexpr std::size_t key_count = 1024;

std::vector<std::string> make_keys() {
    std::vector<std::string> keys;
    for (std::size_t i = 0; i < key_count; ++i) keys.push_back("progress.route." + std::to_string(i));
    return keys;
}

class ScratchDir {
public:
    ScratchDir() : path_(std::filesystem::current_path() / ("store_bench.tmp-" + std::to_string(getpid()))) {
        std::filesystem::create_directories(path_);
    }
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;
    ~ScratchDir() { std::filesystem::remove_all(path_); }
    std::filesystem::path file() const { return path_ / "save.db"; }

private:
    std::filesystem::path path_;
};

void BM_DurableWrite(benchmark::State& state, SqliteSync sync) {
    log::set_console(nullptr);
    ScratchDir dir;
    const auto keys = make_keys();
    auto store = SqliteStore::open(dir.file(), sync);
    std::int32_t i = 0;
    for (auto _ : state) {
        store->set_int(keys[static_cast<std::size_t>(i) % key_count], i);
        ++i;
    }
    if (!store->persistent()) state.SkipWithError("the store could not open its file");
}
BENCHMARK_CAPTURE(BM_DurableWrite, normal, SqliteSync::normal);
BENCHMARK_CAPTURE(BM_DurableWrite, full, SqliteSync::full);

void BM_Read(benchmark::State& state, bool present) {
    log::set_console(nullptr);
    ScratchDir dir;
    const auto keys = make_keys();
    auto store = SqliteStore::open(dir.file());
    for (std::size_t k = 0; k < key_count; ++k) store->set_int(keys[k], static_cast<std::int32_t>(k));
    const std::string absent = "progress.route.absent";
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(store->get_int(present ? keys[i % key_count] : absent));
        ++i;
    }
}
BENCHMARK_CAPTURE(BM_Read, present_key, true);
BENCHMARK_CAPTURE(BM_Read, absent_key, false);

}  // namespace
}  // namespace platform

BENCHMARK_MAIN();
