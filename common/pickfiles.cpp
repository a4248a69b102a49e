/*
 * Deletes an old list, runs the picker, ends the program on a nonzero status, otherwise reads the
 * new list.
 */
#include "common/pickfiles.h"

#include "common/records.h"
#include "host/dos.h"
#include "host/program.h"
#include "host/shell.h"

namespace gvn {

std::vector<std::string> PickFiles(const std::string& command_line, const std::string& list_path) {
    if (host::Exists(list_path)) host::KillFile(list_path);
    if (host::Shell(command_line) != 0) host::End(1);
    return ReadFileList(list_path);
}

}  // namespace gvn
