#pragma once
// The flag liveries by number, as the livery buttons, the garage livery scripts and the bus in a
// level all name them: 1..9 are flags (a body material, a sticker sprite and a back-flag
// material each); 10 is the plain "GreenPlan" body, offered only by ChangeCarColor.
#include <array>
#include <cstdint>
#include <string_view>

namespace garage {

struct Livery {
    std::string_view operation;  // the button operation that selects it
    std::string_view material;   // body material
    std::string_view sprite;     // sticker sprite (empty: none)
    std::string_view back_flag;  // back-flag material in a level (empty: left as it is)
};

inline constexpr int kFlagLiveries = 9;
inline constexpr int kPlainLivery = 10;

inline constexpr std::array<Livery, 10> kLiveries = {{
    {"AmericaF", "America", "Player1", "FrontFlagAmerica"},
    {"BrazilF", "Brazil", "Player2", "FrontFlagBrazil"},
    {"ChinaF", "China", "Player3", "FrontFlagChina"},
    {"GermanyF", "Germany", "Player4", "FrontFlagGermany"},
    {"IndiaF", "India", "Player5", "FrontFlagIndia"},
    {"JapanF", "Japan", "Player6", "FrontFlagJapan"},
    {"NatoF", "Nato", "Player7", "FrontFlagNato"},
    {"PakF", "Pak", "Player8", "FrontFlagPak"},
    {"RussiaF", "Russia", "Player9", "FrontFlagRussia"},
    {"BlueColorF", "GreenPlan", "", ""},
}};

// Livery number n (1..10) of the table.
inline const Livery& livery(int n) {
    return kLiveries[static_cast<std::size_t>(n - 1)];
}

}  // namespace garage
