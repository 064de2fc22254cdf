#pragma once
// What a player sees of a screen, as boxes: the controls (objects that take pointer events, with what
// they hold) and the texts and pictures that stand on their own, less those that a widget drawn later
// hides entirely (a screen shown over another). Checks that every one lies on the screen, that none
// covers another, that each control is the topmost thing under its centre, that pictures keep their
// own proportions, that something covers the whole screen, that every text is set inside its
// rectangle, and that no text is set on background art of nearly its own colour.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/driver/object_path.h"
#include "engine/render/text_layout.h"
#include "engine/ui/canvas_registry.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/pointer_handler.h"
#include "engine/ui/sprite_source.h"
#include "engine/ui/text.h"
#include "src/foundation/background_fitter.h"
#include "src/ui/celebration_burst.h"
#include "unit/support/screen_box.h"

namespace screen_layout {

using engine::core::SceneObject;
using test_support::ScreenBox;

struct Widget {
    enum class Kind { Control, Text, Picture };
    SceneObject* object;
    Kind kind;
    ScreenBox box;
    int order;  // in drawing order
    bool control() const { return kind == Kind::Control; }
};

// A widget that stops pointers: what is under it, and drawn before it, the player cannot reach.
struct Cover {
    SceneObject* object;
    ScreenBox box;
    int order;
};

struct Scan {
    std::vector<Widget> widgets;
    std::vector<Cover> covers;
    int order = 0;
};

inline bool takesPointer(const SceneObject& object) {
    for (size_t i = 0; i < object.componentCount(); ++i) {
        engine::core::Component* c = object.componentAt(i);
        if (c->isActiveAndEnabled() && dynamic_cast<engine::ui::PointerHandler*>(c)) return true;
    }
    return false;
}

inline bool hasArea(const ScreenBox& b) {
    return b.right - b.left > 0.5f && b.bottom - b.top > 0.5f;
}

inline void collect(SceneObject& object, bool insideControl, Scan& scan) {
    if (!object.activeSelf() || object.isDestroyPending()) return;
    const int order = scan.order++;
    const ScreenBox box = test_support::screenBoxOf(object);
    const bool control = !insideControl && takesPointer(object);
    if (control) {
        if (hasArea(box)) scan.widgets.push_back({&object, Widget::Kind::Control, box, order});
    } else if (!insideControl && hasArea(box)) {
        auto* text = object.getComponent<engine::ui::Text>();
        auto* image = object.getComponent<engine::ui::Image>();
        if (text && text->isActiveAndEnabled() && !text->text().empty())
            scan.widgets.push_back({&object, Widget::Kind::Text, box, order});
        else if (image && image->isActiveAndEnabled() && !image->sprite().empty() &&
                 image->mode() == engine::ui::ImageMode::Simple &&
                 !object.getComponent<game::foundation::BackgroundFitter>())
            scan.widgets.push_back({&object, Widget::Kind::Picture, box, order});
    }
    auto* graphic = object.getComponent<engine::ui::Graphic>();
    if (graphic && graphic->isActiveAndEnabled() && graphic->raycastTarget() && hasArea(box))
        scan.covers.push_back({&object, box, order});
    for (size_t i = 0; i < object.childCount(); ++i)
        collect(*object.child(i), insideControl || control, scan);
}

inline bool contains(const ScreenBox& outer, const ScreenBox& inner) {
    return outer.left <= inner.left && outer.top <= inner.top && outer.right >= inner.right &&
           outer.bottom >= inner.bottom;
}

inline std::vector<Widget> visibleWidgets(engine::core::Engine& engine) {
    engine.service<engine::ui::CanvasRegistry>().updateLayout();
    Scan scan;
    for (engine::core::Scene* scene : engine.loadedScenes())
        for (size_t i = 0; i < scene->rootCount(); ++i) collect(*scene->root(i), false, scan);
    std::vector<Widget> shown;
    for (const Widget& w : scan.widgets) {
        bool hidden = false;
        for (const Cover& c : scan.covers)
            hidden = hidden ||
                     (c.order > w.order && !c.object->isDescendantOf(*w.object) && contains(c.box, w.box));
        if (!hidden) shown.push_back(w);
    }
    return shown;
}

inline std::string describe(const Widget& w) {
    std::ostringstream s;
    s << w.object->path() << " [" << w.box.left << ", " << w.box.top << " .. " << w.box.right << ", "
      << w.box.bottom << "]";
    return s.str();
}

// Overlap by more than a hair in both directions (neighbours that touch do not count).
inline bool covers(const ScreenBox& a, const ScreenBox& b) {
    const float w = std::min(a.right, b.right) - std::max(a.left, b.left);
    const float h = std::min(a.bottom, b.bottom) - std::max(a.top, b.top);
    return w > 1 && h > 1;
}

// The size a text's lines take when set in `rect` (wrapped to its width when the text wraps).
inline engine::render::PixelSize setSize(const engine::ui::Text& text, const engine::ui::Rect& rect) {
    static engine::render::TextLayout layout;
    engine::render::TextStyle style;
    style.size = text.fontSize();
    style.bold = text.bold();
    style.lineSpacing = text.lineSpacing();
    if (text.wraps()) style.wrapWidth = rect.width();
    return layout.measure(text.text(), style);
}

// Every text shown is set inside its own rectangle (a longer one spills onto its neighbours).
inline void expectTextsFit(engine::core::Engine& engine) {
    std::vector<SceneObject*> pending;
    for (engine::core::Scene* scene : engine.loadedScenes())
        for (size_t i = 0; i < scene->rootCount(); ++i) pending.push_back(scene->root(i));
    while (!pending.empty()) {
        SceneObject* o = pending.back();
        pending.pop_back();
        if (!o->activeSelf() || o->isDestroyPending()) continue;
        for (size_t i = 0; i < o->childCount(); ++i) pending.push_back(o->child(i));
        auto* text = o->getComponent<engine::ui::Text>();
        if (!text || !text->isActiveAndEnabled() || text->text().empty()) continue;
        const engine::ui::Rect rect = engine::ui::RectTransform::of(*o).rect();
        const engine::render::PixelSize set = setSize(*text, rect);
        EXPECT_TRUE(static_cast<float>(set.width) <= rect.width() + 2 &&
                    static_cast<float>(set.height) <= rect.height() + 2)
            << o->path() << " sets \"" << text->text() << "\" " << set.width << " by " << set.height
            << " in a rectangle of " << rect.width() << " by " << rect.height();
    }
}

// A drawn thing in drawing order, as the backdrop check needs it.
struct Drawn {
    SceneObject* object;
    ScreenBox box;
    int order;
};

inline void collectDrawn(SceneObject& object, int& order, std::vector<Drawn>& backdrops,
                         std::vector<Drawn>& images, std::vector<Drawn>& texts) {
    if (!object.activeSelf() || object.isDestroyPending()) return;
    const Drawn drawn{&object, test_support::screenBoxOf(object), order++};
    auto* image = object.getComponent<engine::ui::Image>();
    auto* text = object.getComponent<engine::ui::Text>();
    if (image && image->isActiveAndEnabled() && image->colour().a > 0) {
        if (object.getComponent<game::foundation::BackgroundFitter>() && !image->sprite().empty())
            backdrops.push_back(drawn);
        else
            images.push_back(drawn);
    }
    if (text && text->isActiveAndEnabled() && !text->text().empty()) texts.push_back(drawn);
    for (size_t i = 0; i < object.childCount(); ++i)
        collectDrawn(*object.child(i), order, backdrops, images, texts);
}

// Where the glyphs of a text are set on screen: its measured size placed in its rectangle as its
// alignment says.
inline ScreenBox setGlyphBox(const Drawn& t) {
    auto* text = t.object->getComponent<engine::ui::Text>();
    const engine::ui::Rect rect = engine::ui::RectTransform::of(*t.object).rect();
    const engine::render::PixelSize set = setSize(*text, rect);
    const float scaleX = (t.box.right - t.box.left) / std::max(rect.width(), 1.0f);
    const float scaleY = (t.box.bottom - t.box.top) / std::max(rect.height(), 1.0f);
    const float width = std::min(static_cast<float>(set.width) * scaleX, t.box.right - t.box.left);
    const float height = std::min(static_cast<float>(set.height) * scaleY, t.box.bottom - t.box.top);
    const float left =
        t.box.left + (t.box.right - t.box.left - width) * engine::ui::horizontalFraction(text->alignment());
    // verticalFraction is 1 at the top; screen y grows downwards.
    const float top = t.box.top + (t.box.bottom - t.box.top - height) *
                                      (1 - engine::ui::verticalFraction(text->alignment()));
    return {left, top, left + width, top + height};
}

// Every text set straight on a background picture stands out from each pixel of the picture under
// its glyphs: no part of the art (a dot, a cloud) of nearly the text's own colour runs under it.
// Pixels that another picture drawn between them covers do not count.
inline void expectTextsStandOutFromTheBackdrop(engine::core::Engine& engine) {
    std::vector<Drawn> backdrops, images, texts;
    int order = 0;
    for (engine::core::Scene* scene : engine.loadedScenes())
        for (size_t i = 0; i < scene->rootCount(); ++i)
            collectDrawn(*scene->root(i), order, backdrops, images, texts);
    auto& sprites = engine.service<engine::ui::SpriteSource>();
    for (const Drawn& backdrop : backdrops) {
        const ScreenBox& b = backdrop.box;
        const auto* image = backdrop.object->getComponent<engine::ui::Image>();
        auto picture = sprites.find(image->sprite());
        if (!picture || !hasArea(b)) continue;
        const auto pixels = picture->pixelsFor({static_cast<int>(std::lround(b.right - b.left)),
                                                static_cast<int>(std::lround(b.bottom - b.top))});
        if (!pixels || pixels->empty()) continue;
        for (const Drawn& t : texts) {
            if (t.order < backdrop.order) continue;
            const ScreenBox glyphs = setGlyphBox(t);
            const engine::core::Colour ink = t.object->getComponent<engine::ui::Text>()->colour();
            int closest = 3 * 255;
            float closestX = 0, closestY = 0;
            for (float y = std::floor(glyphs.top) + 0.5f; y < glyphs.bottom; y += 1)
                for (float x = std::floor(glyphs.left) + 0.5f; x < glyphs.right; x += 1) {
                    if (x < b.left || x >= b.right || y < b.top || y >= b.bottom) continue;
                    bool covered = false;
                    for (const Drawn& i : images)
                        covered =
                            covered || (i.order > backdrop.order && i.order < t.order && x >= i.box.left &&
                                        x < i.box.right && y >= i.box.top && y < i.box.bottom);
                    if (covered) continue;
                    const engine::render::Pixel p = pixels->at(
                        std::min(static_cast<int>((x - b.left) / (b.right - b.left) * pixels->width()),
                                 pixels->width() - 1),
                        std::min(static_cast<int>((y - b.top) / (b.bottom - b.top) * pixels->height()),
                                 pixels->height() - 1));
                    const int difference = std::abs(p.r - static_cast<int>(std::lround(ink.r * 255))) +
                                           std::abs(p.g - static_cast<int>(std::lround(ink.g * 255))) +
                                           std::abs(p.b - static_cast<int>(std::lround(ink.b * 255)));
                    if (difference < closest) {
                        closest = difference;
                        closestX = x;
                        closestY = y;
                    }
                }
            // Below this the art under the text is nearly its colour (white text on a white dot).
            constexpr int kLeastDifference = 60;
            EXPECT_GE(closest, kLeastDifference)
                << t.object->path() << " \"" << t.object->getComponent<engine::ui::Text>()->text()
                << "\" is set on " << image->sprite() << " where the art is nearly its colour, at ("
                << closestX << ", " << closestY << ")";
        }
    }
}

inline bool inCelebration(const Widget& w) {
    const SceneObject* parent = w.object->parent();
    return parent && parent->getComponent<game::ui::CelebrationBurst>() != nullptr;
}

// `only`, when given, limits the boxes checked to that object's (a dialog over a screen).
inline void expectFits(engine::core::Engine& engine, const std::string& screen, SceneObject* only = nullptr) {
    SCOPED_TRACE(screen);
    std::vector<Widget> widgets = visibleWidgets(engine);
    if (only)
        std::erase_if(widgets, [only](const Widget& w) {
            return w.object != only && !w.object->isDescendantOf(*only);
        });
    const auto size = engine.service<engine::ui::CanvasRegistry>().screenSize();
    auto& events = engine.service<engine::ui::EventSystem>();
    for (const Widget& w : widgets) {
        EXPECT_TRUE(w.box.left >= -1 && w.box.top >= -1 && w.box.right <= size.x + 1 &&
                    w.box.bottom <= size.y + 1)
            << describe(w) << " leaves the " << size.x << "x" << size.y << " screen";
        if (!w.control()) continue;
        const engine::core::Vec2 centre{(w.box.left + w.box.right) / 2, (w.box.top + w.box.bottom) / 2};
        SceneObject* hit = events.hitTest(centre);
        EXPECT_TRUE(hit && (hit == w.object || hit->isDescendantOf(*w.object)))
            << describe(w) << " is covered at its centre by " << (hit ? hit->path() : std::string("nothing"));
    }
    for (size_t i = 0; i < widgets.size(); ++i)
        for (size_t j = i + 1; j < widgets.size(); ++j) {
            const Widget& a = widgets[i];
            const Widget& b = widgets[j];
            if (a.object->isDescendantOf(*b.object) || b.object->isDescendantOf(*a.object)) continue;
            // Pictures may lie on pictures (a burst over its balloon) and inside a control (an egg in its
            // cell); not on texts, nor across a control's edge.
            if (a.kind == Widget::Kind::Picture && b.kind == Widget::Kind::Picture) continue;
            // A win's burst of stars flies over the whole card for a moment, texts included, by design.
            if (inCelebration(a) || inCelebration(b)) continue;
            if ((a.kind == Widget::Kind::Picture && b.control() && contains(b.box, a.box)) ||
                (b.kind == Widget::Kind::Picture && a.control() && contains(a.box, b.box)))
                continue;
            EXPECT_FALSE(covers(a.box, b.box)) << describe(a) << " overlaps " << describe(b);
        }
    // Pictures drawn whole keep their proportions (sliced and filled ones stretch by design).
    auto& sprites = engine.service<engine::ui::SpriteSource>();
    std::vector<SceneObject*> pending;
    for (engine::core::Scene* scene : engine.loadedScenes())
        for (size_t i = 0; i < scene->rootCount(); ++i) pending.push_back(scene->root(i));
    // Something drawn covers the whole screen: no bare bands beside a fitted background.
    const ScreenBox whole{1, 1, size.x - 1, size.y - 1};
    bool covered = false;
    while (!pending.empty()) {
        SceneObject* o = pending.back();
        pending.pop_back();
        if (!o->activeSelf() || o->isDestroyPending()) continue;
        for (size_t i = 0; i < o->childCount(); ++i) pending.push_back(o->child(i));
        auto* image = o->getComponent<engine::ui::Image>();
        if (image && image->isActiveAndEnabled() && contains(test_support::screenBoxOf(*o), whole))
            covered = true;
        if (!image || !image->isActiveAndEnabled() || image->sprite().empty() ||
            image->mode() != engine::ui::ImageMode::Simple)
            continue;
        auto picture = sprites.find(image->sprite());
        const ScreenBox box = test_support::screenBoxOf(*o);
        if (!picture || !hasArea(box) || picture->size().height == 0) continue;
        const float own =
            static_cast<float>(picture->size().width) / static_cast<float>(picture->size().height);
        const float drawn = (box.right - box.left) / (box.bottom - box.top);
        EXPECT_NEAR(drawn / own, 1.0f, 0.03f) << o->path() << " (" << image->sprite() << ") is drawn at "
                                              << drawn << " wide per tall, its picture is " << own;
    }
    EXPECT_TRUE(covered) << "no picture covers the whole " << size.x << "x" << size.y << " screen";
    expectTextsFit(engine);
    expectTextsStandOutFromTheBackdrop(engine);
}

// Driver paths, one per control on screen now: the control's name and its place among the objects of
// that name.
inline std::vector<std::string> controlPaths(engine::core::Engine& engine, const std::string& under) {
    std::vector<std::string> paths;
    for (const Widget& w : visibleWidgets(engine)) {
        if (!w.control()) continue;
        if (!under.empty()) {
            bool inside = false;
            for (SceneObject* p = w.object; p; p = p->parent()) inside = inside || p->name() == under;
            if (!inside) continue;
        }
        const auto path = engine::driver::ObjectPath::parse(w.object->name());
        if (!path) continue;
        const auto all = engine::driver::findAll(engine, *path);
        for (size_t i = 0; i < all.size(); ++i)
            if (all[i] == w.object) paths.push_back(w.object->name() + "[" + std::to_string(i) + "]");
    }
    return paths;
}

}  // namespace screen_layout
