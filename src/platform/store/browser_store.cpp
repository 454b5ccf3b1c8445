/*
 * Keeps the game's values in memory and mirrors them as one JSON text under one storage name. open
 * builds the store and runs load once, which either fills values_ or leaves it empty; from then on
 * each write changes memory, rebuilds the text with document and sends it whole. load and write
 * share refused_: once set it stays set, and write leaves the storage alone. unsaved_ and
 * full_logged_ carry a full storage's state from one write to the next.
 */
#include "platform/store/browser_store.hpp"

#include <ctime>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "platform/core/log.hpp"

namespace platform {

namespace {

constexpr const char* kFormat = "busgame-save";

// Fixed-width UTC fields run from year down to second, so names built from it sort by time.
std::string utc_stamp() {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
    return text;
}

// The value of one entry ({"int": 5}, {"float": 0.5}, {"string": "x"}), or nothing.
std::optional<MemoryStore::Value> value_of(const nlohmann::json& entry) {
    // Exactly one member is allowed, so the type is never ambiguous: {"int": 5, "float": 1} is
    // refused.
    if (!entry.is_object() || entry.size() != 1) return std::nullopt;
    const auto only = entry.begin();
    const std::string& type = only.key();
    const nlohmann::json& v = only.value();
    if (type == "int" && v.is_number_integer()) {
        const auto i = v.get<std::int64_t>();
        // Read as 64 bits first so the range is checked before narrowing: 3000000000 is refused
        // instead of turning negative.
        if (i < INT32_MIN || i > INT32_MAX) return std::nullopt;
        return static_cast<std::int32_t>(i);
    }
    // is_number also takes integers, so {"float": 2} reads as 2.0, while {"int": 2.0} matches no
    // branch and gives nothing.
    if (type == "float" && v.is_number()) return v.get<float>();
    if (type == "string" && v.is_string()) return v.get<std::string>();
    return std::nullopt;
}

}  // namespace

std::unique_ptr<BrowserStore> BrowserStore::open(StorageArea& area, std::string name) {
    // The constructor is private, which std::make_unique cannot reach.
    std::unique_ptr<BrowserStore> store(new BrowserStore(area, std::move(name)));
    store->load();
    return store;
}

void BrowserStore::load() {
    std::optional<std::string> text;
    if (area_.read(name_, text) != StorageStatus::ok) {
        refused_ = true;
        log::error(
            "save store: the browser refuses this page its storage; the game plays on, but progress "
            "is not kept after the page closes");
        return;
    }
    if (!text) return;  // a first visit
    // The false argument turns parse exceptions off; bad text comes back as a discarded value
    // instead.
    const auto doc = nlohmann::json::parse(*text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) return set_aside(*text, "damaged", "it is not JSON");
    const auto format = doc.find("format");
    const auto version = doc.find("version");
    const auto values = doc.find("values");
    // Each iterator is compared with end() before it is dereferenced, so the order within these
    // tests matters.
    if (format == doc.end() || *format != kFormat || version == doc.end() || !version->is_number_integer() ||
        values == doc.end() || !values->is_object())
        return set_aside(*text, "damaged", "it is not a save of this game");
    // Versions up to kVersion are read alike. This test comes before the entries are read, since a
    // newer game may use types that value_of would reject as damaged.
    if (version->get<std::int64_t>() > kVersion)
        return set_aside(
            *text, "newer",
            fmt::format("a newer version of the game wrote it (version {})", version->get<std::int64_t>()));
    // Filled apart and moved in at the end, so one bad entry leaves values_ empty rather than half
    // loaded.
    MemoryStore loaded;
    for (const auto& [key, entry] : values->items()) {
        auto value = value_of(entry);
        if (!value) return set_aside(*text, "damaged", fmt::format("its value \"{}\" cannot be read", key));
        loaded.set(key, std::move(*value));
    }
    values_ = std::move(loaded);
}

void BrowserStore::set_aside(const std::string& text, const char* tag, const std::string& why) {
    const std::string kept = fmt::format("{}.{}-{}", name_, tag, utc_stamp());
    // The copy goes in before the name is cleared: a page closed between the two steps leaves both
    // texts, not neither.
    const bool moved = area_.write(kept, text) == StorageStatus::ok;
    area_.remove(name_);
    if (moved) {
        log::warning(
            "save store: the save in the browser's storage cannot be used ({}); it is kept as \"{}\" "
            "and the game starts afresh",
            why, kept);
    } else {
        log::warning(
            "save store: the save in the browser's storage cannot be used ({}) and there is no room "
            "to keep it; the game starts afresh",
            why);
    }
}

std::string BrowserStore::document() const {
    nlohmann::json values = nlohmann::json::object();
    // A variant holds one alternative, so one of the three tests writes the entry, in the shape
    // value_of reads back: the integer 250 becomes {"int": 250}.
    values_.for_each([&](const std::string& key, const MemoryStore::Value& value) {
        if (const auto* i = std::get_if<std::int32_t>(&value)) values[key] = {{"int", *i}};
        if (const auto* f = std::get_if<float>(&value)) values[key] = {{"float", *f}};
        if (const auto* s = std::get_if<std::string>(&value)) values[key] = {{"string", *s}};
    });
    // Text that is not UTF-8 cannot be JSON: its stray bytes are written as U+FFFD, never thrown on.
    return nlohmann::json{{"format", kFormat}, {"version", kVersion}, {"values", std::move(values)}}.dump(
        -1, ' ', false, nlohmann::json::error_handler_t::replace);
}

void BrowserStore::write(std::string_view key, MemoryStore::Value value) {
    // Memory comes first, so reads see the value whatever the storage answers.
    values_.set(key, std::move(value));
    if (refused_) return;
    // Sending the whole document lets a later success cover earlier failures: if "coins" met a
    // full storage, the next write that fits stores "coins" too.
    switch (area_.write(name_, document())) {
        case StorageStatus::ok:
            if (unsaved_) log::info("save store: the browser's storage has room again; everything is saved");
            unsaved_ = false;
            // Re-arms the warning, so each new spell of full storage is logged once.
            full_logged_ = false;
            break;
        case StorageStatus::full:
            unsaved_ = true;
            if (!full_logged_) {
                log::warning(
                    "save store: the browser's storage is full; the game plays on and saves again "
                    "once there is room");
                full_logged_ = true;
            }
            break;
        case StorageStatus::refused:
            // Nothing clears this again, so later writes end after updating memory.
            refused_ = true;
            log::error(
                "save store: the browser stopped letting this page use its storage; the game plays on, "
                "but progress is no longer kept");
            break;
    }
}

}  // namespace platform
