/*
 * Writes small CSV scripts to a folder of the test's own, has UMenuSpecScript or
 * UMenuSpecGenerator turn them into menus, and compares the function ids of the entries. A line
 * becomes an entry when its first cell is a name the caller passes, the function library holds
 * that function as a parameter or a command, and the filter, if there is one, accepts it. The
 * first request parses the file and the script keeps the usable lines; later requests build new
 * menus from them, and the caller owns each menu. The generator and the text converter manager are
 * singletons, so the fixture prepares them before a test's scripts run.
 */
#include "FuzzReplay.h"
#include "MenuSpecScriptFuzz.h"
#include "ScopedAssertRecorder.h"
#include "ScopedLayoutKeys.h"
#include "ScopedMenuFuncLibrary.h"
#include "UCascadingMenuData.h"
#include "UCmdItemData.h"
#include "UElemPackagetData.h"
#include "UMenuSpecFilter.h"
#include "UMenuSpecGenerator.h"
#include "UMenuSpecScript.h"
#include "UParamItemData.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace
{
// The section values equal the cell positions: in "Gain,1,g" section 0 is "Gain", 1 is "1" and 2
// is "g".
constexpr UCSVSection MenuSpecName = UCSVSection(0);
constexpr UCSVSection MenuSpecGroup = UCSVSection(1);
constexpr UCSVSection MenuSpecNote = UCSVSection(2);
// Maps cell position to section. With the count of 3 passed beside it, a fourth cell has no
// section and is dropped with an assert.
const UCSVSection MenuSpecSections[] = {MenuSpecName, MenuSpecGroup, MenuSpecNote};

// A script file with a byte-order mark and CR LF line ends, comments, an
// empty line, a line with one cell too many, a name without a function, a
// name of a function that is neither a parameter nor a command, and a name
// the caller does not pass.
const char* const MenuSpecScriptText = "\xEF\xBB\xBF"
                                       "Gain,1,g\r\n"
                                       "; a comment\r\n"
                                       "// another comment\r\n"
                                       "/slash\r\n"
                                       "\r\n"
                                       "Depth,2,d,extra\r\n"
                                       "Nameless,3\r\n"
                                       "Other,4\r\n"
                                       "Freeze,5,f\r\n"
                                       "Hidden,6\r\n";

// Supplies the layout key, function library, names and folder that the tests share. Ids 100 to 104
// are in the library, while the name list holds 100 to 103 and 105, so each of the last three
// script lines except Freeze misses a different condition.
class MenuSpecTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        mKeys.Set(UCascadingMenuData::VisibleMaxNumKey, "16");
        mFuncs.Add(100, ScopedMenuFuncLibrary::ParamFunc, "Gain");
        mFuncs.Add(101, ScopedMenuFuncLibrary::ParamFunc, "Depth");
        mFuncs.Add(102, ScopedMenuFuncLibrary::CmdFunc, "Freeze");
        // Kind 3 is neither ParamFunc nor CmdFunc, so "Other" is a known name that still gives no
        // entry.
        mFuncs.Add(103, 3, "Other");
        mFuncs.Add(104, ScopedMenuFuncLibrary::CmdFunc, "Hidden");
        // Only Gain gets a converter. Depth has none on purpose, which leads to the "pts" assert
        // and a null converter in its entry.
        UParamToStrManager::Instance()->Register(100, &mGainText);
        // 104, "Hidden", is left out although the library has it, and 105, "Nameless", is listed
        // although the library does not.
        mNames = {{100, UString("Gain")}, {101, UString("Depth")}, {102, UString("Freeze")},
                  {103, UString("Other")}, {105, UString("Nameless")}};
        // Named after the running test, so tests do not share files. It is cleared first in case
        // an earlier run ended before TearDown.
        mDir = std::filesystem::path(TEST_BINARY_DIR) / ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::filesystem::remove_all(mDir);
        std::filesystem::create_directories(mDir);
        // The generator outlives each test, so it must not start with scripts from the previous
        // one.
        UMenuSpecGenerator::Instance()->InitMode({});
    }
    void TearDown() override
    {
        // Drops the scripts before their files are removed and before the fixture's members are
        // destroyed.
        UMenuSpecGenerator::Instance()->InitMode({});
        std::filesystem::remove_all(mDir);
    }

    std::string Write(const char* name, const std::string& text)
    {
        // Binary mode keeps the byte-order mark and each CR LF exactly as given. The stream is a
        // temporary that closes at the end of its statement, so the file is complete before the
        // path is returned.
        const std::string path = (mDir / name).string();
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }

    // Gives the entry ids in menu order, so comparing the result checks order and count as well as
    // content. The menu must not be null.
    static std::vector<int64_t> Ids(const UCascadingMenuData* menu)
    {
        std::vector<int64_t> ids;
        const UElemPackagetData* body = menu->GetBodySpec();
        for (int i = 0; i < body->GetChildCount(); ++i)
            ids.push_back(body->GetChildAt(i)->GetItemId());
        return ids;
    }

    ScopedLayoutKeys mKeys;
    ScopedMenuFuncLibrary mFuncs;
    MenuTestParamToStr mGainText{"g"};
    UMenuSpecScript::FuncNames mNames;
    std::filesystem::path mDir;
};

// Refuses each line and counts the calls, which shows how many lines get as far as the filter.
class MenuSpecRejectAll : public UMenuSpecFilter
{
public:
    bool Accept(UCascadingMenuData*, const UCSVSection*, const UCSVLineContent*, int) override
    {
        ++calls;
        return false;
    }
    int calls = 0;
};

// Drops the lines of group 2 and records each name it is asked about, including the refused ones.
// It also checks that the section list and count reach the filter as they were given to the
// script.
class MenuSpecKeepGroup : public UMenuSpecFilter
{
public:
    bool Accept(UCascadingMenuData* menu, const UCSVSection* sections, const UCSVLineContent* line,
                int count) override
    {
        EXPECT_NE(nullptr, menu);
        EXPECT_EQ(3, count);
        EXPECT_EQ(MenuSpecGroup, sections[1]);
        seen.push_back(line->GetContent(MenuSpecName).CStr());
        return line->GetContent(MenuSpecGroup) != "2";
    }
    std::vector<std::string> seen;
};
} // namespace

// Of the ten lines in the text only Gain, Depth and Freeze survive. The comments, the slash line
// and the empty line give nothing, and Nameless, Other and Hidden each fail the name or library
// condition.
TEST_F(MenuSpecTest, LinesBecomeParameterAndCommandEntriesByTheirFunctionNames)
{
    const std::string path = Write("modeA.csv", MenuSpecScriptText);
    UMenuSpecScript script("ModeA", path.c_str(), MenuSpecSections, 3);
    ScopedAssertRecorder asserts;
    std::unique_ptr<UCascadingMenuData> menu(script.GetCascadingMenuSpec(mNames, nullptr));
    ASSERT_NE(nullptr, menu);
    EXPECT_EQ((std::vector<int64_t>{100, 101, 102}), Ids(menu.get()));
    // The fourth cell of the Depth line, and Depth without a text converter.
    EXPECT_EQ(1, std::count(asserts.Reported().begin(), asserts.Reported().end(), "index < count"));
    EXPECT_EQ(1, std::count(asserts.Reported().begin(), asserts.Reported().end(), "pts"));

    const UElemPackagetData* body = menu->GetBodySpec();
    auto* gain = dynamic_cast<UParamItemData*>(body->GetChildAt(0));
    auto* depth = dynamic_cast<UParamItemData*>(body->GetChildAt(1));
    auto* freeze = dynamic_cast<UCmdItemData*>(body->GetChildAt(2));
    ASSERT_NE(nullptr, gain);
    ASSERT_NE(nullptr, depth);
    ASSERT_NE(nullptr, freeze);
    EXPECT_EQ(6, freeze->GetType());
    EXPECT_EQ(&mGainText, gain->GetParamToStr());
    EXPECT_EQ(nullptr, depth->GetParamToStr());
    EXPECT_FALSE(freeze->IsAddedIcon());

    // The byte-order mark and the carriage returns are not part of a cell.
    ASSERT_EQ(3u, script.GetValidLines().size());
    const UCSVLineContent& first = script.GetValidLines().front();
    EXPECT_STREQ("Gain", first.GetContent(MenuSpecName).CStr());
    EXPECT_STREQ("g", first.GetContent(MenuSpecNote).CStr());
    // The extra cell costs only itself; the first three cells of the Depth line are kept.
    const UCSVLineContent& second = *std::next(script.GetValidLines().begin());
    EXPECT_STREQ("d", second.GetContent(MenuSpecNote).CStr());
    EXPECT_STREQ("f", script.GetValidLines().back().GetContent(MenuSpecNote).CStr());
    EXPECT_TRUE(script.IsParsed());
}

// Three ids share one name. The search passes over 200 and settles on 300, so one line gives one
// entry and not one for each id. The line has two cells for three sections, which is accepted.
TEST_F(MenuSpecTest, TheFirstFunctionOfTheNameThatTheLibraryHoldsIsTaken)
{
    const std::string path = Write("dup.csv", "Twice,1\n");
    mFuncs.Add(300, ScopedMenuFuncLibrary::CmdFunc, "Twice");
    UMenuSpecScript script("Dup", path.c_str(), MenuSpecSections, 3);
    // Id 200 is not in the library; 300 is.
    const UMenuSpecScript::FuncNames names = {{200, UString("Twice")}, {300, UString("Twice")},
                                              {400, UString("Twice")}};
    std::unique_ptr<UCascadingMenuData> menu(script.GetCascadingMenuSpec(names, nullptr));
    EXPECT_EQ((std::vector<int64_t>{300}), Ids(menu.get()));
}

// The content is the same as in the test above, and only the capitals in the extension differ. The
// menu is empty rather than null, one "result" assert is raised, and the script counts as parsed
// although no line was taken.
TEST_F(MenuSpecTest, AnExtensionInCapitalsIsNotRead)
{
    const std::string path = Write("modeB.CSV", MenuSpecScriptText);
    UMenuSpecScript script("ModeB", path.c_str(), MenuSpecSections, 3);
    ScopedAssertRecorder asserts;
    std::unique_ptr<UCascadingMenuData> menu(script.GetCascadingMenuSpec(mNames, nullptr));
    ASSERT_NE(nullptr, menu);
    EXPECT_EQ(0, menu->GetBodySpec()->GetChildCount());
    EXPECT_EQ((std::vector<std::string>{"result"}), asserts.Reported());
    EXPECT_TRUE(script.IsParsed());
}

TEST_F(MenuSpecTest, AFilterThatRejectsAllGivesAnEmptyMenuAndTheScriptStaysParsed)
{
    const std::string path = Write("modeC.csv", MenuSpecScriptText);
    UMenuSpecScript script("ModeC", path.c_str(), MenuSpecSections, 3);
    ScopedAssertRecorder asserts;
    MenuSpecRejectAll rejectAll;
    std::unique_ptr<UCascadingMenuData> empty(script.GetCascadingMenuSpec(mNames, &rejectAll));
    EXPECT_EQ(0, empty->GetBodySpec()->GetChildCount());
    // The filter is asked once for each usable line, so 3 times and not once for each of the ten
    // lines in the file.
    EXPECT_EQ(3, rejectAll.calls);
    EXPECT_TRUE(script.IsParsed());

    // The file is not read again.
    std::filesystem::remove(path);
    MenuSpecKeepGroup keepGroup;
    std::unique_ptr<UCascadingMenuData> kept(script.GetCascadingMenuSpec(mNames, &keepGroup));
    // Depth is in group 2 and is refused, which leaves 100 and 102, while the filter has still
    // seen all three names.
    EXPECT_EQ((std::vector<int64_t>{100, 102}), Ids(kept.get()));
    EXPECT_EQ((std::vector<std::string>{"Gain", "Depth", "Freeze"}), keepGroup.seen);
}

// Both menus come from one script held by the generator, so the second is built from lines already
// parsed. Their entries must be separate objects because each menu frees its own.
TEST_F(MenuSpecTest, TwoRequestsForOneModeGiveIndependentMenus)
{
    const std::string path = Write("modeD.csv", MenuSpecScriptText);
    UMenuSpecGenerator::Instance()->InitMode({UMenuSpecScript("ModeD", path.c_str(), MenuSpecSections, 3)});
    ScopedAssertRecorder asserts;
    std::unique_ptr<UCascadingMenuData> first(UMenuSpecGenerator::Instance()->Generate("ModeD", mNames, nullptr));
    std::unique_ptr<UCascadingMenuData> second(UMenuSpecGenerator::Instance()->Generate("ModeD", mNames, nullptr));
    ASSERT_NE(nullptr, first);
    ASSERT_NE(nullptr, second);
    for (int i = 0; i < 3; ++i)
        EXPECT_NE(first->GetBodySpec()->GetChildAt(i), second->GetBodySpec()->GetChildAt(i));
    // Under ASan, entries shared between the menus would be freed twice or
    // read after free here.
    first.reset();
    EXPECT_EQ((std::vector<int64_t>{100, 101, 102}), Ids(second.get()));
    second.reset();
    // Asked for after both menus are gone: the script's lines must not depend on a menu built from
    // them.
    std::unique_ptr<UCascadingMenuData> third(UMenuSpecGenerator::Instance()->Generate("ModeD", mNames, nullptr));
    EXPECT_EQ((std::vector<int64_t>{100, 101, 102}), Ids(third.get()));
}

TEST_F(MenuSpecTest, TheFirstScriptOfAModeWinsAndUnknownModesGiveNull)
{
    const std::string one = Write("one.csv", "Freeze\n");
    const std::string two = Write("two.csv", "Gain\n");
    // The two "Same" scripts differ in content, so the entry tells which was used: Freeze, 102,
    // from the first and Gain, 100, from the second. "Other" stands in front so that taking the
    // first script regardless of its mode would fail.
    UMenuSpecGenerator::Instance()->InitMode({UMenuSpecScript("Other", two.c_str(), MenuSpecSections, 3),
                                              UMenuSpecScript("Same", one.c_str(), MenuSpecSections, 3),
                                              UMenuSpecScript("Same", two.c_str(), MenuSpecSections, 3)});
    // Handing scripts to the generator does not read their files; that waits for the first
    // request.
    for (const UMenuSpecScript& s : UMenuSpecGenerator::Instance()->GetScripts())
        EXPECT_FALSE(s.IsParsed());
    std::unique_ptr<UCascadingMenuData> menu(UMenuSpecGenerator::Instance()->Generate("Same", mNames, nullptr));
    EXPECT_EQ((std::vector<int64_t>{102}), Ids(menu.get()));

    ScopedAssertRecorder asserts;
    // Mode names are case-sensitive, so "same" is searched for and not found. An empty or null
    // mode is refused before the search, which is why the expected asserts differ.
    EXPECT_EQ(nullptr, UMenuSpecGenerator::Instance()->Generate("same", mNames, nullptr));
    EXPECT_EQ(nullptr, UMenuSpecGenerator::Instance()->Generate("", mNames, nullptr));
    EXPECT_EQ(nullptr, UMenuSpecGenerator::Instance()->Generate(nullptr, mNames, nullptr));
    EXPECT_EQ((std::vector<std::string>{"iter!=mMenuSpecScript.end()", "mode && 0<strlen(mode)",
                                        "mode && 0<strlen(mode)"}),
              asserts.Reported());
}

// The limit is read again for each menu and is not kept with the parsed script: the same script
// gives 16 and, after the key changes, 2. It sets only the page size, so all three entries remain
// with 2 to a page.
TEST_F(MenuSpecTest, EveryMenuTakesTheLayoutsVisibleLimit)
{
    const std::string path = Write("modeE.csv", MenuSpecScriptText);
    UMenuSpecScript script("ModeE", path.c_str(), MenuSpecSections, 3);
    ScopedAssertRecorder asserts;
    std::unique_ptr<UCascadingMenuData> menu(script.GetCascadingMenuSpec(mNames, nullptr));
    EXPECT_EQ(16, menu->ItemsNumPerPage());
    mKeys.Set(UCascadingMenuData::VisibleMaxNumKey, "2");
    std::unique_ptr<UCascadingMenuData> small(script.GetCascadingMenuSpec(mNames, nullptr));
    EXPECT_EQ(2, small->ItemsNumPerPage());
    EXPECT_EQ(3, small->GetBodySpec()->GetChildCount());
}

TEST_F(MenuSpecTest, ScriptChecksAndCopies)
{
    ScopedAssertRecorder asserts;
    // No "x.csv" is written, as constructing a script and calling Check do not need the file.
    UMenuSpecScript script("Mode", "x.csv", MenuSpecSections, 3);
    EXPECT_TRUE(script.Check("Mode"));
    EXPECT_FALSE(script.Check("mode"));
    EXPECT_FALSE(script.Check("Mode2"));
    // A mode that merely differs is an ordinary answer and raises nothing; the asserts below come
    // from null or empty names and a zero column count.
    EXPECT_TRUE(asserts.Reported().empty());
    EXPECT_FALSE(script.Check(nullptr));
    EXPECT_FALSE(script.Check(""));
    UMenuSpecScript nameless(nullptr, "x.csv", MenuSpecSections, 3);
    EXPECT_FALSE(nameless.Check("Mode"));
    UMenuSpecScript noColumns("Mode", "x.csv", MenuSpecSections, 0);
    // In order: the null argument, the empty argument, the script built without a mode, and the
    // constructor given no columns.
    EXPECT_EQ((std::vector<std::string>{"mode && mMode", "0<len_item&&0<len", "mode && mMode", "0<mCount"}),
              asserts.Reported());

    const std::string path = Write("modeF.csv", MenuSpecScriptText);
    UMenuSpecScript parsed("ModeF", path.c_str(), MenuSpecSections, 3);
    std::unique_ptr<UCascadingMenuData> menu(parsed.GetCascadingMenuSpec(mNames, nullptr));
    UMenuSpecScript copy(parsed);
    // A copy takes the mode, path and column count but not the parsed lines, so it reads the file
    // itself when first asked for a menu.
    EXPECT_FALSE(copy.IsParsed());
    EXPECT_TRUE(copy.GetValidLines().empty());
    EXPECT_STREQ("ModeF", copy.GetMode());
    EXPECT_EQ(path, copy.GetCsvPath());
    EXPECT_EQ(3, copy.GetCount());
    script = parsed;
    EXPECT_FALSE(script.IsParsed());
    EXPECT_TRUE(script.Check("ModeF"));
    // The assigned script parses again here, so the file must still be present at this point.
    std::unique_ptr<UCascadingMenuData> again(script.GetCascadingMenuSpec(mNames, nullptr));
    EXPECT_EQ((std::vector<int64_t>{100, 101, 102}), Ids(again.get()));
}

TEST_F(MenuSpecTest, TheFuzzCorpusKeepsTheScriptsProperties)
{
    // The corpus has its own names. Ids up to 3 are registered as parameters and higher ones as
    // commands, which makes both kinds of entry possible.
    for (const auto& [id, name] : menuspec_fuzz::Names())
        mFuncs.Add(id, id <= 3 ? ScopedMenuFuncLibrary::ParamFunc : ScopedMenuFuncLibrary::CmdFunc, name.CStr());
    ScopedAssertRecorder asserts;
    const auto inputs = fuzz_replay::InputsIn({fuzz_replay::CorpusFolder("MenuSpecScriptFuzz")});
    EXPECT_GE(inputs.size(), 4u);
    const std::string path = (mDir / "fuzz.csv").string();
    size_t entries = 0;
    for (const std::string& input : inputs)
    {
        SCOPED_TRACE(input);
        const std::string bytes = fuzz_replay::Bytes(input);
        // Must come before the script below: this call leaves the input's bytes in the file at
        // path, which is reused for each input.
        menuspec_fuzz::CheckOneInput(path, fuzz_replay::Data(bytes), bytes.size());
        // A new script for each input, because a script that has been parsed would not read the
        // changed file.
        UMenuSpecScript script("Fuzz", path.c_str(), MenuSpecSections, 3);
        std::unique_ptr<UCascadingMenuData> menu(script.GetCascadingMenuSpec(menuspec_fuzz::Names(), nullptr));
        entries += static_cast<size_t>(menu->GetBodySpec()->GetChildCount());
    }
    // plain: 2, the marked CR LF file: 2, repeats: P3 twice and C3.
    EXPECT_EQ(7u, entries);
}
