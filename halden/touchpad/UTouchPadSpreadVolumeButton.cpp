/*
 * Splits one button into a left part that runs a function and a right quarter that opens or closes
 * a list. Two lines and an arrow button are child widgets that follow the selected state through
 * SetSelected. The value text has two sources: a copy of the owner's text, or the base class's
 * text for a selected index; m_bOwnText says which one GetParamStr returns. InitParam and change
 * notices both go through UpdateParamStr, where the select-need-query flag decides whether the
 * owner is asked for an index or a text.
 */
#include "UTouchPadSpreadVolumeButton.h"

#include "HaldenLayoutKey.h"
#include "HaldenParamText.h"
#include "TouchPadText.h"
#include "UColorChangableWidgetEx.h"
#include "UIconLib.h"
#include "UImage.h"
#include "UMessage.h"
#include "UTouchPadUiEvent.h"
#include "UWidgetInfoConstants.h"

namespace
{
UColorChangableWidgetEx* MakeVolumeLine(UObject* parent, int x, int y, int width, int height)
{
    auto* line = new UColorChangableWidgetEx(parent, 0, static_cast<short>(x), static_cast<short>(y),
                                             static_cast<short>(width), static_cast<short>(height));
    line->SetBgColor(UTouchPadSpreadVolumeButton::kLineColour, UWidget::STATE_MAX);
    line->SetBgColor(UTouchPadSpreadVolumeButton::kLineColourLit, UWidget::STATE_SELECTED);
    line->SetBgColor(UTouchPadSpreadVolumeButton::kLineColourDisabled, UWidget::STATE_DISABLE);
    line->Show();
    return line;
}
} // namespace

UTouchPadSpreadVolumeButton::UTouchPadSpreadVolumeButton(UObject* parent, int id, int x, int y, int width, int height)
    : UTouchPadSpreadButton(parent, id, x, y, width, height)
{
    const int w = width;
    const int h = GetHeight();
    // For a width of 200 and a height of 60, the horizontal line lies at y 29 and is 150 wide, and
    // the vertical one stands at x 150 and is 58 high.
    m_pHLine = MakeVolumeLine(this, 0, (h - 2) / 2, w * 3 / 4, 2);
    m_pVLine = MakeVolumeLine(this, w * 3 / 4, 0, 2, h - 2);

    const UImage* icon = UIconLib::Instance()->LoadIcon(UString(kArrowIcon), true);
    const int iw = icon != nullptr ? icon->Width() : 0;
    const int ih = icon != nullptr ? icon->Height() : 0;
    // The arrow is centred in the right quarter with 5 pixels round its icon: at 200 by 60 with a
    // 20 by 20 icon, it is 30 by 30 at x 160, y 15. A missing icon counts as 0 by 0.
    const int ax = w * 3 / 4 + (w - w * 3 / 4 - iw - 10) / 2;
    const int ay = (h - ih - 10) / 2;
    m_pArrow = new UTouchPadButton(this, 0, ax, ay, iw + 10, ih + 10);
    m_pArrow->SetMouseTransparent(true);
    m_pArrow->SetTransparentToParent(true);
    m_pArrow->SetForcePaintBackGround(false);
    m_pArrow->SetCanBeEdit(false);
    m_pArrow->SetCornerEnable(false);
    m_pArrow->AddIconByPos("Touchpanel_Button_TriangleUnfold_Normal", 5, 5, 0, STATE_MAX);
    m_pArrow->AddIconByPos("Touchpanel_Button_TriangleUnfold_Activated", 5, 5, 0, STATE_SELECTED);
    m_pArrow->AddIconByPos("Touchpanel_Button_TriangleUnfold_Invalid", 5, 5, 0, STATE_DISABLE);
    m_pArrow->AddIconByPos("Touchpanel_Button_TriangleUnfold_Activated_Press", 5, 5, 0, STATE_SINK_SELECTED);
    m_pArrow->Show();

    SetPasteImgName("TouchPanel_Button_Normal", STATE_MAX);
    SetPasteImgName("TouchPanel_Button_Invalid", STATE_DISABLE);
    SetPasteImgName("TouchPanel_Button_Normal_Press", STATE_SINK);
    SetPasteImgName("TouchPanel_Button_Activated", STATE_SELECTED);
    SetPasteImgName("TouchPanel_Button_Activated_Press", STATE_SINK_SELECTED);
}

UTouchPadSpreadVolumeButton::~UTouchPadSpreadVolumeButton()
{
    delete m_pArrow;
    m_pArrow = nullptr;
    delete m_pVLine;
    m_pVLine = nullptr;
    delete m_pHLine;
    m_pHLine = nullptr;
}

UString UTouchPadSpreadVolumeButton::GetWidgetType()
{
    return UString(UWidgetInfoConstants::T_TOUCHPAD_SPREADVOLUMEBUTTON);
}

long long UTouchPadSpreadVolumeButton::AskOwner(short wParam, long long lParam)
{
    const int owner = GetParamId();
    if (!UObject::IsObjectExistent(owner))
        return 0;
    return SendSyncMessage(owner, GetInMsg(), wParam, lParam);
}

void UTouchPadSpreadVolumeButton::InitParam()
{
    UNChoose1Button::InitParam();
    SetSelected(OwnerSaysOn());
    UpdateParamStr();
}

void UTouchPadSpreadVolumeButton::UpdateParamStr()
{
    m_bOwnText = false;
    m_bHasOwnText = false;
    m_OwnText.clear();
    haldenparam::ClearParamStr(*this);
    if (m_bSelectNeedQuery)
    {
        SetSelectItem(static_cast<int>(AskOwner(9, 0)));
        return;
    }
    // The answer carries a pointer to the text; the characters are copied into m_OwnText, so the
    // pointer is not needed after this call. A null answer still sets m_bOwnText, which makes
    // GetParamStr return null instead of the base class's text.
    const auto* text = reinterpret_cast<const char*>(static_cast<intptr_t>(AskOwner(36, 0)));
    m_bOwnText = true;
    if (text != nullptr)
    {
        m_bHasOwnText = true;
        m_OwnText = text;
    }
    Repaint();
}

const char* UTouchPadSpreadVolumeButton::GetParamStr()
{
    if (m_bOwnText)
        return m_bHasOwnText ? m_OwnText.c_str() : nullptr;
    return UTouchPadSpreadButton::GetParamStr();
}

void UTouchPadSpreadVolumeButton::SetSelectItem(int index)
{
    // An index outside the values, such as -1 or 5 with five values, leaves the text as it is, but
    // the selected state is still set below.
    if (index >= 0 && static_cast<size_t>(index) < GetValues().size())
    {
        m_bOwnText = false;
        UTouchPadSpreadButton::SetSelectItem(index);
    }
    SetSelected(m_bSelectNeedQuery ? OwnerSaysOn() : true);
}

void UTouchPadSpreadVolumeButton::SetSelected(bool selected)
{
    UTouchPadSpreadButton::SetSelected(selected);
    if (m_pHLine != nullptr)
        m_pHLine->SetSelected(selected);
    if (m_pVLine != nullptr)
        m_pVLine->SetSelected(selected);
    if (m_pArrow != nullptr)
        m_pArrow->SetSelected(selected);
}

void UTouchPadSpreadVolumeButton::HandleSyncMessage(UMessage* msg)
{
    if (msg == nullptr)
        return;
    // The test for 0 keeps a button without an out message from taking message 0 as its own. A
    // matching message ends here whatever its low byte is, but only kChangeNotice refreshes the
    // text.
    if (GetOutMsg() != 0 && msg->Message == GetOutMsg())
    {
        if ((msg->WParam & 0xFF) == kChangeNotice)
            UpdateParamStr();
        return;
    }
    if (HandleSelectBroadcast(msg))
        return;
    UNChoose1Button::HandleSyncMessage(msg);
}

void UTouchPadSpreadVolumeButton::MouseLBUp(UMessage* msg)
{
    if (!IsMouseLBPressed())
        return;
    int x = 0;
    int y = 0;
    if (ReleasePoint(msg, x, y))
    {
        // At a width of 200, x from 0 to 149 belongs to the left part.
        if (x >= 0 && x < GetWidth() * 3 / 4 && y >= 0 && y < GetHeight())
        {
            int64_t value = 0;
            if (!CurrentValue(value))
                value = 0;
            touchpadui::Post(*this, GetFuncId(), UA_CLICK, value);
            SetSelected(m_bSelectNeedQuery ? OwnerSaysOn() : !IsSelected());
        }
        else if (!GetContainerOpen())
        {
            OpenContainer();
        }
        else
        {
            UpdateParamStr();
            CloseContainer();
        }
    }
    // The base handler runs for a pressed button even when ReleasePoint gives no point. The call
    // names UFuncTouchPadButton, so a handler in a class between the two is passed over.
    UFuncTouchPadButton::MouseLBUp(msg);
}

void UTouchPadSpreadVolumeButton::SetWidgetProperty(const UString& key, const UString& value)
{
    UNChoose1Button::SetWidgetProperty(key, value);
    if (touchpad::KeyIs(key, "select_need_query"))
        m_bSelectNeedQuery = touchpad::IsYes(value);
}

int UTouchPadSpreadVolumeButton::GetTextDisplayWidth()
{
    // Integer arithmetic drops the fraction: 150 wide at 75 percent gives 11250 / 100 = 112.
    static const int percent = haldenlayout::KeyValue("UTouchPadSpreadVolumeButton_TextDisplayWidth_Percent");
    return GetWidth() * percent / 100;
}

UPoint UTouchPadSpreadVolumeButton::GetCaptionTextPosi()
{
    return CaptionPosiIn(GetTextDisplayWidth());
}

UPoint UTouchPadSpreadVolumeButton::GetParamStrPosi()
{
    return ParamPosiIn(GetTextDisplayWidth());
}

void UTouchPadSpreadVolumeButton::OnEnterEditMode()
{
    UNChoose1Button::OnEnterEditMode();
    // The casts give the list one element type, since the lines and the arrow are of different
    // classes.
    for (UGraphObject* child : {static_cast<UGraphObject*>(m_pHLine), static_cast<UGraphObject*>(m_pVLine),
                                static_cast<UGraphObject*>(m_pArrow)})
        if (child != nullptr)
            child->OnEnterEditMode();
}

void UTouchPadSpreadVolumeButton::OnExitEditMode()
{
    UNChoose1Button::OnExitEditMode();
    for (UGraphObject* child : {static_cast<UGraphObject*>(m_pHLine), static_cast<UGraphObject*>(m_pVLine),
                                static_cast<UGraphObject*>(m_pArrow)})
        if (child != nullptr)
            child->OnExitEditMode();
}
