// GVUNARC: extracts each QuikBook archive of a directory with the archiver
// and appends every extracted recipe file, wrapped as a QuikBook export
// block, to QBEXPORT.TXT under the work directory.
#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/config.h"
#include "common/runend.h"
#include "common/screen.h"
#include "host/files.h"
#include "host/lock.h"

namespace gvunarc {

struct Unarc {
    gvn::Ui ui;
    gvn::ConfigRecord cfg;
    std::string work;         // record 1's work directory
    std::string archive_dir;  // typed, or the default
    std::string zips_lst, files_lst, tmp, export_path, log_path;
    std::unique_ptr<host::TextOut> out, log;
    // The export's length before the archive being exported.
    std::optional<gvn::AppendedOutput> archive_start;
    host::DirectoryLock lock;  // on the work directory, for the whole run
    int failed = 0;            // archives not exported
};

void CenterMsg(Unarc& st, int row, const std::string& text);

// Appends the export blocks of one extracted recipe file, reading it in a
// fixed room whatever its length.
void ConvertFile(Unarc& st, const std::string& path);

}  // namespace gvunarc
