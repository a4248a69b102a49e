// The weed-word lists as one search each: which words of a list a line
// holds, however long the list. A table of the words' first bytes (hashed)
// tells the few places of a line where a word may start; only there is the
// trie of the words walked. So a list of many thousand words costs about
// what one of ten does, and no more memory than its trie.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace gvn::reap {

class WordSearch {
public:
    // Built once from the list; empty words never match.
    void Build(const std::vector<std::string>& words);
    bool empty() const { return words_ == 0; }
    // The places in the list (from 0, in list order, each once) of every
    // word `text` holds; a word listed twice is found twice.
    void FindAll(std::string_view text, std::vector<uint32_t>& places) const;
    // The first place in the list of a word `text` holds, or -1.
    int64_t FindFirst(std::string_view text) const;

private:
    // The trie's nodes lie one after another in `arena_`, each named by its
    // offset (the root is 0), so the bytes a step needs share a cache line:
    //   edge count | kDense, the entry in ends_ of the words ending there,
    //   then either the edge bytes (four a word) and their child nodes, or
    //   (kDense) a child for each byte.
    // A child carries kHit when words end there.
    static constexpr uint32_t kHit = 1u << 31;
    static constexpr uint32_t kDense = 1u << 9;
    static constexpr uint32_t kHead = 2;
    static constexpr int kStartBits = 20;  // the table of first bytes: 128 KB
    uint32_t Child(uint32_t node, unsigned char c) const;  // 0 for none
    uint32_t StartHash(uint32_t first_bytes) const;
    // Calls f(place) for every word at each place of text; stops when f returns true.
    template <class F>
    void Scan(std::string_view text, F&& f) const;

    struct Ends {
        uint32_t places = 0, count = 0;  // the words ending at a node, in places_
    };
    std::vector<uint32_t> arena_;
    std::vector<Ends> ends_;  // one for each node where words end
    std::vector<uint32_t> places_;
    std::vector<uint64_t> starts_;  // a bit for each hash of the first `start_len_` bytes of a word
    uint32_t start_len_ = 4, start_mask_ = 0;
    size_t words_ = 0;
};

}  // namespace gvn::reap
