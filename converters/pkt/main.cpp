// GVPKT start-up: record 1 of the configuration, the board's name, the
// picker, the file loop and the end screen.
#include <optional>
#include <string>
#include <vector>

#include "common/config.h"
#include "common/dosutil.h"
#include "common/editfield.h"
#include "common/pickfiles.h"
#include "common/records.h"
#include "common/runend.h"
#include "common/sessionlock.h"
#include "common/waitorkey.h"
#include "converters/pkt/pkt.h"
#include "host/basic.h"
#include "host/clock.h"
#include "host/dos.h"
#include "host/errors.h"
#include "host/keyboard.h"
#include "host/program.h"
#include "host/shell.h"
#include "host/video.h"

namespace {

using pkt::PktState;

constexpr const char* kConfigFile = "GVN_CFG.CFG";

// Sets st.board only when the field was left without Escape and holds more than blanks. Otherwise
// the default that PktState starts with stays.
void AskBoard(PktState& st) {
    pkt::FrameScreen(st);
    pkt::CenterMsg(st, 12, "Please porvide the name of the BBS which this mail packet is from");
    pkt::CenterMsg(st, 14, std::string("Default BBS = ") + pkt::kDefaultBoard);
    // The cursor stands right behind the centred default line, which is 30 characters long, so
    // going back 32 starts the prompt two columns to the left of that line.
    host::Locate(15, std::max(host::CursorCol() - 32, 1));
    host::Print("Enter = default ");
    std::string answer;
    gvn::FieldEditState edit;
    int row = 0, col = 0, len = 0;
    gvn::EditField(st.ui, edit, answer, row, col, len);
    answer = host::RTrim(answer);
    if (!edit.FieldEscaped && !answer.empty()) st.board = answer;
}

// The same file under another spelling of its path?
bool SameFile(const std::string& a, const std::string& b) {
    // Compares the mapped host paths without regard to case. A path that cannot be mapped counts
    // as different, which leaves it to the open in FileLoop to report it.
    try {
        return host::Upper(host::HostPath(a)) == host::Upper(host::HostPath(b));
    } catch (const host::RuntimeError&) {
        return false;
    }
}

void PassOver(PktState& st, const std::string& why) {
    host::Beep();
    pkt::CenterMsg(st, 21, "Passing over " + st.path + why);
    gvn::WaitOrKey(st.ui, 2);
}

// Converts the files in list order into the one open output. A file that cannot be used costs only
// itself, while a write error leaves the loop and reaches main's handler.
void FileLoop(PktState& st, const std::vector<std::string>& files) {
    for (size_t i = 0; i < files.size(); ++i) {
        st.bytes = 0;
        // A negative value makes the next ShowBytes draw at once. With the last file's figure left
        // here, the counter would wait for another 256 KB.
        st.bytes_shown = -1;
        st.found = false;
        st.path = files[i];
        pkt::FrameScreen(st);
        // Tested before the open, because st.out already appends to this file and the loop would
        // be reading its own output.
        if (SameFile(st.path, st.out_path)) {
            PassOver(st, " - it is the output file");
            continue;
        }
        std::unique_ptr<host::TextIn> in;
        // Caught here so that one unreadable file does not reach main's handler, which would take
        // back what the files before it added.
        try {
            in = std::make_unique<host::TextIn>(st.path);
        } catch (const host::RuntimeError&) {
            PassOver(st, " - it cannot be read");
            continue;
        }
        std::string opened = "Opened " + st.path + " for INPUT. Length =             ";
        pkt::CenterMsg(st, 21, opened);
        // Ten columns back for a figure nine wide: it lands in the blanks that end the text and
        // leaves one blank behind it.
        host::Locate(21, std::max(host::CursorCol() - 10, 1));
        host::Print(host::Using("#,###,###", static_cast<double>(in->Size())));
        // The file in hand is not counted: with three files the first shows 2 and the last 0.
        pkt::CenterMsg(st, 3, "There are " + host::NumText(static_cast<double>(files.size() - i - 1)) +
                                  " Files to process");
        pkt::CenterMsg(st, 5, "LOOKING FOR START OF GOLDED HEADER");
        st.count = 0;
        // Only borrowed: the local `in` owns the reader and dies with this turn of the loop, so
        // the pointer is cleared below.
        st.in = in.get();
        st.read_failed = false;
        pkt::ConvertFile(st);
        in->Close();
        st.in = nullptr;
        // ConvertFile catches read errors itself and sets this flag. What was converted before the
        // error stays in the output.
        if (st.read_failed) PassOver(st, " - it could not be read to its end");
    }
}

void EndScreen(PktState& st) {
    host::Locate(16, 30);
    host::Print("This job completed for you");
    gvn::SetScheme(st.ui, 7);
    host::Locate(18, 10);
    host::Print("Output file is in the OutPut Work directory");
    gvn::SetScheme(st.ui, 1);
    host::Locate(20, 5);
    host::Print("See fileName ");
    gvn::SetScheme(st.ui, 6);
    host::Print(st.out_path);
    gvn::SetScheme(st.ui, 1);
    host::Print(" for the converted text.");
    pkt::CenterMsg(st, 21, "*****");
    host::Beep();
    // Reached only after the output has been closed without an error.
    if (host::Exists(st.list_path)) host::KillFile(st.list_path);
    gvn::SetScheme(st.ui, 6);
    host::Locate(24, 30);
    host::Print("Press a key to EXIT");
    gvn::SetScheme(st.ui, 1);
    host::WaitKey();
}

}  // namespace

int main(int argc, char** argv) {
    host::Start(argc, argv);
    // Declared outside the try block so that the handler can reach it. It stays empty until the
    // output's path is known, and an error before that has nothing to give back.
    std::optional<gvn::AppendedOutput> given_back;
    PktState st;
    try {
        if (gvn::FileExists(kConfigFile) == 0) {
            host::Beep();
            host::End(0);
        }
        if (gvn::ConfigCount(kConfigFile) < 1) host::End(0);
        gvn::ConfigRecord rec = gvn::ReadConfig(kConfigFile, 1);
        st.work_dir = host::RTrim(rec.WorkDir);
        host::DirectoryLock work_lock;
        gvn::LockSessionIfThereOrEnd(work_lock, st.work_dir);
        gvn::ApplyPalette(rec.Colors);
        AskBoard(st);
        st.list_path = st.work_dir + "\\FILES.LST";
        gvn::PickFiles("GVPICK /20 /1 /W", st.list_path);
        // Set again because the picker has had the screen in between.
        gvn::ApplyPalette(rec.Colors);
        int64_t count = gvn::FileListCount(st.list_path);
        if (count < 1) {
            host::Beep();
            host::Cls();
            host::Print("Nothing to do - Zero files to process - Ending PROGRAM");
            host::End(0);
        }
        std::vector<std::string> files = gvn::ReadFileList(st.list_path);
        // Appended to, as GVNEWS does: what an earlier run converted and the
        // user has not clipped yet stays.
        st.out_path = st.work_dir + "\\Gold2qwk.cvt";
        // Has to come before the open below, while the file is still as earlier runs left it.
        given_back.emplace(st.out_path);
        st.out = std::make_unique<host::TextOut>(st.out_path, host::TextOut::kAppend, gvn::kQwkOutBuffer);
        FileLoop(st, files);
        // Closed by hand inside the try block, so that an error in writing out the last buffered
        // text still leads to GiveBack and not to the end screen.
        st.out->Close();
        EndScreen(st);
    } catch (const host::RuntimeError& e) {
        // The output as this run found it: what earlier runs converted
        // stays, and the same files can be converted again.
        if (given_back) given_back->GiveBack(st.out.get());
        gvn::EndOnRuntimeError(e);
    }
    host::End(0);
}
