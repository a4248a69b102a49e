// GVTITLE: adds the titles of Meal-Master's title lists (TLINDEX.TXT) to a
// configuration's title index, or builds the index afresh from them.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/config.h"
#include "common/screen.h"

namespace gvtitle {

struct TitleRun {
    gvn::Ui ui;
    int config = 0;
    gvn::ConfigRecord cfg;
    std::string index_path, list_path;
    bool rebuild = false;            // the Y answer: the index starts afresh
    int64_t count = 0;               // records of the index
    int64_t added = 0;               // titles this run
    std::string records;             // the new records, put in place at the end
    std::vector<std::string> unreadable;  // listed files that could not be read
};

// The title a line of the list carries ("" when none): characters 9 to the
// one before the first "...", when the dots stand after position 10.
bool TitleOfLine(std::string_view line, std::string& title);

// The index record of a title, tidied and cut as the clipper keys titles.
std::string TitleRecord(std::string_view title);

// Reads one title list, adding a record per title line.
void ReadTitleList(TitleRun& run, const std::string& path);

// The index as it is to stand: the old whole records and the new ones, or
// the new ones alone when it is built afresh; written whole, by rename.
void PutIndexInPlace(TitleRun& run);

}  // namespace gvtitle
