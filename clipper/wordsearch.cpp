#include "clipper/wordsearch.h"

#include <algorithm>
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
    // words), then flattened into sorted runs.
    struct Building {
        uint32_t first_child = 0, next_sibling = 0;
        unsigned char byte = 0;
    };
    std::vector<Building> trie(1);
    std::vector<std::pair<uint32_t, uint32_t>> ends;  // node, place in the list
    words_ = 0;
    for (size_t w = 0; w < words.size(); ++w) {
        if (words[w].empty()) continue;
        uint32_t at = 0;
        for (char ch : words[w]) {
            const auto c = static_cast<unsigned char>(ch);
            uint32_t kid = trie[at].first_child;
            while (kid != 0 && trie[kid].byte != c) kid = trie[kid].next_sibling;
            if (kid == 0) {
                kid = static_cast<uint32_t>(trie.size());
                trie.push_back({0, trie[at].first_child, c});
                trie[at].first_child = kid;
            }
            at = kid;
        }
        ends.emplace_back(at, static_cast<uint32_t>(w));
        ++words_;
    }
    std::sort(ends.begin(), ends.end());
    nodes_.assign(trie.size(), Node{});
    edge_byte_.clear();
    edge_to_.clear();
    places_.clear();
    dense_.assign(256, 0);
    std::vector<std::pair<unsigned char, uint32_t>> kids;
    size_t e = 0;
    for (uint32_t n = 0; n < trie.size(); ++n) {
        kids.clear();
        for (uint32_t k = trie[n].first_child; k != 0; k = trie[k].next_sibling)
            kids.emplace_back(trie[k].byte, k);
        std::sort(kids.begin(), kids.end());
        Node& node = nodes_[n];
        node.edges = static_cast<uint32_t>(edge_byte_.size());
        node.edge_count = static_cast<uint32_t>(kids.size());
        for (const auto& [c, to] : kids) {
            edge_byte_.push_back(c);
            edge_to_.push_back(to);
        }
        if (n == 0 || kids.size() >= kDenseEdges) {
            node.dense = static_cast<int32_t>(n == 0 ? 0 : dense_.size() / 256);
            if (n != 0) dense_.resize(dense_.size() + 256, 0);
            for (const auto& [c, to] : kids) dense_[size_t(node.dense) * 256 + c] = to;
        }
        node.places = static_cast<uint32_t>(places_.size());
        for (; e < ends.size() && ends[e].first == n; ++e) places_.push_back(ends[e].second);
        node.place_count = static_cast<uint32_t>(places_.size()) - node.places;
    }
    trie = {};
    // Fail links breadth first (parents before children): the longest
    // proper suffix that is a node of the trie.
    std::vector<uint32_t> queue;
    queue.reserve(nodes_.size());
    for (uint32_t i = 0; i < nodes_[0].edge_count; ++i) queue.push_back(edge_to_[i]);
    for (size_t q = 0; q < queue.size(); ++q) {
        const uint32_t u = queue[q];
        const Node& un = nodes_[u];
        for (uint32_t i = un.edges; i < un.edges + un.edge_count; ++i) {
            const unsigned char c = edge_byte_[i];
            const uint32_t v = edge_to_[i];
            uint32_t f = un.fail;
            uint32_t to = Child(f, c);
            while (to == 0 && f != 0) {
                f = nodes_[f].fail;
                to = Child(f, c);
            }
            nodes_[v].fail = to;
            const Node& fn = nodes_[to];
            nodes_[v].out = fn.place_count ? to : fn.out;
            queue.push_back(v);
        }
    }
}

uint32_t WordSearch::Child(uint32_t node, unsigned char c) const {
    const Node& n = nodes_[node];
    if (n.dense >= 0) return dense_[size_t(n.dense) * 256 + c];
    for (uint32_t e = n.edges, end = n.edges + n.edge_count; e < end; ++e)
        if (edge_byte_[e] == c) return edge_to_[e];
    return 0;
}

uint32_t WordSearch::Step(uint32_t node, unsigned char c) const {
    for (;;) {
        const uint32_t to = Child(node, c);
        if (to != 0 || node == 0) return to;
        node = nodes_[node].fail;
    }
}

template <class F>
void WordSearch::Scan(std::string_view text, F&& f) const {
    if (words_ == 0) return;
    uint32_t node = 0;
    for (char ch : text) {
        node = Step(node, static_cast<unsigned char>(ch));
        if (node == 0) continue;
        const Node& n = nodes_[node];
        for (uint32_t m = n.place_count ? node : n.out; m != 0; m = nodes_[m].out) {
            const Node& hit = nodes_[m];
            for (uint32_t i = 0; i < hit.place_count; ++i)
                if (f(places_[hit.places + i])) return;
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
