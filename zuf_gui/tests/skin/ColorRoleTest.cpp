// Colour groups and the colour-role library: roles by name, one group per UI
// style, the start-up filling from the colour-role file, and groups that
// stay where code keeps them.

#include "RudevUrudev.h"
#include "UColorGroup.h"
#include "UColorRoleLib.h"

#include "CaptureLogOutput.h"
#include "FileTestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// Reports of GetSysColor for a role the group lacks.
int UnknownRoleReports(ScopedCaptureLog& log, const std::string& role)
{
    int n = 0;
    // The role must be followed by a line end to match, so a longer role that begins with the same
    // name is not counted.
    for (const auto& l : log.LinesOf("zuvavir.exception"))
        if (l.text.find("\nCondition:false\nComment:UColorGroup::GetSysColor fail !" + role + "\n") !=
            std::string::npos)
            ++n;
    return n;
}

TEST(ColorGroupTest, RolesByExactName)
{
    UColorGroup group;
    // Setting a role again replaces its colour, while a name in other case is a role of its own:
    // the group ends up with two roles, not three.
    group.SetSysColor("WIDGET_NORMAL_FONT", 0xFF000001u);
    group.SetSysColor("WIDGET_NORMAL_FONT", 0xFF000002u);
    group.SetSysColor("widget_normal_font", 0xFF000003u);

    ScopedCaptureLog log;
    EXPECT_EQ(group.GetSysColor("WIDGET_NORMAL_FONT"), 0xFF000002u);
    EXPECT_EQ(group.GetSysColor("widget_normal_font"), 0xFF000003u);
    EXPECT_EQ(log.AssertCount(), 0);

    // This spelling matches neither role, so the result is 0 with one report; there is no fallback
    // to a similar name.
    EXPECT_EQ(group.GetSysColor("Widget_Normal_Font"), 0u);
    EXPECT_EQ(UnknownRoleReports(log, "Widget_Normal_Font"), 1);
    EXPECT_EQ(log.AssertCount(), 1);

    group.Clear();
    EXPECT_EQ(group.GetSysColor("WIDGET_NORMAL_FONT"), 0u);
    // Counted by role name, so the earlier report for the other spelling does not add to this one.
    EXPECT_EQ(UnknownRoleReports(log, "WIDGET_NORMAL_FONT"), 1);
}

// The library and the registry's two group pointers belong to the whole process, so each test
// starts with empty groups and the fixture puts the pointers back afterwards.
class ColorRoleLibTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_pSavedSys = RudevUrudev::GetSysColorGroup();
        m_pSavedImg = RudevUrudev::GetImgColorGroup();
        UColorRoleLib::Instance()->InitColorGroup();
    }
    void TearDown() override
    {
        // Empties the groups so that no role set by a test reaches the next one; the pointers
        // saved in SetUp are then restored.
        UColorRoleLib::Instance()->InitColorGroup();
        RudevUrudev::SetSysColorGroup(m_pSavedSys);
        RudevUrudev::SetImgColorGroup(m_pSavedImg);
    }

    UColorGroup* m_pSavedSys = nullptr;
    UColorGroup* m_pSavedImg = nullptr;
};

TEST_F(ColorRoleLibTest, StyleOutsideTheThreeIsReported)
{
    UColorRoleLib* lib = UColorRoleLib::Instance();
    for (int style : {0, 1, 2})
        EXPECT_NE(lib->GetColorGroup(style), nullptr) << style;
    EXPECT_NE(lib->GetColorGroup(0), lib->GetColorGroup(1));
    EXPECT_NE(lib->GetColorGroup(1), lib->GetColorGroup(2));

    // -1 and 3 lie just outside the valid range 0 to 2; the last value lies well past it.
    for (int style : {-1, 3, MaxUIStyleType + 7})
    {
        ScopedCaptureLog log;
        EXPECT_EQ(lib->GetColorGroup(style), nullptr) << style;
        EXPECT_EQ(lib->GetColor("WIDGET_NORMAL_FONT", style), 0u) << style;
        lib->ResetColorRole(style, "WIDGET_NORMAL_FONT", 0xFF123456u);
        // Each of the three calls above reports the bad style once. The total below is also 3, so
        // GetColor stops at the style and adds no report of an unknown role.
        EXPECT_EQ(log.AssertCount("style_type>=0 && style_type<MaxUIStyleType"), 3) << style;
        EXPECT_EQ(log.AssertCount(), 3) << style;
    }
    // The refused ResetColorRole calls must have written nowhere: the role is still unknown in all
    // three groups, which gives one report for each.
    ScopedCaptureLog log;
    for (int style : {0, 1, 2})
        EXPECT_EQ(lib->GetColor("WIDGET_NORMAL_FONT", style), 0u) << style;
    EXPECT_EQ(UnknownRoleReports(log, "WIDGET_NORMAL_FONT"), 3);
}

TEST_F(ColorRoleLibTest, ResetColorRoleChangesOneStyleOnly)
{
    UColorRoleLib* lib = UColorRoleLib::Instance();
    for (int style : {0, 1, 2})
        lib->ResetColorRole(style, "COLOR_MAIN_LIGHT", 0xFF0000A0u + style);
    // Replaces A1 in style 1 only; the reads below find A0 and A2 untouched in the other two.
    lib->ResetColorRole(1, "COLOR_MAIN_LIGHT", 0xFFFFFFFFu);
    lib->ResetColorRole(2, "COLOR_CHAR_DARK", 0xFF010203u);

    ScopedCaptureLog log;
    EXPECT_EQ(lib->GetColor("COLOR_MAIN_LIGHT", 0), 0xFF0000A0u);
    EXPECT_EQ(lib->GetColor("COLOR_MAIN_LIGHT", 1), 0xFFFFFFFFu);
    EXPECT_EQ(lib->GetColor("COLOR_MAIN_LIGHT", 2), 0xFF0000A2u);
    EXPECT_EQ(lib->GetColor("COLOR_CHAR_DARK", 2), 0xFF010203u);
    EXPECT_EQ(log.AssertCount(), 0);
    // This role was set in style 2 alone, so style 1 gives 0 and one report.
    EXPECT_EQ(lib->GetColor("COLOR_CHAR_DARK", 1), 0u);
    EXPECT_EQ(UnknownRoleReports(log, "COLOR_CHAR_DARK"), 1);
}

// The framework registry and the delegates keep group pointers for the life
// of the process: emptying the groups must leave those pointers valid (a
// group replaced and deleted here would be used after it was freed).
TEST_F(ColorRoleLibTest, InitColorGroupKeepsTheGroupsThatCodeHolds)
{
    UColorRoleLib* lib = UColorRoleLib::Instance();
    UColorGroup* kept[MaxUIStyleType];
    for (int style = 0; style < MaxUIStyleType; ++style)
    {
        kept[style] = lib->GetColorGroup(style);
        lib->ResetColorRole(style, "WIDGET_NORMAL_BACKGROUND", 0xFF202020u);
    }
    // Makes the registry a holder of groups 0 and 1, as running code would be, before the groups
    // are emptied.
    RudevUrudev::SetSysColorGroup(lib->GetColorGroup(0));
    RudevUrudev::SetImgColorGroup(lib->GetColorGroup(1));

    lib->InitColorGroup();

    // The addresses must be the same as before, since a holder is not told of any change.
    for (int style = 0; style < MaxUIStyleType; ++style)
        EXPECT_EQ(lib->GetColorGroup(style), kept[style]) << style;
    ScopedCaptureLog log;
    // Read through the held pointers and not through the library: the same groups are there, but
    // their roles are gone, hence one report for each of the three styles.
    for (int style = 0; style < MaxUIStyleType; ++style)
        EXPECT_EQ(kept[style]->GetSysColor("WIDGET_NORMAL_BACKGROUND"), 0u) << style;
    EXPECT_EQ(UnknownRoleReports(log, "WIDGET_NORMAL_BACKGROUND"), 3);

    lib->ResetColorRole(0, "COLOR_MAIN_LIGHT", 0xFF445566u);
    lib->ResetColorRole(1, "COLOR_MAIN_LIGHT", 0xFF778899u);
    // A role set through the library after the emptying is seen through the registry, so both
    // still work on the same group.
    EXPECT_EQ(RudevUrudev::GetSysColorGroup()->GetSysColor("COLOR_MAIN_LIGHT"), 0xFF445566u);
    EXPECT_EQ(RudevUrudev::GetImgColorGroup()->GetSysColor("COLOR_MAIN_LIGHT"), 0xFF778899u);
}

// The colour-role file: every key of every section, with decimal,
// hexadecimal, negative, empty and key-naming values, lands in all three
// groups.
TEST_F(ColorRoleLibTest, FileFillsAllThreeGroups)
{
    ScopedTempDir dir;
    const std::string path = dir / "ColorRole.ini";
    // The lines end in CR LF, and the carriage return must not become part of a value. 4294901760
    // is 0xFFFF0000, too large for a signed 32-bit number. LISTVIEW_SELECTED_FOCUS_FONT goes
    // through two names: first LISTVIEW_MOUSEIN_FONT, then WIDGET_NORMAL_BACKGROUND, which holds
    // 0xFF102030.
    WriteWholeFile(path, "[Widget]\r\n"
                         "WIDGET_NORMAL_FONT=4294901760\r\n"
                         "WIDGET_NORMAL_BACKGROUND=0xFF102030\r\n"
                         "[ListView]\r\n"
                         "LISTVIEW_NORMAL_FONT=0XABCDEF\r\n"
                         "LISTVIEW_MOUSEIN_FONT=WIDGET_NORMAL_BACKGROUND\r\n"
                         "LISTVIEW_SELECTED_FOCUS_FONT=LISTVIEW_MOUSEIN_FONT\r\n"
                         "[Plain]\r\n"
                         "COLOR_MAIN_LIGHT=-1\r\n"
                         "COLOR_MAIN_HIGHLIGHT=255\r\n"
                         "COLOR_TRANSPARENT=\r\n");
    struct Case
    {
        const char* role;
        unsigned colour;
    };
    const Case cases[] = {
        {"WIDGET_NORMAL_FONT", 4294901760u},           // decimal above the int range wraps to the same bits
        {"WIDGET_NORMAL_BACKGROUND", 0xFF102030u},     // "0x" hexadecimal
        {"LISTVIEW_NORMAL_FONT", 0x00ABCDEFu},         // "0X" hexadecimal
        {"LISTVIEW_MOUSEIN_FONT", 0xFF102030u},        // names a key of another section
        {"LISTVIEW_SELECTED_FOCUS_FONT", 0xFF102030u}, // names a key that names a key
        {"COLOR_MAIN_LIGHT", 0xFFFFFFFFu},             // negative decimal
        {"COLOR_MAIN_HIGHLIGHT", 255u},                // plain decimal
        {"COLOR_TRANSPARENT", 0u},                     // empty
    };

    UColorRoleLib* lib = UColorRoleLib::Instance();
    // Set before the load and absent from the file: loading adds to the groups and does not empty
    // them first.
    lib->ResetColorRole(2, "KEPT_ROLE", 0xFF0A0B0Cu);
    ASSERT_TRUE(lib->LoadColorRoleFile(path.c_str()));

    ScopedCaptureLog log;
    // The roles are asked for without their section, so the section names in the file play no part
    // in the lookup.
    for (const auto& c : cases)
        for (int style : {0, 1, 2})
            EXPECT_EQ(lib->GetColor(c.role, style), c.colour) << c.role << " style " << style;
    EXPECT_EQ(lib->GetColor("KEPT_ROLE", 2), 0xFF0A0B0Cu);
    // No report at all means that the empty COLOR_TRANSPARENT is stored as a role of value 0; a
    // missing role would also give 0, but with a report.
    EXPECT_EQ(log.AssertCount(), 0);
}

TEST_F(ColorRoleLibTest, FileThatCannotBeLoadedChangesNothing)
{
    ScopedTempDir dir;
    UColorRoleLib* lib = UColorRoleLib::Instance();
    // Gives one group something to lose, so that a failed load which emptied the groups would be
    // noticed.
    lib->ResetColorRole(0, "WIDGET_NORMAL_FONT", 0xFF111111u);
    EXPECT_FALSE(lib->LoadColorRoleFile((dir / "missing.ini").c_str()));
    // A null path is answered with false, just like a path without a file.
    EXPECT_FALSE(lib->LoadColorRoleFile(nullptr));

    ScopedCaptureLog log;
    EXPECT_EQ(lib->GetColor("WIDGET_NORMAL_FONT", 0), 0xFF111111u);
    // Style 1 never had this role; 0 with a single report shows that the failed loads did not
    // write it there.
    EXPECT_EQ(lib->GetColor("WIDGET_NORMAL_FONT", 1), 0u);
    EXPECT_EQ(UnknownRoleReports(log, "WIDGET_NORMAL_FONT"), 1);
}
} // namespace
