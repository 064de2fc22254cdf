#include "engine/device/toasts.h"

#include "engine/core/engine.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace engine::device {
namespace {

// Above every screen and dialog of the game.
constexpr int kSortOrder = 32000;
constexpr int kFontSize = 28;

}  // namespace

Toasts::Toasts(core::Engine& engine) : engine_(engine) {}

Toasts::~Toasts() {
    if (hook_) engine_.removePhaseHook(hook_);
}

void Toasts::show(std::string text, double seconds) {
    if (!root_.get()) build();
    text_->setText(std::move(text));
    root_->setActive(true);
    // Unscaled time: the toast goes as the player expects even while the game is paused.
    hideAt_ = engine_.clock().timeSinceStart() + seconds;
    if (!hook_) hook_ = engine_.addPhaseHook(core::FramePhase::Animation, [this] { countDown(); });
}

std::string_view Toasts::showing() const {
    const core::SceneObject* root = root_.get();
    const ui::Text* text = text_.get();
    if (!root || !text || !root->activeSelf()) return {};
    return text->text();
}

void Toasts::build() {
    core::SceneObject* root = engine_.survivingScene().createObject("Toast");
    root->addComponent<ui::Canvas>()->setSortOrder(kSortOrder);
    // A dark band across the lower part of the screen, the text centred on it.
    core::SceneObject* band = root->createChild("Band");
    auto& bandRect = ui::RectTransform::of(*band);
    bandRect.setAnchors({0.1f, 0.12f}, {0.9f, 0.2f});
    bandRect.setSizeDelta({0, 0});
    auto* image = band->addComponent<ui::Image>();
    image->setColour({0.1f, 0.1f, 0.1f, 0.85f});
    image->setRaycastTarget(false);
    core::SceneObject* label = band->createChild("Text");
    auto& labelRect = ui::RectTransform::of(*label);
    labelRect.setAnchors({0, 0}, {1, 1});
    labelRect.setSizeDelta({-16, 0});
    auto* text = label->addComponent<ui::Text>();
    text->setFontSize(kFontSize);
    text->setAlignment(ui::Alignment::Centre);
    text->setColour({1, 1, 1, 1});
    text->setRaycastTarget(false);
    root_ = root;
    text_ = text;
}

void Toasts::countDown() {
    // As a delayed call is: gone in the first frame that starts at or after its end (frame starts are
    // sums of 1/30 s, so a rounding error must not make a whole frame more).
    if (engine_.clock().timeSinceStart() + 1e-9 >= hideAt_ || !root_.get()) hide();
}

void Toasts::hide() {
    if (core::SceneObject* root = root_.get()) root->setActive(false);
    engine_.removePhaseHook(hook_);
    hook_ = 0;
}

}  // namespace engine::device
