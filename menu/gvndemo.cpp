// GVNDEMO: makes the demo configuration in the current directory (the
// suite's home): GVN_CFG.CFG with one configuration, the colour group file,
// starter weed-word lists, the directories the configuration names and the
// help documents.
// An existing configuration is left as it is.
#include <cstdio>
#include <string>

#include "common/config.h"
#include "common/dosutil.h"
#include "common/records.h"
#include "help/helpdocs.h"
#include "host/dos.h"
#include "host/errors.h"
#include "host/files.h"
#include "host/program.h"

int main(int argc, char** argv) {
    host::Start(argc, argv);
    try {
        if (gvn::ConfigCount("GVN_CFG.CFG") == 0) {
            gvn::ConfigRecord r;
            r.SourceDir = "C:\\MAIL";
            r.DestDir = "C:\\REC\\CFG_1";
            gvn::WriteConfig("GVN_CFG.CFG", 1, r);
        }
        gvn::ReadColorGroups("COLORS.GVN");
        gvn::ConfigRecord r = gvn::ReadConfig("GVN_CFG.CFG", 1);
        for (const std::string& d : {r.SourceDir, r.DestDir, r.WorkDir, std::string("WEEDS")})
            gvn::MakePath(host::AbsoluteDos(d), false);
        // The clipper takes an empty list for a missing one: start each with a word.
        struct List { const char* path; const char* words[2]; };
        const List lists[] = {
            {"WEEDS\\Keys_Out.IDX", {"INTERNET", "TESTING"}},
            {"WEEDS\\BODY_OUT.IDX", {"LARD", "MARGARINE"}},
            {"WEEDS\\Titl_Out.IDX", {"TEST RECIPE", "DO NOT USE"}},
        };
        for (const List& l : lists) {
            if (host::Exists(l.path) && host::FileLen(l.path) > 0) continue;
            host::WriteFileAtomic(l.path, gvn::WriteWeedWord(l.words[0]) + gvn::WriteWeedWord(l.words[1]));
        }
        // The help documents, beside the home where GVGUIDE looks for them;
        // a file that differs from the build's is brought up to date.
        std::string docs = gvn::help::DocsDirOf(gvn::CurrentDrive(), gvn::CurrentDir());
        gvn::MakePath(host::AbsoluteDos(docs + "DATA"), false);
        for (const gvn::help::HelpDoc& doc : gvn::help::HelpDocs()) {
            std::string path = docs + std::string(doc.path);
            if (host::Exists(path) && host::ReadFile(path) == doc.bytes) continue;
            host::WriteFileAtomic(path, doc.bytes);
        }
    } catch (const host::RuntimeError& e) {
        std::fprintf(stderr, "gvndemo: %s (error %d)\n", e.what(), e.number());
        host::End(1);
    }
    host::End(0);
}
