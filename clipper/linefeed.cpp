#include "clipper/linefeed.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "clipper/scan.h"
#include "host/quietthread.h"

namespace gvn::reap {

namespace {

// Lines are handed over in batches of about this much text: few enough
// hand-overs to cost nothing, small enough that the first lines come soon.
constexpr size_t kBatchText = 128 * 1024;
// Readers beside the dispatcher, and batches for them all: two held by
// Next, one being made by each reader, the rest made and waiting.
constexpr unsigned kMostReaders = 3;
constexpr size_t kBatches = 8;

bool IsRule(const char* p, size_t n) {
    return n >= 5 && (std::memcmp(p, "___--", 5) == 0 || std::memcmp(p, "   --", 5) == 0);
}

// Every TAB becomes 8 blanks and the end is trimmed of blanks and TABs: the
// same as replacing TABs one by one and trimming after each, as trailing
// TABs would only become blanks that the trim takes. Rule lines drawn with
// underscores or indented are mended to dashes. Writes at most 8 bytes for
// each of `line` into `out`; returns how many it wrote.
size_t NormaliseMailLine(std::string_view line, char* out) {
    size_t n = line.size();
    while (n > 0 && (line[n - 1] == ' ' || line[n - 1] == '\t')) --n;
    if (n == 0) return 0;
    const char* p = line.data();
    size_t len = n;
    if (!std::memchr(p, '\t', n)) {
        std::memcpy(out, p, n);
    } else {
        char* o = out;
        for (size_t i = 0; i < n; ++i) {
            if (p[i] == '\t') {
                std::memset(o, ' ', 8);
                o += 8;
            } else {
                *o++ = p[i];
            }
        }
        len = size_t(o - out);
    }
    if (IsRule(out, len)) std::memcpy(out, "-----", 5);
    return len;
}

}  // namespace

char* LineFeed::Bytes::Room(size_t more) {
    if (!p || size + more > room) {
        const size_t want = std::max({2 * room, size + more, size_t(4 * kBatchText)});
        std::unique_ptr<char[]> grown(new char[want]);
        if (size) std::memcpy(grown.get(), p.get(), size);
        p.swap(grown);
        room = want;
    }
    return p.get() + size;
}

LineFeed::LineFeed(const std::string& dos_path, const WordSearch* words)
    : in_(std::make_unique<host::TextIn>(dos_path)), size_(in_->Size()),
      words_(words && !words->empty() ? words : nullptr) {
    for (size_t i = 0; i < kBatches; ++i) {
        pool_.push_back(std::make_unique<Batch>());
        free_.push_back(pool_.back().get());
    }
    // Only a plain file is read ahead: a pipe or a device could keep a
    // reader waiting where the program could not stop it.
    if (!in_->Plain()) return;
    const unsigned cores = std::thread::hardware_concurrency();
    unsigned readers = std::clamp(cores > 1 ? cores - 1 : 1u, 1u, kMostReaders);
    readers = unsigned(std::min<int64_t>(readers, size_ / int64_t(kBatchText) + 1));
    try {
        for (unsigned i = 0; i < readers; ++i) threads_.push_back(host::QuietThread([this] { Reader(); }));
    } catch (...) {
        // Fewer readers, or none: then Next reads on this thread.
    }
}

LineFeed::~LineFeed() { Close(); }

void LineFeed::Close() {
    {
        std::lock_guard<std::mutex> lock(mu_);
        stop_ = true;
    }
    free_cv_.notify_all();
    for (std::jthread& t : threads_) t.join();
    threads_.clear();
    if (in_) in_->Close();
}

bool LineFeed::ReadLines(Batch& b) {
    b.input.clear();
    b.ends.clear();
    b.last = false;
    b.error = nullptr;
    try {
        while (b.input.size() < kBatchText) {
            std::string_view line;
            if (rest_at_ < rest_.size()) {
                // The next piece of an overlong line.
                line = std::string_view(rest_).substr(rest_at_, kMaxMailLine);
                rest_at_ += line.size();
            } else if (!in_->ReadLineView(line)) {
                b.last = true;
                return false;
            } else if (line.size() > kMaxMailLine) {
                // Binary data or a file without line ends: in pieces.
                rest_.assign(line.substr(kMaxMailLine));
                rest_at_ = 0;
                line = line.substr(0, kMaxMailLine);
            }
            b.input.append(line);
            b.ends.push_back(uint32_t(b.input.size()));
        }
    } catch (...) {
        b.error = std::current_exception();
        b.last = true;
        return false;
    }
    return true;
}

void LineFeed::MakeLines(Batch& b) const {
    b.bytes.size = 0;
    b.lines.clear();
    size_t from = 0;
    for (uint32_t end : b.ends) {
        const std::string_view line(b.input.data() + from, end - from);
        from = end;
        // Room for the line made (TABs may grow it eightfold) and its
        // upper-case copy.
        char* raw = b.bytes.Room(16 * line.size());
        const size_t raw_len = NormaliseMailLine(line, raw);
        // The upper-case copy is made of the line without its blanks at
        // either end (the right end has none left).
        size_t lead = 0;
        while (lead < raw_len && raw[lead] == ' ') ++lead;
        char* up = raw + raw_len;
        const size_t up_len = raw_len - lead;
        const uint32_t marks = UpperWithRareMarks(up, raw + lead, up_len);
        const size_t raw_at = b.bytes.size;
        const std::string_view upper(up, up_len);
        const int body_word = words_ ? int(words_->FindFirst(upper) >= 0) : -1;
        b.lines.push_back({uint32_t(raw_at), uint32_t(raw_len), uint32_t(raw_at + raw_len),
                           uint32_t(up_len), marks, LineFactsOf(upper, marks), MeasureHits(upper),
                           body_word});
        b.bytes.size += raw_len + up_len;
    }
}

void LineFeed::Reader() {
    for (;;) {
        Batch* b;
        {
            std::unique_lock<std::mutex> lock(mu_);
            ++readers_waiting_;
            free_cv_.wait(lock, [this] { return stop_ || readers_done_ || !free_.empty(); });
            --readers_waiting_;
            if (stop_ || readers_done_) return;
            b = free_.back();
            free_.pop_back();
        }
        bool more;
        {
            std::lock_guard<std::mutex> turn(in_mu_);
            if (read_done_) {
                GiveBack(b);
                return;
            }
            b->seq = read_seq_++;
            more = ReadLines(*b);
            read_done_ = !more;
        }
        MakeLines(*b);
        bool wake_next, wake_readers;
        {
            std::lock_guard<std::mutex> lock(mu_);
            made_.push_back(b);
            if (!more) readers_done_ = true;
            wake_next = next_waiting_;
            wake_readers = !more && readers_waiting_ > 0;
        }
        if (wake_next) made_cv_.notify_one();
        if (wake_readers) free_cv_.notify_all();
        if (!more) return;
    }
}

LineFeed::Batch* LineFeed::TakeNext() {
    if (threads_.empty()) {
        Batch* b = free_.back();
        free_.pop_back();
        b->seq = read_seq_++;
        read_done_ = !ReadLines(*b);
        MakeLines(*b);
        return b;
    }
    std::unique_lock<std::mutex> lock(mu_);
    Batch* b = nullptr;
    next_waiting_ = true;
    made_cv_.wait(lock, [&] {
        for (size_t i = 0; i < made_.size(); ++i) {
            if (made_[i]->seq == want_) {
                b = made_[i];
                made_.erase(made_.begin() + std::ptrdiff_t(i));
                return true;
            }
        }
        return false;
    });
    next_waiting_ = false;
    ++want_;
    return b;
}

void LineFeed::GiveBack(Batch* b) {
    bool wake;
    {
        std::lock_guard<std::mutex> lock(mu_);
        free_.push_back(b);
        wake = readers_waiting_ > 0;
    }
    if (wake) free_cv_.notify_one();
}

bool LineFeed::NextBatch(FedLine& line) {
    for (;;) {
        if (cur_ && next_ < cur_->lines.size()) {
            Give(cur_->lines[next_++], line);
            return true;
        }
        if (cur_ && cur_->last) {
            if (cur_->error) {
                std::exception_ptr e = std::exchange(cur_->error, nullptr);
                std::rethrow_exception(e);
            }
            return false;
        }
        if (prev_) GiveBack(prev_);
        prev_ = cur_;
        cur_ = TakeNext();
        next_ = 0;
    }
}

}  // namespace gvn::reap
