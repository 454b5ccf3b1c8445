/*
 * Builds a store address by joining the fixed page prefix, the encoded application id and the
 * encoded referrer.
 */
#include "ads/store_link.hpp"

#include <fmt/format.h>
#include <cctype>

namespace ads {

namespace {
// Longer ids are not application ids of any store; refusing them keeps the address bounded.
constexpr std::size_t kMaxIdLength = 256;
}  // namespace

std::string percent_encoded(std::string_view text) {
    std::string out;
    for (char c : text) {
        // The character functions need a non-negative value, and a plain char may be negative for
        // bytes above 127.
        const auto u = static_cast<unsigned char>(c);
        if (std::isalnum(u) || c == '-' || c == '.' || c == '_' || c == '~')
            out += c;
        else
            out += fmt::format("%{:02X}", u);
    }
    return out;
}

std::string referrer_of(std::string_view name) {
    std::string out;
    for (char c : name) {
        if (!std::isspace(static_cast<unsigned char>(c))) out += c;
    }
    return out;
}

std::optional<std::string> store_page(std::string_view application_id, std::string_view referrer) {
    // The limit counts bytes before encoding: 256 pass, 257 do not, and 256 encoded bytes can grow
    // to 768.
    if (application_id.empty() || application_id.size() > kMaxIdLength) return std::nullopt;
    return std::string(kStoreAppPage) + percent_encoded(application_id) +
           "&referrer=utm_source=" + percent_encoded(referrer);
}

}  // namespace ads
