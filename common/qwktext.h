// QWK-style message text: the form in which the two message converters hand
// saved messages to the clipper, the editor and the tagline utility. A file
// of it is CR LF lines, one message block after another:
//
//   75 "="
//   " BBS: " + board
//   "Date:" template, date in columns 7-34, "Number: 0" + the number's digits
//   "From:" template, sender in 7-34, "Refer#: 0000"
//   "  To:" template, addressee in 7-34 ("ALL" when none), "Recvd: YES"
//   "Subj:" template, subject in 7-34, "Conf: " at 38-43, conference from 44
//   75 "-"
//   an empty line
//   the body lines, right-trimmed, then the converter's own message end.
//
// The clipper finds a message at " BBS: " in column 1, its date at "Date: "
// (columns 7-34), its poster on the "From: " line that holds "Refer#:" and
// its area at "Conf: " in column 38, so nothing a value holds may move
// those: a value is laid over the template's own characters from column 7,
// cut to 28, and what it does not cover stays as the template has it.
//
// Who uses it: GVNEWS and GVPKT build each message's header with
// QwkHeaderBlock (lines 1-8, into a buffer whose earlier lines it drops;
// the values are only read), write those lines, then the body: runs of
// lines that need no look of their own through QwkCopyLines, the others
// after their own tests; then their message end. Nothing here writes a
// file or keeps state between calls.
#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace gvn {

struct QwkText {
    static constexpr std::string_view kDateTemplate = "Date:                              Number: 0";
    static constexpr std::string_view kFromTemplate = "From:                              Refer#: 0000";
    static constexpr std::string_view kToTemplate = "  To: ALL                           Recvd: YES";
    static constexpr std::string_view kSubjTemplate = "Subj:                                Conf: ";
    static constexpr size_t kValueColumn = 7;  // 1-based
    static constexpr size_t kValueWidth = 28;
    static constexpr size_t kHeaderLines = 8;
};

// The output buffer of a converter: its one output is written as a stream,
// in fewer and larger writes than the usual buffer makes.
inline constexpr size_t kQwkOutBuffer = 1024 * 1024;

struct QwkHeaderValues {
    std::string board;
    std::string date;
    long long number = 0;  // any size: digits only, no sign
    std::string sender;
    std::optional<std::string> addressee;  // none: the template's "ALL"
    std::string subject;                   // left-trimmed here
    std::string conference;                // left-trimmed here
};

// `tmpl` with `value` laid over columns 7-34 (at most 28 characters).
std::string QwkLayValue(std::string_view tmpl, std::string_view value);

// Replaces the buffer's lines with the eight header lines of one message;
// body lines are then appended from the ninth.
void QwkHeaderBlock(std::vector<std::string>& buffer, const QwkHeaderValues& v);

// Where QwkCopyLines hands the text it copies, in pieces.
using QwkPiece = std::function<void(std::string_view)>;

// Copies the run of whole lines at the start of `bytes` that go to a
// converter's output as they stand or right-trimmed: each line ends in
// CR LF and holds no byte of `look_closer` (at most four; the bytes the
// converter's own tests look for). The lines, right-trimmed, each with its
// CR LF, go to `put`; returns the bytes taken, 0 when the first line needs
// a look of its own. Lets a message's body go out in blocks instead of
// line by line.
size_t QwkCopyLines(std::string_view bytes, std::string_view look_closer, const QwkPiece& put);

namespace detail {
// The scan without AVX2 (what QwkCopyLines uses on a CPU without it).
size_t CopyRunSse2(std::string_view bytes, std::string_view look_closer, const QwkPiece& put);
}  // namespace detail

}  // namespace gvn
