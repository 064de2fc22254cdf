#pragma once
// The component registry: names component types and describes their fields and wirable methods,
// so that scene data can create components by name, set fields and wire events, and so that a copy
// of a subtree (instantiate) carries every described field, with references into the copied subtree
// pointed at the copies.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/field_codec.h"
#include "engine/core/ref.h"
#include "engine/core/wired_call.h"

namespace engine::core {

template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {};
template <class T>
struct IsRefList : std::false_type {};
template <class T>
struct IsRefList<std::vector<Ref<T>>> : std::true_type {};

struct ComponentField {
    std::string name;
    std::type_index valueType;
    std::function<void(const Component& from, Component& to, const CopyMap& map)> copy;
    // Sets the field from scene data; empty when the field's type has no FieldCodec.
    std::function<bool(Component& c, const nlohmann::json& value, const FieldReadContext& ctx)> read;
};

struct ComponentMethod {
    std::string name;
    std::function<void(Component&)> invoke;
};

struct ComponentType {
    std::string name;
    std::type_index type;
    std::function<std::unique_ptr<Component>()> create;
    std::vector<ComponentField> fields;
    std::vector<ComponentMethod> methods;

    const ComponentField* field(std::string_view fieldName) const;
    const ComponentMethod* method(std::string_view methodName) const;
};

template <class C>
class ComponentTypeBuilder {
public:
    explicit ComponentTypeBuilder(ComponentType& type) : type_(type) {}

    template <class V>
    ComponentTypeBuilder& field(std::string name, V C::*member) {
        ComponentField f{std::move(name), typeid(V), nullptr, nullptr};
        f.copy = [member](const Component& from, Component& to, const CopyMap& map) {
            const V& source = static_cast<const C&>(from).*member;
            V& target = static_cast<C&>(to).*member;
            if constexpr (IsRef<V>::value) {
                target = map.remap(source);
            } else if constexpr (IsRefList<V>::value) {
                target.clear();
                for (const auto& r : source) target.push_back(map.remap(r));
            } else if constexpr (requires { target.copyFrom(source, map); }) {
                target.copyFrom(source, map);  // values that hold references of their own
            } else {
                target = source;
            }
        };
        if constexpr (HasFieldCodec<V>::value)
            f.read = [member](Component& c, const nlohmann::json& value, const FieldReadContext& ctx) {
                return FieldCodec<V>::read(static_cast<C&>(c).*member, value, ctx);
            };
        type_.fields.push_back(std::move(f));
        return *this;
    }

    ComponentTypeBuilder& method(std::string name, void (C::*member)()) {
        type_.methods.push_back(
            {std::move(name), [member](Component& c) { (static_cast<C&>(c).*member)(); }});
        return *this;
    }

private:
    ComponentType& type_;
};

class ComponentTypes {
public:
    static ComponentTypes& global();

    // Registers C under `name` (again: replaces the earlier description).
    template <class C>
    ComponentTypeBuilder<C> add(std::string name) {
        static_assert(std::is_base_of_v<Component, C>);
        auto type = std::make_unique<ComponentType>(
            ComponentType{name, typeid(C), [] { return std::unique_ptr<Component>(new C()); }, {}, {}});
        ComponentType& ref = *type;
        byName_[name] = &ref;
        byType_[typeid(C)] = &ref;
        types_.push_back(std::move(type));
        return ComponentTypeBuilder<C>(ref);
    }

    const ComponentType* find(std::string_view name) const;
    const ComponentType* find(const std::type_info& type) const;

private:
    std::vector<std::unique_ptr<ComponentType>> types_;
    std::unordered_map<std::string, ComponentType*> byName_;
    std::unordered_map<std::type_index, ComponentType*> byType_;
};

}  // namespace engine::core
