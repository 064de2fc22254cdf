#pragma once
// The base of every panel: its visible content hangs under one root rectangle, and the panel is shown
// or hidden by that rectangle's object alone, so a hidden panel keeps its state and its bindings.
// Before its first frame a panel runs Init(), which binds its buttons (BtnEvent()).
#include <functional>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"

namespace engine::core {
class ComponentTypes;
}

namespace game::ui {

class BasePanelUI : public engine::core::Component {
public:
    // Reports that a panel was hidden, confirmed or cancelled.
    using BtnEventCallBack = std::function<void()>;

    // Authored: the root of the visible content; its object's active flag is the shown state.
    engine::core::Ref<engine::ui::RectTransform> rootRect;
    // Authored, optional: hides the panel.
    engine::core::Ref<engine::ui::Button> closeBtn;

    virtual void Init();
    // Binds the close button to Hide(); panels bind their own buttons after calling this.
    virtual void BtnEvent();
    // Show(), then keeps the callback, which runs at this and every later Hide() until replaced.
    virtual void Show(BtnEventCallBack onHideCallBack);
    virtual void Show();
    virtual void Hide();
    // Hidden, then released.
    virtual void OnClose();
    // Destroys the panel's own object.
    virtual void OnRealse();

    // The rectangle transform of the panel's own object, or null when it has none.
    engine::ui::RectTransform* CurRectTransform();
    // Drawn behind (first) or in front of (last) its siblings.
    void SetAsFirst();
    void SetAsLast();
    bool IsShow() const;

    // The fields every panel type shares, for the registry description of panel type P.
    template <class P, class Builder>
    static void describePanelFields(Builder& builder) {
        builder.template field<engine::core::Ref<engine::ui::RectTransform>>("rootRect", &P::rootRect)
            .template field<engine::core::Ref<engine::ui::Button>>("closeBtn", &P::closeBtn);
        builder.method("Show", static_cast<void (P::*)()>(&P::Show))
            .method("Hide", static_cast<void (P::*)()>(&P::Hide))
            .method("OnClose", static_cast<void (P::*)()>(&P::OnClose));
    }
    static void describe(engine::core::ComponentTypes& types);

protected:
    void beforeFirstFrame() override { Init(); }

    // A click of `button` runs `operation` of this panel for as long as the panel lives; nothing when
    // the button is absent.
    template <class P>
    void BindClick(const engine::core::Ref<engine::ui::Button>& button, void (P::*operation)()) {
        engine::ui::Button* target = button.get();
        if (!target) return;
        engine::core::Ref<P> self(static_cast<P*>(this));
        target->onClick().addListener([self, operation] {
            if (P* panel = self.get()) (panel->*operation)();
        });
    }

private:
    BtnEventCallBack panelHideEvent;
    engine::core::Ref<engine::ui::RectTransform> curRectTransform;
};

}  // namespace game::ui
