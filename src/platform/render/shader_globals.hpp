#pragma once
// ShaderGlobals: values every shader may read, by name: matrices (a projector's view-projection
// for the bus shadow or headlight decals) and vectors. Code looks a name up once with id() and
// keeps the id; setting by id is a plain store. The renderer uploads entries() as uniforms of
// the same names.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/math.hpp"

namespace platform::render {

class ShaderGlobals {
public:
    struct Id {
        std::uint32_t index = 0;
    };
    struct Entry {
        std::string name;
        Mat4 matrix;
        Vec4 vector;
        bool has_matrix = false;
        bool has_vector = false;
    };

    // The id of a named global, added (unset) when absent.
    Id id(std::string_view name);
    void set_matrix(Id id, const Mat4& m);
    void set_vector(Id id, const Vec4& v);
    const Mat4& matrix(Id id) const { return entries_[id.index].matrix; }
    const Vec4& vector(Id id) const { return entries_[id.index].vector; }
    // By name, for set-up code and tests; nullptr when never set.
    const Mat4* find_matrix(std::string_view name) const;
    const Vec4* find_vector(std::string_view name) const;

    std::span<const Entry> entries() const { return entries_; }

private:
    const Entry* find(std::string_view name) const;

    std::vector<Entry> entries_;
};

}  // namespace platform::render
