/*
 * Holds the one dictionary that all the pool's templates share, and the two list variants of Take.
 */
#include "src/foundation/object_pool.h"

namespace game::foundation::Core {

ObjectPool::Dictionary& ObjectPool::m_poolDictionary() {
    // Built on first use, so pooling works even during static initialisation.
    static Dictionary pools;
    return pools;
}

std::shared_ptr<std::vector<std::int64_t>> ObjectPool::TakeListLong() {
    auto list = Take<std::vector<std::int64_t>>();
    // Return stores lists with their contents, so they are emptied here; the vector keeps its
    // capacity for reuse.
    list->clear();
    return list;
}

std::shared_ptr<std::vector<std::int32_t>> ObjectPool::TakeListInt() {
    auto list = Take<std::vector<std::int32_t>>();
    list->clear();
    return list;
}

}  // namespace game::foundation::Core
