#pragma once
// The parking members of the mode hub family, one per mode. Each keeps its own statics: the
// mode's current-level variable, its mute flag and its last created Instance. What each member
// of the family does differently is its row (kRow), in hub_members.cpp.
#include <cstdint>

#include "progress/mode_hub_member.hpp"

namespace progress {

// Fields, operations and Instance of a parking member.
template <class Self>
class ParkingHubMember : public ModeHubMember {
public:
    ParkingHubMember() : ModeHubMember(Self::kRow) {}
    template <class V>
    void describe(V& v) {
        describe_member<Self>(v);
    }
    void on_create() override {
        ModeHubMember::on_create();
        Self::Instance.reset(static_cast<Self*>(this));
    }
};

// City Parking.
class sceneManager1 final : public ParkingHubMember<sceneManager1> {
public:
    static const HubMemberRow kRow;
    static inline std::int32_t levels = 0;
    static inline bool mute = false;
    static inline Ref<sceneManager1> Instance;
};

// Offroad Parking.
class sceneManager2 final : public ParkingHubMember<sceneManager2> {
public:
    static const HubMemberRow kRow;
    static inline std::int32_t levelss = 0;
    static inline bool mute = false;
    static inline Ref<sceneManager2> Instance;
};

// Multiplayer Parking.
class sceneManager3 final : public ParkingHubMember<sceneManager3> {
public:
    static const HubMemberRow kRow;
    static inline std::int32_t leveled = 0;
    static inline bool mute = false;
    static inline Ref<sceneManager3> Instance;
};

// Night Parking.
class sceneManager4 final : public ParkingHubMember<sceneManager4> {
public:
    static const HubMemberRow kRow;
    static inline std::int32_t leveled = 0;
    static inline bool mute = false;
    static inline Ref<sceneManager4> Instance;
};

// The fifteen-level parking mode.
class sceneManager5 final : public ParkingHubMember<sceneManager5> {
public:
    static const HubMemberRow kRow;
    static inline std::int32_t levels = 0;
    static inline bool mute = false;
    static inline Ref<sceneManager5> Instance;
};

}  // namespace progress
