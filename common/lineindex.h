// Line index of a text file: where each line begins, so a viewer reaches
// any page with one positioned read instead of reading from the start.
//
// Contract:
//   - Built in one buffered pass from the start of the file (64 KB reads);
//     nothing of the text is kept but the positions.
//   - Lines end at CR LF, LF or CR (a lone CR too), the same rule as
//     host::TextIn; each line is indexed at the byte where it really begins,
//     whatever its end. A last line without an end is a line; an end at the
//     very end of the file starts no empty line. An empty file has 0 lines.
//   - No limit on the number of lines or on their length (positions are
//     64-bit). Memory: 8 bytes per line.
//   - Lines are numbered from 1; positions are byte offsets from 0.
//     Start(n) for n = 1..Count() is where line n begins; Start(Count() + 1)
//     is the end of the indexed text (Size()).
//   - Line()/Lines() read the file again at the indexed positions and give
//     the lines without their end marks, bytes as they stand (CP437, control
//     bytes included), each cut to `max_len` bytes. A line number outside
//     1..Count() reads as "". Lines(first, count) gives exactly `count`
//     lines, "" for those outside the file. It reads the whole span at once
//     when its lines are short, line by line (never more than max_len + 2
//     bytes each) when they are not.
//   - The file stays open (read-only) while the index lives; a file that
//     shrank since the indexing reads short lines, never past its end.
//   - A missing file throws host::RuntimeError 53, as TextIn does; read
//     errors throw as the host layer does. The file is never written.
//
// How a viewer uses it:
//
//   gvn::LineIndex index(path);                 // the one pass
//   int64_t lines = index.Count();
//   auto rows = index.Lines(top, 22, left + 78);   // one page
//
// The scanner underneath (LineStartScanner) takes bytes in pieces of any
// size, so a CR LF split across two reads is still one end.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "host/files.h"

namespace gvn {

// Finds line starts in bytes handed over piece by piece.
class LineStartScanner {
public:
    void Feed(std::string_view bytes);
    // Starts of every line, then the end of the bytes (see the contract).
    std::vector<int64_t> Finish();
private:
    std::vector<int64_t> starts_{0};
    int64_t offset_ = 0;     // bytes fed so far
    bool pending_cr_ = false;  // the last piece ended in CR
};

// The positions of a text of bytes in memory, as the scanner finds them.
std::vector<int64_t> LineStarts(std::string_view bytes);

class LineIndex {
public:
    static constexpr size_t kWhole = static_cast<size_t>(-1);

    explicit LineIndex(const std::string& dos_path);
    LineIndex(const LineIndex&) = delete;
    LineIndex& operator=(const LineIndex&) = delete;

    int64_t Count() const { return static_cast<int64_t>(starts_.size()) - 1; }
    int64_t Size() const { return starts_.back(); }
    int64_t Start(int64_t n) const;  // n = 1..Count() + 1

    std::string Line(int64_t n, size_t max_len = kWhole) const;
    std::vector<std::string> Lines(int64_t first, int64_t count, size_t max_len = kWhole) const;

    void Close() { file_.Close(); }

private:
    host::ByteIn file_;
    std::vector<int64_t> starts_;
};

}  // namespace gvn
