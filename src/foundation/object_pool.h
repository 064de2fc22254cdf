#pragma once
// A process-wide pool of plain objects, one list per class. Take hands out the most recently
// returned instance first (last in, first out) and makes a new one when none is stored. There is no
// bound, and nothing stops an object being returned twice (it is then handed out twice).
// Frame thread only: there is no lock.
#include <cstdint>
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace game::foundation::Core {

class ObjectPool {
public:
    ObjectPool() = delete;

    template <class T>
    static std::shared_ptr<T> Take() {
        std::vector<std::shared_ptr<T>>* list = Find<T>(false);
        if (!list || list->empty()) return CreateInstance<T>();
        std::shared_ptr<T> latest = std::move(list->back());
        list->pop_back();
        return latest;
    }

    template <class T>
    static void Return(std::shared_ptr<T> obj) {
        if (!obj) return;
        Find<T>(true)->push_back(std::move(obj));
    }

    template <class T>
    static void ReleaseAll() {
        if (auto* list = Find<T>(false)) list->clear();
    }

    template <class T>
    static std::shared_ptr<T> CreateInstance() {
        return std::make_shared<T>();
    }

    template <class T>
    static size_t StoredCount() {
        auto* list = Find<T>(false);
        return list ? list->size() : 0;
    }

    // Pooled lists, emptied before they are handed out.
    static std::shared_ptr<std::vector<std::int64_t>> TakeListLong();
    static std::shared_ptr<std::vector<std::int32_t>> TakeListInt();

private:
    using Dictionary = std::unordered_map<std::type_index, std::shared_ptr<void>>;
    static Dictionary& m_poolDictionary();

    template <class T>
    static std::vector<std::shared_ptr<T>>* Find(bool create) {
        Dictionary& pools = m_poolDictionary();
        auto it = pools.find(typeid(T));
        if (it == pools.end()) {
            if (!create) return nullptr;
            it = pools.emplace(typeid(T), std::make_shared<std::vector<std::shared_ptr<T>>>()).first;
        }
        return static_cast<std::vector<std::shared_ptr<T>>*>(it->second.get());
    }
};

}  // namespace game::foundation::Core
