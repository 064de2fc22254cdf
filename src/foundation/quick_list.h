#pragma once
// An array-backed list for lists filled and emptied often: Clear keeps the buffer, growth at least
// doubles (8 → 32 → 64 → 128 for a default list), and only Trim and ToArray shrink it. The buffer is
// public and shared: ToArray hands out the buffer itself, not a copy.
//
// The indexer reaches any position of the buffer, in use or not (it does not compare with `size`).
// A position outside the buffer is an error: one error line, and the access goes to a scratch value
// (reads give a default value, writes are dropped), never outside the buffer.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/log/log.h"

namespace game::foundation {

template <class T>
class QuickList {
public:
    using Buffer = std::vector<T>;  // its length is the buffer's length; it never grows in place

    QuickList() : buffer(std::make_shared<Buffer>(8)) {}
    explicit QuickList(int capacity)
        : buffer(std::make_shared<Buffer>(static_cast<size_t>(std::max(capacity, 0)))) {}

    std::shared_ptr<Buffer> buffer;
    int size = 0;

    int Count() const { return size; }

    void Add(const T& item) {
        if (!buffer || size == Length()) Grow();
        (*buffer)[static_cast<size_t>(size)] = item;
        ++size;
    }

    void Clear() { size = 0; }

    void Release() {
        buffer.reset();
        size = 0;
    }

    void Remove(const T& item) {
        if (!buffer) return;
        for (int i = 0; i < size; ++i) {
            if ((*buffer)[static_cast<size_t>(i)] == item) {
                RemoveFrom(i);
                return;
            }
        }
    }

    void RemoveAt(int index) {
        if (!buffer || index < 0 || index >= size) return;
        RemoveFrom(index);
    }

    std::shared_ptr<Buffer> ToArray() {
        Trim();
        return buffer;
    }

    void Trim() {
        if (size <= 0) {
            buffer.reset();
            return;
        }
        if (size >= Length()) return;
        auto trimmed = std::make_shared<Buffer>(buffer->begin(), buffer->begin() + size);
        buffer = std::move(trimmed);
    }

    T& operator[](int index) {
        if (buffer && index >= 0 && index < Length()) return (*buffer)[static_cast<size_t>(index)];
        engine::log::error("QuickList position " + std::to_string(index) + " is outside its buffer of " +
                           std::to_string(Length()));
        scratch_ = T{};
        return scratch_;
    }

private:
    T scratch_{};

    int Length() const { return buffer ? static_cast<int>(buffer->size()) : 0; }

    void Grow() {
        const int length = buffer ? std::max(Length() * 2, 32) : 32;
        auto grown = std::make_shared<Buffer>(static_cast<size_t>(length));
        if (buffer) std::copy(buffer->begin(), buffer->end(), grown->begin());
        buffer = std::move(grown);
    }

    // Clears the position and moves the later elements in use down by one.
    void RemoveFrom(int index) {
        --size;
        Buffer& b = *buffer;
        b[static_cast<size_t>(index)] = T{};
        for (int i = index; i < size; ++i) b[static_cast<size_t>(i)] = b[static_cast<size_t>(i) + 1];
    }
};

}  // namespace game::foundation
