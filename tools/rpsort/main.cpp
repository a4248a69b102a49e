// RPSORT: the record sort utility. Sorts a file of fixed-length records on
// key columns and writes the sorted records to another file.
//
//   RPSORT [switches] input output
//   /F<n>        record length in bytes (default 128)
//   /+<c>[:<l>]  a key: l bytes from column c (1-based; default to the end
//                of the record); several keys compare in the order given
//   /R           descending order
//   /D           keep duplicates: records with equal keys are all written,
//                in their input order; without /D only the first is kept
//   /Q           quiet: no report on the screen
// Switches may be run together ("/Q/D"). Keys compare byte by byte. The
// output appears only when complete; a damaged input (a length that is not
// a whole number of records) writes nothing. Exit status 0 when sorted.
#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "host/basic.h"
#include "host/errors.h"
#include "host/files.h"
#include "host/program.h"
#include "host/video.h"

namespace {

struct Key {
    int column = 1;  // 1-based
    int length = 0;  // 0: to the end of the record
};

struct SortJob {
    int record_len = 128;
    std::vector<Key> keys;
    bool descending = false;
    bool keep_duplicates = false;
    bool quiet = false;
    std::vector<std::string> files;
    std::string error;
};

bool ParseNumber(const std::string& t, int& out) {
    if (t.empty() || t.find_first_not_of("0123456789") != std::string::npos || t.size() > 6)
        return false;
    out = std::atoi(t.c_str());
    return true;
}

void ParseSwitch(SortJob& job, const std::string& sw) {
    if (sw.empty()) return;
    const char c = static_cast<char>(std::toupper(static_cast<unsigned char>(sw[0])));
    const std::string rest = sw.substr(1);
    if (c == 'Q' && rest.empty()) job.quiet = true;
    else if (c == 'D' && rest.empty()) job.keep_duplicates = true;
    else if (c == 'R' && rest.empty()) job.descending = true;
    else if (c == 'F' && ParseNumber(rest, job.record_len) && job.record_len > 0) {
    } else if (c == '+') {
        Key k;
        const size_t colon = rest.find(':');
        const bool ok = ParseNumber(rest.substr(0, colon), k.column) && k.column >= 1 &&
                        (colon == std::string::npos ||
                         (ParseNumber(rest.substr(colon + 1), k.length) && k.length >= 1));
        if (ok) job.keys.push_back(k);
        else job.error = "bad key switch /" + sw;
    } else {
        job.error = "unknown switch /" + sw;
    }
}

SortJob Parse(const std::string& tail) {
    SortJob job;
    size_t i = 0;
    while (i < tail.size()) {
        while (i < tail.size() && tail[i] == ' ') ++i;
        size_t j = i;
        while (j < tail.size() && tail[j] != ' ') ++j;
        const std::string word = tail.substr(i, j - i);
        i = j;
        if (word.empty()) continue;
        if (word[0] == '/') {
            size_t at = 1;
            while (at <= word.size()) {
                const size_t next = word.find('/', at);
                ParseSwitch(job, word.substr(at, next == std::string::npos ? std::string::npos
                                                                            : next - at));
                if (next == std::string::npos) break;
                at = next + 1;
            }
        } else {
            job.files.push_back(word);
        }
    }
    if (job.error.empty() && job.files.size() != 2) job.error = "an input and an output file are needed";
    if (job.keys.empty()) job.keys.push_back(Key{});
    return job;
}

std::string KeyOf(const SortJob& job, const std::string& rec) {
    std::string key;
    for (const Key& k : job.keys) {
        const size_t from = static_cast<size_t>(k.column - 1);
        if (from >= rec.size()) continue;
        key += rec.substr(from, k.length == 0 ? std::string::npos : static_cast<size_t>(k.length));
    }
    return key;
}

int Fail(const std::string& why) {
    host::PrintLine("RPSORT: " + why);
    return 1;
}

int RunSort(const std::string& tail) {
    SortJob job = Parse(tail);
    if (!job.error.empty()) return Fail(job.error);
    std::string data;
    try {
        data = host::ReadFile(job.files[0]);
    } catch (const host::RuntimeError& e) {
        return Fail("cannot read " + job.files[0] + " (error " + std::to_string(e.number()) + ")");
    }
    if (data.size() % static_cast<size_t>(job.record_len) != 0)
        return Fail(job.files[0] + " is not a whole number of " + std::to_string(job.record_len) +
                    "-byte records");
    struct Item {
        std::string key;
        size_t at;
    };
    std::vector<Item> items;
    for (size_t at = 0; at < data.size(); at += job.record_len)
        items.push_back({KeyOf(job, data.substr(at, job.record_len)), at});
    std::stable_sort(items.begin(), items.end(), [&](const Item& a, const Item& b) {
        return job.descending ? b.key < a.key : a.key < b.key;
    });
    std::string out;
    out.reserve(data.size());
    size_t dropped = 0;
    for (size_t i = 0; i < items.size(); ++i) {
        if (!job.keep_duplicates && i > 0 && items[i].key == items[i - 1].key) {
            ++dropped;
            continue;
        }
        out.append(data, items[i].at, job.record_len);
    }
    try {
        host::WriteFileAtomic(job.files[1], out);
    } catch (const host::RuntimeError& e) {
        return Fail("cannot write " + job.files[1] + " (error " + std::to_string(e.number()) + ")");
    }
    if (!job.quiet) {
        host::PrintLine("RPSORT: " + std::to_string(items.size() - dropped) + " records sorted" +
                        (dropped ? ", " + std::to_string(dropped) + " duplicates dropped" : ""));
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string tail = host::Start(argc, argv);
    host::End(RunSort(tail));
}
