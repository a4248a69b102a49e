// The recovery file beside the input (three lines: the input path, the
// line to resume from, the kind of work) and the resume itself.
#include "editor/amend.h"
#include "host/basic.h"
#include "host/dos.h"
#include "host/errors.h"
#include "host/files.h"
#include "host/video.h"

namespace gvn::amend {

namespace {

const char* KindWord(const Flags& f) {
    if (f.edit) return "Edit";
    if (f.others) return "OtherConvert";
    if (f.fix_errors) return "FixErr";
    if (f.names) return "DoName";
    if (f.free_form) return "DoFree";
    if (f.quikbook) return "Qbook Convert";
    return "Undefined Other";
}

std::vector<std::string> TextLines(const std::string& bytes) {
    std::vector<std::string> out;
    size_t at = 0;
    while (at < bytes.size()) {
        size_t e = bytes.find_first_of("\r\n", at);
        if (e == std::string::npos) e = bytes.size();
        out.push_back(bytes.substr(at, e - at));
        if (e < bytes.size() && bytes[e] == '\r' && e + 1 < bytes.size() && bytes[e + 1] == '\n')
            ++e;
        at = e + 1;
    }
    return out;
}

}  // namespace

void WriteRecoveryFile(Amend& s) {
    std::string text = s.names.input + "\r\n" + host::NumText(double(s.resume_line)) + "\r\n" +
                       KindWord(s.flags) + "\r\n";
    host::WriteFileAtomic(s.names.recovery, text);
    s.recovery_written = true;
}

void RemoveRecoveryFile(Amend& s) {
    if (s.resume_damaged && !s.recovery_written) return;
    if (host::Exists(s.names.recovery)) host::KillFile(s.names.recovery);
}

void KeepResumePoint(Amend& s, bool saved) {
    s.last_done_line = s.lines_read;
    s.resume_line = s.last_done_line;
    // A record skipped costs nothing if met again; one saved must not be.
    if (saved) WriteRecoveryFile(s);
}

bool PlainFileNamed(const std::string& path) {
    if (path.empty() || path.find_first_of("*?") != std::string::npos || path.back() == '\\' ||
        path.back() == ':')
        return false;
    try {
        return host::IsRegularFile(path);
    } catch (const host::RuntimeError&) {
        return false;
    }
}

// False when the file cannot be trusted: not a plain file, too short, no
// number on line 2, or an input path that names no plain file (a pattern,
// a directory, a pipe, nothing) or names the recovery file itself.
bool ReadRecoveryFile(Amend& s, std::string& input_path, long& resume_line) {
    std::vector<std::string> lines;
    try {
        lines = TextLines(host::ReadFile(s.names.recovery, host::Source::kKept));
    } catch (const host::RuntimeError&) {
        return false;
    }
    if (lines.size() < 2) return false;
    std::string path = host::Trim(lines[0]);
    std::string number = host::Trim(lines[1]);
    if (path.empty() || number.empty()) return false;
    size_t digits = number[0] == '-' || number[0] == '+' ? 1 : 0;
    if (digits >= number.size() ||
        number.find_first_not_of("0123456789", digits) != std::string::npos)
        return false;
    if (!PlainFileNamed(path) || SamePath(path, s.names.recovery)) return false;
    input_path = path;
    double v = host::Val(number);
    resume_line = v > 2e9 ? 2000000000L : v < -2e9 ? -2000000000L : long(v);
    return true;
}

void DeleteWorkFiles(Amend& s) {
    if (s.work_dir.empty()) return;
    std::string pattern = s.work_dir + "\\*.TMP";
    if (!host::FindFiles(pattern, 0).empty()) host::Kill(pattern);
}

void SkipToResumeLine(Amend& s) {
    CenterText(s, 2, " Recovery in process to line #" + host::NumText(double(s.resume_line)));
    // Raw reads: a run of empty lines is never passed over into the line
    // after the resume line, which may be a record's first line.
    while (s.lines_read < s.resume_line && ReadRawLine(s)) {
        if (s.lines_read % 256 == 0 || s.lines_read >= s.resume_line)
            CenterText(s, 12, "line #" + host::NumText(double(s.lines_read)));
    }
    s.last_done_line = s.lines_read;
}

}  // namespace gvn::amend
