// The mail file's lines, read and normalised ahead of the dispatcher: the
// work every line costs before any test looks at it (finding its end, TABs,
// the right trim, the mended rule lines, the upper-case copy and its rare
// marks) is done by a thread of its own, batches of lines at a time, while
// the dispatcher judges the lines already made. A small or unusual file (a
// pipe, a device) is read on the calling thread in the same steps.
#pragma once
#include <condition_variable>
#include <cstdint>
#include <exception>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "clipper/wordsearch.h"
#include "host/files.h"

namespace gvn::reap {

// One line as the dispatcher gets it.
struct FedLine {
    std::string_view raw;  // TABs as 8 blanks, right-trimmed, rule lines mended
    std::string_view up;   // raw without its blanks at both ends, a..z upper-cased
    uint32_t marks = 0;    // the rare marks of `up`
    uint32_t facts = 0;    // LineFactsOf `up`
    int measure_hits = 0;  // MeasureHits of `up`
    int body_word = -1;    // whether `up` holds a word of the feed's list, -1 without one
};

// A line longer than this is given in pieces of this size, so no byte is
// lost and a batch stays bounded.
inline constexpr size_t kMaxMailLine = 32767;

class LineFeed {
public:
    // Opens the file; throws as host::TextIn does when it cannot. With
    // `words` (built, and unchanged while the feed lives) each line is
    // also searched for them.
    explicit LineFeed(const std::string& dos_path, const WordSearch* words = nullptr);
    ~LineFeed();  // stops the reader and waits for it
    LineFeed(const LineFeed&) = delete;
    LineFeed& operator=(const LineFeed&) = delete;

    int64_t Size() const { return size_; }
    // The next line; false at the end of the file. A read error is thrown
    // here, after the lines read before it. The views hold until the call
    // after the next.
    bool Next(FedLine& line) {
        if (cur_ && next_ < cur_->lines.size()) {
            Give(cur_->lines[next_++], line);
            return true;
        }
        return NextBatch(line);
    }
    void Close();

private:
    // Text that grows without being cleared first.
    struct Bytes {
        std::unique_ptr<char[]> p;
        size_t size = 0, room = 0;
        char* Room(size_t more);  // room for `more` bytes after size
    };
    struct Batch {
        struct Line {
            uint32_t raw_at, raw_len, up_at, up_len, marks, facts;
            int measure_hits, body_word;
        };
        int64_t seq = 0;                 // place in the file, 0 first
        std::string input;               // the lines as read, one after another
        std::vector<uint32_t> ends;      // where each line of `input` ends
        Bytes bytes;                     // the lines made: raw, then upper
        std::vector<Line> lines;
        bool last = false;               // no batch follows
        std::exception_ptr error;        // what ended the reading, after these lines
    };

    void Give(const Batch::Line& l, FedLine& line) const {
        const char* base = cur_->bytes.p.get();
        line.raw = std::string_view(base + l.raw_at, l.raw_len);
        line.up = std::string_view(base + l.up_at, l.up_len);
        line.marks = l.marks;
        line.facts = l.facts;
        line.measure_hits = l.measure_hits;
        line.body_word = l.body_word;
    }
    // Next past the end of the batch in hand.
    bool NextBatch(FedLine& line);
    // Reads the next lines as they stand into `b` (the caller holds in_mu_);
    // false once the file is done.
    bool ReadLines(Batch& b);
    // Makes the lines of `b` from its input.
    void MakeLines(Batch& b) const;
    void Reader();
    Batch* TakeNext();
    void GiveBack(Batch* b);

    std::unique_ptr<host::TextIn> in_;
    int64_t size_ = 0;
    const WordSearch* words_ = nullptr;

    // Readers take turns at the file (in_mu_), each reading a batch of
    // lines as they stand, and make the lines of their batch side by side;
    // Next gives the batches in file order.
    std::mutex in_mu_;
    std::string rest_;      // an overlong line, read from rest_at_ on
    size_t rest_at_ = 0;
    int64_t read_seq_ = 0;  // of the next batch read
    bool read_done_ = false;

    std::vector<std::unique_ptr<Batch>> pool_;
    std::vector<Batch*> free_, made_;  // made_ in any order
    std::mutex mu_;
    // Readers wait for a free batch, Next for the batch it wants; each side
    // is woken only when it waits.
    std::condition_variable free_cv_, made_cv_;
    int readers_waiting_ = 0;
    bool next_waiting_ = false;
    bool stop_ = false, readers_done_ = false;
    std::vector<std::jthread> threads_;

    Batch* cur_ = nullptr;   // lines being given
    Batch* prev_ = nullptr;  // the batch before, whose views may still be held
    size_t next_ = 0;        // in cur_
    int64_t want_ = 0;       // seq of the batch Next takes after cur_
};

}  // namespace gvn::reap
