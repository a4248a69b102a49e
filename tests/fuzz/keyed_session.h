// A program's whole session once per fuzz input, in the fuzzer's own
// process: headless on drive C: (a fresh temporary directory), started in
// C:\GVN, over the files the input gives and a key script made of its
// bytes, the outside programs stood in for. Shared by the fuzz targets of
// GVMOTTO, GVAMEND, GVWORDS, GVTITLE and GVGUIDE.
//
// An input is its parts separated by kSeparator: first the key bytes, each
// of which picks one key of the target's table, then the files in the order
// the target names them; a part the input does not reach, or one that is
// kAbsent, is not given.
#pragma once
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "clipper/fuzz/fuzz_host.h"
#include "host/dos.h"
#include "host/errors.h"
#include "host/files.h"
#include "host/program_internal.h"

namespace fuzz {

inline constexpr std::string_view kSeparator = "\n--FILE--\n";
inline constexpr std::string_view kAbsent = "(none)";  // a part for a file not given

struct Input {
    std::string keys;  // a key script
    std::vector<std::optional<std::string>> files;
};

inline Input SplitInput(std::string_view in, size_t files, std::span<const char* const> table) {
    std::vector<std::string_view> parts;
    for (;;) {
        const size_t e = in.find(kSeparator);
        parts.push_back(in.substr(0, e));
        if (e == std::string_view::npos) break;
        in.remove_prefix(e + kSeparator.size());
    }
    Input r;
    for (char c : parts[0]) {
        r.keys += table[static_cast<uint8_t>(c) % table.size()];
        r.keys += ' ';
    }
    r.files.resize(files);
    for (size_t i = 0; i < files && i + 1 < parts.size(); ++i)
        if (parts[i + 1] != kAbsent) r.files[i] = std::string(parts[i + 1]);
    return r;
}

inline std::string& Root() {
    static std::string root;
    return root;
}

// The host, once per process; a program's end then throws instead of
// leaving the process.
inline void StartSession(const char* name) {
    if (!Root().empty()) return;
    Root() = StartHost(name);
    host::detail::EndThrows(true);
}

inline std::string HostPath(const std::string& rel) { return Root() + "/" + rel; }

// Drive C: emptied down to these directories (host paths below it).
inline void FreshDrive(std::initializer_list<const char*> dirs) {
    namespace fs = std::filesystem;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(Root())) fs::remove_all(e.path(), ec);
    fs::create_directory(HostPath("GVN"));
    for (const char* d : dirs) fs::create_directories(HostPath(d));
    host::ChDrive('C');
    host::ChDir("\\GVN");
}

// The bytes of a file below C:, kAbsent when it is not there.
inline std::string Bytes(const std::string& rel) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(HostPath(rel), ec)) return std::string(kAbsent);
    return host::ReadFile(host::DosPathOfHost(HostPath(rel)));
}

inline void Put(const std::string& rel, const std::string& bytes) {
    host::WriteFileAtomic(host::DosPathOfHost(HostPath(rel)), bytes);
}

[[noreturn]] inline void Fail(const std::string& what) {
    std::fprintf(stderr, "%s\n", what.c_str());
    std::abort();
}

// Runs `session` with the keys until the program ends; a run-time error
// it lets go ends it as the run time would.
inline void RunSession(const std::string& keys, const std::function<void()>& session) {
    host::detail::RestartKeyScript(keys.c_str());
    try {
        session();
    } catch (const host::detail::ProgramEnded&) {
    } catch (const host::RuntimeError&) {
    }
}

// Files a session may read but never change.
struct Kept {
    std::vector<std::pair<std::string, std::string>> files;
    explicit Kept(std::initializer_list<std::string> rels) {
        for (const auto& r : rels) files.emplace_back(r, Bytes(r));
    }
    void Check() const {
        for (const auto& [rel, before] : files)
            if (Bytes(rel) != before) Fail("the session changed " + rel);
    }
};

// A record file the session writes: whole records after it when it held
// whole records before (or was not there).
struct Whole {
    std::string rel;
    size_t len;
    bool whole_before;
    Whole(std::string r, size_t l) : rel(std::move(r)), len(l) {
        const std::string b = Bytes(rel);
        whole_before = b == kAbsent || b.size() % len == 0;
    }
    void Check() const {
        const std::string after = Bytes(rel);
        if (whole_before && after != kAbsent && after.size() % len != 0)
            Fail(rel + " left with a piece of a record");
    }
};

}  // namespace fuzz
