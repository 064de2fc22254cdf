/*
 * Builds the test ad as a tree of UI objects and takes it down again. open() makes a root with
 * canvas and backdrop, a text label and a close button, then attaches the TestAdOverlay component
 * that holds the callback. A click runs the callback after close(); close() called from code runs
 * none, because it clears onClose_.
 */
#include "services/ads/test_ad_overlay.h"

#include "engine/core/engine.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace services::ads {
namespace {

using engine::core::SceneObject;

// Anchors at the parent's two opposite corners with no extra size make the object exactly as large
// as its parent.
engine::ui::RectTransform& stretch(SceneObject& object) {
    auto& rect = engine::ui::RectTransform::of(object);
    rect.setAnchors({0, 0}, {1, 1});
    rect.setSizeDelta({0, 0});
    return rect;
}

// A box of `size` points whose centre sits `offset` points from the screen's top-right corner.
engine::ui::RectTransform& cornerBox(SceneObject& object, engine::core::Vec2 size,
                                     engine::core::Vec2 offset) {
    auto& rect = engine::ui::RectTransform::of(object);
    rect.setAnchors({1, 1}, {1, 1});
    rect.setSizeDelta(size);
    // The anchor is the top-right corner, so the offset is negated to move the box inwards.
    rect.setAnchoredPosition({-offset.x, -offset.y});
    return rect;
}

}  // namespace

std::string TestAdOverlay::labelFor(const std::string& network, AdFormat format) {
    return network + " test ad: " + formatName(format);
}

TestAdOverlay* TestAdOverlay::open(engine::core::Engine& engine, const std::string& network, AdFormat format,
                                   std::function<void()> onClose) {
    SceneObject* root = engine.survivingScene().createObject(kObjectName);
    stretch(*root);
    root->addComponent<engine::ui::Canvas>()->setSortOrder(kSortOrder);
    auto* backdrop = root->addComponent<engine::ui::Image>();
    backdrop->setColour({0.08f, 0.08f, 0.12f, 0.94f});  // takes every pointer: nothing reaches the game

    SceneObject* label = root->createChild("label");
    stretch(*label);
    auto* text = label->addComponent<engine::ui::Text>();
    text->setText(labelFor(network, format));
    text->setFontSize(22);
    text->setAlignment(engine::ui::Alignment::Centre);
    text->setWrap(true);
    text->setColour({1, 1, 1, 1});
    text->setRaycastTarget(false);

    SceneObject* closeObject = root->createChild("closeBtn");
    // With its centre 40 points in and a side of 56, the button spans 12 to 68 points from the top
    // and right edges.
    cornerBox(*closeObject, {56, 56}, {40, 40});
    auto* closeImage = closeObject->addComponent<engine::ui::Image>();
    closeImage->setColour({0.85f, 0.85f, 0.88f, 1});
    auto* button = closeObject->addComponent<engine::ui::Button>();
    SceneObject* cross = closeObject->createChild("label");
    stretch(*cross);
    auto* crossText = cross->addComponent<engine::ui::Text>();
    crossText->setText("X");
    crossText->setFontSize(28);
    crossText->setAlignment(engine::ui::Alignment::Centre);
    crossText->setColour({0.1f, 0.1f, 0.1f, 1});
    // Lets a click on the cross reach the button's image beneath it.
    crossText->setRaycastTarget(false);

    auto* overlay = root->addComponent<TestAdOverlay>();
    overlay->onClose_ = std::move(onClose);
    engine::core::Ref<TestAdOverlay> self(overlay);
    button->onClick().addListener([self] {
        TestAdOverlay* o = self.get();
        // Destruction waits for the end of the frame, so a second click before then stops here and
        // the callback runs once.
        if (!o || o->sceneObject().isDestroyPending()) return;
        // Copied first, since close() clears onClose_.
        std::function<void()> closed = o->onClose_;
        o->close();
        if (closed) closed();
    });
    return overlay;
}

void TestAdOverlay::close() {
    onClose_ = nullptr;
    sceneObject().destroy();
}

}  // namespace services::ads
