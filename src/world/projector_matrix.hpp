#pragma once
// ProjectorMatrix: feeds shaders the matrices of projectors (caustics, decals). For each name i
// of GlobalMatrixNames the global shader matrix of that name is set to the world-to-local
// matrix of ProjectiveTranforms[i] times this object's local-to-world matrix: once on the first
// frame with UpdateOnStart, else every frame; never while CanUpdate is off. The two arrays are
// paired by index; when their lengths differ, the pairs that exist are fed (the shorter length).
#include <string>
#include <vector>

#include "platform/core/component.hpp"
#include "platform/core/object.hpp"
#include "platform/core/ref.hpp"
#include "platform/render/shader_globals.hpp"

namespace world {

class ProjectorMatrix final : public platform::Component {
public:
    template <class V>
    void describe(V& v) {
        v.field("GlobalMatrixNames", GlobalMatrixNames);
        v.field("ProjectiveTranforms", ProjectiveTranforms);
        v.field("UpdateOnStart", UpdateOnStart);
        v.field("CanUpdate", CanUpdate);
    }
    void start() override;
    void update() override;
    void UpdateMatrix();

    std::vector<std::string> GlobalMatrixNames;
    std::vector<platform::Ref<platform::Object>> ProjectiveTranforms;
    bool UpdateOnStart = false;
    bool CanUpdate = true;
    platform::Object* t = nullptr;  // this object, whose transform is the projected one

private:
    std::vector<platform::render::ShaderGlobals::Id> ids_;  // of GlobalMatrixNames, looked up once
};

}  // namespace world
