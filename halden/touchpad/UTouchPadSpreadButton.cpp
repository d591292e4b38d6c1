/*
 * Turns releases on the button and choices from its list into set-value events for one function.
 * InitParam finds the current index from the shown text, SetSelectItem moves it, and CurrentValue
 * guards each read of it, so an invalid index sends nothing. A selection broadcast lights or
 * clears the button. The positions of caption and value come from helpers that take the width as
 * an argument, so derived kinds can lay out in a narrower area.
 */
#include "UTouchPadSpreadButton.h"

#include "UChildMessage.h"
#include "UColorChangableWidget.h"
#include "UColorMultChangableWidget.h"
#include "UException.h"
#include "UFontDescriptor.h"
#include "UMessage.h"
#include "UMouseMessages.h"
#include "UParamToStr.h"
#include "UTouchPadUiEvent.h"
#include "UWidgetInfoConstants.h"

#include <algorithm>
#include <cstring>
#include <memory>

UTouchPadSpreadButton::UTouchPadSpreadButton(UObject* parent, int id, int x, int y, int width, int height)
    : UNChoose1Button(parent, id, x, y, width, height)
{
    // The choose-one button's value bar and arrow stay out of sight: the
    // spread button paints its value itself.
    if (UColorMultChangableWidget* panel = GetParamPanel())
    {
        panel->Hide();
        panel->SetCanBeVisible(false);
    }
    if (UColorChangableWidget* arrow = GetUnfoldArrow())
    {
        arrow->Hide();
        arrow->SetCanBeVisible(false);
    }
    // STATE_MAX stands for every state, so this call comes before those that replace single
    // states.
    SetPasteImgName("TouchPanel_SpreadButton_Normal", STATE_MAX);
    SetPasteImgName("TouchPanel_SpreadButton_Invalid", STATE_DISABLE);
    SetPasteImgName("TouchPanel_SpreadButton_Normal_Press", STATE_SINK);
    SetPasteImgName("TouchPanel_SpreadButton_Activated", STATE_SELECTED);
    SetPasteImgName("TouchPanel_SpreadButton_Activated_Press", STATE_SINK_SELECTED);
    SubscribeMessage(PUB_SELECT_FUNCTIONS);
}

UTouchPadSpreadButton::~UTouchPadSpreadButton()
{
    UnSubscribeMessage(PUB_SELECT_FUNCTIONS);
}

int UTouchPadSpreadButton::GetType() const
{
    return kType;
}

UString UTouchPadSpreadButton::GetWidgetType()
{
    return UString(UWidgetInfoConstants::T_TOUCHPADSPREADBUTTON);
}

// On false the output value is left untouched.
bool UTouchPadSpreadButton::CurrentValue(int64_t& value) const
{
    const std::vector<int64_t>& values = GetValues();
    if (m_nCurIndex < 0 || static_cast<size_t>(m_nCurIndex) >= values.size())
        return false;
    value = values[static_cast<size_t>(m_nCurIndex)];
    return true;
}

void UTouchPadSpreadButton::InitParam()
{
    UNChoose1Button::InitParam();
    const char* shown = GetParamStr();
    UParamToStr* formatter = GetParamToStr();
    const std::vector<int64_t>& values = GetValues();
    // The loop runs on after a match: with the texts "1.0", "1.5" and "1.5" and "1.5" shown, the
    // index ends at 2. A missing text or formatter skips the search.
    for (size_t i = 0; shown != nullptr && formatter != nullptr && i < values.size(); ++i)
    {
        // The formatter hands over a new array each time, which is freed at the end of the pass.
        const std::unique_ptr<char[]> text(formatter->Execute(values[i]));
        if (text != nullptr && std::strcmp(text.get(), shown) == 0)
            m_nCurIndex = static_cast<int32_t>(i);
    }
    if (m_nCurIndex == -1)
        UException::Assert("-1 != mCurIndex", "", __FILE__, __LINE__);
}

bool UTouchPadSpreadButton::ReleasePoint(const UMessage* msg, int& x, int& y)
{
    if (msg == nullptr)
        return false;
    // Subtracting the button's position puts 0, 0 at its upper left corner.
    x = MouseMsgX(msg->LParam) - GetPosi()->GetX();
    y = MouseMsgY(msg->LParam) - GetPosi()->GetY();
    return true;
}

void UTouchPadSpreadButton::MouseLBUp(UMessage* msg)
{
    // A release without a recorded press on this button is ignored.
    if (!IsMouseLBPressed())
        return;
    const int w = GetWidth();
    const int h = GetHeight();
    int x = 0;
    int y = 0;
    if (ReleasePoint(msg, x, y))
    {
        // The corner zone is half the height wide. At 120 x 60, x 0 to 89 sends the value at any
        // height, x 90 to 119 with y 30 to 59 toggles the list, and the upper right square does
        // nothing.
        if (x >= 0 && x < w - h / 2 && y >= 0 && y < h)
        {
            int64_t value = 0;
            if (CurrentValue(value))
                touchpadui::Post(*this, GetFuncId(), UA_SET_VALUE, value);
        }
        else if (x >= w - h / 2 && x < w && y >= h / 2 && y < h)
        {
            if (GetContainerOpen())
                CloseContainer();
            else
                OpenContainer();
        }
    }
    // Runs whichever zone was hit, and names the function button's version, so the choose-one
    // button's own release handling is passed over.
    UFuncTouchPadButton::MouseLBUp(msg);
}

void UTouchPadSpreadButton::HandleChildMessage(UChildMessage* mail)
{
    if (mail != nullptr && mail->Message == MAIL_ROW_CHOSEN)
    {
        // SetSelectItem ignores a row out of range, so the value sent is that of the index current
        // afterwards.
        SetSelectItem(static_cast<int>(mail->LParam));
        int64_t value = 0;
        if (CurrentValue(value))
            touchpadui::Post(*this, GetFuncId(), UA_SET_VALUE, value);
        return;
    }
    UNChoose1Button::HandleChildMessage(mail);
}

void UTouchPadSpreadButton::SetSelectItem(int index)
{
    if (index < 0 || static_cast<size_t>(index) >= GetValues().size())
        return;
    m_nCurIndex = index;
    SetParamStr(GetValues()[static_cast<size_t>(index)]);
    CloseContainer();
}

bool UTouchPadSpreadButton::HandleSelectBroadcast(UMessage* msg)
{
    if (msg->Message != PUB_SELECT_FUNCTIONS)
        return false;
    // LParam holds the address of an id array; the low byte of WParam is tested as its count and
    // the next byte as a flag. Only the first id is compared. For a matching id, WParam 0x0001
    // selects the button and 0x0101 clears it.
    const auto* ids = reinterpret_cast<const int32_t*>(static_cast<intptr_t>(msg->LParam));
    if (ids != nullptr && (msg->WParam & 0xFF) > 0 && ids[0] == GetFuncId())
        SetSelected(((static_cast<uint16_t>(msg->WParam) >> 8) & 0xFF) == 0);
    // The broadcast counts as handled even when it names another function, so it does not go on to
    // the choose-one button.
    return true;
}

void UTouchPadSpreadButton::HandleSyncMessage(UMessage* msg)
{
    if (msg == nullptr)
        return;
    if (HandleSelectBroadcast(msg))
        return;
    UNChoose1Button::HandleSyncMessage(msg);
}

UPoint UTouchPadSpreadButton::CaptionPosiIn(int width)
{
    UFontDescriptor* font = GetTextFont();
    const char* caption = GetCaption();
    int cw = 0;
    int ch = 0;
    if (font != nullptr && caption != nullptr)
    {
        const auto dim = font->GetStringDim(caption);
        cw = dim.width;
        ch = dim.height;
    }
    // In a width of 100 a caption 40 wide starts at 30; one 96 wide would start at 2 and is moved
    // to 5.
    const int x = std::max(5, (width - cw) / 2);
    const int y = (GetHeight() / 2 - ch) / 2;
    return UPoint(static_cast<short>(x), static_cast<short>(y));
}

UPoint UTouchPadSpreadButton::ParamPosiIn(int width)
{
    const char* text = GetParamStr();
    UFontDescriptor* font = GetNChoose1Font();
    int tw = 0;
    int th = 0;
    if (font != nullptr && text != nullptr)
    {
        const auto dim = font->GetStringDim(text);
        tw = dim.width;
        th = dim.height;
    }
    const int half = GetHeight() / 2;
    // At height 60 a text 14 high gets y 30 + 8 = 38. There is no left minimum here, so a text
    // wider than the area starts at a negative x.
    return UPoint(static_cast<short>((width - tw) / 2), static_cast<short>(half + (half - th) / 2));
}

UPoint UTouchPadSpreadButton::GetCaptionTextPosi()
{
    return CaptionPosiIn(GetWidth());
}

UPoint UTouchPadSpreadButton::GetParamStrPosi()
{
    return ParamPosiIn(GetWidth());
}
