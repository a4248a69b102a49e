// GVNDEMO: makes the demo configuration in the current directory (the
// suite's home): GVN_CFG.CFG with one configuration, the colour group file,
// starter weed-word lists, the directories the configuration names and the
// help documents.
// An existing configuration is left as it is.
#include <cstdio>
#include <string>
#include <vector>

#include "common/config.h"
#include "common/dosutil.h"
#include "common/records.h"
#include "help/helpdocs.h"
#include "host/dos.h"
#include "host/errors.h"
#include "host/files.h"
#include "host/program.h"
#include "host/shell.h"

// The import tools' demo: a Meal-Master title list naming one of the
// sample mail's recipes (so the clipper takes it for a duplicate), and a
// QuikBook archive of ten recipes for GVUNARC, zipped by PKZIP.
static void MakeImportDemo(const gvn::ConfigRecord& r) {
    const std::string mm = host::AbsoluteDos(r.MealMasterDir);
    gvn::MakePath(mm, false);
    if (!host::Exists(mm + "\\TLINDEX.TXT")) {
        host::TextOut t(mm + "\\TLINDEX.TXT", host::TextOut::kOutput);
        t.Print("MEAL-MASTER  Recipe Title List                     Page 1");
        t.Print("----------------------------------------------------------");
        t.Print("        Lentil Soup ................................ 12");
        t.Print("        Mother's Apple Pie ......................... 40");
        t.Print("");
        t.Close();
    }
    const std::string qb = host::AbsoluteDos(r.QBookDir);
    const std::string archive_dir = qb + "\\archive";
    gvn::MakePath(archive_dir, false);
    const std::string archive = archive_dir + "\\QBDEMO.ZIP";
    if (host::Exists(archive)) return;
    const char* titles[] = {"Barley Broth", "Baked Beans", "Corn Chowder", "Date Loaf", "Egg Salad",
                            "Fish Pie", "Ginger Cake", "Hot Cocoa", "Irish Stew", "Jam Tarts"};
    std::string cmd = "PKZIP " + archive;
    std::vector<std::string> staged;
    for (int i = 0; i < 10; ++i) {
        char name[24];  // room for any int, so no truncation is possible
        std::snprintf(name, sizeof name, "RECIP%03d.TXT", i + 1);
        staged.push_back(qb + "\\" + name);
        host::TextOut t(staged.back(), host::TextOut::kOutput);
        for (const std::string& l : {"Title: " + std::string(titles[i]), std::string("Keywords: Demo "),
                                     std::string(""), std::string("  Servings: 4"), std::string(""),
                                     std::string("  2 c  Water"), std::string("  1    Onion; chopped"),
                                     std::string(""), std::string("Cook until done.")})
            t.Print(l);
        t.Close();
        cmd += " " + staged.back();
    }
    if (host::Shell(cmd) != 0) std::fprintf(stderr, "gvndemo: %s was not made (zip missing?)\n", archive.c_str());
    for (const std::string& f : staged) host::KillFile(f);
}

// --- Saved messages for the two converters: a news file for GVNEWS and a
// GoldEd save for GVPKT, in the source directory their pickers list first.
namespace {

const char* const kDemoNews[] = {
    "Path: news.demo.example!not-for-mail",
    "From: dora@demo.example (Dora Evans)",
    "Newsgroups: rec.food.recipes",
    "Subject: Oat biscuits",
    "Date: Wed, 30 Dec 2026 09:15:00 GMT",
    "Lines: 21",
    "",
    "My grandmother's oat biscuits, as promised in the thread.",
    "",
    "MMMMM----- Recipe via Meal-Master (tm) v8.05",
    "",
    "      Title: Grandmother's Oat Biscuits",
    " Categories: Cookies, Breakfast",
    "      Yield: 24 biscuits",
    "",
    "      2    c  Rolled oats",
    "      1    c  Flour",
    "    1/2    c  Butter",
    "    1/3    c  Brown sugar",
    "      1    ts Baking soda",
    "",
    "  Rub the butter into the oats, flour and sugar. Stir in the soda",
    "  and enough water to make a stiff dough. Roll thin, cut rounds",
    "  and bake at 350 F for 12 minutes.",
    "",
    "MMMMM",
    "==================================================",
    "Path: news.demo.example!not-for-mail",
    "From: \"Frank Green\" <frank@demo.example>",
    "Newsgroups: rec.food.cooking",
    "Subject: Re: Quick lentil soup",
    "Date: Wed, 30 Dec 2026 11:40:00 GMT",
    "Lines: 19",
    "",
    "MMMMM----- Recipe via Meal-Master (tm) v8.05",
    "",
    "      Title: Quick Lentil Soup",
    " Categories: Soups",
    "      Yield: 4 servings",
    "",
    "      1    c  Red lentils",
    "      1       Onion; chopped",
    "      4    c  Stock",
    "      1    ts Cumin",
    "",
    "  Soften the onion, add the lentils, stock and cumin and simmer",
    "  for 20 minutes until the lentils fall apart.",
    "",
    "MMMMM",
};

const char* const kDemoGoldEd[] = {
    "\xC4 COOKING \xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4"
    "\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4"
    "\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4"
    "\xC4\xC4",
    " Msg  : 12 of 30",
    " From : Helen Irving                        2:250/100       30 Dec 26  14:05:00",
    " To   : All                                                 30 Dec 26  14:10:00",
    " Subj : Honey cake",
    "\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4"
    "\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4"
    "\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4"
    "\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4",
    "Here is the honey cake from the bake sale.",
    "",
    "MMMMM----- Recipe via Meal-Master (tm) v8.05",
    "",
    "      Title: Bake Sale Honey Cake",
    " Categories: Cakes, Desserts",
    "      Yield: 1 cake",
    "",
    "      1    c  Honey",
    "    1/2    c  Oil",
    "      3       Eggs",
    "      2    c  Flour",
    "      1    ts Baking powder",
    "",
    "  Beat the honey, oil and eggs, fold in the flour and baking powder",
    "  and bake in a greased tin at 325 F for 50 minutes.",
    "",
    "MMMMM",
    "",
    "--- GoldED 2.50",
    " * Origin: Demo Honey Point (2:250/100)",
};

template <size_t N>
void WriteDemoText(const std::string& path, const char* const (&lines)[N]) {
    if (host::Exists(path)) return;
    std::string text;
    for (const char* l : lines) text.append(l).append("\r\n");
    host::WriteFileAtomic(path, text);
}

void MakeConverterSamples(const gvn::ConfigRecord& r) {
    WriteDemoText(r.SourceDir + "\\NEWS.TXT", kDemoNews);
    WriteDemoText(r.SourceDir + "\\GOLDED.TXT", kDemoGoldEd);
}

}  // namespace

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
        MakeConverterSamples(r);
        for (const List& l : lists) {
            if (host::Exists(l.path) && host::FileLen(l.path) > 0) continue;
            host::WriteFileAtomic(l.path, gvn::WriteWeedWord(l.words[0]) + gvn::WriteWeedWord(l.words[1]));
        }
        MakeImportDemo(r);
        // The tagline utility keeps its bases in record 1's TAG_ORG and
        // writes its Blue Wave files to C:\WAVE, the directory its setup
        // screen offers first.
        gvn::MakePath(host::AbsoluteDos(r.WorkDir + "\\TAG_ORG"), false);
        gvn::MakePath("C:\\WAVE", false);
        // The splitter's pieces and archives, as the setup utility makes them.
        for (const char* sub : {"\\SPLIT\\ZIP", "\\SPLIT\\WORK"})
            gvn::MakePath(host::AbsoluteDos(r.WorkDir + sub), false);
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
