// System tips: their size from the texts and margins, where they are sent
// and how they slide there on the time tick, hiding all at once, and the
// list of pending tip texts.

#include "SharedBarsSupport.h"

#include "FileTestSupport.h"
#include "RunProgram.h"
#include "ScopedScreenSizes.h"
#include "UIconLib.h"
#include "UImage.h"
#include "UImageDevice.h"
#include "URegion.h"
#include "USysTipUiDel.h"
#include "UMultiText.h"
#include "UPainter.h"
#include "USysTip.h"
#include "USysTipInfoLib.h"
#include "UImageInfoFileParser.h"
#include "UStrStrMap.h"
#include "UTopmostLayer.h"
#include "UZufGuiConfigManager.h"

#include <string>
#include <vector>

namespace
{
// Checks system tips on a shown 640 by 480 screen, and the pending-text list by itself, against
// numbers worked out from the layout keys that the fixture sets. A tip is built hidden under the
// topmost layer, StartStepDisplay gives it a target, and published time ticks then carry it there.
// Each test makes its tips with new and deletes them at its end, while the screen still stands.
// The list tests need no screen: they share one process-wide list, which their own fixture empties
// before and after each test.
class SysTipTest : public SharedBarsTest
{
protected:
    void SetUp() override
    {
        // The base goes first because it installs m_Font, registers the tips' font groups and
        // builds the screen that the tips hang from.
        SharedBarsTest::SetUp();
        // No two of these values are equal, so a size built from the wrong key comes out
        // different. Example: a tip without a title is 8 + text box + 8 wide and 6 + text box + 7
        // high, where the box adds 2 at each side and 3 above and below its lines.
        const std::pair<const char*, const char*> keys[] = {
            {"SysTip_StrHMargin", "8"},       {"SysTip_FirstStrVMargin", "6"}, {"SysTip_StrsVMargin", "4"},
            {"SysTip_LastStrToBottomVMargin", "7"}, {"SysTip_TextMinWidth", "150"},
            {"SysTip_TextMaxWidth", "300"},   {"SysTip_TextMaxHeight", "60"},  {"UMultiText_HMargin", "2"},
            {"UMultiText_VMargin", "3"},      {"Footer_Begin_Y", "400"},
        };
        for (const auto& [key, value] : keys)
        {
            m_Keys.Set(key, value);
        }
        // The base has reset these values already, but one that was read while it built the screen
        // would have been kept from before the keys were set. The second reset makes the next read
        // see the keys above.
        UDelegateOnceValues::Instance()->ResetForTesting();
    }
    // One line's height in the tips' fonts.
    int LineHeight() { return m_Font.MaxGlyphHeight(); }
    // Measured in the same Sans 12 font that the tips' groups use, and without any margin, so the
    // tests add the margins themselves.
    int Width(const char* text) { return m_Font.GetStringDim(text).width; }
    // Both positions are in the same coordinates, so the difference is the child's offset within
    // the tip wherever the tip stands.
    int RelY(UGraphObject* child, UGraphObject* tip) { return child->GetPosi()->GetY() - tip->GetPosi()->GetY(); }
    int RelX(UGraphObject* child, UGraphObject* tip) { return child->GetPosi()->GetX() - tip->GetPosi()->GetX(); }

    // A member, so the size is in force before SetUp builds the screen and until after TearDown
    // has dropped it.
    ScopedScreenSizes m_Sizes{640, 480};
};
} // namespace

TEST_F(SysTipTest, ATipWithoutTitleHasItsTextAtTheFirstMargin)
{
    // A null title and an empty one must lay out alike: no title widget is made, and the gap of 4
    // between title and text is left out too.
    for (const char* title : {static_cast<const char*>(nullptr), ""})
    {
        auto* tip = new USysTip(20, 30, title, "Disk almost full");
        EXPECT_EQ(static_cast<UObject*>(tip->Parent()), static_cast<UObject*>(m_pScreen->GetTopmostLayer()));
        EXPECT_EQ(tip->GetTitleText(), nullptr);
        UMultiText* info = tip->GetInfoText();
        ASSERT_NE(info, nullptr);
        EXPECT_STREQ(info->GetCaption(), "Disk almost full");
        EXPECT_EQ(RelX(info, tip), 8);
        EXPECT_EQ(RelY(info, tip), 6);
        const int w = Width("Disk almost full") + 2 * 2;
        const int h = LineHeight() + 2 * 3;
        EXPECT_EQ(info->GetWidth(), w);
        EXPECT_EQ(info->GetHeight(), h);
        EXPECT_EQ(tip->GetWidth(), w + 2 * 8);
        // First margin 6, the text box, then 7 down to the bottom edge.
        EXPECT_EQ(tip->GetHeight(), 6 + h + 7);
        EXPECT_FALSE(tip->IsVisible());
        EXPECT_STREQ(tip->GetClassName(), "USysTip");
        delete tip;
    }
}

TEST_F(SysTipTest, ATitleStandsAboveTheTextWithTheGapBetween)
{
    auto* tip = new USysTip(0, 0, "Warning title", "Text");
    UMultiText* title = tip->GetTitleText();
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(RelX(title, tip), 8);
    EXPECT_EQ(RelY(title, tip), 6);
    // The title's size takes its own text margins on both sides.
    const int titleHeight = LineHeight() + 2 * title->GetTextVMargin();
    EXPECT_EQ(title->GetWidth(), Width("Warning title") + 2 * title->GetTextLeftMargin());
    EXPECT_EQ(title->GetHeight(), titleHeight);
    // The text starts below the first margin 6, the whole title box and the gap 4.
    EXPECT_EQ(RelY(tip->GetInfoText(), tip), 6 + titleHeight + 4);
    // The wider of the two sets the tip's width.
    EXPECT_EQ(tip->GetWidth(), title->GetWidth() + 2 * 8);
    // From top to bottom: margin 6, title, gap 4, one line with 3 above and below it, margin 7.
    EXPECT_EQ(tip->GetHeight(), 6 + titleHeight + 4 + LineHeight() + 2 * 3 + 7);
    delete tip;
}

TEST_F(SysTipTest, ALongTextWrapsAtTheNarrowWidthThenTheWideOne)
{
    const std::string two = "several words that need two lines here";
    auto* tip = new USysTip(0, 0, nullptr, two.c_str());
    // The width limit of 150 holds for the text alone; the box adds 2 at each side, so 154 is the
    // most it may measure.
    EXPECT_LE(tip->GetInfoText()->GetWidth(), 150 + 2 * 2);
    EXPECT_GT(tip->GetInfoText()->GetHeight(), LineHeight() + 2 * 3);
    delete tip;
    // Too high at the narrow width: cut again at the wide one.
    std::string many;
    // word0 to word11 are enough to pass the height limit of 60 when wrapped at 150.
    for (int i = 0; i < 12; ++i)
    {
        many += "word" + std::to_string(i) + " ";
    }
    tip = new USysTip(0, 0, nullptr, many.c_str());
    // More than 154 shows that the second width was used; 300 + 4 is its upper bound.
    EXPECT_GT(tip->GetInfoText()->GetWidth(), 150 + 2 * 2);
    EXPECT_LE(tip->GetInfoText()->GetWidth(), 300 + 2 * 2);
    delete tip;
}

TEST_F(SysTipTest, ANullTextIsReportedOnceAndTakenAsEmpty)
{
    // Has to stand before the tip is made, because the report comes from the constructor.
    ScopedAssertRecorder asserts;
    auto* tip = new USysTip(0, 0, "Title", nullptr);
    ASSERT_EQ(asserts.Count(), 1u) << ::testing::PrintToString(asserts.Reported());
    // The report carries the text of the failed condition, so rewording that condition in the
    // tip's code changes this string as well.
    EXPECT_EQ(asserts.Reported()[0], "warning_str&&0<strlen(warning_str)");
    ASSERT_NE(tip->GetInfoText(), nullptr);
    EXPECT_STREQ(tip->GetInfoText()->GetCaption(), "");
    // With no characters, only the two side margins of 2 are left, so the box is 4 wide.
    EXPECT_EQ(tip->GetInfoText()->GetWidth(), 2 * 2);
    delete tip;
}

TEST_F(SysTipTest, ATargetPastTheScreenOrTheFooterIsPulledBack)
{
    struct Case
    {
        short x, y;
        int tx, ty;
    };
    auto* tip = new USysTip(0, 0, nullptr, "Pulled");
    const int w = tip->GetWidth();
    const int h = tip->GetHeight();
    // Without animation StartStepDisplay puts the tip on its target at once, so target and
    // position can be compared straight after the call.
    tip->SetNeedAnimation(false);
    // The lower limit is the footer's top at 400, not the screen's 480. The first case passes both
    // limits and becomes (640 - w, 400 - h), the second fits and is kept, and the third is pulled
    // back in x only.
    for (const Case& c : {Case{630, 450, 640 - w, 400 - h}, Case{50, 60, 50, 60}, Case{600, 60, 640 - w, 60}})
    {
        SCOPED_TRACE(c.x);
        tip->StartStepDisplay(c.x, c.y);
        EXPECT_EQ(tip->GetTargetX(), c.tx);
        EXPECT_EQ(tip->GetTargetY(), c.ty);
        EXPECT_EQ(tip->GetPosi()->GetX(), c.tx);
        EXPECT_EQ(tip->GetPosi()->GetY(), c.ty);
        EXPECT_TRUE(tip->IsVisible());
        EXPECT_FALSE(tip->IsStepping());
    }
    delete tip;
}

TEST_F(SysTipTest, SlidingOneHundredRightAndTenDownTakesFiveSteps)
{
    auto* tip = new USysTip(0, 0, nullptr, "Sliding");
    tip->StartStepDisplay(100, 10);
    EXPECT_TRUE(tip->IsVisible());
    EXPECT_TRUE(tip->IsStepping());
    // A step covers at most 24: after four steps the tip is at 96, and the fifth takes just the 4
    // that are left instead of running on to 120. The 10 down are less than one step, so y arrives
    // with the first.
    const int xs[] = {24, 48, 72, 96, 100};
    for (int step = 0; step < 5; ++step)
    {
        // Ten units are exactly one step's time, so each tick here makes one step.
        PublishTick(10);
        EXPECT_EQ(tip->GetPosi()->GetX(), xs[step]) << step;
        EXPECT_EQ(tip->GetPosi()->GetY(), 10) << step;
        EXPECT_EQ(tip->IsStepping(), step < 4) << step;
    }
    // Standing: ticks no longer move it.
    PublishTick(10);
    EXPECT_EQ(tip->GetPosi()->GetX(), 100);
    // Back to the left and up.
    tip->StartStepDisplay(52, 0);
    // From 100 back to 52 is 48, two steps of 24 by way of 76; y goes from 10 to 0 in the first.
    PublishTick(10);
    EXPECT_EQ(tip->GetPosi()->GetX(), 76);
    EXPECT_EQ(tip->GetPosi()->GetY(), 0);
    PublishTick(10);
    // The tip has its last 24 behind it by now, so this tick must not carry it past 52.
    PublishTick(10);
    EXPECT_EQ(tip->GetPosi()->GetX(), 52);
    EXPECT_FALSE(tip->IsStepping());
    delete tip;
}

TEST_F(SysTipTest, TickTimeGathersTowardsAStepAndKeepsTheRest)
{
    auto* tip = new USysTip(0, 0, nullptr, "Timed");
    // 200 is more than eight steps away, so the slide cannot end during the checks below.
    tip->StartStepDisplay(200, 0);
    // Half a step's time moves nothing but is kept, so the next 5 units complete the step.
    PublishTick(5);
    EXPECT_EQ(tip->GetPosi()->GetX(), 0);
    PublishTick(5);
    EXPECT_EQ(tip->GetPosi()->GetX(), 24);
    EXPECT_EQ(tip->GetStepTime(), 0);
    // One tick makes at most one step, however much time it brings: of the 25 units 10 are spent
    // and 15 stay.
    PublishTick(25);
    EXPECT_EQ(tip->GetPosi()->GetX(), 48);
    EXPECT_EQ(tip->GetStepTime(), 15);
    // Even a tick of no time spends what has gathered: 15 is enough for a step and leaves 5.
    PublishTick(0);
    EXPECT_EQ(tip->GetPosi()->GetX(), 72);
    EXPECT_EQ(tip->GetStepTime(), 5);
    // An invisible tip ignores the tick.
    tip->Hide();
    // The 5 kept and these 10 would be enough for a step, so only the hiding holds the tip at 72.
    PublishTick(10);
    EXPECT_EQ(tip->GetPosi()->GetX(), 72);
    delete tip;
}

TEST_F(SysTipTest, HideAllHidesVisibleTipsForGood)
{
    auto* shown = new USysTip(0, 0, nullptr, "Shown");
    shown->SetNeedAnimation(false);
    shown->StartStepDisplay(10, 10);
    // Never shown, so the message must pass it over and leave it free to be shown later.
    auto* waiting = new USysTip(0, 0, nullptr, "Not yet");
    m_Host.PublishMessage(USysTip::MSG_HIDE_ALL_TIPS, 0, 0);
    EXPECT_FALSE(shown->IsVisible());
    EXPECT_FALSE(shown->GetCanBeVisible());
    // A hidden-for-good tip refuses a later Show, because the message also took away its
    // permission to be visible.
    shown->Show();
    EXPECT_FALSE(shown->IsVisible());
    EXPECT_TRUE(waiting->GetCanBeVisible());
    delete shown;
    delete waiting;
}

TEST_F(SysTipTest, TheLevelPicksThePictureAndDestructionStopsTheSlide)
{
    // The tip finds its picture through these keys, which sit in a map shared beyond this test;
    // the fixture's m_ImageKeys takes them out again.
    UImageInfoFileParser* images = UZufGuiConfigManager::GetImageInfoFile();
    ASSERT_NE(images, nullptr);
    UStrStrMap& map = images->GetAllValue();
    map.SetKeyAndValue("SysTip_Warning_Key", "tip_warning");
    map.SetKeyAndValue("SysTip_Notification_Key", "tip_note");
    auto* tip = new USysTip(0, 0, nullptr, "Levels");
    EXPECT_STREQ(tip->GetBkPic().CStr(), "tip_note");
    EXPECT_STREQ(tip->GetOwnPasteImgName(UWidget::STATE_NORMAL), "tip_note");
    tip->SetTipLevel(SysWarn_Warning);
    EXPECT_STREQ(tip->GetBkPic().CStr(), "tip_warning");
    EXPECT_STREQ(tip->GetOwnPasteImgName(UWidget::STATE_DISABLE), "tip_warning");
    // The value 2 goes to the notification picture and does not keep the warning picture set just
    // before.
    tip->SetTipLevel(static_cast<SysWarnLevel>(2));
    EXPECT_STREQ(tip->GetBkPic().CStr(), "tip_note");
    // 300 takes more than one tick, so the tip is deleted in the middle of its slide.
    tip->StartStepDisplay(300, 0);
    EXPECT_TRUE(tip->IsStepping());
    delete tip;
    // The slide's subscription went with the tip.
    PublishTick(10);
}

TEST_F(SysTipTest, TheDelegateLaysTheLevelsPictureOverTheWholeTip)
{
    ScopedTempDir dir;
    const std::string png = dir.Path() + "/tip_warn.png";
    // A single pixel is enough: the delegate has to stretch it over the tip, and any spot it
    // misses shows up in the pixel check.
    ASSERT_EQ(RunProgram({"/usr/bin/python3", "-c",
                          "import sys; from PIL import Image; Image.new('RGB', (1, 1), (10, 20, 30)).save(sys.argv[1])",
                          png}),
              0);
    // Drops folders and pictures kept from earlier, so that the name below can only be found in
    // the temporary folder.
    UIconLib::Instance()->ResetForTesting();
    UIconLib::Instance()->AddIconFilesDir(dir.Path().c_str());
    UZufGuiConfigManager::GetImageInfoFile()->GetAllValue().SetKeyAndValue("SysTip_Warning_Key", "tip_warn");
    auto* tip = new USysTip(0, 0, nullptr, "Painted");
    const int w = tip->GetWidth();
    const int h = tip->GetHeight();
    USysTipUiDel del;
    auto paint = [&]() {
        UImage image(w, h, nullptr, 0);
        {
            // The inner block ends the painter and the device before the pixels are read. They are
            // returned as a copy because the image goes when the lambda ends.
            UImageDevice device(&image);
            URegion full(URect(0, 0, w, h));
            UPainter painter(&device, &device, &full, 0, 0, &full);
            del.Paint(&painter, tip);
        }
        return std::vector<uint32_t>(image.Data(), image.Data() + w * h);
    };
    // A notification without its picture paints nothing.
    for (uint32_t p : paint())
    {
        ASSERT_EQ(p, 0u);
    }
    tip->SetTipLevel(SysWarn_Warning);
    for (uint32_t p : paint())
    {
        // 10, 20, 30 is 0A, 14, 1E in hexadecimal; the mask leaves the alpha byte out of the
        // comparison.
        ASSERT_EQ(p & 0xFFFFFFu, 0x0A141Eu);
    }
    delete tip;
    // The library outlives this test but the temporary folder does not, so it must forget both the
    // folder and the picture.
    UIconLib::Instance()->ResetForTesting();
}

// --- the list of pending texts --------------------------------------------------------

class SysTipInfoLibTest : public ::testing::Test
{
protected:
    void SetUp() override { USysTipInfoLib::Instance()->ClearSysTipInfo(); }
    void TearDown() override { USysTipInfoLib::Instance()->ClearSysTipInfo(); }
    // Copies the texts in index order, so a result stays as it was when the list changes later.
    static std::vector<std::string> Items(const USysTipInfoLib& lib)
    {
        std::vector<std::string> out;
        for (int i = 0; i < lib.Size(); ++i)
        {
            out.emplace_back(lib.GetItemInfo(i));
        }
        return out;
    }
};

TEST_F(SysTipInfoLibTest, AddingAHeldTextMovesItToTheEnd)
{
    USysTipInfoLib* lib = USysTipInfoLib::Instance();
    EXPECT_EQ(lib, USysTipInfoLib::Instance());
    lib->AddSysTipInfo("one");
    lib->AddSysTipInfo("two");
    lib->AddSysTipInfo("three");
    // Already held, so it is moved and not doubled: one, two, three becomes two, three, one. The
    // null after it adds nothing.
    lib->AddSysTipInfo("one");
    lib->AddSysTipInfo(nullptr);
    EXPECT_EQ(Items(*lib), (std::vector<std::string>{"two", "three", "one"}));
    // Taken before the deletions, the copy must keep all three texts, which shows that the two
    // lists share no storage.
    USysTipInfoLib copy(*lib);
    lib->DelSysTipInfo(0);
    // Past the end of the two texts left, so nothing is removed; the call before it took out
    // "two".
    lib->DelSysTipInfo(7);
    EXPECT_EQ(Items(*lib), (std::vector<std::string>{"three", "one"}));
    EXPECT_EQ(Items(copy), (std::vector<std::string>{"two", "three", "one"}));
    // Assignment replaces the copy's three texts with the two that remain, and does not append
    // them.
    copy = *lib;
    EXPECT_EQ(copy.Size(), 2);
    lib->ClearSysTipInfo();
    EXPECT_EQ(lib->Size(), 0);
}

TEST_F(SysTipInfoLibTest, AnIndexPastTheEndIsReported)
{
    ScopedAssertRecorder asserts;
    // A list of its own, apart from the shared instance.
    USysTipInfoLib lib;
    lib.AddSysTipInfo("only");
    // With one text held, 1 is the first index past the end: it is reported and gives null.
    EXPECT_EQ(lib.GetItemInfo(1), nullptr);
    ASSERT_EQ(asserts.Count(), 1u);
    EXPECT_EQ(asserts.Reported()[0], "index < mSysTipInfoArray.size()");
    EXPECT_STREQ(lib.GetItemInfo(0), "only");
}
