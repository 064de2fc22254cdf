/*
 * Loads a library with its symbols resolved at once, and never closes the handle.
 */
#include "engine/base/loaded_library.h"

#include <dlfcn.h>

namespace engine::base {

LoadedLibrary::LoadedLibrary(const char* fileName) : handle_(::dlopen(fileName, RTLD_NOW | RTLD_LOCAL)) {}

void* LoadedLibrary::symbol(const char* name) const {
    return handle_ ? ::dlsym(handle_, name) : nullptr;
}

}  // namespace engine::base
