// The first- and second-level titles: the icon and caption children with
// and without the skin icon, the caption's case, and the re-layout after a
// resize.

#include "DialogTestSupport.h"
#include "FileTestSupport.h"
#include "ScopedGuiFonts.h"
#include "SkinPngFile.h"
#include "UColorChangableWidget.h"
#include "UDialogFirstLevelTitle.h"
#include "UDialogSecondLevelTitle.h"
#include "UFontDescriptor.h"
#include "UIconLib.h"
#include "UString.h"
#include "UUIFontGroup.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace
{
// The first-level icon is 16 x 10, the second-level one 8 x 6 (when the
// skin has them); the captions' font groups are a measured 14-pixel face.
class DialogLevelTitleTest : public DialogTest
{
protected:
    // The font groups have to be in place before a title is made. They use the same face as
    // m_Font, so the tests can measure a caption with m_Font and expect the title's own width.
    void SetUp() override
    {
        DialogTest::SetUp();
        ASSERT_TRUE(ScopedGuiFonts::Install(ScopedGuiFonts::Sans(14), &m_Font));
        for (const char* group : {"DialogFirstLevelTitle", "DialogSecondLevelTitle"})
            UUIFontGroup::Instance()->AddGroup(group, ScopedGuiFonts::Sans(14), ScopedGuiFonts::Sans(14));
        // Drops icons known from earlier tests; the cases without an icon depend on the library
        // finding none.
        UIconLib::Instance()->ResetForTesting();
    }
    // The icon library and the font groups are shared by the whole process, so both are emptied
    // here to keep this fixture's icon directory and faces out of later tests.
    void TearDown() override
    {
        UIconLib::Instance()->ResetForTesting();
        UUIFontGroup::ResetForTesting();
        DialogTest::TearDown();
    }
    // Must run before the title is made in a test that wants the icon. Nothing takes the icons
    // away again before TearDown.
    void AddIcons()
    {
        // 160 pixels are 16 x 10 and the 48 below are 8 x 6. The file name without its extension
        // is the name the title looks for.
        WriteSkinPng(m_Icons / "Dialog_Title_Icon_FirstLevel.png", std::vector<uint32_t>(160, 0xFF102030u), 16, 10,
                     false);
        WriteSkinPng(m_Icons / "Dialog_Title_Icon_TwoLevel.png", std::vector<uint32_t>(48, 0xFF102030u), 8, 6, false);
        UIconLib::Instance()->AddIconFilesDir(UString(m_Icons.Path().c_str()));
    }

    ScopedGuiFonts m_Fonts;
    UFontDescriptor m_Font;
    ScopedTempDir m_Icons;
};

// A child's place relative to its title, and its size.
void ExpectChildPlace(UGraphObject* title, UGraphObject* child, int x, int y, int w, int h)
{
    // A fatal check leaves only this helper, so it guards the reads below while the calling test
    // runs on.
    ASSERT_NE(child, nullptr);
    // Children report their place in the same coordinates as the title, hence the subtraction: a
    // child at the left edge of a title at x = 5 reports 5 and is expected at 0.
    EXPECT_EQ(child->GetPosi()->GetX() - title->GetPosi()->GetX(), x);
    EXPECT_EQ(child->GetPosi()->GetY() - title->GetPosi()->GetY(), y);
    EXPECT_EQ(child->GetWidth(), w);
    EXPECT_EQ(child->GetHeight(), h);
}
} // namespace

TEST_F(DialogLevelTitleTest, TheCaptionFollowsTheIconOrSpansTheTitleWithoutIt)
{
    // The order matters: once AddIcons has run the icons stay, so the case without them has to
    // come first.
    for (bool withIcon : {false, true})
    {
        SCOPED_TRACE(withIcon ? "with the icon" : "without the icon");
        if (withIcon)
            AddIcons();
        UDialogFirstLevelTitle title(&m_Main, 0x7700, 5, 7, 200, 30);
        EXPECT_TRUE(title.GetTransparentToParent());
        UColorChangableWidget* text = title.GetTextChild();
        // The caption starts where the icon ends and takes the rest of the width: 200 - 16 = 184.
        // Without an icon it has all 200.
        ExpectChildPlace(&title, text, withIcon ? 16 : 0, 0, withIcon ? 184 : 200, 30);
        EXPECT_EQ(text->GetFgColor(), 0xFF787878u);
        EXPECT_TRUE(text->GetTransparentToParent());
        // The name is reported whether or not the skin has a picture for it.
        EXPECT_STREQ(title.GetIconName(), "Dialog_Title_Icon_FirstLevel");
        if (!withIcon)
        {
            EXPECT_EQ(title.GetIconChild(), nullptr);
            continue;
        }
        UWidget* icon = title.GetIconChild();
        // Centred in the height: (30 - 10) / 2 = 10.
        ExpectChildPlace(&title, icon, 0, 10, 16, 10);
        // One picture serves the normal and the disabled state, so a disabled title keeps its
        // icon.
        EXPECT_STREQ(icon->GetOwnPasteImgName(UWidget::STATE_NORMAL), "Dialog_Title_Icon_FirstLevel");
        EXPECT_STREQ(icon->GetOwnPasteImgName(UWidget::STATE_DISABLE), "Dialog_Title_Icon_FirstLevel");
        EXPECT_STREQ(icon->GetClipImgName(), "RectGenerator_Pic");
        EXPECT_TRUE(icon->GetForcePaintBackGround());
        EXPECT_TRUE(icon->GetTransparentToParent());
    }
}

TEST_F(DialogLevelTitleTest, AFirstLevelCaptionFromAStringObjectIsUpperCase)
{
    UDialogFirstLevelTitle title(&m_Main, 0x7701, 0, 0, 200, 30);
    // Only the UString overload changes the case by itself; plain characters stay as given unless
    // the flag asks for upper case. The calls run on one title in turn, so the second also shows
    // that upper case does not stick from the first.
    const struct
    {
        std::function<void()> set;
        const char* shown;
    } cases[] = {{[&] { title.SetCaption(UString("Depth mm")); }, "DEPTH MM"},
                 {[&] { title.SetCaption("Depth mm"); }, "Depth mm"},
                 {[&] { title.SetCaption("Gain dB", true); }, "GAIN DB"},
                 {[&] { title.SetCaption("Gain dB", false); }, "Gain dB"}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.shown);
        c.set();
        EXPECT_STREQ(title.GetCaption(), c.shown);
        EXPECT_STREQ(title.GetTextChild()->GetCaption(), c.shown);
        // The width is that of the text shown, so an upper-case caption is measured in its
        // upper-case form and not as it was passed.
        EXPECT_EQ(title.CaptionWidth(), m_Font.GetStringDim(c.shown).width);
        EXPECT_GT(title.CaptionHeight(), 0);
    }
    // The font goes to the caption.
    UFontDescriptor other;
    ASSERT_TRUE(ScopedGuiFonts::Install(ScopedGuiFonts::Sans(20), &other));
    title.SetTextFont(&other);
    // The same descriptor is expected, not an equal one, so the font has to outlive its use by the
    // caption.
    EXPECT_EQ(title.GetTextChild()->GetTextFont(), &other);
    title.SetCaption("Probe");
    EXPECT_EQ(title.CaptionWidth(), other.GetStringDim("Probe").width);
}

TEST_F(DialogLevelTitleTest, AResizeKeepsTheIconCentredAndTheCaptionFillingTheRest)
{
    AddIcons();
    UDialogFirstLevelTitle title(&m_Main, 0x7702, 5, 7, 200, 30);
    // Both sizes change before anything is checked. The icon moves to (41 - 10) / 2 = 15, rounded
    // down, and the caption gets 300 - 16 = 284 by the full 41.
    title.SetHeight(41);
    title.SetWidth(300);
    ExpectChildPlace(&title, title.GetIconChild(), 0, 15, 16, 10);
    ExpectChildPlace(&title, title.GetTextChild(), 16, 0, 284, 41);
    // Narrower than the icon: the caption has no room left.
    title.SetWidth(10);
    // 10 - 16 would be -6; the width stops at 0 instead of going negative.
    EXPECT_EQ(title.GetTextChild()->GetWidth(), 0);
}

TEST_F(DialogLevelTitleTest, ASecondLevelTitleKeepsTheCaptionsCase)
{
    // Without the icon first again, since AddIcons lasts for the rest of the test.
    for (bool withIcon : {false, true})
    {
        SCOPED_TRACE(withIcon ? "with the icon" : "without the icon");
        if (withIcon)
            AddIcons();
        UDialogSecondLevelTitle title(&m_Main, 0x7703, 5, 7, 150, 20);
        EXPECT_TRUE(title.GetTransparentToParent());
        // The same rule as on the first level with the 8 pixel icon: 150 - 8 = 142.
        ExpectChildPlace(&title, title.GetTextChild(), withIcon ? 8 : 0, 0, withIcon ? 142 : 150, 20);
        EXPECT_EQ(title.GetTextChild()->GetFgColor(), 0xFF787878u);
        // The UString overload, which gives upper case on the first level, leaves the text alone
        // here.
        title.SetCaption(UString("Depth mm"));
        EXPECT_STREQ(title.GetTextChild()->GetCaption(), "Depth mm");
        title.SetCaption("Gain dB");
        EXPECT_STREQ(title.GetTextChild()->GetCaption(), "Gain dB");
        EXPECT_EQ(title.GetTextChild()->CaptionWidth(), m_Font.GetStringDim("Gain dB").width);
    }
}
