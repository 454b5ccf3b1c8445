/*
 * Looks up mode table rows by gameplay scene and sections by level, returning pointers and
 * references into the static tables.
 */
#include "progress/modes.hpp"

#include <algorithm>

namespace progress {

const ModeRow* mode_of_scene(std::string_view scene) {
    const auto it = std::find_if(kModes.begin(), kModes.end(),
                                 [scene](const ModeRow& row) { return row.gameplay_scene == scene; });
    return it == kModes.end() ? nullptr : &*it;
}

const ModeSection& section_of(const ModeRow& row, int level) {
    // Safe to take front: the table's static_assert rejects a row without sections. Passenger
    // level 11 ends on the second section.
    const ModeSection* found = &row.sections.front();
    for (const ModeSection& section : row.sections) {
        if (section.first_level <= level) found = &section;
    }
    return *found;
}

}  // namespace progress
