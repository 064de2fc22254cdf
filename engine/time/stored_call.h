#pragma once
// A call kept for later, as the delayed calls keep theirs: like std::function<void()>, but move-only
// and with room for 48 bytes of captures inline. std::function keeps only 16 bytes inline, so a
// member function and its object (24 bytes) or a lambda holding a few references would go to the heap
// each time; a level clock that reschedules itself every frame would allocate every frame. Larger
// callables still go to the heap.
#include <cstddef>
#include <new>
#include <type_traits>
#include <utility>

namespace engine::time {

class StoredCall {
public:
    static constexpr std::size_t kInlineBytes = 48;

    StoredCall() = default;
    StoredCall(std::nullptr_t) {}
    // Any callable taking no arguments; an empty std::function or a null function pointer gives an
    // empty call.
    template <class F, class D = std::decay_t<F>,
              class = std::enable_if_t<!std::is_same_v<D, StoredCall> && std::is_invocable_v<D&>>>
    StoredCall(F&& f) {
        if constexpr (std::is_constructible_v<bool, const D&>)
            if (!static_cast<bool>(f)) return;
        if constexpr (fitsInline<D>()) {
            ::new (static_cast<void*>(storage_)) D(std::forward<F>(f));
            ops_ = &inlineOps<D>;
        } else {
            ::new (static_cast<void*>(storage_)) D*(new D(std::forward<F>(f)));
            ops_ = &heapOps<D>;
        }
    }
    StoredCall(StoredCall&& other) noexcept { takeFrom(other); }
    StoredCall& operator=(StoredCall&& other) noexcept {
        if (this != &other) {
            reset();
            takeFrom(other);
        }
        return *this;
    }
    StoredCall(const StoredCall&) = delete;
    StoredCall& operator=(const StoredCall&) = delete;
    ~StoredCall() { reset(); }

    explicit operator bool() const { return ops_ != nullptr; }
    // Calls it; an empty call does nothing.
    void operator()() {
        if (ops_) ops_->call(storage_);
    }

private:
    struct Ops {
        void (*call)(void* storage);
        void (*moveTo)(void* from, void* to);  // move-constructs at `to` and destroys `from`
        void (*destroy)(void* storage);
    };

    template <class D>
    static constexpr bool fitsInline() {
        return sizeof(D) <= kInlineBytes && alignof(D) <= alignof(std::max_align_t) &&
               std::is_nothrow_move_constructible_v<D>;
    }
    template <class D>
    static constexpr Ops inlineOps{[](void* s) { (*static_cast<D*>(s))(); },
                                   [](void* from, void* to) {
                                       ::new (to) D(std::move(*static_cast<D*>(from)));
                                       static_cast<D*>(from)->~D();
                                   },
                                   [](void* s) { static_cast<D*>(s)->~D(); }};
    template <class D>
    static constexpr Ops heapOps{[](void* s) { (**static_cast<D**>(s))(); },
                                 [](void* from, void* to) { ::new (to) D*(*static_cast<D**>(from)); },
                                 [](void* s) { delete *static_cast<D**>(s); }};

    void takeFrom(StoredCall& other) noexcept {
        if (!other.ops_) return;
        other.ops_->moveTo(other.storage_, storage_);
        ops_ = std::exchange(other.ops_, nullptr);
    }
    void reset() noexcept {
        if (ops_) std::exchange(ops_, nullptr)->destroy(storage_);
    }

    alignas(std::max_align_t) unsigned char storage_[kInlineBytes];
    const Ops* ops_ = nullptr;
};

}  // namespace engine::time
