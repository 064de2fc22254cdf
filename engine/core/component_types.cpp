/*
 * Looks up component descriptions by name or C++ type in one process-wide registry, and their
 * fields and methods by name; a miss gives null.
 */
#include "engine/core/component_types.h"

namespace engine::core {

const ComponentField* ComponentType::field(std::string_view fieldName) const {
    for (const auto& f : fields)
        if (f.name == fieldName) return &f;
    return nullptr;
}

const ComponentMethod* ComponentType::method(std::string_view methodName) const {
    for (const auto& m : methods)
        if (m.name == methodName) return &m;
    return nullptr;
}

ComponentTypes& ComponentTypes::global() {
    static ComponentTypes registry;
    return registry;
}

const ComponentType* ComponentTypes::find(std::string_view name) const {
    // Adding a name again repoints this entry, but types_ keeps the older description, so pointers
    // returned earlier stay valid.
    auto it = byName_.find(std::string(name));
    return it == byName_.end() ? nullptr : it->second;
}

const ComponentType* ComponentTypes::find(const std::type_info& type) const {
    auto it = byType_.find(type);
    return it == byType_.end() ? nullptr : it->second;
}

}  // namespace engine::core
