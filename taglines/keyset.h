// A set of short keys held in one block of memory: the duplicate searches
// of the gathering ask it instead of reading a base, and filling it from a
// base of 100,000 records costs a few milliseconds, not a heap node each.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace gvmotto {

class KeySet {
public:
    void Reserve(size_t keys, size_t bytes);  // room for so many keys of so many bytes in all
    // Adds the key; false when it was there already.
    bool Insert(std::string_view key);
    bool Has(std::string_view key) const;
    // Adds a batch of keys, their slots fetched ahead so the lookups of a
    // large batch do not wait on memory one by one.
    void InsertMany(const std::vector<std::string_view>& keys);
    size_t size() const { return ends_.size(); }

private:
    std::string_view Key(uint32_t i) const;
    size_t Find(std::string_view key, uint64_t h) const;  // slot of the key or of its gap
    bool InsertHashed(std::string_view key, uint64_t h);
    void Grow();

    std::string arena_;            // every key, one after another
    std::vector<uint64_t> ends_;   // end of key i in the arena
    std::vector<uint64_t> hashes_;
    std::vector<uint64_t> slots_;  // 0 free, else hash high half | key index + 1
};

}  // namespace gvmotto
