#include "ads/store_link.hpp"

#include <fmt/format.h>
#include <cctype>

namespace ads {

namespace {
constexpr std::size_t kMaxIdLength = 150;

bool name_start(char c) {
    return std::isalpha(static_cast<unsigned char>(c)) != 0;
}
bool name_part(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_';
}
}  // namespace

bool is_application_id(std::string_view id) {
    if (id.empty() || id.size() > kMaxIdLength) return false;
    int names = 0;
    bool at_start = true;
    for (char c : id) {
        if (at_start) {
            if (!name_start(c)) return false;
            at_start = false;
            ++names;
        } else if (c == '.') {
            at_start = true;
        } else if (!name_part(c)) {
            return false;
        }
    }
    return !at_start && names >= 2;
}

std::string percent_encoded(std::string_view text) {
    std::string out;
    for (char c : text) {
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
    if (!is_application_id(application_id)) return std::nullopt;
    return std::string(kStoreAppPage) + percent_encoded(application_id) +
           "&referrer=utm_source=" + percent_encoded(referrer);
}

}  // namespace ads
