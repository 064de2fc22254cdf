#pragma once
// The full name of a type, namespaces included ("game::core::GameCtrl").
#include <string>
#include <typeinfo>

namespace engine::core {

std::string demangledTypeName(const std::type_info& type);

template <class T>
std::string fullTypeName() {
    return demangledTypeName(typeid(T));
}

}  // namespace engine::core
