#pragma once
// The VideoAds network's adapter: it keeps the network's game ids and placement names; the network
// is configured but serves no ads.
#include <string>

#include "engine/core/singleton.h"

namespace engine::core {
class ComponentTypes;
}

namespace game::ads {

class VideoAdsSDK : public engine::core::Singleton<VideoAdsSDK> {
public:
    std::string androidGameId;
    std::string IOSGameId;
    std::string placements1 = "rewardedVideo";
    std::string placements2 = "video";

    static void describe(engine::core::ComponentTypes& types);

protected:
    void onCreated() override;
    void beforeFirstFrame() override;
};

}  // namespace game::ads
