#include "src/ads/sdk_manager.h"

#include "engine/core/component_types.h"

namespace game::ads {

void SDKManager::LoadInterAd() {
    callLog_.push_back("LoadInterAd");
}

void SDKManager::ShowInterAd() {
    callLog_.push_back("ShowInterAd");
}

void SDKManager::describe(engine::core::ComponentTypes& types) {
    types.add<SDKManager>("SDKManager");
}

}  // namespace game::ads
