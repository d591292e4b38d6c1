// The widget UI-info library: default skin entries made on lookup, set
// entries, image entries, and one entry copied to every state of a type.

#include "UUiInfo.h"
#include "UWidgetUIInfoLib.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// The library is one shared instance, so entries made by one test would be found by the next. It
// is reset before each test, so that lookups start from defaults whatever ran earlier, and again
// afterwards, so that changed entries do not reach tests outside this fixture.
class WidgetUIInfoLibTest : public ::testing::Test
{
protected:
    void SetUp() override { UWidgetUIInfoLib::Instance()->ResetForTesting(); }
    void TearDown() override { UWidgetUIInfoLib::Instance()->ResetForTesting(); }
};

// The state of an entry nobody has set: no image flag, sizing type 0, an empty name, zero margins
// and the four WIDGET_NORMAL roles. A new field with a default needs a line here and in
// InfoLibExpectEqual, or a lost value goes unnoticed.
void InfoLibExpectDefault(const UUiInfo& info)
{
    EXPECT_EQ(info.m_nImgFlag, 0);
    EXPECT_EQ(info.m_eSizingType, 0);
    EXPECT_EQ(info.m_strImgName, "");
    EXPECT_EQ(info.m_SizingMargin, SizingMargin(0, 0, 0, 0));
    EXPECT_STREQ(info.m_strBkGroundRole.CStr(), "WIDGET_NORMAL_BACKGROUND");
    EXPECT_STREQ(info.m_strFontRole.CStr(), "WIDGET_NORMAL_FONT");
    EXPECT_STREQ(info.m_strLUBorderRole.CStr(), "WIDGET_NORMAL_LUBORDERCOLOR");
    EXPECT_STREQ(info.m_strRDBorderRole.CStr(), "WIDGET_NORMAL_RDBORDERCOLOR");
}

// An entry that differs from the default in every field.
UUiInfo InfoLibFullEntry(const char* image)
{
    UUiInfo info;
    // SetImgInfo also raises m_nImgFlag to 1, so the flag needs no assignment of its own. Sizing
    // type 1 differs from both the default 0 and SIZING_TYPE_STRETCH, which is 2, so a later
    // overwrite of the type can be seen.
    info.SetImgInfo(image, SizingMargin(1, 2, 3, 4), static_cast<SizingType>(1));
    info.m_strBkGroundRole = "BUTTON_NORMAL_BACKGROUND";
    info.m_strFontRole = "BUTTON_NORMAL_FONT";
    info.m_strLUBorderRole = "BUTTON_LU";
    info.m_strRDBorderRole = "BUTTON_RD";
    return info;
}

// The state is just printed with a failure, to tell which turn of a loop went wrong; -1 stands for
// a comparison that belongs to no state.
void InfoLibExpectEqual(const UUiInfo& actual, const UUiInfo& expected, int state)
{
    EXPECT_EQ(actual.m_nImgFlag, expected.m_nImgFlag) << state;
    EXPECT_EQ(actual.m_eSizingType, expected.m_eSizingType) << state;
    EXPECT_EQ(actual.m_strImgName, expected.m_strImgName) << state;
    EXPECT_EQ(actual.m_SizingMargin, expected.m_SizingMargin) << state;
    EXPECT_STREQ(actual.m_strBkGroundRole.CStr(), expected.m_strBkGroundRole.CStr()) << state;
    EXPECT_STREQ(actual.m_strFontRole.CStr(), expected.m_strFontRole.CStr()) << state;
    EXPECT_STREQ(actual.m_strLUBorderRole.CStr(), expected.m_strLUBorderRole.CStr()) << state;
    EXPECT_STREQ(actual.m_strRDBorderRole.CStr(), expected.m_strRDBorderRole.CStr()) << state;
}

TEST(UiInfoTest, DefaultsCopiesAndImages)
{
    UUiInfo info;
    InfoLibExpectDefault(info);
    EXPECT_EQ(SizingMargin(), SizingMargin(0, 0, 0, 0));
    const SizingMargin margins(5, 6, 7, 8);
    EXPECT_EQ(margins.m_nLeft, 5);
    EXPECT_EQ(margins.m_nTop, 6);
    EXPECT_EQ(margins.m_nRight, 7);
    EXPECT_EQ(margins.m_nBottom, 8);

    UUiInfo full = InfoLibFullEntry("Skin_Opaque");
    EXPECT_EQ(full.m_nImgFlag, 1);
    EXPECT_EQ(full.m_strImgName, "Skin_Opaque");
    UUiInfo copy(full);
    InfoLibExpectEqual(copy, full, -1);
    // Assignment is checked apart from copy construction, and its target starts with default
    // values, so a field left out would still show its default.
    UUiInfo assigned;
    assigned = full;
    InfoLibExpectEqual(assigned, full, -1);

    // A null name marks the image and keeps the name.
    full.SetImgInfo(nullptr, SizingMargin(), SIZING_TYPE_STRETCH);
    // The entry had margins 1, 2, 3, 4 and type 1 before the call, so the zero margins and the
    // stretch type prove that the other arguments take effect although the name is null.
    EXPECT_EQ(full.m_strImgName, "Skin_Opaque");
    EXPECT_EQ(full.m_SizingMargin, SizingMargin());
    EXPECT_EQ(full.m_eSizingType, SIZING_TYPE_STRETCH);
    UUiInfo unnamed;
    unnamed.SetImgInfo(nullptr, margins, static_cast<SizingType>(1));
    EXPECT_EQ(unnamed.m_nImgFlag, 1);
    EXPECT_EQ(unnamed.m_strImgName, "");
    EXPECT_EQ(unnamed.m_SizingMargin, margins);
}

TEST_F(WidgetUIInfoLibTest, LookupInsertsOneDefaultEntry)
{
    UWidgetUIInfoLib* lib = UWidgetUIInfoLib::Instance();
    UUiInfo& first = lib->GetUIInfo(500, STATE_DISABLE);
    InfoLibExpectDefault(first);
    // The change marks the stored entry: a lookup that returned a copy, or made the entry anew,
    // would give WIDGET_NORMAL_FONT again.
    first.m_strFontRole = "CHANGED_FONT";
    UUiInfo& second = lib->GetUIInfo(500, STATE_DISABLE);
    EXPECT_EQ(&first, &second);
    EXPECT_STREQ(second.m_strFontRole.CStr(), "CHANGED_FONT");
    // Another state or type is another entry, and the earlier reference
    // survives the insertions.
    for (int state = 0; state < UWidget::STATE_MAX; ++state)
        if (state != STATE_DISABLE)
            InfoLibExpectDefault(lib->GetUIInfo(500, static_cast<UWidgetState>(state)));
    InfoLibExpectDefault(lib->GetUIInfo(501, STATE_DISABLE));
    // Callers may hold the reference while other entries are added, so the address has to stay the
    // same. Storage that moves its elements as it grows would fail here.
    EXPECT_EQ(&lib->GetUIInfo(500, STATE_DISABLE), &first);
    EXPECT_STREQ(first.m_strFontRole.CStr(), "CHANGED_FONT");
}

TEST_F(WidgetUIInfoLibTest, SetEntriesAndImages)
{
    UWidgetUIInfoLib* lib = UWidgetUIInfoLib::Instance();
    const UUiInfo full = InfoLibFullEntry("Skin_KeyBg");
    lib->SetUIInfo(8, STATE_SINK, full);
    InfoLibExpectEqual(lib->GetUIInfo(8, STATE_SINK), full, STATE_SINK);
    InfoLibExpectDefault(lib->GetUIInfo(8, STATE_NORMAL));

    // An image entry: stretched, no margins, the roles kept.
    lib->SetImgInfo(8, STATE_SINK, "Skin_Tall");
    // The entry held margins 1, 2, 3, 4 and type 1 from SetUIInfo, so the values below were
    // written by SetImgInfo and are not left from a default entry.
    const UUiInfo& image = lib->GetUIInfo(8, STATE_SINK);
    EXPECT_EQ(image.m_nImgFlag, 1);
    EXPECT_EQ(image.m_strImgName, "Skin_Tall");
    EXPECT_EQ(image.m_eSizingType, SIZING_TYPE_STRETCH);
    EXPECT_EQ(image.m_eSizingType, 2);
    EXPECT_EQ(image.m_SizingMargin, SizingMargin(0, 0, 0, 0));
    EXPECT_STREQ(image.m_strFontRole.CStr(), "BUTTON_NORMAL_FONT");

    lib->SetImgInfo(8, STATE_SINK, nullptr);
    EXPECT_EQ(lib->GetUIInfo(8, STATE_SINK).m_strImgName, "Skin_Tall");
    // Type 9 has no entry yet. The call makes one and sets its flag, and as there is no earlier
    // name to keep, the name stays empty.
    lib->SetImgInfo(9, STATE_FLOAT, nullptr);
    EXPECT_EQ(lib->GetUIInfo(9, STATE_FLOAT).m_nImgFlag, 1);
    EXPECT_EQ(lib->GetUIInfo(9, STATE_FLOAT).m_strImgName, "");
}

TEST_F(WidgetUIInfoLibTest, InitAllStateForNormalFillsEveryState)
{
    UWidgetUIInfoLib* lib = UWidgetUIInfoLib::Instance();
    // Both types get an entry in a state other than normal. The one of type 8 must be overwritten
    // by the fill, the one of type 9 must survive it.
    lib->SetImgInfo(8, STATE_EDIT, "Skin_Wide");
    lib->SetImgInfo(9, STATE_EDIT, "Skin_Wide");
    const UUiInfo full = InfoLibFullEntry("Skin_Flat");
    lib->InitAllStateForNormal(8, full);
    for (int state = 0; state < UWidget::STATE_MAX; ++state)
        InfoLibExpectEqual(lib->GetUIInfo(8, static_cast<UWidgetState>(state)), full, state);
    // The entries are copies, and other types are untouched.
    lib->GetUIInfo(8, STATE_NORMAL).m_strImgName = "Other";
    // The line above changed the normal entry through its reference. If the states shared one
    // entry, this one would now read "Other".
    EXPECT_EQ(lib->GetUIInfo(8, STATE_FLOAT).m_strImgName, "Skin_Flat");
    EXPECT_EQ(lib->GetUIInfo(9, STATE_EDIT).m_strImgName, "Skin_Wide");
    InfoLibExpectDefault(lib->GetUIInfo(9, STATE_NORMAL));
}
} // namespace
