// GVNEWS start-up: the configuration choice, the picker, the file loop and
// the end of the job.
#include <optional>
#include <string>

#include "common/config.h"
#include "common/dosutil.h"
#include "common/pickfiles.h"
#include "common/qwktext.h"
#include "common/records.h"
#include "common/runend.h"
#include "common/sessionlock.h"
#include "common/waitorkey.h"
#include "converters/news/news.h"
#include "host/basic.h"
#include "host/clock.h"
#include "host/dos.h"
#include "host/errors.h"
#include "host/keyboard.h"
#include "host/program.h"
#include "host/shell.h"
#include "host/video.h"


namespace {

using news::NewsState;

// A bare name, so it is looked up in the current directory; main tests for it before ChooseConfig
// reads it.
constexpr const char* kConfigFile = "GVN_CFG.CFG";

void PrintAt(int row, int col, const std::string& text) {
    host::Locate(row, col);
    host::Print(text);
}

// The selection screen until a key from 1 to the count; false when the file
// holds no configuration to choose.
bool ChooseConfig(NewsState& st) {
    int count = gvn::ConfigCount(kConfigFile);
    std::vector<gvn::ConfigRecord> recs;
    // Records are read by number from 1, so record i lands in recs[i - 1]; the list and the choice
    // below both shift by one.
    for (int i = 1; i <= count; ++i) recs.push_back(gvn::ReadConfig(kConfigFile, i));
    for (;;) {
        news::CenterMsg(st, 1, "Configuration Selection screen");
        news::CenterMsg(st, 2, "Select for the OUTPUT directory to put the inetfix file into");
        PrintAt(8, 12, "There are " + host::NumItem(count) + " configs in the Configuration file");
        int row = 9;
        for (int i = 1; i <= count; ++i, ++row)
            PrintAt(row, 15, host::NumItem(i) + ". From " + recs[i - 1].SourceDir + " output to " +
                                 recs[i - 1].DestDir);
        if (count == 0) {
            // Nothing could ever be accepted here: say so instead of waiting.
            PrintAt(row + 1, 15, "No configuration to select - Please run configuration utilities");
            gvn::WaitOrKey(st.ui, 3);
            return false;
        }
        PrintAt(row + 1, 15, "Please select your configuration number - ");
        double n = host::Val(host::WaitKey());
        // Val gives a double, so the range is tested before the cast and a fraction is refused.
        // With three configurations the keys 4, 0 and x all ask again, and 3 is taken.
        if (n >= 1 && n <= count && n == static_cast<int>(n)) {
            st.config = static_cast<int>(n);
            // Trailing blanks must go here, because main appends \FILES.LST and \inet_fix.fix
            // straight to the directory.
            st.source_dir = host::RTrim(recs[st.config - 1].SourceDir);
            st.dest_dir = host::RTrim(recs[st.config - 1].DestDir);
            return true;
        }
        // The screen is cleared before the request goes to row 4; the next pass redraws rows 1, 2,
        // 8 and those from 9 down, so the request stays visible.
        gvn::SetScheme(st.ui, 1);
        host::Cls();
        gvn::SetScheme(st.ui, 5);
        PrintAt(4, 35, "Please select again:");
        gvn::SetScheme(st.ui, 1);
    }
}

// An empty name or a failed lookup counts as a missing directory, so main shows its bad path
// screen instead of ending on a runtime error.
bool SourceDirExists(const std::string& dir) {
    if (dir.empty()) return false;
    try {
        return gvn::FileExists(dir) != 0;
    } catch (const host::RuntimeError&) {
        return false;
    }
}

void EndOfJob(NewsState& st) {
    // Closed before the list is deleted: if closing throws, the list is still there and main's
    // handler gives the output back.
    if (st.out) st.out->Close();
    news::CenterMsg(st, 23, "This conversion deed ALL DONE Folks!, Now get some recipes clipped");
    if (host::Exists(st.list_path)) host::KillFile(st.list_path);
    host::Beep();
    host::Beep();
    gvn::WaitOrKey(st.ui, 2);
    host::End(0);
}

void Title(NewsState& st) {
    gvn::SetScheme(st.ui, 1);
    host::Cls();
    st.message_scheme = 2;
    news::CenterMsg(st, 1, std::string("GVN Internet message to QWK packet converter vsn. ") + " " +
                               news::kVersion);
}

// A listed file that cannot be converted whole is reported and passed over.
void PassOver(NewsState& st, const std::string& why) {
    news::CenterMsg(st, 16, "The File  " + st.path + why);
    news::CenterMsg(st, 17, "PROCEEDING ** selecting next file or Terminating.");
    news::ErrorBanner(st);
    gvn::WaitOrKey(st.ui, 1);
    gvn::SetScheme(st.ui, 1);
    host::Cls();
}

// A last file that converts returns at the bottom and leaves its screen standing. One passed over
// goes round again: with two files and the second too small, index reaches 3, and the normal
// termination message is shown.
void FileLoop(NewsState& st) {
    for (size_t index = 0;;) {
        Title(st);
        if (++index > st.files.size()) {
            news::CenterMsg(st, 18, "The Last file was processed - Normal termination.");
            gvn::WaitOrKey(st.ui, 2);
            gvn::SetScheme(st.ui, 1);
            host::Cls();
            return;
        }
        st.path = st.files[index - 1];
        std::unique_ptr<host::TextIn> in;
        // Caught here because an error that reached main would end the run and take back what the
        // other files had already added.
        try {
            in = std::make_unique<host::TextIn>(st.path);
        } catch (const host::RuntimeError&) {
            PassOver(st, " could not be read ");
            continue;
        }
        if (in->Size() < news::kMinFileBytes) {
            PassOver(st, " was less than 500 bytes long ");
            continue;
        }
        // A new Reader drops the last file's failed flag and its view into old data. It only
        // borrows the input, which this pass of the loop owns. Numbers start again at 1 in each
        // file.
        st.reader = news::Reader{};
        st.reader.in = in.get();
        st.number = 0;
        news::ConvertFile(st);
        in->Close();
        // PassOver only reports, so messages written before the read failed stay in the output.
        if (st.reader.failed) PassOver(st, " could not be read to its end ");
        if (index >= st.files.size()) return;
    }
}

}  // namespace

int main(int argc, char** argv) {
    host::Start(argc, argv);
    // Declared outside the try so that the handler can reach it. It stays empty until the output
    // path is known, and an earlier error then leaves the output alone.
    std::optional<gvn::AppendedOutput> given_back;
    NewsState st;
    st.ui.schemes = &news::kNewsSchemes;
    try {
        gvn::SetScheme(st.ui, 1);
        host::Cls();
        // Without a configuration file both directories stay empty, and SourceDirExists refuses
        // the empty source.
        if (gvn::FileExists(kConfigFile) != 0 && !ChooseConfig(st)) host::End(0);
        host::DirectoryLock dest_lock;
        gvn::LockSessionIfThereOrEnd(dest_lock, st.dest_dir);
        if (!SourceDirExists(st.source_dir)) {
            gvn::SetScheme(st.ui, 1);
            host::Cls();
            PrintAt(1, 15, "Press anykey **** Bad path = " + st.source_dir);
            host::WaitKey();
            host::End(0);
        }
        st.list_path = st.dest_dir + "\\FILES.LST";
        gvn::PickFiles("GVPICK /80 /" + std::to_string(st.config) + " /I", st.list_path);
        int64_t count = gvn::FileListCount(st.list_path);
        host::Print(st.list_path + host::NumItem(static_cast<double>(count)), true);
        // Checked before the output is opened, so a run with nothing tagged creates no
        // inet_fix.fix.
        if (count < 1) {
            host::Beep();
            gvn::SetScheme(st.ui, 1);
            host::Cls();
            host::Print("Nothing to do - Zero files to process - Ending PROGRAM");
            host::End(0);
        }
        st.files = gvn::ReadFileList(st.list_path);
        st.out_path = st.dest_dir + "\\inet_fix.fix";
        // Must come before the append below, which can create the file or make it longer, as it
        // stands for the state to go back to.
        given_back.emplace(st.out_path);
        st.out = std::make_unique<host::TextOut>(st.out_path, host::TextOut::kAppend, gvn::kQwkOutBuffer);
        FileLoop(st);
        EndOfJob(st);
    } catch (const host::RuntimeError& e) {
        // The output as this run found it: what earlier runs converted
        // stays, and the same files can be converted again.
        if (given_back) given_back->GiveBack(st.out.get());
        gvn::EndOnRuntimeError(e);
    }
}
