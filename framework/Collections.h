#pragma once
// Dictionary and Pair of the framework. Values are held as std::any; keys are
// QVariant-like values that compare by value (texts, numbers, pointers). The
// entries are hashed: the key order is the dictionary's own, not sorted.
#include "framework/Exceptions.h"
#include "framework/Ref.h"

#include <algorithm>
#include <any>
#include <cstdint>
#include <QHashFunctions>
#include <QString>
#include <unordered_map>
#include <variant>
#include <vector>

namespace framework {

using DictionaryKey = std::variant<std::int64_t, double, QString, const void*>;

class Dictionary : public Object {
public:
    bool HasKey(const DictionaryKey& key) const { return mEntries.count(key) != 0; }
    // Raises OutOfBoundsException for a missing key, like the framework does.
    const std::any& Value(const DictionaryKey& key) const {
        auto found = mEntries.find(key);
        if (found == mEntries.end()) throw OutOfBoundsException("Dictionary key not found");
        return found->second;
    }
    template <class T>
    T Lookup(const DictionaryKey& key, T fallback) const {
        auto found = mEntries.find(key);
        if (found == mEntries.end()) return fallback;
        if (const T* value = std::any_cast<T>(&found->second)) return *value;
        return fallback;
    }
    void setValue(const DictionaryKey& key, std::any value) { mEntries[key] = std::move(value); }
    void Remove(const DictionaryKey& key) {
        if (mEntries.erase(key) == 0) throw OutOfBoundsException("Dictionary key not found");
    }
    // Removes the entry when there is one; whether there was.
    bool RemoveIfPresent(const DictionaryKey& key) { return mEntries.erase(key) != 0; }
    void Clear() { mEntries.clear(); }
    int Count() const { return static_cast<int>(mEntries.size()); }
    template <class Visit>
    void ForEach(Visit visit) const {
        for (const auto& [key, value] : mEntries) visit(key, value);
    }
    // Whether test holds for a key; the walk, in the dictionary's order, ends
    // at the first that it holds for.
    template <class Test>
    bool AnyKey(Test test) const {
        return std::any_of(mEntries.begin(), mEntries.end(), [&](const auto& entry) { return test(entry.first); });
    }
    // A copy of the keys, in the dictionary's order.
    std::vector<DictionaryKey> Keys() const {
        std::vector<DictionaryKey> keys;
        keys.reserve(mEntries.size());
        for (const auto& entry : mEntries) keys.push_back(entry.first);
        return keys;
    }

private:
    std::unordered_map<DictionaryKey, std::any> mEntries;
};

// Two values, Left and Right.
template <class L, class R>
class Pair : public Object {
public:
    Pair(L left, R right) : Left(std::move(left)), Right(std::move(right)) {}
    L Left;
    R Right;
};

} // namespace framework
