// The two-row switch bottom button: rows from the child descriptions,
// touches on either row (and above the button), the check of disabled
// rows, the encoder and the key, the enable broadcast, the rows' notices,
// the geometry the skin paints from and the edit-mode places.

#include "BottomBarTestSupport.h"

#include "USwitchIndicatorTouchPadBottomButton.h"

#include "ScopedAssertRecorder.h"
#include "SkinIconFolder.h"

#include "UFuncDesc.h"
#include "UFuncLibrary.h"
#include "UFontDescriptor.h"
#include "UNewWidgetInfo.h"
#include "UTouchPadEditNullSwitchButton.h"
#include "UTouchPadFunctionAssistantManager.h"

using namespace bottomtest;

namespace
{
using Row = USwitchIndicatorTouchPadBottomButton::USwitchInicatorBtnInfo;
constexpr int kShown = USwitchIndicatorTouchPadBottomButton::PUB_SHOWN_FUNCTION;
constexpr short kTop = 40;
constexpr short kHeight = 80;
constexpr int kTwoRowGap = 4;
constexpr int kTwoRowH = (kHeight - kTwoRowGap) / 2;

UNewWidgetInfo RowInfo(const char* title, const char* richText = nullptr, const char* subtitle = nullptr)
{
    UNewWidgetInfo info;
    info.m_specialProperties.emplace_back(UString("func_serialize_title"), UString(title));
    if (richText != nullptr)
        info.m_specialProperties.emplace_back(UString("rich_text"), UString(richText));
    if (subtitle != nullptr)
        info.m_specialProperties.emplace_back(UString("func_serialize_subtitle"), UString(subtitle));
    return info;
}

class TwoRowButtonTest : public BottomBarTest
{
protected:
    void SetUp() override
    {
        BottomBarTest::SetUp();
        icons.Add("TouchPanel_GapLine", 180, kTwoRowGap);
        AddMainFunc();
        AddSubFunc();
        UTouchPadFunctionAssistantManager::ResetForTesting();
        UTouchPadFunctionAssistantManager::Instance()->SetCurrentScene("bar");
        UTouchPadFunctionAssistantManager::Instance()->AddPossibleFunctionDesc(UFuncDesc(kFunc, "Gain", &format));
        UTouchPadFunctionAssistantManager::Instance()->AddPossibleFunctionDesc(
            UFuncDesc(kSubFunc, "Auto", &subFormat));
        owner->m_Value = 7;
        subOwner->m_Value = 1;
        published = std::make_unique<touchtest::PublishRecorder>(std::initializer_list<int>{kShown});
    }
    void TearDown() override
    {
        published.reset();
        UTouchPadFunctionAssistantManager::ResetForTesting();
        BottomBarTest::TearDown();
    }
    // A shown button at (0, 40), 200 x 80, with the rows of the titles.
    USwitchIndicatorTouchPadBottomButton* Made(std::vector<UNewWidgetInfo> rows, bool check = true)
    {
        auto* button = new USwitchIndicatorTouchPadBottomButton(page, 0, 0, kTop, 200, kHeight);
        button->SetNeedCheckSubState(check);
        button->Show();
        UNewWidgetInfo info;
        info.m_children = std::move(rows);
        button->ApplyWidgetInfo(info, nullptr);
        return button;
    }
    USwitchIndicatorTouchPadBottomButton* TwoRows(bool check = true)
    {
        return Made({RowInfo("Gain"), RowInfo("Auto", "Second")}, check);
    }
    std::vector<long long> TakeShown()
    {
        std::vector<long long> out = published->LParamsOf(kShown);
        published->published.clear();
        return out;
    }

    SkinIconFolder icons;
    std::unique_ptr<touchtest::PublishRecorder> published;
};
} // namespace

// The rows take caption (the rich text, else the function's name) and
// value text; the first becomes current and is told; a description
// without children keeps them.
TEST_F(TwoRowButtonTest, RowsFromTheChildDescriptions)
{
    auto* button = TwoRows();
    const std::vector<Row> rows = button->GetBtnInfo();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].caption, "Gain");
    EXPECT_EQ(rows[0].paramText, "v7");
    EXPECT_EQ(rows[0].funcId, kFunc);
    EXPECT_TRUE(rows[0].current);
    EXPECT_EQ(rows[1].caption, "Second");
    EXPECT_EQ(rows[1].paramText, "s1");
    EXPECT_FALSE(rows[1].current);
    EXPECT_EQ(button->GetCurIndex(), 0);
    EXPECT_EQ(TakeShown(), std::vector<long long>{kFunc});
    EXPECT_EQ(button->GetType(), 145);
    EXPECT_TRUE(button->CanBeEncoder());
    EXPECT_EQ(button->GetGapHeight(), kTwoRowGap);
    EXPECT_EQ(button->GetRowHeight(), kTwoRowH);
    UPoint gap;
    button->GetGapLine()->GetRelativePosi(gap);
    EXPECT_EQ(gap.GetX(), 10);
    EXPECT_EQ(gap.GetY(), (kHeight - kTwoRowGap) / 2);

    UNewWidgetInfo bare;
    button->ApplyWidgetInfo(bare, nullptr);
    EXPECT_EQ(button->GetBtnInfo().size(), 2u);
    EXPECT_EQ(TakeShown(), std::vector<long long>{});
    delete button;
}

// A touch 30 pixels above the top counts as the upper row; the current
// row is clicked, the other becomes current.
TEST_F(TwoRowButtonTest, TouchesChooseOrClickTheRows)
{
    auto* button = TwoRows();
    TakeShown();
    EXPECT_TRUE(button->CanReceiveMouseMove(20, kTop - 30));
    EXPECT_FALSE(button->CanReceiveMouseMove(20, kTop - 41));
    EXPECT_FALSE(button->CanReceiveMouseMove(20, kTop + kHeight));
    PressAt(button, 20, -30);
    EXPECT_EQ(TakeUiEvents(), (std::vector<UiEvent>{{kFunc, 2, 0}}));
    EXPECT_EQ(TakeShown(), std::vector<long long>{});
    PressAt(button, 20, 60);
    EXPECT_EQ(button->GetCurIndex(), 1);
    EXPECT_EQ(TakeShown(), std::vector<long long>{kSubFunc});
    EXPECT_EQ(TakeUiEvents(), std::vector<UiEvent>{});
    PressAt(button, 20, 60);
    EXPECT_EQ(TakeUiEvents(), (std::vector<UiEvent>{{kSubFunc, 2, 0}}));
    PressAt(button, 20, 5);
    EXPECT_EQ(button->GetCurIndex(), 0);
    EXPECT_EQ(TakeShown(), std::vector<long long>{kFunc});
    delete button;
}

// With one row a touch in the lower half only presses.
TEST_F(TwoRowButtonTest, OneRowIgnoresTheLowerHalf)
{
    auto* button = Made({RowInfo("Gain")});
    TakeShown();
    PressAt(button, 20, 60);
    EXPECT_EQ(TakeUiEvents(), std::vector<UiEvent>{});
    EXPECT_EQ(TakeShown(), std::vector<long long>{});
    EXPECT_EQ(button->GetCurIndex(), 0);
    delete button;
}

// A disabled row cannot become current while the check flag is set.
TEST_F(TwoRowButtonTest, DisabledRowStaysOutWithTheCheckFlag)
{
    functions.SetState(kSubFunc, 2);
    for (bool check : {true, false})
    {
        SCOPED_TRACE(check);
        auto* button = TwoRows(check);
        TakeShown();
        EXPECT_EQ(button->GetBtnInfo()[1].enabled, !check);
        Publish(USwitchIndicatorTouchPadBottomButton::PUB_MULTI_BUTTON_CLICKED, 0, kFunc);
        EXPECT_EQ(button->GetCurIndex(), check ? 0 : 1);
        EXPECT_EQ(TakeShown(), check ? std::vector<long long>{} : std::vector<long long>{kSubFunc});
        // Another function's click changes nothing.
        Publish(USwitchIndicatorTouchPadBottomButton::PUB_MULTI_BUTTON_CLICKED, 0, kFunc + 50);
        EXPECT_EQ(TakeShown(), std::vector<long long>{});
        delete button;
    }
}

// The encoder steps the current row; another direction is reported.
TEST_F(TwoRowButtonTest, EncoderStepsTheCurrentRow)
{
    auto* button = TwoRows();
    UMessage down = WidgetMessages::EncoderRotation(3, 2);
    button->HandleRotationMessage(&down);
    EXPECT_EQ(TakeUiEvents(), (std::vector<UiEvent>{{kFunc, 4, -2}}));
    UMessage up = WidgetMessages::EncoderRotation(2, 5);
    button->HandleRotationMessage(&up);
    EXPECT_EQ(TakeUiEvents(), (std::vector<UiEvent>{{kFunc, 4, 5}}));
    ScopedAssertRecorder asserts;
    UMessage odd = WidgetMessages::EncoderRotation(7, 1);
    button->HandleRotationMessage(&odd);
    EXPECT_EQ(asserts.Reported(), std::vector<std::string>{"false"});
    EXPECT_EQ(TakeUiEvents(), std::vector<UiEvent>{});
    delete button;
}

// The key moves to the next row; with a sub-function it clicks the
// current row's sub-function.
TEST_F(TwoRowButtonTest, KeyMovesOrClicksTheSubFunction)
{
    auto* button = Made({RowInfo("Gain", nullptr, "Auto"), RowInfo("Auto")});
    TakeShown();
    UMessage key = WidgetMessages::Make(0x100118A, 0, 0);
    button->HandleKeyDownMessage(&key);
    EXPECT_EQ(button->GetCurIndex(), 1);
    EXPECT_EQ(TakeShown(), std::vector<long long>{kSubFunc});
    button->HandleKeyDownMessage(&key);
    EXPECT_EQ(button->GetCurIndex(), 0);
    button->SetSubFuncId(kSubFunc);
    button->HandleKeyDownMessage(&key);
    EXPECT_EQ(TakeUiEvents(), (std::vector<UiEvent>{{kSubFunc, 2, 0}}));
    EXPECT_EQ(button->GetCurIndex(), 0);
    delete button;
}

// The enable broadcast moves off a disabled current row; the rows'
// notices renew their texts; the button-info id asks the parent.
TEST_F(TwoRowButtonTest, EnableBroadcastNoticesAndParentRequest)
{
    auto* button = TwoRows();
    button->SetButtonInfoId("pair");
    TakeShown();
    UFuncEnState records[] = {{static_cast<uint32_t>(kFunc), false}};
    Publish(UFuncTouchPadButton::MSG_FUNC_ENABLE, 1, static_cast<long long>(reinterpret_cast<intptr_t>(records)));
    EXPECT_EQ(button->GetCurIndex(), 1);
    EXPECT_FALSE(button->GetBtnInfo()[0].enabled);
    EXPECT_EQ(TakeShown(), std::vector<long long>{kSubFunc});
    const auto requests = page->EventsOf(USwitchIndicatorTouchPadBottomButton::REQ_INDEX_CHANGED);
    ASSERT_FALSE(requests.empty());
    EXPECT_EQ(requests.back().wParam, 1);

    subOwner->PublishValue(0);
    EXPECT_EQ(button->GetBtnInfo()[1].paramText, "s0");
    owner->PublishValue(3);
    EXPECT_EQ(button->GetBtnInfo()[0].paramText, "v3");
    EXPECT_EQ(SubscriptionCount(kMsgOut, button), 1);
    owner->m_Value = 9;
    Publish(UParamTouchPadButton::PUB_REFRESH, 0, 0);
    EXPECT_EQ(button->GetBtnInfo()[0].paramText, "v9");
    delete button;
}

// The geometry the skin paints from.
TEST_F(TwoRowButtonTest, GeometryForPainting)
{
    auto* button = TwoRows();
    const URect second = button->GetSubItemRect(1);
    EXPECT_EQ(second.Left(), 3);
    EXPECT_EQ(second.Top(), kTwoRowGap + kTwoRowH);
    EXPECT_EQ(second.Right(), 200);
    EXPECT_EQ(second.Bottom(), kTwoRowGap + 2 * kTwoRowH - 3);
    UFontDescriptor* font = button->GetTextFont();
    ASSERT_NE(font, nullptr);
    const int y1 = (kTwoRowH + kTwoRowGap) + (kTwoRowH - font->MaxGlyphHeight()) / 2;
    EXPECT_EQ(button->GetCaptionTextPosi(1).GetX(), 24);
    EXPECT_EQ(button->GetCaptionTextPosi(1).GetY(), y1);
    EXPECT_EQ(button->GetParamTextPosi(1).GetX(), 200 - 24 - font->GetStringDim("s1").width);
    EXPECT_EQ(button->GetParamTextPosi(1).GetY(), y1);
    EXPECT_EQ(button->GetParamTextPosi(2).GetX(), 0);
    EXPECT_EQ(button->GetCaptionTextPosi(-1).GetY(), 0);
    EXPECT_EQ(button->GetFontColor(0), 0xCCCCCCu);
    PressAt(button, 20, 5); // the press takes the encoder
    EXPECT_EQ(button->GetFontColor(0), 0xEAEAu);
    EXPECT_EQ(button->GetFontColor(1), 0xCCCCCCu);
    // While pressed the touched row shows the press image.
    EXPECT_STREQ(button->GetSubItemPressImg(0), "TouchPanel_WhirlButton1_Normal_Press");
    EXPECT_EQ(button->GetSubItemPressImg(1), nullptr);
    UMessage up = WidgetMessages::Mouse(0x1001036, 20, kTop + 5);
    button->MouseLBUp(&up);
    EXPECT_EQ(button->GetSubItemPressImg(0), nullptr);
    delete button;
}

// Edit mode: a delete button per row, a place holder for the missing one.
TEST_F(TwoRowButtonTest, EditModePlaces)
{
    auto* button = Made({RowInfo("Gain")});
    button->SetButtonId("two-row");
    page->m_Answers[0x10020B7] = 1;
    button->SetEditable(true);
    button->EnterEditMode();
    ASSERT_TRUE(button->IsEditing());
    ASSERT_EQ(button->GetEditDelButtons().size(), 1u);
    ASSERT_EQ(button->GetEditPlaceHolders().size(), 1u);
    UTouchPadEditNullSwitchButton* holder = button->GetEditPlaceHolders()[0];
    EXPECT_EQ(holder->GetType(), 286);
    EXPECT_STREQ(holder->GetButtonId(), "two-row");
    EXPECT_TRUE(holder->GetMouseTransparent());
    UPoint at;
    holder->GetRelativePosi(at);
    EXPECT_EQ(at.GetY(), kHeight / 2);
    EXPECT_EQ(holder->GetHeight(), kHeight / 2);
    button->ReleaseEditDelButton();
    EXPECT_TRUE(button->GetEditDelButtons().empty());
    EXPECT_TRUE(button->GetEditPlaceHolders().empty());
    delete button;
}
