/*
 * Keeps a set of distinct strings in one growing block of text, with a table of slots for finding
 * them by hash. Keys are numbered in the order they come, and the lists of end positions and
 * hashes are indexed by that number. Inserting doubles the table before it is more than half full,
 * which keeps the searches short and certain to end.
 */
#include "taglines/keyset.h"

#include <algorithm>
#include <functional>

namespace gvmotto {
namespace {

uint64_t Hash(std::string_view s) {
    const uint64_t h = std::hash<std::string_view>{}(s);
    return h ^ (h >> 31) ^ (h << 17);
}

// A slot holds the high half of its key's hash beside the key's number, so
// a probe rarely has to look at the key itself.
uint64_t SlotOf(uint64_t h, uint32_t index) { return (h & 0xFFFFFFFF00000000ull) | (index + 1ull); }
// The number is stored plus one, so a used slot is never 0, the mark of an empty one: key 0 is
// stored as 1.
uint32_t IndexOf(uint64_t slot) { return static_cast<uint32_t>(slot & 0xFFFFFFFFu) - 1; }

}  // namespace

// A key runs from the end of the one before it to its own end: with ends 3 and 8, key 1 is bytes 3
// to 7.
std::string_view KeySet::Key(uint32_t i) const {
    const uint64_t from = i == 0 ? 0 : ends_[i - 1];
    return std::string_view(arena_).substr(from, ends_[i] - from);
}

// Returns the slot of the key, or the empty slot where it would go. The table must have slots, and
// at least one empty.
size_t KeySet::Find(std::string_view key, uint64_t h) const {
    const size_t mask = slots_.size() - 1;
    const uint64_t high = h & 0xFFFFFFFF00000000ull;
    for (size_t at = h & mask;; at = (at + 1) & mask) {
        const uint64_t s = slots_[at];
        if (s == 0) return at;
        if ((s & 0xFFFFFFFF00000000ull) == high && Key(IndexOf(s)) == key) return at;
    }
}

void KeySet::Grow() {
    std::vector<uint64_t> old;
    old.swap(slots_);
    // The size starts at 1024 and doubles, so it stays a power of two and size minus one works as
    // a mask.
    slots_.assign(old.empty() ? 1024 : old.size() * 2, 0);
    const size_t mask = slots_.size() - 1;
    for (uint64_t s : old) {
        if (s == 0) continue;
        // The kept hash gives the new place without reading the key, and no comparison is needed
        // as the keys are distinct.
        size_t at = hashes_[IndexOf(s)] & mask;
        while (slots_[at] != 0) at = (at + 1) & mask;
        slots_[at] = s;
    }
}

void KeySet::Reserve(size_t keys, size_t bytes) {
    ends_.reserve(keys);
    hashes_.reserve(keys);
    arena_.reserve(bytes);
    while (slots_.size() < keys * 2) Grow();
}

bool KeySet::Insert(std::string_view key) { return InsertHashed(key, Hash(key)); }

void KeySet::InsertMany(const std::vector<std::string_view>& keys) {
    while ((ends_.size() + keys.size() + 1) * 2 > slots_.size()) Grow();
    uint64_t hashes[64];
    for (size_t from = 0; from < keys.size(); from += 64) {
        const size_t n = std::min<size_t>(64, keys.size() - from);
        const size_t mask = slots_.size() - 1;
        for (size_t i = 0; i < n; ++i) {
            hashes[i] = Hash(keys[from + i]);
            __builtin_prefetch(&slots_[hashes[i] & mask]);
        }
        for (size_t i = 0; i < n; ++i) InsertHashed(keys[from + i], hashes[i]);
    }
}

bool KeySet::InsertHashed(std::string_view key, uint64_t h) {
    // Growing must come before the search, since it changes the slot positions.
    if ((ends_.size() + 1) * 2 > slots_.size()) Grow();
    const size_t at = Find(key, h);
    if (slots_[at] != 0) return false;
    arena_.append(key);
    ends_.push_back(arena_.size());
    hashes_.push_back(h);
    slots_[at] = SlotOf(h, static_cast<uint32_t>(ends_.size() - 1));
    return true;
}

bool KeySet::Has(std::string_view key) const {
    // Without slots there is no valid mask for Find.
    if (slots_.empty()) return false;
    return slots_[Find(key, Hash(key))] != 0;
}

}  // namespace gvmotto
