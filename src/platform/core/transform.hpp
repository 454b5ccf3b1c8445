#pragma once
// Transform: an object's position, rotation and scale, local to its parent and in the world.
// World values are derived from the parent chain and cached; changing a local value marks the
// object and its descendants stale, and the next world read recomputes only what is stale.
#include <cstdint>

#include "platform/core/math.hpp"

namespace platform {

class Object;
class TransformWatch;

class Transform {
public:
    explicit Transform(Object& owner) : owner_(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    const Vec3& local_position() const { return local_position_; }
    const Quat& local_rotation() const { return local_rotation_; }
    const Vec3& local_scale() const { return local_scale_; }
    void set_local_position(const Vec3& p);
    void set_local_rotation(const Quat& q);
    void set_local_scale(const Vec3& s);
    Vec3 local_euler_angles() const { return local_rotation_.euler_degrees(); }
    void set_local_euler_angles(const Vec3& degrees) { set_local_rotation(Quat::euler_degrees(degrees)); }

    Vec3 position() const {
        refresh();
        return world_position_;
    }
    Quat rotation() const {
        refresh();
        return world_rotation_;
    }
    Vec3 lossy_scale() const {
        refresh();
        return world_scale_;
    }
    void set_position(const Vec3& world);
    void set_rotation(const Quat& world);
    Vec3 euler_angles() const { return rotation().euler_degrees(); }
    void set_euler_angles(const Vec3& degrees) { set_rotation(Quat::euler_degrees(degrees)); }
    void set_position_and_rotation(const Vec3& p, const Quat& q);

    Vec3 forward() const { return rotation().rotate({0, 0, 1}); }
    Vec3 right() const { return rotation().rotate({1, 0, 0}); }
    Vec3 up() const { return rotation().rotate({0, 1, 0}); }

    void translate(const Vec3& world_delta) { set_position(position() + world_delta); }
    void rotate(const Quat& local_delta) { set_local_rotation((local_rotation_ * local_delta).normalized()); }

    // Local point of this transform to world space, and back.
    Vec3 transform_point(const Vec3& local) const;
    Vec3 inverse_transform_point(const Vec3& world) const;

    // Called by Object when the parent changes.
    void mark_stale() const {
        if (!stale_) mark_tree_stale();  // descendants of a stale transform are already stale
    }
    // Grows whenever the world placement may have changed (this transform's or an ancestor's),
    // so a watcher can skip an unchanged object without reading its placement.
    std::uint32_t changes() const { return changes_; }
    // Grows whenever any transform's local scale changes, so that caches of UI rects (which
    // follow their objects' scale) know to measure again.
    static std::uint64_t scale_changes() { return scale_changes_; }
    // Called by Object when its layer changes: the watches on it file themselves as for a move.
    void file_watches() const;

private:
    friend class TransformWatch;
    // Reading a world value and moving an object are the per-frame paths of every system that
    // follows objects: the checks are inline, the work out of line.
    void refresh() const {
        if (stale_) refresh_stale();
    }
    void refresh_stale() const;
    // Brings this stale transform and its stale ancestors up to date.
    void refresh_stale_chain() const;
    // A root without children is its own world placement: moving or turning it while it is up
    // to date keeps it so (count_change), and the next read has nothing to refresh.
    bool fresh_lone_root() const;
    void count_change() const;
    void mark_tree_stale() const;
    void mark_subtree_stale() const;
    // Recomputes the world placement from the parent's, which must be up to date.
    void refresh_from_parent() const;

    Object& owner_;
    TransformWatch* watches_ = nullptr;  // systems following this object (transform_watch.hpp)
    Vec3 local_position_{};
    Quat local_rotation_{};
    Vec3 local_scale_{1, 1, 1};

    mutable bool stale_ = true;
    mutable std::uint32_t changes_ = 0;
    mutable Vec3 world_position_{};
    mutable Quat world_rotation_{};
    mutable Vec3 world_scale_{1, 1, 1};

    static inline std::uint64_t scale_changes_ = 0;
};

}  // namespace platform
