// The weed-word lists as one search each: which words of a list a line
// holds, in one pass over the line however long the list (Aho-Corasick),
// so a list of many thousand words costs about what one of ten does.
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
    struct Node {
        uint32_t fail = 0;
        uint32_t out = 0;          // the nearest node on the fail chain that ends words, 0 none
        uint32_t edges = 0;        // first edge in edge_byte_/edge_to_
        uint32_t edge_count = 0;
        int32_t dense = -1;        // row in dense_ for a node with many edges
        uint32_t places = 0;       // first entry in places_ of the words ending here
        uint32_t place_count = 0;
    };
    uint32_t Step(uint32_t node, unsigned char c) const;
    uint32_t Child(uint32_t node, unsigned char c) const;  // 0 for none (root has no parent)
    // Calls f(place) for every word ending at each place of text; stops when f returns true.
    template <class F>
    void Scan(std::string_view text, F&& f) const;

    std::vector<Node> nodes_;
    std::vector<unsigned char> edge_byte_;
    std::vector<uint32_t> edge_to_;
    std::vector<uint32_t> dense_;  // 256 next nodes a row; row 0 is the root's
    std::vector<uint32_t> places_;
    size_t words_ = 0;
};

}  // namespace gvn::reap
