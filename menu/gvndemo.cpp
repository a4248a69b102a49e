// GVNDEMO: makes the demo configuration in the current directory (the
// suite's home): GVN_CFG.CFG with one configuration, the colour group file,
// starter weed-word lists and the directories the configuration names.
// An existing configuration is left as it is.
#include <cstdio>
#include <string>

#include "common/config.h"
#include "common/dosutil.h"
#include "common/records.h"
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
        // The tagline utility keeps its bases in record 1's TAG_ORG and
        // writes its Blue Wave files to C:\WAVE, the directory its setup
        // screen offers first.
        gvn::MakePath(host::AbsoluteDos(r.WorkDir + "\\TAG_ORG"), false);
        gvn::MakePath("C:\\WAVE", false);
    } catch (const host::RuntimeError& e) {
        std::fprintf(stderr, "gvndemo: %s (error %d)\n", e.what(), e.number());
        host::End(1);
    }
    host::End(0);
}
