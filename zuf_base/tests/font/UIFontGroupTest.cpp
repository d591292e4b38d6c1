// The user-interface font groups read from "fontgrp.xml".

#include "UUIFontGroup.h"

#include "CaptureLogOutput.h"
#include "FontTestSupport.h"
#include "UStringArray.h"

#include <gtest/gtest.h>

namespace
{
// These numbers are matched against the language_id attributes in the documents below.
constexpr auto kGroupChinese = static_cast<ULocale::LANGUAGE>(13);
constexpr auto kGroupEnglish = static_cast<ULocale::LANGUAGE>(1);

// Cases fill this by position, so the order of the fields matters. The auxiliary name and the
// strategy are left out because ExpectAttribute demands the same value of them for every font.
struct Want
{
    std::string fontname;
    int32_t size;
    bool bold, italic, underline, strikeout, outline;
    int32_t gray, extraspan, yoffset;
};

// A failure is reported at a line in here, not at the caller, which is why the tests that loop
// over cases add a SCOPED_TRACE.
void ExpectAttribute(const UFontAttribute& a, const Want& w)
{
    EXPECT_EQ(a.fontname, w.fontname);
    EXPECT_EQ(a.auxname, "");
    EXPECT_EQ(a.size, w.size);
    EXPECT_EQ(a.bold, w.bold);
    EXPECT_EQ(a.italic, w.italic);
    EXPECT_EQ(a.underline, w.underline);
    EXPECT_EQ(a.strikeout, w.strikeout);
    EXPECT_EQ(a.outline, w.outline);
    EXPECT_EQ(a.gray, w.gray);
    EXPECT_EQ(a.extraspan, w.extraspan);
    EXPECT_EQ(a.yoffset, w.yoffset);
    EXPECT_EQ(a.strategy, UFontAttribute::OUTLINE_FIRST);
}

// A font folder whose "fontgrp.xml" holds the given document.
class GroupFolder
{
public:
    // m_Dir is constructed before this body runs, so the folder already exists when the file is
    // written.
    explicit GroupFolder(const std::string& xml) { WriteFileIn(m_Dir / "fontgrp.xml", xml); }
    // The reference points into m_Dir and is good only while this object lives.
    const std::string& Path() const { return m_Dir.Path(); }
    std::string File() const { return m_Dir / "fontgrp.xml"; }

private:
    ScopedTempDir m_Dir;
};

// asc and ext are pasted in as raw attribute text, such as fontname="A" size="10", so the caller
// supplies the quotes and any escaping.
std::string Group(const char* title, const std::string& asc, const std::string& ext)
{
    return std::string("<FontGroup title=\"") + title + "\"><AscFont " + asc + "/><ExtFont " + ext + "/></FontGroup>";
}

// Puts the body under one root element, since XML allows only a single root.
std::string Document(const std::string& body)
{
    return "<?xml version=\"1.0\"?><Fonts>" + body + "</Fonts>";
}

// Number 0 marks the names common to all languages. They fill in for a font element that gives no
// name of its own.
const std::string kNames = "<FontName language_id=\"0\" asc_font=\"AscDefault\" ext_font=\"ExtDefault\"/>";
} // namespace

TEST(UIFontGroup, FixtureGivesTheGroupsOfTheLanguage)
{
    // A damaged fixture stops the test here instead of showing up as a series of wrong attributes.
    ASSERT_TRUE(XmlWellFormed(FontFixture("fontgrp.xml")));
    struct Case
    {
        ULocale::LANGUAGE language;
        Want defaultAsc, defaultExt;
    };
    const Case cases[] = {
        // Language 1 has no groups or names of its own: the common ones.
        {kGroupEnglish,
         {"DejaVu Sans", 16, false, false, false, false, false, 0, 0, 0},
         {"WenQuanYi Zen Hei", 16, false, false, false, false, false, 17, 0, 0}},
        // Language 13 names its own faces and replaces "Default".
        {kGroupChinese,
         {"Arial13", 18, false, false, false, false, false, 0, 0, 0},
         {"Song13", 18, true, false, false, false, false, 0, 0, 0}},
    };
    const std::string folder = std::string(TEST_DATA_DIR) + "/font";
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.language);
        ScopedCaptureLog log;
        UUIFontGroup groups;
        groups.InitFontDir(folder.c_str(), c.language);
        ExpectAttribute(groups.GetGroupAscFont("Default"), c.defaultAsc);
        ExpectAttribute(groups.GetGroupExtFont("Default"), c.defaultExt);
        // Both languages expect the same "Title", because language 13 replaces only "Default" and
        // takes this group from the common ones.
        ExpectAttribute(groups.GetGroupAscFont("Title"), {"DejaVu Serif", 24, true, true, true, true, true, 4, 2, -3});
        ExpectAttribute(groups.GetGroupExtFont("Title"),
                        {"GRID_SIM_CHINESE", 14, true, false, false, false, false, 0, 0, 0});
        // The extended font of "Title" has the same values as the fallback for an unknown title.
        // That fallback reports an assertion, so a count of zero shows the group really came from
        // the file.
        EXPECT_EQ(log.AssertCount(), 0);
    }
}

TEST(UIFontGroup, NumbersAreReadWithAtoi)
{
    struct Case
    {
        const char* attributes;
        Want want;
    };
    // atoi takes leading digits and gives 0 when there are none: "9pt" is 9, "x" is 0 and "yes" is
    // 0, hence false. A flag is true for any number but 0, so "2" and "-1" both set it. An absent
    // attribute counts as 0, and the last case also lacks a fontname and so takes the common
    // default.
    const Case cases[] = {
        {"fontname=\"F\" gray=\"17\"", {"F", 0, false, false, false, false, false, 17, 0, 0}},
        {"fontname=\"F\" bold=\"2\" size=\"12\"", {"F", 12, true, false, false, false, false, 0, 0, 0}},
        {"fontname=\"F\" bold=\"yes\" italic=\"-1\"", {"F", 0, false, true, false, false, false, 0, 0, 0}},
        {"fontname=\"F\" size=\"9pt\" yoffset=\"-4\" extraspan=\"x\"", {"F", 9, false, false, false, false, false, 0, 0, -4}},
        {"underline=\"1\" strikeout=\"0\" outline=\"3\"", {"AscDefault", 0, false, false, true, false, true, 0, 0, 0}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.attributes);
        // The Language element carries no language_id and is still taken as the common one, the
        // same as with number 0.
        GroupFolder folder(Document(kNames + "<Language>" + Group("G", c.attributes, "fontname=\"E\"") + "</Language>"));
        UUIFontGroup groups;
        groups.InitFontDir(folder.Path().c_str(), kGroupEnglish);
        ExpectAttribute(groups.GetGroupAscFont("G"), c.want);
    }
}

TEST(UIFontGroup, EmptyOrMissingFontNameTakesTheChosenDefaults)
{
    // The ASCII font has an empty fontname and the extended font has none at all; both must end in
    // the default name of their own kind, with the size kept.
    GroupFolder folder(Document(kNames + "<Language language_id=\"0\">" +
                                Group("A", "fontname=\"\" size=\"10\"", "size=\"11\"") + "</Language>"));
    UUIFontGroup groups;
    groups.InitFontDir(folder.Path().c_str(), kGroupEnglish);
    EXPECT_EQ(groups.GetGroupAscFont("A").fontname, "AscDefault");
    EXPECT_EQ(groups.GetGroupExtFont("A").fontname, "ExtDefault");
    EXPECT_EQ(groups.GetGroupExtFont("A").size, 11);
}

TEST(UIFontGroup, OnlyALanguageFontNameIsReportedAndStillUsed)
{
    // There is a FontName for language 13 but no common one. The missing common element is
    // reported once, and the names of the language then serve as the defaults for a group that
    // gives only sizes.
    GroupFolder folder(Document("<FontName language_id=\"13\" asc_font=\"A13\" ext_font=\"E13\"/><Language>" +
                                Group("G", "size=\"10\"", "size=\"10\"") + "</Language>"));
    ScopedCaptureLog log;
    UUIFontGroup groups;
    groups.InitFontDir(folder.Path().c_str(), kGroupChinese);
    EXPECT_EQ(log.AssertCount("font_name_node"), 1);
    EXPECT_EQ(groups.GetGroupAscFont("G").fontname, "A13");
    EXPECT_EQ(groups.GetGroupExtFont("G").fontname, "E13");
}

TEST(UIFontGroup, LanguageGroupReplacesTheCommonOne)
{
    // The block for language 13 stands before the common one, so "A13" cannot win merely by being
    // read last: the group of the language beats the common group whatever their order in the
    // document.
    GroupFolder folder(Document(
        kNames + "<Language language_id=\"13\">" + Group("G", "fontname=\"A13\"", "fontname=\"E13\"") +
        "</Language><Language language_id=\"0\">" + Group("G", "fontname=\"A0\"", "fontname=\"E0\"") +
        Group("Common", "fontname=\"C\"", "fontname=\"D\"") + "</Language>"));
    UUIFontGroup groups;
    groups.InitFontDir(folder.Path().c_str(), kGroupChinese);
    // Four entries under the title would give the common ASCII font as the
    // first and the common extended one after it.
    EXPECT_EQ(groups.GetGroupAscFont("G").fontname, "A13");
    EXPECT_EQ(groups.GetGroupExtFont("G").fontname, "E13");
    // Replacement works title by title, so a title that only the common block has stays available.
    EXPECT_EQ(groups.GetGroupAscFont("Common").fontname, "C");
}

TEST(UIFontGroup, LastMatchingElementWinsAndNestingIsFree)
{
    // Two common FontName elements and two common Language elements sit at different depths, and
    // in both pairs the later one counts. Within "G" the second AscFont gives "A2". The second
    // ExtFont is empty, so the name falls back to "ExtDefault" and not to "E1" of the element
    // before it. The lower-case ascfont is ignored, as element names are case-sensitive.
    GroupFolder folder(Document(
        "<a><FontName asc_font=\"First\" ext_font=\"First\"/></a><b><c>" + kNames +
        "</c></b><Language language_id=\"0\">" + Group("Old", "", "") + "</Language><x><Language>" +
        "<FontGroup title=\"G\"><AscFont fontname=\"A1\"/><ExtFont fontname=\"E1\"/><AscFont fontname=\"A2\"/>"
        "<ExtFont/><ascfont fontname=\"lower\"/></FontGroup><Other><FontGroup title=\"Deep\"/></Other>"
        "</Language></x>"));
    ScopedCaptureLog log;
    UUIFontGroup groups;
    groups.InitFontDir(folder.Path().c_str(), kGroupEnglish);
    EXPECT_EQ(groups.GetGroupAscFont("G").fontname, "A2");
    EXPECT_EQ(groups.GetGroupExtFont("G").fontname, "ExtDefault");
    // Only the last common Language counts, and only its direct FontGroup
    // children.
    groups.GetGroupAscFont("Old");
    groups.GetGroupAscFont("Deep");
    // Both lookups above miss, and each miss reports one assertion with this text.
    EXPECT_EQ(log.AssertCount("false"), 2);
}

TEST(UIFontGroup, MissingPartsAreReportedAndTheRestIsRead)
{
    // Each case lacks one part, and the assertion field holds the condition text that must be
    // reported for it. The group "Good" names both its fonts, so it does not depend on any
    // default.
    struct Case
    {
        const char* what;
        std::string xml;
        const char* assertion;
        bool groupRead;
    };
    const std::string good = Group("Good", "fontname=\"A\"", "fontname=\"E\"");
    // In the first case the groups belong to language 1, the one the test asks for, so "Good" can
    // be read although the common block is absent. In the two cases with a "Bad" group, that group
    // comes first, which shows that reading goes on past it.
    const Case cases[] = {
        {"no common Language", kNames + "<Language language_id=\"1\">" + good + "</Language>", "language_node", true},
        {"group without ExtFont",
         kNames + "<Language><FontGroup title=\"Bad\"><AscFont/></FontGroup>" + good + "</Language>",
         "asc_node && ext_node", true},
        {"group without AscFont",
         kNames + "<Language><FontGroup title=\"Bad\"><ExtFont/></FontGroup>" + good + "</Language>",
         "asc_node && ext_node", true},
        {"FontName without ext_font",
         "<FontName asc_font=\"A\"/><Language>" + good + "</Language>", "!asc_font.empty() && !ext_font.empty()",
         true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        GroupFolder folder(Document(c.xml));
        ScopedCaptureLog log;
        UUIFontGroup groups;
        groups.InitFontDir(folder.Path().c_str(), kGroupEnglish);
        EXPECT_EQ(log.AssertCount(c.assertion), 1);
        EXPECT_EQ(groups.GetGroupAscFont("Good").fontname, "A");
        // A failed lookup would report "false", so zero shows that "Good" was found in the table.
        EXPECT_EQ(log.AssertCount("false"), 0);
    }
}

TEST(UIFontGroup, WithoutFontNameNothingIsRead)
{
    // With no FontName of either kind the whole file is given up, even a group that names both its
    // fonts. One for the language alone is enough to go on, as an earlier test shows.
    GroupFolder folder(Document("<Language>" + Group("G", "fontname=\"A\"", "fontname=\"E\"") + "</Language>"));
    ScopedCaptureLog log;
    UUIFontGroup groups;
    groups.InitFontDir(folder.Path().c_str(), kGroupEnglish);
    EXPECT_EQ(groups.GetGroupAscFont("G").fontname, "GRID_ENGLISH");
}

TEST(UIFontGroup, UnknownTitleAnswersAGridFont)
{
    ScopedCaptureLog log;
    // InitFontDir is not called, so the table is empty and each lookup misses.
    UUIFontGroup groups;
    ExpectAttribute(groups.GetGroupAscFont("Nowhere"), {"GRID_ENGLISH", 14, true, false, false, false, false, 0, 0, 0});
    ExpectAttribute(groups.GetGroupExtFont("Nowhere"),
                    {"GRID_SIM_CHINESE", 14, true, false, false, false, false, 0, 0, 0});
    EXPECT_EQ(log.AssertCount("false"), 2);
    // The report must name the title that was asked for, so the captured lines that hold it are
    // counted. The comparison adds 1 for a match and 0 otherwise.
    int withTitle = 0;
    for (const auto& line : log.LinesOf("zuvavir.exception"))
        withTitle += line.text.find("Comment:Nowhere\n") != std::string::npos;
    EXPECT_EQ(withTitle, 2);

    // A null name gets the same fallback fonts but is reported under its own condition, so it does
    // not add to the "false" count.
    ExpectAttribute(groups.GetGroupAscFont(nullptr), {"GRID_ENGLISH", 14, true, false, false, false, false, 0, 0, 0});
    ExpectAttribute(groups.GetGroupExtFont(nullptr),
                    {"GRID_SIM_CHINESE", 14, true, false, false, false, false, 0, 0, 0});
    EXPECT_EQ(log.AssertCount("NULL!=groupname"), 2);
}

TEST(UIFontGroup, FoldersAreReadInOrderAndBadFilesAddNothing)
{
    GroupFolder first(Document(kNames + "<Language>" + Group("G", "fontname=\"A1\"", "fontname=\"E1\"") +
                               Group("Kept", "fontname=\"K\"", "fontname=\"L\"") + "</Language>"));
    // Repeats "G" but not "Kept". Each file is laid over the table left by the one before it, so
    // "G" becomes "A2" while "Kept" survives from the first folder.
    GroupFolder second(Document(kNames + "<Language>" + Group("G", "fontname=\"A2\"", "fontname=\"E2\"") +
                                "</Language>"));
    // The closing Language tag is left out on purpose. Group "X" is complete in itself, yet
    // nothing of a file that is not well-formed may reach the table.
    GroupFolder broken(Document(kNames + "<Language>" + Group("X", "fontname=\"A3\"", "fontname=\"E3\"")));
    ASSERT_FALSE(XmlWellFormed(broken.File()));

    UStringArray folders;
    folders.insert(UString(first.Path().c_str()));
    // An empty path is reported once and passed over; the folders after it are still read.
    folders.insert(UString(""));
    folders.insert(UString(second.Path().c_str()));
    folders.insert(UString(broken.Path().c_str()));
    ScopedCaptureLog log;
    UUIFontGroup groups;
    // Added by hand before the call, to show that the table is emptied once at the start and not
    // between the folders.
    groups.AddGroup("Stale", UFontAttribute(), UFontAttribute());
    groups.InitFontDir(folders, kGroupEnglish);
    EXPECT_EQ(log.AssertCount("!font_grp_file.IsEmpty()"), 1);
    EXPECT_EQ(groups.GetGroupAscFont("G").fontname, "A2");
    EXPECT_EQ(groups.GetGroupExtFont("G").fontname, "E2");
    EXPECT_EQ(groups.GetGroupAscFont("Kept").fontname, "K");
    // The count is cumulative, so it has to be checked before the next two lookups, which are
    // meant to miss and raise it to 2.
    EXPECT_EQ(log.AssertCount("false"), 0);
    EXPECT_EQ(groups.GetGroupAscFont("X").fontname, "GRID_ENGLISH");
    EXPECT_EQ(groups.GetGroupAscFont("Stale").fontname, "GRID_ENGLISH");
    EXPECT_EQ(log.AssertCount("false"), 2);
}

TEST(UIFontGroup, InitFontDirEmptiesTheTableAndANullFolderIsReported)
{
    UUIFontGroup groups;
    groups.AddGroup("Stale", UFontAttribute("S", 9, false, false, false, false, false), UFontAttribute());
    // A folder without "fontgrp.xml" still empties the table.
    ScopedTempDir noFile;
    groups.InitFontDir(noFile.Path().c_str(), kGroupEnglish);
    // Capture begins after the call above, so the "path" count below covers only the null folder.
    ScopedCaptureLog log;
    EXPECT_EQ(groups.GetGroupAscFont("Stale").fontname, "GRID_ENGLISH");

    groups.AddGroup("Stale", UFontAttribute("S", 9, false, false, false, false, false), UFontAttribute());
    // The cast selects the overload for a single folder, as there is another one that takes a
    // UStringArray. A null folder is refused before the table is emptied, so "Stale" is still
    // there afterwards.
    groups.InitFontDir(static_cast<const char*>(nullptr), kGroupEnglish);
    EXPECT_EQ(log.AssertCount("path"), 1);
    EXPECT_EQ(groups.GetGroupAscFont("Stale").fontname, "S");
}

TEST(UIFontGroup, AddGroupReplacesAndCopiesAreIndependent)
{
    UUIFontGroup groups;
    groups.AddGroup("G", UFontAttribute("A1", 10, false, false, false, false, false),
                    UFontAttribute("E1", 10, false, false, false, false, false));
    // A second call with the same title replaces both fonts of the pair rather than adding another
    // entry.
    groups.AddGroup("G", UFontAttribute("A2", 11, false, false, false, false, false),
                    UFontAttribute("E2", 11, false, false, false, false, false));
    EXPECT_EQ(groups.GetGroupAscFont("G").fontname, "A2");
    EXPECT_EQ(groups.GetGroupExtFont("G").fontname, "E2");

    // The copy has its own table: the later change of "G" to "A3" must not show in it until the
    // assignment takes over the new contents.
    UUIFontGroup copy(groups);
    groups.AddGroup("G", UFontAttribute("A3", 12, false, false, false, false, false), UFontAttribute());
    EXPECT_EQ(copy.GetGroupAscFont("G").fontname, "A2");
    copy = groups;
    EXPECT_EQ(copy.GetGroupAscFont("G").fontname, "A3");
}

TEST(UIFontGroup, ProcessTableIsOneAndResets)
{
    UUIFontGroup* table = UUIFontGroup::Instance();
    EXPECT_EQ(table, UUIFontGroup::Instance());
    // This fills the table shared by the whole process, so it has to be reset below or its groups
    // would remain for later tests.
    table->InitFontDir((std::string(TEST_DATA_DIR) + "/font").c_str(), kGroupEnglish);
    EXPECT_EQ(UUIFontGroup::Instance()->GetGroupAscFont("Default").fontname, "DejaVu Sans");
    UUIFontGroup::ResetForTesting();
    ScopedCaptureLog log;
    // The table is fetched anew after the reset instead of through the old pointer. It is empty
    // again, so the title gets the fallback.
    EXPECT_EQ(UUIFontGroup::Instance()->GetGroupAscFont("Default").fontname, "GRID_ENGLISH");
}
