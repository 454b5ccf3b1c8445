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
    {.operation = "AmericaF", .material = "America", .sprite = "Player1", .back_flag = "FrontFlagAmerica"},
    {.operation = "BrazilF", .material = "Brazil", .sprite = "Player2", .back_flag = "FrontFlagBrazil"},
    {.operation = "ChinaF", .material = "China", .sprite = "Player3", .back_flag = "FrontFlagChina"},
    {.operation = "GermanyF", .material = "Germany", .sprite = "Player4", .back_flag = "FrontFlagGermany"},
    {.operation = "IndiaF", .material = "India", .sprite = "Player5", .back_flag = "FrontFlagIndia"},
    {.operation = "JapanF", .material = "Japan", .sprite = "Player6", .back_flag = "FrontFlagJapan"},
    {.operation = "NatoF", .material = "Nato", .sprite = "Player7", .back_flag = "FrontFlagNato"},
    {.operation = "PakF", .material = "Pak", .sprite = "Player8", .back_flag = "FrontFlagPak"},
    {.operation = "RussiaF", .material = "Russia", .sprite = "Player9", .back_flag = "FrontFlagRussia"},
    {.operation = "BlueColorF", .material = "GreenPlan", .sprite = "", .back_flag = ""},
}};

// Livery number n (1..10) of the table.
inline const Livery& livery(int n) {
    return kLiveries[static_cast<std::size_t>(n - 1)];
}

}  // namespace garage
