// The item colour and image generators: the row colours and images for
// every combination of selected, focus, attended or floating and odd or
// even, in both styles; colours read once, from the system colour group;
// a generator made before that group exists; and the once-per-process
// values they are kept in.

#include "RudevUrudev.h"
#include "UColorGroup.h"
#include "UColorRoleLib.h"
#include "UDelegateOnceValues.h"
#include "UItemColorGenerator.h"
#include "UItemImageGenerator.h"

#include "ScopedAssertRecorder.h"
#include "ScopedLayoutKeys.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace
{
// The generators read the system colour group of a process whose colour
// roles come from the test skin's colour-role file.
class ItemGeneratorTest : public ::testing::Test
{
protected:
    // If loading the skin fails, the ASSERT returns from here early. GoogleTest then skips the
    // test body but still runs TearDown, so what TearDown needs has to be stored before that
    // point.
    void SetUp() override
    {
        // Taken before anything is replaced, because this pointer is process-wide and TearDown
        // must be able to put back what was there.
        m_pSavedSys = RudevUrudev::GetSysColorGroup();
        UColorRoleLib::Instance()->InitColorGroup();
        ASSERT_TRUE(UColorRoleLib::Instance()->LoadColorRoleFile((std::string(TEST_DATA_DIR) + "/skin/ColorRoleLib.ini").c_str()));
        // The generators take their colours through this pointer, so it has to be set after the
        // role file is loaded and before a test first calls Instance() on one of them.
        RudevUrudev::SetSysColorGroup(SysGroup());
        // Comes last so that no generator made by an earlier test is still kept. The first
        // Instance() call in a test body then makes a new one from the group just set.
        UDelegateOnceValues::Instance()->ResetForTesting();
    }
    // Undoes SetUp for whatever test runs next in this process, also when SetUp stopped halfway.
    void TearDown() override
    {
        // Drops the generators made by the test. One that is kept would go on giving out this
        // skin's colours, or the zeros from MadeWithoutASystemGroup, after the group pointer has
        // changed back.
        UDelegateOnceValues::Instance()->ResetForTesting();
        UColorRoleLib::Instance()->InitColorGroup();
        RudevUrudev::SetSysColorGroup(m_pSavedSys);
    }

    // Asks the role library and not RudevUrudev, so it still finds the group while a test has the
    // system pointer set to null. MadeWithoutASystemGroup relies on this to put the group back.
    static UColorGroup* SysGroup() { return UColorRoleLib::Instance()->GetColorGroup(0); }
    // Reads the group as it is now, not as it was when a generator was made. After a SetSysColor
    // call it gives the new value, so a test that wants the old one must take it beforehand.
    static unsigned Role(const char* role) { return SysGroup()->GetSysColor(role); }

    // Only borrowed: the fixture hands it back in TearDown and never deletes it.
    UColorGroup* m_pSavedSys = nullptr;
};

// Five backgrounds, the border and four text colours. Every role named in kColorCases and
// kImageCases is listed, so a role added to a table belongs here too, or its colour is not checked
// for being distinct.
const char* const kGeneratorRoles[] = {
    "ItemColorGenerator_SelFocus",        "ItemColorGenerator_SelNonFocus",
    "ItemColorGenerator_NonSelAttend",    "ItemColorGenerator_NonSelNonAttendOdd",
    "ItemColorGenerator_NonSelNonAttendEven", "LISTVIEW_LUBORDERCOLOR",
    "LISTVIEW_NORMAL_FONT",               "LISTVIEW_SELECTED_FOCUS_FONT",
    "LISTVIEW_SELECTED_NONFOCUS_FONT",    "LISTVIEW_MOUSEIN_FONT",
};

// Every role the generators read has a colour of its own in the skin, so a
// wrong pick cannot go unseen.
TEST_F(ItemGeneratorTest, TheSkinGivesEveryRoleItsOwnColour)
{
    ScopedAssertRecorder asserts;
    std::set<unsigned> colours;
    for (const char* role : kGeneratorRoles)
    {
        // Zero is what a generator made without a group answers, so a role whose colour was 0
        // could not be told apart from that state.
        EXPECT_NE(Role(role), 0u) << role;
        colours.insert(Role(role));
    }
    // The set drops duplicates: if two of the ten roles shared a colour, it would hold 9 entries
    // against an array size of 10.
    EXPECT_EQ(colours.size(), std::size(kGeneratorRoles));
    EXPECT_EQ(asserts.Count(), 0u);
}

// One row of either table: the first five fields are the inputs, the last two the expected
// answers. Each table has 32 rows, which is 2 styles times 2 values for each of the four other
// inputs.
struct GeneratorCase
{
    SUPPORT_STATE style;
    bool selected;
    // An int, not a flag. The tables use only 0 and 2, and in the full style 2 makes the colour
    // generator treat a selected row as focused; other values are not covered.
    int focus;
    bool attended; // floating, for the image generator
    // Counts only where the striped background shows: false gives the Odd role or the
    // ZebraLineDark image, true the Even role or ZebraLineLight.
    bool evenRow;
    // The colour test looks this up with Role() and compares colours, while the image test
    // compares the name itself.
    const char* picked; // background role, or image name
    // A role name in both tables. GetFontColor is not told about odd or even, so two rows that
    // differ only in evenRow must have the same role here.
    const char* fontRole;
};

// The colour generator's rules, row by row: selection and focus count in
// the full style only; attention picks the text colour in both styles.
const GeneratorCase kColorCases[] = {
    {SUPPORT_ALL_STATE, false, 0, false, false, "ItemColorGenerator_NonSelNonAttendOdd", "LISTVIEW_NORMAL_FONT"},
    {SUPPORT_ALL_STATE, false, 0, false, true, "ItemColorGenerator_NonSelNonAttendEven", "LISTVIEW_NORMAL_FONT"},
    {SUPPORT_ALL_STATE, false, 0, true, false, "ItemColorGenerator_NonSelAttend", "LISTVIEW_MOUSEIN_FONT"},
    {SUPPORT_ALL_STATE, false, 0, true, true, "ItemColorGenerator_NonSelAttend", "LISTVIEW_MOUSEIN_FONT"},
    {SUPPORT_ALL_STATE, false, 2, false, false, "ItemColorGenerator_NonSelNonAttendOdd", "LISTVIEW_NORMAL_FONT"},
    {SUPPORT_ALL_STATE, false, 2, false, true, "ItemColorGenerator_NonSelNonAttendEven", "LISTVIEW_NORMAL_FONT"},
    {SUPPORT_ALL_STATE, false, 2, true, false, "ItemColorGenerator_NonSelAttend", "LISTVIEW_MOUSEIN_FONT"},
    {SUPPORT_ALL_STATE, false, 2, true, true, "ItemColorGenerator_NonSelAttend", "LISTVIEW_MOUSEIN_FONT"},
    {SUPPORT_ALL_STATE, true, 0, false, false, "ItemColorGenerator_SelNonFocus", "LISTVIEW_SELECTED_NONFOCUS_FONT"},
    {SUPPORT_ALL_STATE, true, 0, false, true, "ItemColorGenerator_SelNonFocus", "LISTVIEW_SELECTED_NONFOCUS_FONT"},
    {SUPPORT_ALL_STATE, true, 0, true, false, "ItemColorGenerator_SelNonFocus", "LISTVIEW_SELECTED_NONFOCUS_FONT"},
    {SUPPORT_ALL_STATE, true, 0, true, true, "ItemColorGenerator_SelNonFocus", "LISTVIEW_SELECTED_NONFOCUS_FONT"},
    {SUPPORT_ALL_STATE, true, 2, false, false, "ItemColorGenerator_SelFocus", "LISTVIEW_SELECTED_FOCUS_FONT"},
    {SUPPORT_ALL_STATE, true, 2, false, true, "ItemColorGenerator_SelFocus", "LISTVIEW_SELECTED_FOCUS_FONT"},
    {SUPPORT_ALL_STATE, true, 2, true, false, "ItemColorGenerator_SelFocus", "LISTVIEW_SELECTED_FOCUS_FONT"},
    {SUPPORT_ALL_STATE, true, 2, true, true, "ItemColorGenerator_SelFocus", "LISTVIEW_SELECTED_FOCUS_FONT"},
    {SUPPORT_ZEBRA_ONLY, false, 0, false, false, "ItemColorGenerator_NonSelNonAttendOdd", "LISTVIEW_NORMAL_FONT"},
    {SUPPORT_ZEBRA_ONLY, false, 0, false, true, "ItemColorGenerator_NonSelNonAttendEven", "LISTVIEW_NORMAL_FONT"},
    {SUPPORT_ZEBRA_ONLY, false, 0, true, false, "ItemColorGenerator_NonSelNonAttendOdd", "LISTVIEW_MOUSEIN_FONT"},
    {SUPPORT_ZEBRA_ONLY, false, 0, true, true, "ItemColorGenerator_NonSelNonAttendEven", "LISTVIEW_MOUSEIN_FONT"},
    {SUPPORT_ZEBRA_ONLY, false, 2, false, false, "ItemColorGenerator_NonSelNonAttendOdd", "LISTVIEW_NORMAL_FONT"},
    {SUPPORT_ZEBRA_ONLY, false, 2, false, true, "ItemColorGenerator_NonSelNonAttendEven", "LISTVIEW_NORMAL_FONT"},
    {SUPPORT_ZEBRA_ONLY, false, 2, true, false, "ItemColorGenerator_NonSelNonAttendOdd", "LISTVIEW_MOUSEIN_FONT"},
    {SUPPORT_ZEBRA_ONLY, false, 2, true, true, "ItemColorGenerator_NonSelNonAttendEven", "LISTVIEW_MOUSEIN_FONT"},
    {SUPPORT_ZEBRA_ONLY, true, 0, false, false, "ItemColorGenerator_NonSelNonAttendOdd", "LISTVIEW_NORMAL_FONT"},
    {SUPPORT_ZEBRA_ONLY, true, 0, false, true, "ItemColorGenerator_NonSelNonAttendEven", "LISTVIEW_NORMAL_FONT"},
    {SUPPORT_ZEBRA_ONLY, true, 0, true, false, "ItemColorGenerator_NonSelNonAttendOdd", "LISTVIEW_MOUSEIN_FONT"},
    {SUPPORT_ZEBRA_ONLY, true, 0, true, true, "ItemColorGenerator_NonSelNonAttendEven", "LISTVIEW_MOUSEIN_FONT"},
    {SUPPORT_ZEBRA_ONLY, true, 2, false, false, "ItemColorGenerator_NonSelNonAttendOdd", "LISTVIEW_NORMAL_FONT"},
    {SUPPORT_ZEBRA_ONLY, true, 2, false, true, "ItemColorGenerator_NonSelNonAttendEven", "LISTVIEW_NORMAL_FONT"},
    {SUPPORT_ZEBRA_ONLY, true, 2, true, false, "ItemColorGenerator_NonSelNonAttendOdd", "LISTVIEW_MOUSEIN_FONT"},
    {SUPPORT_ZEBRA_ONLY, true, 2, true, true, "ItemColorGenerator_NonSelNonAttendEven", "LISTVIEW_MOUSEIN_FONT"},
};

// The image generator's rules, row by row: the focus argument never
// counts; floating picks the text colour in both styles.
const GeneratorCase kImageCases[] = {
    {SUPPORT_ALL_STATE, false, 0, false, false, "Dialog_ListView_Item_Normal_ZebraLineDark", "LISTVIEW_NORMAL_FONT"},
    {SUPPORT_ALL_STATE, false, 0, false, true, "Dialog_ListView_Item_Normal_ZebraLineLight", "LISTVIEW_NORMAL_FONT"},
    {SUPPORT_ALL_STATE, false, 0, true, false, "Dialog_ListView_Item_Float", "LISTVIEW_MOUSEIN_FONT"},
    {SUPPORT_ALL_STATE, false, 0, true, true, "Dialog_ListView_Item_Float", "LISTVIEW_MOUSEIN_FONT"},
    {SUPPORT_ALL_STATE, false, 2, false, false, "Dialog_ListView_Item_Normal_ZebraLineDark", "LISTVIEW_NORMAL_FONT"},
    {SUPPORT_ALL_STATE, false, 2, false, true, "Dialog_ListView_Item_Normal_ZebraLineLight", "LISTVIEW_NORMAL_FONT"},
    {SUPPORT_ALL_STATE, false, 2, true, false, "Dialog_ListView_Item_Float", "LISTVIEW_MOUSEIN_FONT"},
    {SUPPORT_ALL_STATE, false, 2, true, true, "Dialog_ListView_Item_Float", "LISTVIEW_MOUSEIN_FONT"},
    {SUPPORT_ALL_STATE, true, 0, false, false, "Dialog_ListView_Item_Activated", "LISTVIEW_SELECTED_NONFOCUS_FONT"},
    {SUPPORT_ALL_STATE, true, 0, false, true, "Dialog_ListView_Item_Activated", "LISTVIEW_SELECTED_NONFOCUS_FONT"},
    {SUPPORT_ALL_STATE, true, 0, true, false, "Dialog_ListView_Item_Activated_Float", "LISTVIEW_SELECTED_FOCUS_FONT"},
    {SUPPORT_ALL_STATE, true, 0, true, true, "Dialog_ListView_Item_Activated_Float", "LISTVIEW_SELECTED_FOCUS_FONT"},
    {SUPPORT_ALL_STATE, true, 2, false, false, "Dialog_ListView_Item_Activated", "LISTVIEW_SELECTED_NONFOCUS_FONT"},
    {SUPPORT_ALL_STATE, true, 2, false, true, "Dialog_ListView_Item_Activated", "LISTVIEW_SELECTED_NONFOCUS_FONT"},
    {SUPPORT_ALL_STATE, true, 2, true, false, "Dialog_ListView_Item_Activated_Float", "LISTVIEW_SELECTED_FOCUS_FONT"},
    {SUPPORT_ALL_STATE, true, 2, true, true, "Dialog_ListView_Item_Activated_Float", "LISTVIEW_SELECTED_FOCUS_FONT"},
    {SUPPORT_ZEBRA_ONLY, false, 0, false, false, "Dialog_ListView_Item_Normal_ZebraLineDark", "LISTVIEW_NORMAL_FONT"},
    {SUPPORT_ZEBRA_ONLY, false, 0, false, true, "Dialog_ListView_Item_Normal_ZebraLineLight", "LISTVIEW_NORMAL_FONT"},
    {SUPPORT_ZEBRA_ONLY, false, 0, true, false, "Dialog_ListView_Item_Normal_ZebraLineDark", "LISTVIEW_MOUSEIN_FONT"},
    {SUPPORT_ZEBRA_ONLY, false, 0, true, true, "Dialog_ListView_Item_Normal_ZebraLineLight", "LISTVIEW_MOUSEIN_FONT"},
    {SUPPORT_ZEBRA_ONLY, false, 2, false, false, "Dialog_ListView_Item_Normal_ZebraLineDark", "LISTVIEW_NORMAL_FONT"},
    {SUPPORT_ZEBRA_ONLY, false, 2, false, true, "Dialog_ListView_Item_Normal_ZebraLineLight", "LISTVIEW_NORMAL_FONT"},
    {SUPPORT_ZEBRA_ONLY, false, 2, true, false, "Dialog_ListView_Item_Normal_ZebraLineDark", "LISTVIEW_MOUSEIN_FONT"},
    {SUPPORT_ZEBRA_ONLY, false, 2, true, true, "Dialog_ListView_Item_Normal_ZebraLineLight", "LISTVIEW_MOUSEIN_FONT"},
    {SUPPORT_ZEBRA_ONLY, true, 0, false, false, "Dialog_ListView_Item_Normal_ZebraLineDark", "LISTVIEW_NORMAL_FONT"},
    {SUPPORT_ZEBRA_ONLY, true, 0, false, true, "Dialog_ListView_Item_Normal_ZebraLineLight", "LISTVIEW_NORMAL_FONT"},
    {SUPPORT_ZEBRA_ONLY, true, 0, true, false, "Dialog_ListView_Item_Normal_ZebraLineDark", "LISTVIEW_MOUSEIN_FONT"},
    {SUPPORT_ZEBRA_ONLY, true, 0, true, true, "Dialog_ListView_Item_Normal_ZebraLineLight", "LISTVIEW_MOUSEIN_FONT"},
    {SUPPORT_ZEBRA_ONLY, true, 2, false, false, "Dialog_ListView_Item_Normal_ZebraLineDark", "LISTVIEW_NORMAL_FONT"},
    {SUPPORT_ZEBRA_ONLY, true, 2, false, true, "Dialog_ListView_Item_Normal_ZebraLineLight", "LISTVIEW_NORMAL_FONT"},
    {SUPPORT_ZEBRA_ONLY, true, 2, true, false, "Dialog_ListView_Item_Normal_ZebraLineDark", "LISTVIEW_MOUSEIN_FONT"},
    {SUPPORT_ZEBRA_ONLY, true, 2, true, true, "Dialog_ListView_Item_Normal_ZebraLineLight", "LISTVIEW_MOUSEIN_FONT"},
};

// Names the failing row in a test message, since the checks run in a loop and the line number
// alone does not tell which row it was. Flags print as 0 or 1, for example "selected 1 focus 2
// attended/floating 0 even 1".
std::string GeneratorCaseText(const GeneratorCase& c)
{
    return "style " + std::to_string(c.style) + " selected " + std::to_string(c.selected) + " focus " +
           std::to_string(c.focus) + " attended/floating " + std::to_string(c.attended) + " even " +
           std::to_string(c.evenRow);
}

// Walks the table with one shared generator. For a selected, attended, odd row with focus 2, the
// full style expects the SelFocus background and the selected-focus text. The zebra style expects
// the Odd background and the mouse-in text for the same inputs.
TEST_F(ItemGeneratorTest, ColorGeneratorOverEveryCombination)
{
    // Opened before Instance(), so a report made while the generator reads its colours is counted
    // as well.
    ScopedAssertRecorder asserts;
    UItemColorGenerator* generator = UItemColorGenerator::Instance();
    for (const GeneratorCase& c : kColorCases)
    {
        // The style stays set on the shared instance, so each row has to set its own before asking
        // for anything.
        generator->SetColorGeneratorStyle(c.style);
        // Starts at a value other than 0, so an output that GetBKColor leaves unwritten does not
        // pass for a colour of 0.
        unsigned c1 = 1, c2 = 1, c3 = 1, c4 = 1;
        generator->GetBKColor(c.selected, c.focus, c.attended, c.evenRow, c1, c2, c3, c4);
        const unsigned expected = Role(c.picked);
        // All four outputs must be the same colour, so a row's background is flat in every state.
        EXPECT_EQ(c1, expected) << GeneratorCaseText(c);
        EXPECT_EQ(c2, expected) << GeneratorCaseText(c);
        EXPECT_EQ(c3, expected) << GeneratorCaseText(c);
        EXPECT_EQ(c4, expected) << GeneratorCaseText(c);
        EXPECT_EQ(generator->GetFontColor(c.selected, c.focus, c.attended), Role(c.fontRole))
            << GeneratorCaseText(c);
        // Checked on each row to show that the border depends on neither the style nor the row's
        // state.
        EXPECT_EQ(generator->GetBorderColor(), Role("LISTVIEW_LUBORDERCOLOR"));
    }
    EXPECT_EQ(asserts.Count(), 0u);
}

// Here floating, not focus, separates the two selected looks. In the full style a selected row
// expects Activated with the non-focus text for focus 0 and 2 alike, and Activated_Float with the
// focus text once it floats.
TEST_F(ItemGeneratorTest, ImageGeneratorOverEveryCombination)
{
    ScopedAssertRecorder asserts;
    UItemImageGenerator* generator = UItemImageGenerator::Instance();
    for (const GeneratorCase& c : kImageCases)
    {
        generator->SetColorGeneratorStyle(c.style);
        const char* name = generator->GetImageName(c.selected, c.focus, c.attended, c.evenRow);
        // A null name ends the test at the first row that gives one.
        ASSERT_NE(name, nullptr) << GeneratorCaseText(c);
        // Compares the characters, so the generator may return its own copy of the text.
        EXPECT_STREQ(name, c.picked) << GeneratorCaseText(c);
        EXPECT_EQ(generator->GetFontColor(c.selected, c.focus, c.attended), Role(c.fontRole))
            << GeneratorCaseText(c);
    }
    EXPECT_EQ(asserts.Count(), 0u);
}

// The colours are read when the instance is made: later changes of the
// group are not seen until the once-per-process values are reset.
TEST_F(ItemGeneratorTest, ColoursAreReadOnce)
{
    // Both generators must be made before the group is changed below, because the first Instance()
    // call is what reads the colours.
    UItemColorGenerator* colours = UItemColorGenerator::Instance();
    UItemImageGenerator* images = UItemImageGenerator::Instance();
    EXPECT_EQ(UItemColorGenerator::Instance(), colours);
    EXPECT_EQ(UItemImageGenerator::Instance(), images);
    // Kept as numbers now, since Role() would give the changed colours further down.
    const unsigned border = Role("LISTVIEW_LUBORDERCOLOR");
    const unsigned normal = Role("LISTVIEW_NORMAL_FONT");

    SysGroup()->SetSysColor("LISTVIEW_LUBORDERCOLOR", 0xFF010203u);
    SysGroup()->SetSysColor("LISTVIEW_NORMAL_FONT", 0xFF040506u);
    EXPECT_EQ(colours->GetBorderColor(), border);
    // No style is set in this test. It does not matter for these arguments: an unselected,
    // unattended row has the normal text colour in both styles.
    EXPECT_EQ(colours->GetFontColor(false, 0, false), normal);
    EXPECT_EQ(images->GetFontColor(false, 0, false), normal);

    UDelegateOnceValues::Instance()->ResetForTesting();
    // Asks Instance() again instead of using the pointers from above, which belong to the values
    // before the reset. This first call makes a new generator, and that one reads the changed
    // group.
    EXPECT_EQ(UItemColorGenerator::Instance()->GetBorderColor(), 0xFF010203u);
    EXPECT_EQ(UItemColorGenerator::Instance()->GetFontColor(false, 0, false), 0xFF040506u);
    EXPECT_EQ(UItemImageGenerator::Instance()->GetFontColor(false, 0, false), 0xFF040506u);
}

// Made before the colour-role file is loaded (no system group): reported,
// every colour 0, and still read only once, so a group set afterwards is
// not seen.
TEST_F(ItemGeneratorTest, MadeWithoutASystemGroup)
{
    // Has to come before the first Instance() call. SetUp has already set a group but left no
    // generator made, so both are still to be created.
    RudevUrudev::SetSysColorGroup(nullptr);
    {
        ScopedAssertRecorder asserts;
        UItemColorGenerator* colours = UItemColorGenerator::Instance();
        // The report comes from making the generator, before any colour is asked for.
        EXPECT_EQ(asserts.Reported(), (std::vector<std::string>{"group"}));
        UItemImageGenerator* images = UItemImageGenerator::Instance();
        // The list keeps growing, so the second entry is the image generator's own report.
        EXPECT_EQ(asserts.Reported(), (std::vector<std::string>{"group", "group"}));

        RudevUrudev::SetSysColorGroup(SysGroup());
        // Having a group again does not cause a new generator to be made; the one with zero
        // colours stays until a reset.
        EXPECT_EQ(UItemColorGenerator::Instance(), colours);
        for (const GeneratorCase& c : kColorCases)
        {
            colours->SetColorGeneratorStyle(c.style);
            unsigned c1 = 1, c2 = 1, c3 = 1, c4 = 1;
            colours->GetBKColor(c.selected, c.focus, c.attended, c.evenRow, c1, c2, c3, c4);
            // The OR of the four is 0 only if each of them is 0, so one check covers all the
            // outputs, which started at 1.
            EXPECT_EQ(c1 | c2 | c3 | c4, 0u) << GeneratorCaseText(c);
            EXPECT_EQ(colours->GetFontColor(c.selected, c.focus, c.attended), 0u) << GeneratorCaseText(c);
        }
        EXPECT_EQ(colours->GetBorderColor(), 0u);
        for (const GeneratorCase& c : kImageCases)
        {
            images->SetColorGeneratorStyle(c.style);
            // Image names do not come from the colour group, so the usual table answers still hold
            // while every text colour is 0.
            EXPECT_STREQ(images->GetImageName(c.selected, c.focus, c.attended, c.evenRow), c.picked);
            EXPECT_EQ(images->GetFontColor(c.selected, c.focus, c.attended), 0u) << GeneratorCaseText(c);
        }
        // Still the two reports from creation: neither the many calls above nor the repeated
        // Instance() added another.
        EXPECT_EQ(asserts.Count(), 2u);
    }
}

// Uses the store directly, without a generator: a value is kept under its name and type from the
// first request until a reset.
TEST_F(ItemGeneratorTest, LayoutIntegersAreReadOnceUntilReset)
{
    ScopedLayoutKeys keys;
    keys.Set("DelegateOnceTestKey", "17");
    UDelegateOnceValues* once = UDelegateOnceValues::Instance();
    EXPECT_EQ(once->LayoutInt("DelegateOnceTestKey"), 17);
    keys.Set("DelegateOnceTestKey", "23");
    // The key now says 23, but the store answers with the 17 it kept from the first call.
    EXPECT_EQ(once->LayoutInt("DelegateOnceTestKey"), 17);
    once->ResetForTesting();
    EXPECT_EQ(once->LayoutInt("DelegateOnceTestKey"), 23);

    // Values of another type under the same name are kept apart.
    int made = 0;
    // The function runs only if no string is kept under this name yet. It counts its runs in made,
    // and the 23 already kept under the same name as an integer does not stand in for it.
    std::string* text = once->Once<std::string>("DelegateOnceTestKey", [&made] {
        ++made;
        return new std::string("text");
    });
    EXPECT_EQ(*text, "text");
    // Must return the same pointer as before without running this second function, so "again" is
    // never created and made stays at 1.
    EXPECT_EQ(once->Once<std::string>("DelegateOnceTestKey", [&made] {
        ++made;
        return new std::string("again");
    }),
              text);
    EXPECT_EQ(made, 1);
    // Keeping a string under the same name has not replaced the integer.
    EXPECT_EQ(once->LayoutInt("DelegateOnceTestKey"), 23);
}
} // namespace
