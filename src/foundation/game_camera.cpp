/*
 * Derives the camera's half-height from the screen's aspect ratio and projects the screen's edge
 * midpoints into the world. SetCameraSize stores the screen size that every later projection
 * reads, so it has to run before SetLeftRightPos or the BorderLeftX and BorderRightX calls.
 */
#include "src/foundation/game_camera.h"

#include <fmt/format.h>

#include "engine/core/component_types.h"
#include "engine/log/log.h"
#include "engine/ui/canvas_registry.h"

namespace game::foundation {

namespace {

// Screen points are this far in front of the camera.
constexpr float kEdgeDistance = 10;

}  // namespace

void GameCamera::beforeFirstFrame() {
    SetCameraSize();
    SetLeftRightPos();
}

float GameCamera::HalfHeightFor(float aspectRate) const {
    if (aspectRate >= rateMax) return sizeMin;
    if (aspectRate < rateMin) return sizeMax;
    // Falls in a straight line from sizeMax to sizeMin: with the default 5 and 9, a ratio of 1.389
    // is halfway between 1 and 1.778 and gives 9 - 0.5 * 4 = 7.
    return sizeMax - (aspectRate - rateMin) / (rateMax - rateMin) * (sizeMax - sizeMin);
}

void GameCamera::SetCameraSize() {
    const engine::core::Vec2 screen = engine()->service<engine::ui::CanvasRegistry>().screenSize();
    width = screen.x;
    height = screen.y;
    rate = width / height;
    engine::log::error(fmt::format("{}  rate", rate));
    if (OrthographicCamera* camera = curCamera.get()) camera->orthographicSize = HalfHeightFor(rate);
}

engine::core::Vec3 GameCamera::EdgePoint(float x, float y) const {
    const OrthographicCamera* camera = curCamera.get();
    // Without a camera every edge point is the origin, and so the borders read 0.
    if (!camera) return {};
    return camera->ScreenToWorldPoint({x, y, kEdgeDistance}, {width, height});
}

void GameCamera::SetLeftRightPos() {
    // Screen coordinates are pixels with y growing upwards: the top edge is at height, the bottom
    // edge at 0.
    leftCenterPos = EdgePoint(0, height / 2);
    rightCenterPos = EdgePoint(width, height / 2);
    topCenterPos = EdgePoint(width / 2, height);
    bottomCenterPos = EdgePoint(width / 2, 0);
}

float GameCamera::BorderLeftX() {
    // Projected afresh so that the answer follows the camera as it is now; the top and bottom
    // points change only in SetLeftRightPos.
    leftCenterPos = EdgePoint(0, height / 2);
    return leftCenterPos.x;
}

float GameCamera::BorderRightX() {
    rightCenterPos = EdgePoint(width, height / 2);
    return rightCenterPos.x;
}

void GameCamera::describe(engine::core::ComponentTypes& types) {
    types.add<GameCamera>("GameCamera")
        .field("lightCamera", &GameCamera::lightCamera)
        .field("curCamera", &GameCamera::curCamera)
        .field("sizeMin", &GameCamera::sizeMin)
        .field("sizeMax", &GameCamera::sizeMax);
}

}  // namespace game::foundation
