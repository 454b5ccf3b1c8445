#pragma once
// AdServices: the advertising services of one world put together: the shared ad screen (a
// runtime system), the two simulated ad networks, and the picture downloads of the house ads.
// It installs them in the world's services and the runtime, passes the application's
// foreground and background notices on to the primary network, and takes them out again when
// it goes. The program and the tests make one the same way.
#include <memory>

#include "platform/core/runtime.hpp"
#include "platform/core/world.hpp"
#include "platform/services/ad_screen.hpp"
#include "platform/services/ad_simulation.hpp"
#include "platform/services/app_services.hpp"
#include "platform/services/picture_download.hpp"
#include "platform/services/primary_ad_network.hpp"
#include "platform/services/secondary_ad_network.hpp"

namespace platform::services {

class AdServices {
public:
    AdServices(World& world, Runtime& runtime, AppServices* app, const AdSimulation& simulation,
               PictureDownloadSettings pictures);
    ~AdServices();
    AdServices(const AdServices&) = delete;
    AdServices& operator=(const AdServices&) = delete;

    AdScreen& screen() { return screen_; }
    PrimaryAdNetwork& primary() { return primary_; }
    SecondaryAdNetwork& secondary() { return secondary_; }
    PictureDownload& pictures() { return pictures_; }

private:
    World& world_;
    Runtime& runtime_;
    AdScreen screen_;
    PrimaryAdNetwork primary_;
    SecondaryAdNetwork secondary_;
    PictureDownload pictures_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);  // the app's listener checks it
};

}  // namespace platform::services
