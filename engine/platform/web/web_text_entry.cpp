// Text entry in a page: an <input> laid over the field on the canvas. A phone opens its on-screen
// keyboard only for an element the player's own tap focuses (a focus() from a frame is no user
// gesture on iOS), so the input lies exactly where the player taps the field; it is also focused at
// once, which desktop browsers allow. Its text is taken out as it comes (an input method's when its
// composing ends) and queued as the engine's text-input events; Enter and Backspace reach the game
// through the page's key events (web_window_events.cpp), which leave the text of a key typed into
// the input to the input.
#include <emscripten/emscripten.h>

#include "engine/platform/text_entry.h"
#include "engine/render/web/page_canvas.h"

namespace engine::platform {
namespace {

// The bodies are JavaScript, which the C++ formatter would break.
// clang-format off

// Made once, hidden while no field takes typing. Transparent text and caret: the game draws the
// field's text itself. The page takes selection and gestures from everything else; an input needs
// them to be typed in.
EM_JS(void, ravo_text_entry_make, (), {
    if (Module.ravoTextEntry) return;
    const field = document.createElement('input');
    field.type = 'text';
    field.autocomplete = 'off';
    field.spellcheck = false;
    field.setAttribute('autocorrect', 'off');
    field.setAttribute('autocapitalize', 'off');
    field.setAttribute('enterkeyhint', 'done');
    field.style.cssText = 'position: fixed; display: none; margin: 0; padding: 0; border: 0; outline: none; ' +
        'box-sizing: border-box; background: transparent; color: transparent; caret-color: transparent; ' +
        'text-align: center; z-index: 1; touch-action: manipulation; user-select: text; -webkit-user-select: text;';
    let composing = false;
    const take = function() {
        const text = field.value;
        field.value = "";
        if (!text || !field.ravoTaking) return;
        const size = lengthBytesUTF8(text) + 1;
        const pointer = _malloc(size);
        stringToUTF8(text, pointer, size);
        try {
            _ravo_text_entry_typed(pointer);
        } finally {
            _free(pointer);
        }
    };
    field.addEventListener('compositionstart', function() { composing = true; });
    field.addEventListener('compositionend', function() { composing = false; take(); });
    field.addEventListener('input', function(event) { if (!composing && !event.isComposing) take(); });
    document.body.appendChild(field);
    Module.ravoTextEntry = field;
});

// At 16 CSS pixels or more iOS does not zoom the page to the focused input.
EM_JS(void, ravo_text_entry_place, (const char* canvasSelector, float left, float top, float width, float height), {
    const canvas = document.querySelector(UTF8ToString(canvasSelector));
    const field = Module.ravoTextEntry;
    if (!canvas || !field) return;
    const box = canvas.getBoundingClientRect();
    field.style.left = (box.left + left) + 'px';
    field.style.top = (box.top + top) + 'px';
    field.style.width = width + 'px';
    field.style.height = height + 'px';
    field.style.fontSize = Math.max(16, Math.round(height / 2)) + 'px';
    field.style.display = 'block';
    if (field.ravoTaking) return;
    field.ravoTaking = true;
    field.value = "";
    field.focus({preventScroll: true});
});

EM_JS(void, ravo_text_entry_hide, (const char* canvasSelector), {
    const field = Module.ravoTextEntry;
    if (!field || !field.ravoTaking) return;
    // An input method's composing, which hiding the input ends, is no text for the game any more.
    field.ravoTaking = false;
    field.value = "";
    field.style.display = 'none';
    const canvas = document.querySelector(UTF8ToString(canvasSelector));
    if (canvas) canvas.focus({preventScroll: true});
});

// clang-format on

class WebTextEntry;
WebTextEntry* typing = nullptr;  // the page has one input, so one back-end takes its text

class WebTextEntry final : public TextEntry {
public:
    explicit WebTextEntry(input::InputState& typedInto)
        : input_(typedInto), onPage_(render::hasPageCanvas()) {
        typing = this;
        if (onPage_) ravo_text_entry_make();
    }
    ~WebTextEntry() override {
        end();
        if (typing == this) typing = nullptr;
    }
    WebTextEntry(const WebTextEntry&) = delete;
    WebTextEntry& operator=(const WebTextEntry&) = delete;

    void begin(const FieldBox& field) override {
        if (!onPage_) return;
        // The page lays out in CSS pixels, the canvas's buffer in the screen's.
        const core::Vec2 scale = render::pageCanvasScale();
        ravo_text_entry_place(render::kPageCanvas, field.left / scale.x, field.top / scale.y,
                              field.width / scale.x, field.height / scale.y);
    }
    void end() override {
        if (onPage_) ravo_text_entry_hide(render::kPageCanvas);
    }
    void typed(const char* text) { input_.queue(input::InputEvent::textInput(text)); }

private:
    input::InputState& input_;
    bool onPage_;
};

}  // namespace

std::unique_ptr<TextEntry> makeTextEntry(input::InputState& typedInto) {
    return std::make_unique<WebTextEntry>(typedInto);
}

}  // namespace engine::platform

extern "C" EMSCRIPTEN_KEEPALIVE void ravo_text_entry_typed(const char* text) {
    if (engine::platform::typing) engine::platform::typing->typed(text);
}
