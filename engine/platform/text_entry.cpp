/*
 * Works out a field's upright bounding box and passes the start and end of typing to a replaceable
 * back-end. The service remembers whether typing is on and for which box, so repeated calls stop
 * here and a back-end is ended only after a begin.
 */
#include "engine/platform/text_entry.h"

#include <algorithm>

#include "engine/platform/null/null_text_entry.h"

namespace engine::platform {

FieldBox fieldBoxOf(const ui::RectTransform& field) {
    const auto corners = field.screenCorners();
    float left = corners[0].x, right = corners[0].x, top = corners[0].y, bottom = corners[0].y;
    for (const core::Vec2 corner : corners) {
        left = std::min(left, corner.x);
        right = std::max(right, corner.x);
        top = std::min(top, corner.y);
        bottom = std::max(bottom, corner.y);
    }
    return {left, top, right - left, bottom - top};
}

TextEntryService::TextEntryService(core::Engine&) : backend_(std::make_shared<NullTextEntry>()) {}

TextEntryService::~TextEntryService() {
    end();
}

void TextEntryService::begin(const FieldBox& field) {
    if (taking_ && field == field_) return;
    taking_ = true;
    field_ = field;
    backend_->begin(field);
}

void TextEntryService::end() {
    if (!taking_) return;
    taking_ = false;
    backend_->end();
}

void TextEntryService::setBackend(std::shared_ptr<TextEntry> backend) {
    // Must come before the swap, so that the back-end which began the typing is the one told to
    // end it.
    end();
    backend_ = backend ? std::move(backend) : std::make_shared<NullTextEntry>();
}

}  // namespace engine::platform
