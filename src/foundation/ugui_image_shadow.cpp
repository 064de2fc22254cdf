#include "src/foundation/ugui_image_shadow.h"

#include "engine/core/component_types.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/log/log.h"
#include "engine/ui/rect_transform.h"

namespace game::foundation {

namespace {

// True when the object goes already, on its own or with an ancestor.
bool beingDestroyed(const engine::core::SceneObject& object) {
    for (const engine::core::SceneObject* o = &object; o; o = o->parent())
        if (o->isDestroyPending()) return true;
    return false;
}

}  // namespace

void UGuiImageShadow::beforeFirstFrame() {
    curImage = sceneObject().getComponent<engine::ui::Image>();
    InitShadow();
}

void UGuiImageShadow::InitShadow() {
    engine::ui::Image* image = curImage.get();
    if (!image) return;
    engine::core::SceneObject& caster = image->sceneObject();
    const std::string name = sceneObject().name() + "_shadow";
    engine::core::SceneObject* parent = caster.parent();
    engine::core::SceneObject* shadow =
        parent ? parent->createChild(name) : caster.scene()->createObject(name);

    const engine::ui::RectTransform& casterRect = image->rectTransform();
    engine::ui::RectTransform& rect = engine::ui::RectTransform::of(*shadow);
    rect.setAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect.setPivot(casterRect.pivot());
    rect.setSizeDelta(casterRect.size());

    auto* picture = shadow->addComponent<engine::ui::Image>();
    picture->setSprite(image->sprite());
    picture->setMode(image->mode());
    picture->setSliceBorders(image->sliceBorders());
    picture->setFillDirection(image->fillDirection());
    picture->setFillAmount(image->fillAmount());
    picture->setRaycastTarget(false);
    picture->setColour(shadowColor);
    shadowImage = picture;

    UpdateShadow();
    shadow->moveToFirst();
}

void UGuiImageShadow::UpdateShadow() {
    engine::ui::Image* image = curImage.get();
    engine::ui::Image* shadow = shadowImage.get();
    if (!image || !shadow) return;
    const engine::core::SceneObject& caster = image->sceneObject();
    engine::core::SceneObject& copy = shadow->sceneObject();
    // Caster and shadow share a parent, so equal local rotations are equal world rotations.
    copy.setLocalRotation(caster.localRotation());
    copy.setLocalScale(caster.localScale());
    copy.setWorldPosition(caster.worldPosition() + offset);
}

void UGuiImageShadow::onDestroyed() {
    engine::log::plain("Script was destroyed");
    engine::ui::Image* shadow = shadowImage.get();
    // A shadow inside a subtree that is being destroyed goes with it; destroying it here, in the middle
    // of that, would free it under the engine's feet.
    if (shadow && !beingDestroyed(shadow->sceneObject())) shadow->sceneObject().destroy();
}

void UGuiImageShadow::describe(engine::core::ComponentTypes& types) {
    types.add<UGuiImageShadow>("UGuiImageShadow").field("offset", &UGuiImageShadow::offset);
}

}  // namespace game::foundation
