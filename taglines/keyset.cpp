#include "taglines/keyset.h"

namespace gvmotto {
namespace {

uint64_t Hash(std::string_view s) {
    uint64_t h = 1469598103934665603ull;  // FNV-1a
    for (unsigned char c : s) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return h ^ (h >> 29);
}

}  // namespace

std::string_view KeySet::Key(uint32_t i) const {
    const uint64_t from = i == 0 ? 0 : ends_[i - 1];
    return std::string_view(arena_).substr(from, ends_[i] - from);
}

size_t KeySet::Find(std::string_view key, uint64_t h) const {
    const size_t mask = slots_.size() - 1;
    for (size_t at = h & mask;; at = (at + 1) & mask) {
        const uint32_t s = slots_[at];
        if (s == 0) return at;
        if (hashes_[s - 1] == h && Key(s - 1) == key) return at;
    }
}

void KeySet::Grow() {
    std::vector<uint32_t> old;
    old.swap(slots_);
    slots_.assign(old.empty() ? 1024 : old.size() * 2, 0);
    const size_t mask = slots_.size() - 1;
    for (uint32_t s : old) {
        if (s == 0) continue;
        size_t at = hashes_[s - 1] & mask;
        while (slots_[at] != 0) at = (at + 1) & mask;
        slots_[at] = s;
    }
}

void KeySet::Reserve(size_t keys) {
    ends_.reserve(keys);
    hashes_.reserve(keys);
    arena_.reserve(keys * 32);
    while (slots_.size() < keys * 2) Grow();
}

bool KeySet::Insert(std::string_view key) {
    if ((ends_.size() + 1) * 2 > slots_.size()) Grow();
    const uint64_t h = Hash(key);
    const size_t at = Find(key, h);
    if (slots_[at] != 0) return false;
    arena_.append(key);
    ends_.push_back(arena_.size());
    hashes_.push_back(h);
    slots_[at] = static_cast<uint32_t>(ends_.size());
    return true;
}

bool KeySet::Has(std::string_view key) const {
    if (slots_.empty()) return false;
    return slots_[Find(key, Hash(key))] != 0;
}

}  // namespace gvmotto
