// The measurement bottom bar as the measurement package builds it: three
// popping-list buttons 100 pixels high side by side, each on a function
// whose owner is a fake owner. A row chosen on one of them reaches its
// owner through the UI queue (the test stands in for the UI centre, which
// turns a set-value event into the function's set request); the owner's
// notice then shows the value under that button's caption and no other.

#include "BottomBarTestSupport.h"

#include "UPopingListBottomButton.h"
#include "UTouchPadBottomButtonPopUpList.h"

#include "PaintedPixels.h"
#include "ReferenceImage.h"
#include "RunProgram.h"

#include "RudevUrudev.h"
#include "UFuncItem.h"
#include "UFuncLibrary.h"
#include "UTouchPadButton.h"

using namespace bottomtest;

namespace
{
constexpr int kBarFirstFunc = 121;
constexpr int kBarFirstOwner = 0x1001440;
constexpr int kBarFirstMsg = 0x2500;
constexpr short kBarButtonW = 66;
constexpr short kBarButtonH = 100;
constexpr int kCaptionPoints = 12;
constexpr int kValuePoints = 9;

class MeasurementBarTest : public BottomBarTest
{
protected:
    void SetUp() override
    {
        BottomBarTest::SetUp();
        // The value text in a smaller face than the caption, as on the bar.
        UUIFontGroup::ResetForTesting();
        UUIFontGroup::Instance()->AddGroup("NewTouchPadBottomButton", ScopedGuiFonts::Sans(kCaptionPoints),
                                           ScopedGuiFonts::Sans(kCaptionPoints));
        UUIFontGroup::Instance()->AddGroup("NewTouchPadBottomButtonSubText", ScopedGuiFonts::Sans(kValuePoints),
                                           ScopedGuiFonts::Sans(kValuePoints));
        keys.Set("BottomButtonPopUpList_BtnWidth", "60");
        keys.Set("BottomButtonPopUpList_BtnHeight", "16");
        keys.Set("BottomButtonPopUpList_BtnBackgroundGap", "2");
        const char* names[] = {"Method", "Trace", "Depth"};
        for (int i = 0; i < 3; ++i)
        {
            const int in = kBarFirstMsg + 2 * i;
            auto o = std::make_unique<BottomParamOwner>(kBarFirstOwner + i, in, in + 1);
            o->m_Values = {1, 2, 3, 4};
            o->m_Value = 1;
            owners.push_back(std::move(o));
            AddFunc(kBarFirstFunc + i, names[i], kBarFirstOwner + i, in, in + 1);
            // As the measurement package makes them: at x, top 0, 100 high.
            auto* button = new UPopingListBottomButton(page, 0, kBarButtonW * i, 0, kBarButtonW, kBarButtonH);
            button->Init(kBarFirstFunc + i, &format);
            button->SetVisible(true);
            button->Show();
            bar.push_back(button);
        }
    }
    void TearDown() override
    {
        for (UPopingListBottomButton* button : bar)
            delete button;
        bar.clear();
        owners.clear();
        BottomBarTest::TearDown();
    }
    // The UI centre's part: every set-value event becomes the function's
    // set request to its owner, which then announces the new value.
    int RunUiCentre()
    {
        int handled = 0;
        for (const UiEvent& e : TakeUiEvents())
        {
            if (e.action != 5)
                continue;
            const UFuncItem item = UFuncLibrary::GetInstance()->GetFuncItem(e.funcId);
            ticker.SendSyncMessage(item.GetDestId(), item.GetMsgIn(), FakeParamOwner::CodeSetValue, e.value);
            auto* o = dynamic_cast<BottomParamOwner*>(UObject::GetDestObj(item.GetDestId()));
            if (o != nullptr)
                o->PublishValue(o->m_Value);
            ++handled;
        }
        return handled;
    }
    void TapRow(UPopingListBottomButton* button, int row)
    {
        button->GetList()->GetRow(row)->MailToParent(UTouchPadBottomButtonPopUpList::MAIL_CLICKED, 0);
        UMessage idle{};
        button->GetList()->HandleMessage(&idle);
        UMessage idle2{};
        button->HandleMessage(&idle2);
    }

    std::vector<std::unique_ptr<BottomParamOwner>> owners;
    std::vector<UPopingListBottomButton*> bar;
};
} // namespace

// The bar starts with each function's name and current value; a row chosen
// on the middle button sets its owner and the notice shows the value there
// alone. The image side's text then moves the first button.
TEST_F(MeasurementBarTest, ChosenValueReachesTheOwnerAndComesBack)
{
    for (int i = 0; i < 3; ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(bar[i]->GetPosi()->GetX(), kBarButtonW * i);
        EXPECT_EQ(bar[i]->GetHeight(), kBarButtonH);
        EXPECT_STREQ(bar[i]->GetSecondCaption(), "v1");
        EXPECT_EQ(bar[i]->GetValueTexts().size(), 4u);
    }
    EXPECT_STREQ(bar[2]->GetCaption(), "Depth");

    PressAt(bar[1], 10, 10);
    ASSERT_TRUE(bar[1]->IsListOpen());
    // The list stands over its own button.
    UTouchPadBottomButtonPopUpList* list = bar[1]->GetList();
    EXPECT_EQ(list->GetPosi()->GetX(), kBarButtonW + (kBarButtonW - list->GetWidth()) / 2);
    TapRow(bar[1], 2);
    EXPECT_FALSE(bar[1]->IsListOpen());
    EXPECT_EQ(RunUiCentre(), 1);
    EXPECT_EQ(owners[1]->m_SetValues, std::vector<long long>{3});
    EXPECT_TRUE(owners[0]->m_SetValues.empty());
    EXPECT_STREQ(bar[1]->GetSecondCaption(), "v3");
    EXPECT_EQ(bar[1]->GetCurIndex(), 2);
    EXPECT_STREQ(bar[0]->GetSecondCaption(), "v1");
    EXPECT_STREQ(bar[2]->GetSecondCaption(), "v1");

    // The owner moves on by itself: the notice alone updates the caption.
    owners[2]->PublishValue(4);
    EXPECT_STREQ(bar[2]->GetSecondCaption(), "v4");
    EXPECT_STREQ(bar[1]->GetSecondCaption(), "v3");

    bar[0]->UpdateCurIndexByItem("v2");
    EXPECT_STREQ(bar[0]->GetSecondCaption(), "v2");
    EXPECT_TRUE(bar[0]->GetList()->GetRow(1)->IsSelected());

    // Opening one list and tapping another button closes the first: the
    // tap is a click elsewhere on the same screen.
    PressAt(bar[0], 10, 10);
    ASSERT_TRUE(bar[0]->IsListOpen());
    bar[2]->PublishMessage(UPopingListBottomButton::PUB_MOUSE_TAKEN, 0, 0);
    EXPECT_FALSE(bar[0]->IsListOpen());
}

// The bar as painted, the middle list open, pixel for pixel against the
// reference drawn from the face's own metrics: captions centred at the
// top, value texts centred above the bottom, the open button's texts in
// the selected colour.
TEST_F(MeasurementBarTest, PaintedBarMatchesTheReference)
{
    owners[0]->PublishValue(3);
    bar[2]->UpdateCurIndexByItem("v4");
    PressAt(bar[1], 10, 10);
    ASSERT_TRUE(bar[1]->IsListOpen());
    const int width = 3 * kBarButtonW;
    std::vector<uint32_t> actual(static_cast<size_t>(width) * kBarButtonH, 0);
    for (int i = 0; i < 3; ++i)
    {
        const std::vector<uint32_t> own = PaintedPixels(*bar[i], kBarButtonW, kBarButtonH);
        for (int row = 0; row < kBarButtonH; ++row)
            std::copy(own.begin() + row * kBarButtonW, own.begin() + (row + 1) * kBarButtonW,
                      actual.begin() + row * width + i * kBarButtonW);
    }
    const std::string out = std::string(TEST_BINARY_DIR) + "/measurement_bar.expected.argb";
    ASSERT_EQ(RunProgram({"/usr/bin/python3", GuiFixture("bottombar/bar_refs.py"),
                          std::string(ScopedGuiFonts::kFolder) + "DejaVuSans.ttf", std::to_string(kCaptionPoints),
                          std::to_string(kValuePoints), std::to_string(RudevUrudev::GetDisplayHorizontalDPI()),
                          std::to_string(kBarButtonW), std::to_string(kBarButtonH), out, "Method:v3:closed",
                          "Trace:v1:open", "Depth:v4:closed"}),
              0);
    const std::vector<uint32_t> expected = ReadArgb(out);
    // The reference is not empty: the texts are there.
    ASSERT_EQ(expected.size(), actual.size());
    EXPECT_GT(std::count_if(expected.begin(), expected.end(), [](uint32_t p) { return p != 0; }), 100);
    EXPECT_EQ(DiffPictures("bottombar", "bar_refs.py", "measurement_bar", actual, expected, width, kBarButtonH), 0);
}
