/*
 * Gathers the changes for a physics step into one buffer, sends them to the browser's Bullet in a
 * single call and unpacks what comes back. Placements and wheel commands are appended in call
 * order; step hands them over, empties the queue and replaces the lists of moved bodies, contacts
 * and vehicles, which then stand until the next step. Ray and overlap queries cross over at once,
 * so they do not see placements still waiting in the queue. Query shapes are cached here and
 * belong to this class.
 */
#include "platform/physics/web/bridge_world.hpp"

#include <cstring>

namespace platform::physics::web {

namespace {

// The bridge's words hold ints and floats alike (this C++ library has no std::bit_cast yet).
float as_float(std::uint32_t word) {
    // Copying the bytes keeps the bit pattern; reading through a cast pointer would break the
    // language's aliasing rules.
    float f;
    std::memcpy(&f, &word, sizeof f);
    return f;
}
std::uint32_t as_word(float f) {
    std::uint32_t word;
    std::memcpy(&word, &f, sizeof word);
    return word;
}

// Reads the step's results word by word.
class Reader {
public:
    // Each read moves on by its own words and nothing marks the fields, so callers must read a
    // record in exactly the order it was written.
    explicit Reader(const std::uint32_t* words) : at_(words) {}
    int integer() { return static_cast<std::int32_t>(*at_++); }
    float real() { return as_float(*at_++); }
    Vec3 vec3() {
        // Separate declarators are evaluated from left to right; as arguments of one function call
        // the reads could happen in any order and swap the components.
        const float x = real(), y = real(), z = real();
        return {x, y, z};
    }
    Quat quat() {
        const float x = real(), y = real(), z = real(), w = real();
        return {x, y, z, w};
    }

private:
    const std::uint32_t* at_;
};

// Room for a busy street from the start; the buffers only grow past it.
constexpr std::size_t kReservedWords = 4096;
constexpr std::size_t kMaxRayHits = 64;
constexpr std::size_t kMaxOverlaps = 256;
// Query shapes kept at most; past it they are all let go and made again as asked.
constexpr std::size_t kMaxQueryShapes = 16;

}  // namespace

BridgeWorld::BridgeWorld(const Vec3& gravity)
    : world_(bg_phys_world_create(gravity.x, gravity.y, gravity.z)) {
    input_.reserve(kReservedWords);
    output_.resize(kReservedWords);
    // Sized in words, while the capacity passed to the raycast counts hits: 64 hits of 8 words
    // make 512.
    ray_output_.resize(kMaxRayHits * kRayHitWords);
    overlap_output_.resize(kMaxOverlaps * 2);
    query_shapes_.reserve(kMaxQueryShapes);
}

void BridgeWorld::set_gravity(const Vec3& g) {
    bg_phys_world_gravity(world_, g.x, g.y, g.z);
}

BridgeWorld::~BridgeWorld() {
    bg_phys_world_destroy(world_);
    for (const QueryShape& q : query_shapes_) bg_phys_shape_destroy(q.shape);
}

void BridgeWorld::push_int(std::int32_t v) {
    input_.push_back(static_cast<std::uint32_t>(v));
}

void BridgeWorld::push_float(float v) {
    input_.push_back(as_word(v));
}

void BridgeWorld::place(int body, const Vec3& position, const Quat& rotation) {
    push_int(static_cast<std::int32_t>(StepOp::place));
    push_int(body);
    // Seven floats after the two integers make the 9 words of a place record.
    for (float v : {position.x, position.y, position.z, rotation.x, rotation.y, rotation.z, rotation.w})
        push_float(v);
}

// The record carries no wheel count, so the span should hold one command for each wheel of the
// vehicle, in wheel order. Four wheels make 2 + 4 * 3 = 14 words.
void BridgeWorld::drive(int vehicle, std::span<const WheelCommand> wheels) {
    push_int(static_cast<std::int32_t>(StepOp::drive));
    push_int(vehicle);
    for (const WheelCommand& w : wheels) {
        push_float(w.engine_force);
        push_float(w.brake);
        push_float(w.steering);
    }
}

void BridgeWorld::step(float dt) {
    // Returns how many words the results take; they are fetched separately, so that the buffer can
    // grow first.
    const int words = bg_phys_step(world_, dt, input_.data(), static_cast<int>(input_.size()));
    // Clearing keeps the capacity, so the queue stops allocating once it has seen its busiest
    // step.
    input_.clear();
    // Growing to twice the need leaves slack for the following steps: 5000 words against 4096 make
    // room for 10000.
    if (static_cast<std::size_t>(words) > output_.size()) output_.resize(static_cast<std::size_t>(words) * 2);
    bg_phys_collect(output_.data());
    read_results();
}

void BridgeWorld::read_results() {
    Reader r(output_.data());
    // The old entries are reused without clearing, because the loop overwrites the fields of each
    // one.
    moved_.resize(static_cast<std::size_t>(r.integer()));
    for (MovedBody& m : moved_) {
        m.body = r.integer();
        m.position = r.vec3();
        m.rotation = r.quat();
        m.velocity = r.vec3();
        m.angular_velocity = r.vec3();
    }
    contacts_.resize(static_cast<std::size_t>(r.integer()));
    for (BridgeContact& c : contacts_) {
        c.body0 = r.integer();
        c.body1 = r.integer();
        c.points = r.integer();
        c.impulse = r.real();
        c.point = r.vec3();
        c.normal = r.vec3();
        c.local0 = r.vec3();
        c.local1 = r.vec3();
    }
    // The wheels of all vehicles share this one list, emptied once per step before the first
    // vehicle adds to it.
    wheels_.clear();
    vehicles_.resize(static_cast<std::size_t>(r.integer()));
    for (VehicleState& v : vehicles_) {
        v.vehicle = r.integer();
        const auto count = static_cast<std::size_t>(r.integer());
        v.velocity = r.vec3();
        // An index and not a pointer, since the list may move as it grows. Vehicles with 4 and 6
        // wheels start at 0 and 4.
        v.first_wheel = wheels_.size();
        v.wheel_count = count;
        for (std::size_t i = 0; i < count; ++i) {
            WheelState& w = wheels_.emplace_back();
            w.position = r.vec3();
            w.rotation = r.quat();
            w.grounded = r.integer() != 0;
        }
    }
}

void BridgeWorld::raycast(const Vec3& from, const Vec3& to, std::vector<BridgeRayHit>& hits) {
    hits.clear();
    const float a[3] = {from.x, from.y, from.z};
    const float b[3] = {to.x, to.y, to.z};
    const int n =
        bg_phys_raycast(world_, filter::query, a, b, ray_output_.data(), static_cast<int>(kMaxRayHits));
    Reader r(ray_output_.data());
    // Never reads past the buffer, even if the returned count is larger than its capacity.
    for (int i = 0; i < n && i < static_cast<int>(kMaxRayHits); ++i) {
        BridgeRayHit& h = hits.emplace_back();
        h.body = r.integer();
        h.fraction = r.real();
        h.point = r.vec3();
        h.normal = r.vec3();
    }
}

bool BridgeWorld::nearest_hit(const Vec3& from, const Vec3& to, int groups, BridgeRayHit& hit) {
    const float a[3] = {from.x, from.y, from.z};
    const float b[3] = {to.x, to.y, to.z};
    // On a miss the caller's hit stays as it was, so only a true result makes it worth reading.
    if (!bg_phys_raycast_nearest(world_, filter::query, groups, a, b, ray_output_.data())) return false;
    Reader r(ray_output_.data());
    hit.body = r.integer();
    hit.fraction = r.real();
    hit.point = r.vec3();
    hit.normal = r.vec3();
    return true;
}

int BridgeWorld::query_shape(PrimitiveKind kind, float a, float b, float c) {
    for (const QueryShape& q : query_shapes_) {
        // Sizes are compared exactly: the cache serves queries repeated with the same numbers, and
        // any difference makes a new shape.
        if (q.kind == kind && q.a == a && q.b == b && q.c == c) return q.shape;
    }
    // Handles given out earlier end here, so a caller should ask for its shape again before each
    // query and not keep it.
    if (query_shapes_.size() == kMaxQueryShapes) {
        for (const QueryShape& q : query_shapes_) bg_phys_shape_destroy(q.shape);
        query_shapes_.clear();
    }
    const int shape = bg_phys_shape_primitive(static_cast<int>(kind), a, b, c, 0);
    query_shapes_.push_back({kind, a, b, c, shape});
    return shape;
}

void BridgeWorld::overlap(int shape, const Vec3& position, const Quat& rotation, int groups,
                          std::vector<std::pair<int, int>>& hits) {
    hits.clear();
    const float placement[7] = {position.x, position.y, position.z, rotation.x,
                                rotation.y, rotation.z, rotation.w};
    const int n = bg_phys_overlap(world_, shape, placement, groups, overlap_output_.data(),
                                  static_cast<int>(kMaxOverlaps));
    // Each hit takes two integers, so hit 3 is read from places 6 and 7.
    for (int i = 0; i < n; ++i)
        hits.emplace_back(overlap_output_[static_cast<std::size_t>(2 * i)],
                          overlap_output_[static_cast<std::size_t>(2 * i + 1)]);
}

std::pair<int, int> BridgeWorld::counts() const {
    std::int32_t out[2] = {0, 0};
    bg_phys_world_counts(world_, out);
    return {out[0], out[1]};
}

}  // namespace platform::physics::web
