#pragma once
// Mutations for JSON inputs. Byte mutations test the syntax but rarely get a valid document past
// it, so half the time one value of the parsed document changes instead: a value of another type,
// a key dropped, a subtree copied elsewhere, a text taken from another place in the document. That
// reaches the readers behind the syntax (a number where a text belongs, a list where an object is).
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <vector>

extern "C" size_t LLVMFuzzerMutate(std::uint8_t* data, size_t size, size_t maxSize);

namespace fuzz {

class JsonMutation {
public:
    explicit JsonMutation(unsigned seed) : random_(seed) {}

    size_t apply(std::uint8_t* data, size_t size, size_t maxSize) {
        if (pick(2) == 0) return LLVMFuzzerMutate(data, size, maxSize);
        nlohmann::json document = nlohmann::json::parse(data, data + size, nullptr, false);
        if (document.is_discarded()) return LLVMFuzzerMutate(data, size, maxSize);
        collect(document);
        change(*nodes_[pick(nodes_.size())]);
        const std::string out = document.dump();
        if (out.size() > maxSize) return LLVMFuzzerMutate(data, size, maxSize);
        std::memcpy(data, out.data(), out.size());
        return out.size();
    }

private:
    std::minstd_rand random_;
    std::vector<nlohmann::json*> nodes_;
    std::vector<std::string> texts_;  // keys and text values of the document

    size_t pick(size_t count) { return count == 0 ? 0 : random_() % count; }

    void collect(nlohmann::json& node) {
        nodes_.push_back(&node);
        if (node.is_string()) texts_.push_back(node.get<std::string>());
        if (node.is_object())
            for (auto it = node.begin(); it != node.end(); ++it) {
                texts_.push_back(it.key());
                collect(it.value());
            }
        if (node.is_array())
            for (auto& element : node) collect(element);
    }

    nlohmann::json someNumber() {
        switch (pick(9)) {
            case 0:
                return 0;
            case 1:
                return -1;
            case 2:
                return 1;
            case 3:
                return 2147483648LL;
            case 4:
                return -2147483649LL;
            case 5:
                return 18446744073709551615ULL;
            case 6:
                return 1e300;
            case 7:
                return 0.5;
            default:
                return static_cast<int>(random_() % 2001) - 1000;
        }
    }

    nlohmann::json someText() {
        if (!texts_.empty() && pick(4) != 0) return texts_[pick(texts_.size())];
        switch (pick(4)) {
            case 0:
                return "";
            case 1:
                return "Fuzz";
            case 2:
                return "#FFFFFF";
            default:
                return std::string(1 + pick(8), static_cast<char>('a' + pick(26)));
        }
    }

    nlohmann::json someScalar() {
        switch (pick(4)) {
            case 0:
                return someNumber();
            case 1:
                return someText();
            case 2:
                return pick(2) == 0;
            default:
                return nullptr;
        }
    }

    // A copy of a node outside `target`'s own subtree is not checked for: a copy of an ancestor
    // is a copy of the value as it was, which is all a mutation needs.
    nlohmann::json someSubtree() { return *nodes_[pick(nodes_.size())]; }

    void change(nlohmann::json& target) {
        switch (pick(8)) {
            case 0:
                target = someNumber();
                break;
            case 1:
                target = someText();
                break;
            case 2:
                target = someScalar();
                break;
            case 3:
                target = someSubtree();
                break;
            case 4:
                target = pick(2) == 0 ? nlohmann::json::array({target}) : nlohmann::json{{someKey(), target}};
                break;
            case 5:  // drop a key or an element
                if (target.is_object() && !target.empty()) {
                    auto it = target.begin();
                    std::advance(it, static_cast<long>(pick(target.size())));
                    target.erase(it);
                } else if (target.is_array() && !target.empty()) {
                    target.erase(target.begin() + static_cast<long>(pick(target.size())));
                }
                break;
            case 6:  // add a key or an element
                if (target.is_object())
                    target[someKey()] = pick(2) == 0 ? someScalar() : someSubtree();
                else if (target.is_array())
                    target.push_back(pick(2) == 0 ? someScalar() : someSubtree());
                break;
            default:  // a list's element twice
                if (target.is_array() && !target.empty()) target.push_back(target[pick(target.size())]);
                break;
        }
    }

    std::string someKey() {
        const nlohmann::json text = someText();
        return text.get<std::string>();
    }
};

// For a fuzzer's LLVMFuzzerCustomMutator.
inline size_t mutateJson(std::uint8_t* data, size_t size, size_t maxSize, unsigned int seed) {
    return JsonMutation(seed).apply(data, size, maxSize);
}

}  // namespace fuzz
