#pragma once
// Three_D_Ads_Offline: a tappable object in a scene that promotes one fixed game.
#include <string>

#include "platform/core/component.hpp"

namespace ads {

class Three_D_Ads_Offline final : public platform::Component {
public:
    template <class V>
    void describe(V& v) {
        v.field("packageName", packageName);
        v.operation("TaskOnClick", &Three_D_Ads_Offline::TaskOnClick);
        v.operation("OnTap", &Three_D_Ads_Offline::OnTap);
    }

    // A tap on the object.
    void OnTap() { TaskOnClick(packageName); }
    void on_pointer_click() override { OnTap(); }
    void TaskOnClick(const std::string& link);

    std::string packageName;  // store application id of the promoted game
};

}  // namespace ads
