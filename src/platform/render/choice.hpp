#pragma once
// Choices written as words in scene files ("point", "spot", "skybox") and the enumerations they
// stand for. Components keep the word as their described field and read it into the
// enumeration when they are created; an unknown word is reported with the object's path and
// the first choice is used.
#include <fmt/ranges.h>

#include <array>
#include <string_view>

#include "platform/core/component.hpp"
#include "platform/core/log.hpp"
#include "platform/core/object.hpp"

namespace platform::render {

template <class E, std::size_t N>
E parse_choice(std::string_view word, const std::array<std::string_view, N>& words, const Component& where,
               std::string_view field) {
    for (std::size_t i = 0; i < N; ++i) {
        if (words[i] == word) return static_cast<E>(i);
    }
    log::error("object {}: {} \"{}\" is not one of {}", where.object().path(), field, word,
               fmt::join(words, ", "));
    return static_cast<E>(0);
}

template <class E, std::size_t N>
std::string_view choice_word(E value, const std::array<std::string_view, N>& words) {
    return words[static_cast<std::size_t>(value)];
}

}  // namespace platform::render
