// Shared set-up of the converters' end-to-end tests: a temporary C: drive
// with a configuration file, saved news articles and GoldEd saves written
// in the test, the converters and the clipper run headless with key scripts
// that also drive the real gvpick.
#pragma once
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <csignal>
#include <string>
#include <vector>

#include "clipper/tests/gvreap_fixture.h"
#include "common/config.h"
#include "tests/kit/kit.h"

namespace convert_test {

using reap_test::Cat;
using reap_test::Count;
using reap_test::Lines;
using reap_test::Text;

// A header template with a value over columns 7-34, as saved mail has it.
inline std::string Lay(std::string tmpl, const std::string& v) {
    for (size_t i = 0; i < v.size() && i < 28; ++i) tmpl[6 + i] = v[i];
    return tmpl;
}

inline const std::string kSeparator(50, '=');
inline const std::string kBox1(1, '\xC4');  // CP437 single line
inline std::string Box(size_t n) { return std::string(n, '\xC4'); }

// A news article as a reader saves it: the header lines, an empty line, the
// body and the separator line.
inline std::vector<std::string> Article(const std::vector<std::string>& headers,
                                        const std::vector<std::string>& body,
                                        bool separator = true) {
    std::vector<std::string> a = {"Path: news.example.com!not-for-mail"};
    a.insert(a.end(), headers.begin(), headers.end());
    a.push_back("");
    a.insert(a.end(), body.begin(), body.end());
    if (separator) a.push_back(kSeparator);
    return a;
}

// The header lines of an article from `from`.
inline std::vector<std::string> NewsHeaders(const std::string& from, const std::string& subject,
                                            const std::string& group = "rec.food.recipes",
                                            const std::string& date =
                                                "Tue, 12 Mar 1996 10:11:12 GMT") {
    std::vector<std::string> h;
    if (!from.empty()) h.push_back("From: " + from);
    h.push_back("Newsgroups: " + group);
    if (!subject.empty()) h.push_back("Subject: " + subject);
    if (!date.empty()) h.push_back("Date: " + date);
    h.push_back("Lines: 12");
    return h;
}

// GoldEd's boxed header: the top line with the conference and 15 box
// characters at columns 40-54, the Msg, From, To and Subj lines, the
// bottom line.
inline std::string BoxTop(const std::string& conf) {
    std::string top = kBox1 + " " + conf + " ";
    top += Box(79 - top.size());
    return top;
}
inline std::string Col(std::string s, size_t width) {
    s.resize(width, ' ');
    return s;
}
inline std::vector<std::string> GoldEdHeader(const std::string& conf, const std::string& from,
                                             const std::string& to, const std::string& subj,
                                             const std::string& date = "12 Mar 96", int msg = 1) {
    return {BoxTop(conf),
            " Msg  : " + std::to_string(msg) + " of 40",
            Col(Col(" From : " + from, 43) + " 1:123/456", 60) + date + "  10:11:12",
            Col(" To   : " + to, 60) + date + "  10:12:00",
            " Subj : " + subj,
            Box(79)};
}
inline std::string Origin(const std::string& board = "The Kitchen Table (1:123/456)") {
    return " * Origin: " + board;
}

// While it lives, files written (by this process and the programs it
// starts) cannot grow past `bytes`: the disk is "full" there.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &saved_);
        rlimit rl{bytes, saved_.rlim_max};
        ::setrlimit(RLIMIT_FSIZE, &rl);
        old_handler_ = ::signal(SIGXFSZ, SIG_IGN);
    }
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &saved_);
        ::signal(SIGXFSZ, old_handler_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;
private:
    rlimit saved_{};
    void (*old_handler_)(int) = nullptr;
};

class Drive : public ::testing::Test {
protected:
    kit::TempDir t;

    void SetUp() override {
        for (const char* d : {"M", "REC", "WORK", "OUT", "WEEDS"}) kit::MakeDirs(t / d);
        kit::WriteBytes(t / "WEEDS/Keys_Out.IDX", std::string(40, ' '));
    }

    // Configurations written in order; the first one by default.
    void WriteConfigs(const std::vector<gvn::ConfigRecord>& recs) {
        std::string bytes;
        for (const auto& r : recs) bytes += r.Write();
        kit::WriteBytes(t / "GVN_CFG.CFG", bytes);
    }
    static gvn::ConfigRecord Config(const std::string& source, const std::string& dest,
                                    const std::string& work = "C:\\WORK") {
        gvn::ConfigRecord r;
        r.SourceDir = source;
        r.DestDir = dest;
        r.WorkDir = work;
        return r;
    }

    kit::RunResult RunProgram(const std::string& program, const std::string& keys, bool log = false) {
        kit::RunOptions o;
        o.program = program;
        o.keys = keys;
        o.drives = "C=" + t.path();
        o.cwd = t.path();
        o.clock = "2026-12-25 10:00:00";
        o.screen_log = log;
        return kit::Run(o);
    }

    // gvreap on configuration `n`, tagging every file of its source
    // directory; outputs land in its destination.
    kit::RunResult Reap(int n) {
        return RunProgram("gvreap", std::to_string(n) + " Ctrl-T End Y Enter");
    }

    std::string Read(const std::string& rel) {
        std::string p = t / rel;
        return kit::PathExists(p) ? kit::ReadBytes(p) : std::string();
    }
    bool Has(const std::string& rel) { return kit::PathExists(t / rel); }
};

}  // namespace convert_test
