/*
 * Turns JSON settings into network behaviour and makes the random draws that act on it. load()
 * passes the file's text to parse(), which starts from the defaults and overwrites what the text
 * supplies. JSON and setting errors are thrown by the helpers and caught in parse(), so a caller
 * gets complete settings or none. What AdDice returns depends on its seed and on the order of the
 * calls, so an added or moved draw changes the later ones.
 */
#include "platform/services/ad_simulation.hpp"

#include <limits>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <utility>

#include "platform/core/json_text.hpp"
#include "platform/core/log.hpp"
#include "platform/core/regular_file.hpp"

namespace platform::services {

namespace {

// failure() returns a reference, so its fallback must outlive the call.
const AdFailure kNoFill{};
constexpr std::size_t kMaxSettingsBytes = 1 << 20;

// A setting the file holds but cannot be used.
struct SettingError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Lookups with find() and contains() treat a non-object as having no keys, so without this check a
// top-level list would quietly read as all defaults.
const nlohmann::json& object(const nlohmann::json& j, const char* what) {
    if (!j.is_object()) throw SettingError(std::string(what) + " is not an object");
    return j;
}

// nlohmann converts a fractional number to an integer type unchecked (undefined for 1e30), so
// whole-number settings are read here: integers only, within the type's range.
template <class Int>
Int whole_number(const nlohmann::json& j, const char* key, Int fallback) {
    const auto it = j.find(key);
    if (it == j.end()) return fallback;
    // The parser stores non-negative integers as unsigned and negative ones as signed, hence two
    // branches. For a 32-bit int, 3 passes, while 3000000000, 2.5 and "3" reach the throw.
    if (it->is_number_unsigned()) {
        const auto v = it->get<std::uint64_t>();
        if (v <= static_cast<std::uint64_t>(std::numeric_limits<Int>::max())) return static_cast<Int>(v);
    } else if (it->is_number_integer()) {
        const auto v = it->get<std::int64_t>();
        if (std::in_range<Int>(v)) return static_cast<Int>(v);
    }
    throw SettingError(std::string(key) + " " + it->dump() + " is not a whole number in range");
}

AdNetworkBehaviour read_behaviour(const nlohmann::json& j) {
    AdNetworkBehaviour b;
    // value() falls back only when the key is absent; a value of the wrong type throws.
    b.initialise_seconds = j.value("initialise_seconds", b.initialise_seconds);
    b.initialise_fails = j.value("initialise_fails", b.initialise_fails);
    b.fill_rate = j.value("fill_rate", b.fill_rate);
    // A pair such as [0.5, 2] sets both bounds; another shape leaves the defaults.
    if (auto it = j.find("load_seconds"); it != j.end() && it->is_array() && it->size() == 2) {
        b.load_seconds_min = (*it)[0].get<double>();
        b.load_seconds_max = (*it)[1].get<double>();
    }
    if (auto it = j.find("failures"); it != j.end() && it->is_array() && !it->empty()) {
        // The file's list replaces the default failure. An empty list does not get here, so the
        // default stays.
        b.failures.clear();
        for (const auto& f : *it)
            b.failures.push_back(
                {whole_number(object(f, "a failure"), "code", 0), f.value("message", std::string())});
    }
    b.show_seconds = j.value("show_seconds", b.show_seconds);
    b.watch_to_end = j.value("watch_to_end", b.watch_to_end);
    b.skip_after_seconds = j.value("skip_after_seconds", b.skip_after_seconds);
    b.expiry_seconds = j.value("expiry_seconds", b.expiry_seconds);
    return b;
}

}  // namespace

std::optional<AdSimulation> AdSimulation::parse(const std::string& text, const std::string& where) {
    try {
        const auto j = parse_json_text(text);
        if (j.is_discarded()) throw SettingError("the text is not valid JSON");
        AdSimulation s;
        s.seed = whole_number(object(j, "the settings"), "seed", s.seed);
        if (j.contains("primary")) s.primary = read_behaviour(object(j.at("primary"), "primary"));
        if (j.contains("secondary")) s.secondary = read_behaviour(object(j.at("secondary"), "secondary"));
        return s;
    } catch (const nlohmann::json::exception& e) {
        log::error("ad simulation settings {} not read: {}", where, e.what());
    } catch (const SettingError& e) {
        log::error("ad simulation settings {} not read: {}", where, e.what());
    }
    return std::nullopt;
}

std::optional<AdSimulation> AdSimulation::load(const std::filesystem::path& file) {
    const RegularFile read = read_regular_file(file, kMaxSettingsBytes);
    if (!read.ok()) {
        log::error("ad simulation settings {} not read: the file {}", file.string(), read.error);
        return std::nullopt;
    }
    return parse(read.text, file.string());
}

// The draw lies in [0, 1), so 0 never succeeds and 1 always does. Both still advance the engine.
bool AdDice::chance(double p) {
    return std::uniform_real_distribution<double>(0.0, 1.0)(engine_) < p;
}

double AdDice::between(double low, double high) {
    // Equal or reversed bounds return low without using up a draw.
    if (high <= low) return low;
    return std::uniform_real_distribution<double>(low, high)(engine_);
}

const AdFailure& AdDice::failure(const AdNetworkBehaviour& behaviour) {
    if (behaviour.failures.empty()) return kNoFill;
    // Both ends are inclusive, hence the minus one, which would wrap around for an empty list.
    std::uniform_int_distribution<std::size_t> pick(0, behaviour.failures.size() - 1);
    return behaviour.failures[pick(engine_)];
}

}  // namespace platform::services
