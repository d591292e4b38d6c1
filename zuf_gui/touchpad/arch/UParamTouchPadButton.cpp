/*
 * Keeps a formatted parameter value on a button. Applying the widget info sets the function,
 * formatter and sub-parameter, then InitParam reads the function item, asks the owner for the
 * value and subscribes to its change message. Later values arrive through HandleSyncMessage,
 * either inside a change notice or by asking again on a refresh. Both paths end in SetParamStr,
 * which replaces the text and repaints.
 */
#include "UParamTouchPadButton.h"

#include "TouchPadText.h"
#include "UCursor.h"
#include "UException.h"
#include "UFontDescriptor.h"
#include "UFuncItem.h"
#include "UFuncLibrary.h"
#include "UMessage.h"
#include "UParamToStr.h"
#include "UTouchPadFunctionAssistantManager.h"
#include "UWidgetInfoConstants.h"

#include <cstring>

namespace
{
// An item with this id counts as no function: set-up and refresh then leave the button as it was.
constexpr int kNoFunction = -10;
constexpr UUIStyleType kParamUiStyle = static_cast<UUIStyleType>(2);
} // namespace

UParamTouchPadButton::UParamTouchPadButton(UObject* parent, int id, int x, int y, int width, int height)
    : UFuncTouchPadButton(parent, id, x, y, width, height)
{
    SetUiStyle(kParamUiStyle);
    SubscribeMessage(PUB_REFRESH);
}

UParamTouchPadButton::~UParamTouchPadButton()
{
    delete[] m_pParamStr;
    m_pParamStr = nullptr;
    // The formatter is not owned, so it is only forgotten here, while the text is freed.
    m_pParamtoStr = nullptr;
    UnSubscribeMessage(PUB_REFRESH);
}

void UParamTouchPadButton::HandleSyncMessage(UMessage* msg)
{
    if (msg == nullptr)
        return;
    // A wParam of 0x0319 has low byte 25, a change notice, and high byte 3, the sub-parameter. The
    // test for 0 keeps a button without an outgoing message from matching message 0.
    if (m_nOutMsg != 0 && msg->Message == m_nOutMsg && (msg->WParam & 0xFF) == kChangeNotice)
    {
        if (CanbeUpdateCurrentData((msg->WParam >> 8) & 0xFF))
            OnUpdateCurrentData(msg);
        // Notices for other sub-parameters are also consumed here and do not reach the base class.
        return;
    }
    if (msg->Message == PUB_REFRESH)
    {
        RefreshCurrentData();
        return;
    }
    UFuncTouchPadButton::HandleSyncMessage(msg);
}

bool UParamTouchPadButton::ApplyWidgetInfo(const UNewWidgetInfo& info, UWidgetInfoPreprocessToolBase* tool)
{
    const bool applied = UFuncTouchPadButton::ApplyWidgetInfo(info, tool);
    // Must follow the base call, because InitParam depends on the function id and formatter
    // already being set.
    InitParam();
    return applied;
}

void UParamTouchPadButton::SetWidgetProperty(const UString& key, const UString& value)
{
    UFuncTouchPadButton::SetWidgetProperty(key, value);
    if (touchpad::KeyIs(key, UWidgetInfoConstants::P_FUNC_SERIALIZE_TITLE))
    {
        m_pParamtoStr =
            UTouchPadFunctionAssistantManager::Instance()->GetPossibleFunctionDesc(value.CStr()).m_pParamToStr;
    }
    else if (touchpad::KeyIs(key, UWidgetInfoConstants::P_SUB_PARAM_ID))
    {
        int sub = 0;
        const bool valid = touchpad::ParseDecimal(value.CStr(), sub);
        ZUF_ASSERT_MSG(valid, UWidgetInfoConstants::P_SUB_PARAM_ID);
        // Text that is not a number leaves the former sub-parameter in force.
        if (valid)
            m_nSubParamId = sub;
    }
}

void UParamTouchPadButton::InitParam()
{
    const UFuncItem item = UFuncLibrary::GetInstance()->GetFuncItem(GetFuncId());
    if (item.GetFuncId() == kNoFunction)
        return;
    SetCaption(item.GetName().CStr());
    SetEnable(!item.IsDisabled());
    m_nOutMsg = item.GetMsgOut();
    m_nInMsg = item.GetMsgIn();
    m_nParamId = item.GetDestId();
    // Without a formatter there is neither a value request nor a subscription, so a formatter set
    // later takes effect only after another InitParam.
    if (m_pParamtoStr == nullptr)
        return;
    // The first value is fetched without asking the parent whether it may be shown, unlike later
    // updates.
    AskCurrentValue(item);
    // Running InitParam again with the same message does not subscribe twice; a different message
    // first releases the old one.
    if (m_nSubscribedOutMsg != m_nOutMsg)
    {
        if (m_nSubscribedOutMsg != 0)
            UnSubscribeMessage(m_nSubscribedOutMsg);
        SubscribeMessage(m_nOutMsg);
        m_nSubscribedOutMsg = m_nOutMsg;
    }
}

void UParamTouchPadButton::AskCurrentValue(const UFuncItem& item)
{
    const int dest = GetDestId();
    // If the owner does not exist, the previous text stays.
    if (UObject::IsObjectExistent(dest))
        SetParamStr(GetParamIntValue(&item, dest));
}

int UParamTouchPadButton::GetDestId() const
{
    return m_nSubscribeId == kOwnerIsDestination ? m_nParamId : m_nSubscribeId;
}

long long UParamTouchPadButton::GetParamIntValue(const UFuncItem* item, int dest)
{
    if (item == nullptr)
        return 0;
    // Keeps the item's high byte and replaces the low one: 0x0319 becomes 0x0300 | 9 = 0x0309.
    const short wParam = static_cast<short>((item->GetMsgWp() & 0xFF00) | kGetValue);
    return SendSyncMessage(dest, item->GetMsgIn(), wParam, 0);
}

void UParamTouchPadButton::SetParamStr(long long value)
{
    // The old text goes first and the pointer is cleared, so returning early for want of a
    // formatter leaves no dangling text.
    delete[] m_pParamStr;
    m_pParamStr = nullptr;
    if (m_pParamtoStr == nullptr)
        return;
    // The button takes over the returned text and frees it with delete[], so a formatter must
    // allocate it with new[].
    m_pParamStr = m_pParamtoStr->Execute(value);
    Repaint();
}

// The text stays owned by the button and is freed by the next SetParamStr, so callers must not
// keep the pointer.
const char* UParamTouchPadButton::GetParamStr()
{
    return m_pParamStr;
}

bool UParamTouchPadButton::CanbeUpdateCurrentData(int subParamId)
{
    return subParamId == m_nSubParamId;
}

void UParamTouchPadButton::OnUpdateCurrentData(UMessage* msg)
{
    if (msg == nullptr || RequestToParent(REQ_CAN_SHOW_VALUE, 0, 0) == 0)
        return;
    ZUF_ASSERT(m_pParamtoStr);
    SetParamStr(msg->LParam);
}

void UParamTouchPadButton::RefreshCurrentData()
{
    if (RequestToParent(REQ_CAN_SHOW_VALUE, 0, 0) == 0)
        return;
    const UFuncItem item = UFuncLibrary::GetInstance()->GetFuncItem(GetFuncId());
    if (item.GetFuncId() != kNoFunction && m_pParamtoStr != nullptr)
        AskCurrentValue(item);
}

UPoint UParamTouchPadButton::GetParamStrPosi()
{
    if (m_pParamStr == nullptr)
        return UPoint(0, 0);
    UFontDescriptor* font = GetTextFont();
    const int textWidth = font != nullptr ? font->GetStringDim(m_pParamStr).width : 0;
    // A width of 100 and a text of 40 give x = 30; a text of 120 gives -10 and so overhangs on
    // both sides.
    const int x = (GetWidth() - textWidth) / 2;
    const int y = GetTextLeftMargin() + 1 + (GetHeight() - 3) / 2;
    return UPoint(static_cast<short>(x), static_cast<short>(y));
}

bool UParamTouchPadButton::IsPressButtonLeft()
{
    UCursor* cursor = GetCursor();
    if (cursor == nullptr)
        return false;
    const int dx = cursor->GetPosiX() - GetPosi()->GetX();
    const int dy = cursor->GetPosiY() - GetPosi()->GetY();
    // The middle belongs to the right half: with width 101 the left half is dx 0 to 49.
    return dx >= 0 && dx < GetWidth() / 2 && dy >= 0 && dy < GetHeight();
}
