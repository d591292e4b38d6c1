// The font enumerator on font folders made from the system's fonts.

#include "UFontEnumerator.h"

#include "FontTestSupport.h"
#include "UFileFind.h"
#include "UFontConfig.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <set>
#include <sstream>
#include <vector>

namespace
{
// The tests copy real fonts from these two folders, so the machine running them must have the
// DejaVu and Type 1 fonts installed there.
const std::string kDejaVu = "/usr/share/fonts/truetype/dejavu/";
const std::string kUrwType1 = "/usr/share/fonts/X11/Type1/";

// ASSERT_TRUE returns only from this helper, so after a failed copy the calling test runs on. The
// target must not exist yet, because copy_file without options reports an existing file as an
// error.
void CopyFont(const std::string& from, const std::string& to)
{
    std::filesystem::create_directories(std::filesystem::path(to).parent_path());
    std::error_code ec;
    ASSERT_TRUE(std::filesystem::copy_file(from, to, ec)) << from << ": " << ec.message();
}

// One library entry as text, id left out: the folder's listing order decides
// the ids of its files.
struct Entry
{
    std::string name, alias;
    // Stays 0 for faces registered from files; the built-in grid fonts carry a real size.
    int32_t size;
    bool bold, italic, grid;
    std::string path;
    bool operator==(const Entry& o) const
    {
        return std::tie(name, alias, size, bold, italic, grid, path) ==
               std::tie(o.name, o.alias, o.size, o.bold, o.italic, o.grid, o.path);
    }
};

// Lets gtest print entries in its failure messages. The three flags come out as adjacent digits:
// the 14-point GRID_ENGLISH entry prints as {GRID_ENGLISH||14|101|}, bold and grid but not italic.
std::ostream& operator<<(std::ostream& os, const Entry& e)
{
    return os << "{" << e.name << "|" << e.alias << "|" << e.size << "|" << e.bold << e.italic << e.grid << "|"
              << e.path << "}";
}

// Keeps the map's own order, so comparing the result with a list also checks how the library sorts
// its keys.
std::vector<Entry> EntriesOf(const UFontManager::FontLibMap& library)
{
    std::vector<Entry> out;
    for (const auto& [key, path] : library)
        out.push_back({key.name, key.alias, key.size, key.bold, key.italic, key.grid, path});
    return out;
}

// The built-in grid fonts, in library order, with the ids they always get.
const std::vector<std::pair<Entry, int32_t>> kGridEntries = {
    {{"GRID_ENGLISH", "", 16, false, false, true, ""}, 1},
    {{"GRID_ENGLISH", "", 14, true, false, true, ""}, 0},
    {{"GRID_POLAND", "", 14, true, false, true, ""}, 3},
    {{"GRID_RUSSIAN", "", 14, false, false, true, ""}, 2},
    {{"GRID_SIM_CHINESE", "", 14, false, false, true, ""}, 4},
};

void ExpectOnlyGridFonts(const UFontManager::FontLibMap& library)
{
    // Must come before the loop: leaving here on a wrong size keeps the iterator below from
    // running past the end of a shorter library.
    ASSERT_EQ(library.size(), kGridEntries.size());
    auto it = library.begin();
    for (const auto& [entry, id] : kGridEntries)
    {
        // The braces build a library of one entry, so EntriesOf can do the conversion.
        EXPECT_EQ(EntriesOf({*it}).front(), entry);
        EXPECT_EQ(it->first.id, id);
        ++it;
    }
}

// The names UFileFind lists in the folder, in its order.
std::vector<std::string> Listing(const std::string& folder)
{
    // Lists with UFileFind and leaves the names unsorted, because the test that calls this works
    // out from their order which of two files for one face is registered last.
    std::vector<std::string> names;
    UFileFind find;
    FS_NODE_DATA node;
    for (bool more = find.GetFirst((folder + "/*.*").c_str(), node); more; more = find.GetNext(node))
        names.push_back(node.name);
    find.GetDone();
    return names;
}

// Clears the field, then copies at most its full size. A shorter name therefore ends in zeros,
// while a name as long as the field gets no terminator.
UEnumLogFont LogFont(const char* name)
{
    UEnumLogFont font;
    std::memset(font.faceName, 0, sizeof(font.faceName));
    std::memcpy(font.faceName, name, std::min(std::strlen(name), sizeof(font.faceName)));
    return font;
}
} // namespace

TEST(FontEnumerator, FontFolderFillsTheLibrary)
{
    ScopedTempDir dir;
    const std::string root = dir.Path();
    // The file starts with a UTF-8 byte order mark and has CRLF line ends. The literal is split
    // after \xBF because the F of FontConfig is a hex digit and would otherwise be read as part of
    // the escape.
    WriteFileIn(root + "/fontconfig.txt", "\xEF\xBB\xBF" "FontConfig\r\n{DEJAVU,DejaVu Sans,Sans}\r\n{GBSong,GB Song,Song}\r\n");
    CopyFont(kDejaVu + "DejaVuSans.ttf", root + "/DejaVu_Regular.ttf");
    // Differs from the file above only in case, so the test needs a case-sensitive file system.
    // Both prefixes match the configured DEJAVU and name the same regular face.
    CopyFont(kDejaVu + "DejaVuSans.ttf", root + "/DEJAVU_Regular.ttf");
    CopyFont(kDejaVu + "DejaVuSans-Bold.ttf", root + "/dejavu_BOLD.ttf");
    CopyFont(kDejaVu + "DejaVuSans-BoldOblique.ttf", root + "/DejaVu_BoldItalic.TTF");
    CopyFont(kDejaVu + "DejaVuSans-Oblique.ttf", root + "/DejaVu_iTaLiC.otf");
    // Heavy is not a style the enumerator knows, so the face is expected as regular. Serif is not
    // configured either, so the file name's prefix serves as both name and alias.
    CopyFont(kDejaVu + "DejaVuSerif.ttf", root + "/Serif_Heavy.ttf");
    // Registered by name only: their contents are not read here.
    WriteFileIn(root + "/Fixed_Regular.bdf", "STARTFONT 2.1\nENDFONT\n");
    // Split for the same reason as the byte order mark: the f after \x01 is a hex digit.
    WriteFileIn(root + "/Fixed_Bold.pcf", "\x01" "fcp");
    // Not fonts of the folder: no '_', another extension, a folder.
    CopyFont(kDejaVu + "DejaVuSans.ttf", root + "/DejaVuSans.ttf");
    WriteFileIn(root + "/Notes_Bold.txt", "x");
    std::filesystem::create_directories(root + "/Dir_Bold.ttf");
    // Split Type 1 fonts: a folder of block files, and a single file.
    CopyFont(kUrwType1 + "NimbusRoman-Regular.pfb", root + "/pfb/GBSong_Regular/GB-Song00.pfb");
    // The block files are not registered one by one: the library gets a single entry whose path is
    // the folder GBSong_Regular.
    CopyFont(kUrwType1 + "NimbusSans-Regular.pfb", root + "/pfb/GBSong_Regular/GB-Song01.pfb");
    CopyFont(kUrwType1 + "NimbusRoman-Bold.pfb", root + "/pfb/GBSong_Bold.pfb");
    WriteFileIn(root + "/pfb/README", "x");

    UFontManager::FontLibMap library;
    UFontEnumerator enumerator(library);
    // The enumerator prints while it works, so capturing has to start before EnumFont.
    testing::internal::CaptureStdout();
    EXPECT_TRUE(enumerator.EnumFont(root.c_str()));
    const std::string printed = testing::internal::GetCapturedStdout();

    // Both files of the regular DejaVu face land in one entry: the one
    // listed last wins.
    const std::vector<std::string> listed = Listing(root);
    const auto upper = std::find(listed.begin(), listed.end(), "DEJAVU_Regular.ttf");
    const auto mixed = std::find(listed.begin(), listed.end(), "DejaVu_Regular.ttf");
    ASSERT_TRUE(upper != listed.end() && mixed != listed.end());
    const std::string regular = root + "/" + (upper > mixed ? *upper : *mixed);

    std::vector<Entry> want = {
        {"DejaVu Sans", "Sans", 0, false, false, false, regular},
        {"DejaVu Sans", "Sans", 0, false, true, false, root + "/DejaVu_iTaLiC.otf"},
        {"DejaVu Sans", "Sans", 0, true, false, false, root + "/dejavu_BOLD.ttf"},
        {"DejaVu Sans", "Sans", 0, true, true, false, root + "/DejaVu_BoldItalic.TTF"},
        {"Fixed", "Fixed", 0, false, false, false, root + "/Fixed_Regular.bdf"},
        {"Fixed", "Fixed", 0, true, false, false, root + "/Fixed_Bold.pcf"},
        {"GB Song", "Song", 0, false, false, false, root + "/pfb/GBSong_Regular"},
        {"GB Song", "Song", 0, true, false, false, root + "/pfb/GBSong_Bold.pfb"},
    };
    for (const auto& grid : kGridEntries)
        want.push_back(grid.first);
    want.push_back({"Serif", "Serif", 0, false, false, false, root + "/Serif_Heavy.ttf"});
    // Sorts by name, bold, italic and grid, the order expected of the library. No two wanted
    // entries agree in all four, so the result does not depend on how std::sort places equal
    // elements.
    std::sort(want.begin(), want.end(), [](const Entry& a, const Entry& b) {
        return std::tie(a.name, a.bold, a.italic, a.grid) < std::tie(b.name, b.bold, b.italic, b.grid);
    });
    EXPECT_EQ(EntriesOf(library), want);

    // Grid fonts first, then one id per new face in listing order.
    std::set<int32_t> fileIds;
    for (const auto& [key, path] : library)
        if (!key.grid)
            fileIds.insert(key.id);
    // Grid fonts hold ids 0 to 4. Ten files make nine faces, so the ids run from 5 to 13 and the
    // second regular DejaVu file uses none up.
    EXPECT_EQ(fileIds, (std::set<int32_t>{5, 6, 7, 8, 9, 10, 11, 12, 13}));
    for (const auto& [entry, id] : kGridEntries)
    {
        // Size and alias are left unset, and the lookup must still find the entry, since they take
        // no part in comparing keys.
        UFontManager::FontLibParam key;
        key.name = entry.name;
        key.bold = entry.bold;
        key.grid = true;
        EXPECT_EQ(library.find(key)->first.id, id) << entry;
    }

    // One line per registered file.
    std::istringstream lines(printed);
    // A multiset, because the listing order is not fixed and the regular DejaVu line must appear
    // twice, once for each of its files.
    std::multiset<std::string> got;
    for (std::string line; std::getline(lines, line);)
        got.insert(line);
    // A bold face appends "-bold " with a trailing space and an italic one "-italic", so bold
    // italic gives "DejaVu Sans-bold -italic". Grid fonts print nothing.
    const std::multiset<std::string> wantLines = {
        "DejaVu Sans", "DejaVu Sans", "DejaVu Sans-bold ", "DejaVu Sans-bold -italic", "DejaVu Sans-italic",
        "Fixed",       "Fixed-bold ", "GB Song",           "GB Song-bold ",            "Serif",
    };
    EXPECT_EQ(got, wantLines);
}

// The grid fonts are expected even when EnumFont returns false. Only a null or overlong folder
// counts as a failure; a folder that is missing or empty gives true.
TEST(FontEnumerator, FolderProblemsLeaveOnlyTheGridFonts)
{
    ScopedTempDir dir;
    struct Case
    {
        const char* what;
        const char* folder;
        bool result;
    };
    // The limit from both sides: 256 characters are accepted and then treated like a missing
    // folder, 257 are refused. The strings are named variables because Case keeps only pointers to
    // them.
    const std::string longest(256, 'd');
    const std::string tooLong(257, 'd');
    const std::string missing = dir / "missing";
    const Case cases[] = {
        {"null folder", nullptr, false},
        {"folder of 257 characters", tooLong.c_str(), false},
        {"folder of 256 characters", longest.c_str(), true},
        {"missing folder", missing.c_str(), true},
        {"empty folder", dir.Path().c_str(), true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        UFontManager::FontLibMap library;
        UFontEnumerator enumerator(library);
        EXPECT_EQ(enumerator.EnumFont(c.folder), c.result);
        ExpectOnlyGridFonts(library);
    }
}

TEST(FontEnumerator, LaterEntryOfTheSameKeyOnlyTakesThePath)
{
    UFontManager::FontLibMap library;
    UFontEnumerator enumerator(library);
    UFontManager::FontLibParam first;
    first.name = "Face";
    first.size = 12;
    first.alias = "A";
    enumerator.AddSupportedFont(first, "/one");
    // AddSupportedFont writes the id into the caller's key, which is why the keys here are not
    // const.
    EXPECT_EQ(first.id, 0);

    UFontManager::FontLibParam other;
    other.name = "Other";
    enumerator.AddSupportedFont(other, "/other");
    EXPECT_EQ(other.id, 1);

    UFontManager::FontLibParam again = first;
    again.size = 20;
    again.alias = "B";
    enumerator.AddSupportedFont(again, "/two");
    // The caller's key receives the next free id, 2, although no entry is added. The stored entry
    // keeps id 0, so the two differ after a repeated key.
    EXPECT_EQ(again.id, 2);
    ASSERT_EQ(library.size(), 2u);
    // Searching with size 20 and alias B finds the entry stored with size 12 and alias A.
    const auto& [key, path] = *library.find(again);
    EXPECT_EQ(key.size, 12);
    EXPECT_EQ(key.id, 0);
    EXPECT_EQ(key.alias, "A");
    EXPECT_EQ(path, "/two");
}

TEST(FontEnumerator, EnumFontProcCollectsFaceNames)
{
    UFontManager::FontLibMap library;
    UFontEnumerator enumerator(library);
    // The callback gets its enumerator as an integer, the way a platform font callback passes user
    // data.
    const auto user = reinterpret_cast<intptr_t>(&enumerator);
    struct Case
    {
        const char* face;
        int index; // CheckFontName afterwards
    };
    // Names are numbered in order of first arrival. A face starting with @ is skipped but still
    // answers 1, a repeated name keeps its index, and case matters, so "sans" is new and gets 2.
    const Case cases[] = {
        {"Sans", 0}, {"@Vertical", -1}, {"Serif", 1}, {"Sans", 0}, {"sans", 2},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.face);
        const UEnumLogFont font = LogFont(c.face);
        EXPECT_EQ(EnumFontProc(&font, nullptr, 0, user), 1);
        EXPECT_EQ(enumerator.CheckFontName(c.face), c.index);
    }
    // A face name that fills its field has no terminator.
    const std::string full(UEnumLogFont::kFaceNameSize, 'x');
    const UEnumLogFont fullFont = LogFont(full.c_str());
    EXPECT_EQ(EnumFontProc(&fullFont, nullptr, 0, user), 1);
    // Index 3 shows that the name was read to exactly the field's length, with nothing taken from
    // the memory behind it.
    EXPECT_EQ(enumerator.CheckFontName(full.c_str()), 3);

    const UEnumLogFont font = LogFont("Mono");
    // Without an enumerator or without a font the callback answers 0 and stores nothing, which the
    // lookup of Mono confirms.
    EXPECT_EQ(EnumFontProc(&font, nullptr, 0, 0), 0);
    EXPECT_EQ(EnumFontProc(nullptr, nullptr, 0, user), 0);
    EXPECT_EQ(enumerator.CheckFontName("Mono"), -1);
    EXPECT_EQ(enumerator.CheckFontName(nullptr), -1);
}

TEST(FontEnumerator, CopyKeepsNamesConfigurationAndLibrary)
{
    ScopedTempDir dir;
    WriteFileIn(dir / "fontconfig.txt", "FontConfig\n{p,Family,Alias}\n");
    UFontManager::FontLibMap library;
    auto original = std::make_unique<UFontEnumerator>(library);
    original->AddFontName("Known");
    EXPECT_TRUE(original->EnumFont(dir.Path().c_str()));

    const UFontEnumerator copy(*original);
    // Destroying the original first proves that the copy holds its own names and configuration.
    original.reset();
    char out[UFontConfig::kNameBufferSize];
    // The alias lookup ignores case: "family" finds the configured Family. A name without
    // configuration comes back as its own alias, also with true.
    EXPECT_TRUE(copy.GetAlias("family", out));
    EXPECT_STREQ(out, "Alias");
    EXPECT_TRUE(copy.GetAlias("Unconfigured", out));
    EXPECT_STREQ(out, "Unconfigured");
    EXPECT_EQ(copy.CheckFontName("Known"), 0);

    // The library is shared, not copied: an entry added through a copy of a copy shows up in the
    // map given to the first enumerator, next to the five grid fonts.
    UFontEnumerator writer(copy);
    UFontManager::FontLibParam param;
    param.name = "Added";
    writer.AddSupportedFont(param, "/added");
    EXPECT_EQ(library.size(), kGridEntries.size() + 1);
}
