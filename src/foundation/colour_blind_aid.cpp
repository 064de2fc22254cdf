#include "src/foundation/colour_blind_aid.h"

#include "engine/storage/storage_service.h"

namespace game::foundation {

void ColourBlindAid::onCreated() {
    // Any value but "on" leaves the aid off.
    on_ = engine()->service<engine::storage::StorageService>().settings().getInt(Key, OFF) == ON;
}

void ColourBlindAid::SetOn(bool on) {
    on_ = on;
    engine()->service<engine::storage::StorageService>().settings().setInt(Key, on ? ON : OFF);
}

}  // namespace game::foundation
