#pragma once
// Reading component fields from scene data (JSON). FieldCodec<V>::read is defined for the common
// value types here; modules add their own types by specialising FieldCodec (a sprite, a callback
// list), and enumerations read either their number or a member name listed by EnumNames<E>.
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/enum_names.h"
#include "engine/core/field_codec_fwd.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "engine/core/wired_call.h"

namespace engine::core {

class Component;
class SceneObject;

// What a field reader may ask of the loader: references resolve against the tree being loaded.
class FieldReadContext {
public:
    virtual ~FieldReadContext() = default;
    // A value {"ref": "a/b"} names an object by path from the document's roots.
    virtual SceneObject* resolveObject(const nlohmann::json& value) const = 0;
    // The component of a registered type name on `object` (exact type), or null.
    virtual Component* componentByTypeName(const SceneObject& object, std::string_view typeName) const = 0;
    // {"target": "a/b", "component": "TypeName", "method": "Name"}: a call that is safe to keep (it does
    // nothing once the target is gone). Empty, with an error line, when it cannot be resolved.
    virtual WiredCall resolveMethodCall(const nlohmann::json& value) const = 0;
    // Reports a field that could not be read (one error line naming the document and the field).
    virtual void fail(std::string_view what) const = 0;
};

template <>
struct FieldCodec<bool> {
    static bool read(bool& out, const nlohmann::json& v, const FieldReadContext&) {
        if (!v.is_boolean()) return false;
        out = v.get<bool>();
        return true;
    }
};

template <class N>
struct FieldCodec<N, std::enable_if_t<std::is_arithmetic_v<N> && !std::is_same_v<N, bool>>> {
    static bool read(N& out, const nlohmann::json& v, const FieldReadContext&) {
        if (!v.is_number()) return false;
        if constexpr (std::is_integral_v<N>) {
            if (!v.is_number_integer()) return false;
        }
        out = v.get<N>();
        return true;
    }
};

template <>
struct FieldCodec<std::string> {
    static bool read(std::string& out, const nlohmann::json& v, const FieldReadContext&) {
        if (!v.is_string()) return false;
        out = v.get<std::string>();
        return true;
    }
};

template <class E>
struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> {
    static bool read(E& out, const nlohmann::json& v, const FieldReadContext&) {
        if (v.is_number_integer()) {
            out = static_cast<E>(v.get<int>());
            return true;
        }
        if constexpr (NamedEnum<E>) {
            if (!v.is_string()) return false;
            const std::optional<E> named = enumFromName<E>(v.get_ref<const std::string&>());
            if (named) out = *named;
            return named.has_value();
        }
        return false;
    }
};

template <>
struct FieldCodec<Vec2> {
    static bool read(Vec2& out, const nlohmann::json& v, const FieldReadContext&) {
        return readFloats(&out.x, 2, v);
    }
};
template <>
struct FieldCodec<Vec3> {
    static bool read(Vec3& out, const nlohmann::json& v, const FieldReadContext&) {
        return readFloats(&out.x, 3, v);
    }
};
// "#RRGGBB", "#RRGGBBAA" or [r, g, b, a] in 0..1.
template <>
struct FieldCodec<Colour> {
    static bool read(Colour& out, const nlohmann::json& v, const FieldReadContext&);
};

template <>
struct FieldCodec<Ref<SceneObject>> {
    static bool read(Ref<SceneObject>& out, const nlohmann::json& v, const FieldReadContext& ctx);
};

template <class T>
struct FieldCodec<Ref<T>, std::enable_if_t<!std::is_same_v<T, SceneObject>>> {
    static bool read(Ref<T>& out, const nlohmann::json& v, const FieldReadContext& ctx) {
        if (v.is_null()) {
            out.reset();
            return true;
        }
        // {"ref": "a/b"} takes the object's first T; {"ref": "a/b", "component": "Name"} a given type.
        SceneObject* o = ctx.resolveObject(v);
        if (!o) return false;
        T* c = nullptr;
        if (v.is_object() && v.contains("component") && v["component"].is_string())
            c = dynamic_cast<T*>(ctx.componentByTypeName(*o, v["component"].get<std::string>()));
        else
            c = o->getComponent<T>();
        out = c;
        return c != nullptr;
    }
};

template <class V>
struct FieldCodec<std::vector<V>> {
    static bool read(std::vector<V>& out, const nlohmann::json& v, const FieldReadContext& ctx) {
        if (!v.is_array()) return false;
        std::vector<V> items(v.size());
        for (size_t i = 0; i < v.size(); ++i)
            if (!FieldCodec<V>::read(items[i], v[i], ctx)) return false;
        out = std::move(items);
        return true;
    }
};

// A value as an error line quotes it: its JSON text cut to a short prefix, so a huge value costs one
// short line.
std::string quoteValue(const nlohmann::json& value);

// Whether scene data can set a field of this type.
template <class V, class = void>
struct HasFieldCodec : std::false_type {};
template <class V>
struct HasFieldCodec<
    V, std::void_t<decltype(FieldCodec<V>::read(std::declval<V&>(), std::declval<const nlohmann::json&>(),
                                                std::declval<const FieldReadContext&>()))>> : std::true_type {
};

}  // namespace engine::core
