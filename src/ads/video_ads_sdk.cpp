/*
 * Copies two game ids from the ad manager's data before the first frame; without a manager they
 * stay as they were. Its scene object outlives scene loads, and scene data may replace both
 * placement names.
 */
#include "src/ads/video_ads_sdk.h"

#include "engine/core/component_types.h"
#include "engine/core/scene_object.h"
#include "src/ads/sdk_manager.h"

namespace game::ads {

void VideoAdsSDK::onCreated() {
    sceneObject().surviveSceneLoads();
}

void VideoAdsSDK::beforeFirstFrame() {
    SDKManager* manager = SDKManager::Instance();
    if (!manager) return;
    androidGameId = manager->SdkData().videoAdsAndroidGameId;
    IOSGameId = manager->SdkData().videoAdsIOSGameId;
}

void VideoAdsSDK::describe(engine::core::ComponentTypes& types) {
    types.add<VideoAdsSDK>("VideoAdsSDK")
        .field("placements1", &VideoAdsSDK::placements1)
        .field("placements2", &VideoAdsSDK::placements2);
}

}  // namespace game::ads
