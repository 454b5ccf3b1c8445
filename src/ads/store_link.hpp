#pragma once
// The store page of a promoted game: the app-details address with the game's application id
// and a referrer. The id comes from the remote catalogue and is used as it stands, spaces and
// all, but percent-encoded (as is the referrer), so no id can add a query member or change the
// address; an empty or overlong id gives no address.
#include <optional>
#include <string>
#include <string_view>

namespace ads {

inline constexpr const char* kStoreAppPage = "https://busgame.example.org/store/apps/details?id=";

std::string percent_encoded(std::string_view text);
// The referrer text: `name` with every whitespace character removed.
std::string referrer_of(std::string_view name);
std::optional<std::string> store_page(std::string_view application_id, std::string_view referrer);

}  // namespace ads
