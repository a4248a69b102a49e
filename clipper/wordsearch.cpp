#include "clipper/wordsearch.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace gvn::reap {

namespace {
// A node with this many edges or more gets a row of all 256 bytes, so the
// first letters of a long list (the root and its children) are one lookup.
constexpr uint32_t kDenseEdges = 16;
}  // namespace

void WordSearch::Build(const std::vector<std::string>& words) {
    // The trie first, each node's edges a list through its first child and
    // the next sibling (a few bytes a node, for lists of many thousand
    // words), then laid into the arena.
    struct Building {
        uint32_t first_child = 0, next_sibling = 0, edges = 0;
        unsigned char byte = 0;
        bool ends = false;  // a word ends here
    };
    // Room for the most nodes the words can make, so the trie never moves.
    size_t room = 1;
    for (const std::string& w : words) room += w.size();
    std::vector<Building> trie(1);
    trie.reserve(room);
    std::vector<std::pair<uint32_t, uint32_t>> ends;  // node number, place in the list
    ends.reserve(words.size());
    // Added in byte order, a word shares its path with the word before it
    // or leaves it for good: the child it goes on by is the newest one.
    // Sorted by their first eight bytes as a number, most words never need
    // a byte-by-byte compare; equal words stay in list order.
    struct Key {
        uint64_t head;
        uint32_t w;
    };
    std::vector<Key> order;
    order.reserve(words.size());
    for (uint32_t w = 0; w < words.size(); ++w) {
        if (words[w].empty()) continue;
        uint64_t head = 0;
        for (size_t i = 0; i < 8; ++i)
            head = head << 8 | (i < words[w].size() ? static_cast<unsigned char>(words[w][i]) : 0u);
        order.push_back({head, w});
    }
    std::sort(order.begin(), order.end(), [&](const Key& a, const Key& b) {
        if (a.head != b.head) return a.head < b.head;
        const int c = words[a.w].compare(words[b.w]);
        return c != 0 ? c < 0 : a.w < b.w;
    });
    words_ = order.size();
    for (const Key& key : order) {
        const uint32_t w = key.w;
        uint32_t at = 0;
        for (char ch : words[w]) {
            const auto c = static_cast<unsigned char>(ch);
            uint32_t kid = trie[at].first_child;  // the newest child
            if (kid == 0 || trie[kid].byte != c) {
                kid = static_cast<uint32_t>(trie.size());
                trie.push_back({0, trie[at].first_child, 0, c, false});
                trie[at].first_child = kid;
                ++trie[at].edges;
            }
            at = kid;
        }
        ends.emplace_back(at, w);
        trie[at].ends = true;
    }
    // In byte order a word ends at the node of the word before it (the same
    // word again, later in the list) or at a new one: `ends` is in node
    // order already, equal words in list order.

    // Offsets in node-number order, then each node's edges (in any order:
    // a row is looked up by byte, a short run read whole).
    const size_t count = trie.size();
    std::vector<uint32_t> offset(count), edges(count);
    size_t size = 0;
    for (uint32_t n = 0; n < count; ++n) {
        edges[n] = trie[n].edges;
        offset[n] = static_cast<uint32_t>(size);
        const bool dense = n == 0 || edges[n] >= kDenseEdges;
        size += kHead + (dense ? 256 : (edges[n] + 3) / 4 + edges[n]);
    }
    arena_.assign(size, 0);
    ends_.clear();
    places_.clear();
    std::vector<std::pair<unsigned char, uint32_t>> kids;
    size_t e = 0;
    for (uint32_t n = 0; n < count; ++n) {
        kids.clear();
        for (uint32_t k = trie[n].first_child; k != 0; k = trie[k].next_sibling)
            kids.emplace_back(trie[k].byte, offset[k] | (trie[k].ends ? kHit : 0u));
        uint32_t* node = &arena_[offset[n]];
        const bool dense = n == 0 || edges[n] >= kDenseEdges;
        node[0] = edges[n] | (dense ? kDense : 0u);
        node[1] = static_cast<uint32_t>(ends_.size());  // its words' entry, when words end here
        if (dense) {
            for (const auto& [c, to] : kids) node[kHead + c] = to;
        } else {
            auto* bytes = reinterpret_cast<unsigned char*>(node + kHead);
            uint32_t* next = node + kHead + (edges[n] + 3) / 4;
            for (size_t i = 0; i < kids.size(); ++i) {
                bytes[i] = kids[i].first;
                next[i] = kids[i].second;
            }
        }
        if (e < ends.size() && ends[e].first == n) {
            Ends here{static_cast<uint32_t>(places_.size()), 0};
            for (; e < ends.size() && ends[e].first == n; ++e) places_.push_back(ends[e].second);
            here.count = static_cast<uint32_t>(places_.size()) - here.places;
            ends_.push_back(here);
        }
    }
    trie = {};

    // Every word's first bytes (as many as the shortest word has, up to
    // four) go into the table of starts.
    start_len_ = 4;
    for (const std::string& w : words)
        if (!w.empty() && w.size() < start_len_) start_len_ = uint32_t(w.size());
    start_mask_ = start_len_ == 4 ? ~0u : (1u << (8 * start_len_)) - 1;
    starts_.assign((size_t(1) << kStartBits) / 64, 0);
    for (const std::string& w : words) {
        if (w.empty()) continue;
        uint32_t first = 0;
        std::memcpy(&first, w.data(), start_len_);
        const uint32_t h = StartHash(first);
        starts_[h / 64] |= uint64_t(1) << (h % 64);
    }
}

uint32_t WordSearch::StartHash(uint32_t first_bytes) const {
    return ((first_bytes & start_mask_) * 0x9E3779B1u) >> (32 - kStartBits);
}

uint32_t WordSearch::Child(uint32_t o, unsigned char c) const {
    const uint32_t* node = &arena_[o & ~kHit];
    if (node[0] & kDense) return node[kHead + c];
    const uint32_t n = node[0];
    const auto* bytes = reinterpret_cast<const unsigned char*>(node + kHead);
    for (uint32_t i = 0; i < n; ++i)
        if (bytes[i] == c) return node[kHead + (n + 3) / 4 + i];
    return 0;
}

template <class F>
void WordSearch::Scan(std::string_view text, F&& f) const {
    if (words_ == 0 || text.size() < start_len_) return;
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const size_t n = text.size();
    for (size_t i = 0; i + start_len_ <= n; ++i) {
        // The next four bytes, the first lowest; past the end of the text
        // they are zero (the hash masks off all but the first start_len_).
        uint32_t first = 0;
        if (i + 4 <= n)
            std::memcpy(&first, p + i, 4);
        else
            for (size_t k = i; k < n; ++k) first |= uint32_t(p[k]) << (8 * (k - i));
        const uint32_t h = StartHash(first);
        if (!(starts_[h / 64] >> (h % 64) & 1u)) continue;
        // A word may start here: the trie along the text from i.
        uint32_t o = 0;
        for (size_t j = i; j < n; ++j) {
            o = Child(o, p[j]);
            if (o == 0) break;
            if (!(o & kHit)) continue;
            const Ends& e = ends_[arena_[(o & ~kHit) + 1]];
            for (uint32_t k = 0; k < e.count; ++k)
                if (f(places_[e.places + k])) return;
        }
    }
}

void WordSearch::FindAll(std::string_view text, std::vector<uint32_t>& places) const {
    places.clear();
    Scan(text, [&](uint32_t p) {
        places.push_back(p);
        return false;
    });
    std::sort(places.begin(), places.end());
    places.erase(std::unique(places.begin(), places.end()), places.end());
}

int64_t WordSearch::FindFirst(std::string_view text) const {
    int64_t first = -1;
    Scan(text, [&](uint32_t p) {
        if (first < 0 || p < first) first = p;
        return first == 0;
    });
    return first;
}

}  // namespace gvn::reap
