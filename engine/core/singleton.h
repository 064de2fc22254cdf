#pragma once
// Access to the one instance of a manager component. Lookup: the cached instance; else the first
// active component of type T in the loaded scenes; else a new scene object named
// "Singleton of <full class name>" carrying a new T. The cache holds a weak reference, so an instance
// whose object was destroyed (its scene unloaded) is let go and the lookup runs again.
#include <string>

#include "engine/core/engine.h"
#include "engine/core/type_name.h"

namespace engine::core {

template <class T>
class Singleton : public Component {
public:
    static T* Instance() {
        if (T* cached = cache().get()) return cached;
        Engine* engine = Engine::current();
        if (!engine) return nullptr;
        if (T* found = engine->findFirstActive<T>()) {
            cache() = Ref<T>(found);
            return found;
        }
        SceneObject* holder = engine->activeScene().createObject("Singleton of " + fullTypeName<T>());
        T* created = holder->addComponent<T>();
        cache() = Ref<T>(created);
        return created;
    }
    static void SetInstance(T* instance) { cache() = Ref<T>(instance); }

private:
    static Ref<T>& cache() {
        static Ref<T> instance;
        return instance;
    }
};

}  // namespace engine::core
