/*
 * Reads float lists, colours and object references from JSON scene data, and shortens values for
 * error lines. Readers answer false for a value of the wrong shape and log nothing themselves. A
 * colour given as an array goes through the same float reader as the vectors.
 */
#include "engine/core/field_codec.h"

#include <cstdlib>

#include "engine/core/scene_object.h"

namespace engine::core {

std::string quoteValue(const nlohmann::json& value) {
    constexpr size_t kMaxChars = 80;
    // Invalid UTF-8 is replaced here, since dump's default handler would throw on it.
    std::string text = value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    if (text.size() <= kMaxChars) return text;
    // A three-byte character starting at byte 79 moves the cut from 80 back to 79.
    size_t cut = kMaxChars;
    // Never in the middle of a character.
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
    text.resize(cut);
    return text + "…";
}

// Writes as it goes: [1, "x"] answers false with out[0] already set to 1.
bool readFloats(float* out, size_t count, const nlohmann::json& v) {
    if (!v.is_array() || v.size() != count) return false;
    for (size_t i = 0; i < count; ++i) {
        if (!v[i].is_number()) return false;
        out[i] = v[i].get<float>();
    }
    return true;
}

bool FieldCodec<Colour>::read(Colour& out, const nlohmann::json& v, const FieldReadContext&) {
    if (v.is_array()) {
        // Alpha stays 1 when only three elements are given.
        float c[4] = {1, 1, 1, 1};
        if (v.size() != 3 && v.size() != 4) return false;
        if (!readFloats(c, v.size(), v)) return false;
        out = {c[0], c[1], c[2], c[3]};
        return true;
    }
    if (!v.is_string()) return false;
    std::string s = v.get<std::string>();
    if (s.empty() || s[0] != '#' || (s.size() != 7 && s.size() != 9)) return false;
    for (size_t i = 1; i < s.size(); ++i)
        if (!std::isxdigit(static_cast<unsigned char>(s[i]))) return false;
    // Both digits are known to be hex by now; "80" gives 128 / 255, about 0.502.
    auto channel = [&](size_t at) {
        return static_cast<float>(std::strtol(s.substr(at, 2).c_str(), nullptr, 16)) / 255.0f;
    };
    out = {channel(1), channel(3), channel(5), s.size() == 9 ? channel(7) : 1.0f};
    return true;
}

// Null clears the reference and succeeds; an object that does not resolve also clears it, but
// answers false.
bool FieldCodec<Ref<SceneObject>>::read(Ref<SceneObject>& out, const nlohmann::json& v,
                                        const FieldReadContext& ctx) {
    if (v.is_null()) {
        out.reset();
        return true;
    }
    SceneObject* o = ctx.resolveObject(v);
    out = o;
    return o != nullptr;
}

}  // namespace engine::core
