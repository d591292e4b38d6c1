/*
 * Fills a cycle button from its function item and from the owner of its parameter, always asking
 * about the first value in the list. InitParam sets the message numbers, caption, enabled state
 * and icon, and subscribes to the item's out message. From then on HandleSyncMessage keeps the
 * icon current, and UpdateDynButtonIcon stores the position that GetIconStartPos returns.
 */
#include "UExpandCycleLightingDynIconTouchPadButtonBase.h"

#include "NLSTranslate.h"
#include "UFuncItem.h"
#include "UFuncLibrary.h"
#include "UImage.h"
#include "UMessage.h"

#include <string>
#include <vector>

UExpandCycleLightingDynIconTouchPadButtonBase::UExpandCycleLightingDynIconTouchPadButtonBase(UObject* parent, int id,
                                                                                             int x, int y, int width,
                                                                                             int height)
    : UCycleLightingTouchPadButton(parent, id, x, y, width, height)
{
    SetTextAlign(Align_HCenter, Align_Top);
    SetPasteImgName("TouchPanel_Button_Normal", STATE_MAX);
    SetPasteImgName("TouchPanel_Button_Invalid", STATE_DISABLE);
    SetPasteImgName("TouchPanel_Button_Activated", STATE_SELECTED);
    SetPasteImgName("TouchPanel_Button_Normal_Press", STATE_SINK);
    SetPasteImgName("TouchPanel_Button_Activated_Press", STATE_SINK_SELECTED);
    SetTextVMargin(5);
    SubscribeMessage(PUB_FUNCTION_RELEASED);
}

UExpandCycleLightingDynIconTouchPadButtonBase::~UExpandCycleLightingDynIconTouchPadButtonBase()
{
    UnSubscribeMessage(PUB_FUNCTION_RELEASED);
    // Uses the number that was really subscribed, which may differ from the current out message; 0
    // means none.
    if (m_nSubscribedOut != 0)
        UnSubscribeMessage(m_nSubscribedOut);
}

void UExpandCycleLightingDynIconTouchPadButtonBase::HandleSyncMessage(UMessage* msg)
{
    if (msg == nullptr)
        return;
    // An out message of 0 means none is set, so it must not match a message numbered 0.
    if (GetOutMsg() != 0 && msg->Message == GetOutMsg())
    {
        // Only the low byte of WParam tells the kind of notice. A change notice asks for the icon
        // again; other kinds go to the cycle button.
        if ((msg->WParam & 0xFF) == kChangeNotice)
            UpdateDynButtonIcon();
        else
            UCycleLightingTouchPadButton::HandleSyncMessage(msg);
        return;
    }
    if (msg->Message == MSG_FUNC_ENABLE)
    {
        // LParam points to an array of WParam entries. The search ends at the first entry
        // CheckEnable accepts, and a null array skips the loop.
        const auto* states = reinterpret_cast<const UFuncEnState*>(static_cast<intptr_t>(msg->LParam));
        for (int i = 0; states != nullptr && i < msg->WParam; ++i)
        {
            if (CheckEnable(&states[i]))
            {
                UpdateDynButtonIcon();
                Repaint();
                break;
            }
        }
        return;
    }
    if (msg->Message == PUB_FUNCTION_RELEASED)
        Repaint();
}

void UExpandCycleLightingDynIconTouchPadButtonBase::InitParam()
{
    const UFuncItem item = UFuncLibrary::GetInstance()->GetFuncItem(GetFuncId());
    if (item.GetFuncId() == kNoFunction)
        return;
    // Set before the owner is asked, since the owner is that of the parameter. A button without
    // values keeps these numbers but gets no caption, icon or subscription here.
    SetOutMsg(item.GetMsgOut());
    SetInMsg(item.GetMsgIn());
    SetParamId(item.GetDestId());
    if (!HasValues())
        return;
    const auto* text =
        reinterpret_cast<const char*>(static_cast<intptr_t>(AskOwner(kAskValue, GetParamList().front())));
    if (text != nullptr)
    {
        // The translation table is searched with a writable copy.
        std::vector<char> copy(text, text + std::char_traits<char>::length(text) + 1);
        const char* translated = NLSTranslate(copy.data());
        // Without a translation the owner's own text becomes the caption.
        SetCaption(translated != nullptr ? translated : copy.data());
    }
    SetEnable(!item.IsDisabled());
    UpdateDynButtonIcon();
    // InitParam may run again: an unchanged out message is not subscribed twice, and a changed one
    // replaces the old subscription.
    if (m_nSubscribedOut != item.GetMsgOut())
    {
        if (m_nSubscribedOut != 0)
            UnSubscribeMessage(m_nSubscribedOut);
        SubscribeMessage(item.GetMsgOut());
        m_nSubscribedOut = item.GetMsgOut();
    }
}

bool UExpandCycleLightingDynIconTouchPadButtonBase::IsLighting()
{
    if (!HasValues())
        return false;
    // An answer of 0 or below counts as not lit.
    return AskOwner(kAskLighting, GetParamList().front()) > 0;
}

UPoint UExpandCycleLightingDynIconTouchPadButtonBase::GetIconStartPos()
{
    return m_DynIconPos;
}

const UImage* UExpandCycleLightingDynIconTouchPadButtonBase::AskIcon()
{
    if (!HasValues())
        return nullptr;
    return reinterpret_cast<const UImage*>(static_cast<intptr_t>(AskOwner(kAskIcon, GetParamList().front())));
}

void UExpandCycleLightingDynIconTouchPadButtonBase::UpdateDynButtonIcon()
{
    const UImage* icon = AskIcon();
    if (icon == nullptr)
        return;
    AddIcon(icon, 0, 0, STATE_MAX);
    // Centred across with a margin of 5, and 5 above the bottom edge. A 100 by 60 icon in a 200 by
    // 120 button gets x = 45 + 5 = 50 and y = 55.
    int x = (GetWidth() - icon->Width() - 10) / 2 + 5;
    int y = GetHeight() - icon->Height() - 5;
    // An icon too wide for the button starts at the left margin: width 80 and icon 100 give -10,
    // which becomes 5.
    if (x < 0)
        x = 5;
    // An icon too tall starts at the top edge.
    if (y < 0)
        y = 0;
    m_DynIconPos = UPoint(static_cast<short>(x), static_cast<short>(y));
    Repaint();
}
