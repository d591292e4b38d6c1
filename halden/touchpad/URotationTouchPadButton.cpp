/*
 * Shows four equal child buttons side by side, each tied by position to one value of the parameter
 * list. Properties or setters supply the function, the formatter and the values; InitParam then
 * sets the captions, asks the function's owner for the current value, highlights the matching
 * child and subscribes to the owner's change message. A change notice asks again and moves the
 * highlight, while a click on a child moves it at once and posts that child's value. These paths
 * share m_nCurIndex.
 */
#include "URotationTouchPadButton.h"

#include "HaldenIntList.h"
#include "TouchPadText.h"
#include "UChildMessage.h"
#include "UException.h"
#include "UFuncItem.h"
#include "UFuncLibrary.h"
#include "UID.h"
#include "UMessage.h"
#include "UParamToStr.h"
#include "UTouchPadFunctionAssistantManager.h"
#include "UTouchPadUiEvent.h"
#include "UWidgetInfoConstants.h"

#include <algorithm>
#include <memory>

URotationTouchPadButton::URotationTouchPadButton(UObject* parent, int id, int x, int y, int width, int height)
    : UTouchPadButton(parent, id, x, y, width, height)
{
    int left = 0;
    for (int i = 0; i < kChildCount; ++i)
    {
        const int childId = UID::GetInstance()->GetNewLocalID();
        // The division drops any remainder: a width of 402 gives four children of 100 at 0, 100,
        // 200 and 300, with 2 left over at the right.
        auto* child = new UTouchPadButton(this, childId, left, 0, width / kChildCount, height);
        UID::GetInstance()->RegisterID(childId, child);
        child->SetTextAlign(Align_HCenter, Align_VCenter);
        child->SetPasteImgName("TouchPanel_Button_Normal", STATE_MAX);
        child->SetPasteImgName("TouchPanel_Button_Invalid", STATE_DISABLE);
        child->SetPasteImgName("TouchPanel_Button_Activated", STATE_ACTIVE);
        child->SetPasteImgName("TouchPanel_Button_Normal_Press", STATE_SINK);
        child->Show();
        m_Children.push_back(child);
        left += child->GetWidth();
    }
    SetTransparentToParent(true);
    SetForcePaintBackGround(false);
}

URotationTouchPadButton::~URotationTouchPadButton()
{
    // A value above 0 means a subscription is in place; InitParam keeps the two in step.
    if (m_nOutMsg > 0)
        UnSubscribeMessage(m_nOutMsg);
    for (UTouchPadButton* child : m_Children)
        delete child;
    m_Children.clear();
}

UTouchPadButton* URotationTouchPadButton::GetChildButton(int index) const
{
    // An index out of range, such as the initial -1, gives null, so m_nCurIndex can be passed in
    // unchecked.
    return index >= 0 && static_cast<size_t>(index) < m_Children.size() ? m_Children[static_cast<size_t>(index)]
                                                                        : nullptr;
}

int URotationTouchPadButton::ValueCount() const
{
    // Three values for four buttons give 3, six values give 4.
    return static_cast<int>(std::min(m_ParamList.size(), m_Children.size()));
}

void URotationTouchPadButton::SetWidgetProperty(const UString& key, const UString& value)
{
    UTouchPadButton::SetWidgetProperty(key, value);
    const char* text = value.CStr() != nullptr ? value.CStr() : "";
    if (touchpad::KeyIs(key, UWidgetInfoConstants::P_FUNC_SERIALIZE_TITLE))
    {
        const UFuncDesc desc = UTouchPadFunctionAssistantManager::Instance()->GetPossibleFunctionDesc(text);
        m_nFuncId = desc.m_nId;
        m_pParamToStr = desc.m_pParamToStr;
    }
    else if (touchpad::KeyIs(key, "param"))
    {
        m_ParamList.clear();
        haldenlist::AppendInts(text, m_ParamList);
    }
}

bool URotationTouchPadButton::ApplyWidgetInfo(const UNewWidgetInfo& info, UWidgetInfoPreprocessToolBase* tool)
{
    const bool applied = UWidget::ApplyWidgetInfo(info, tool);
    // Comes second so that it works with the properties the call above has applied.
    InitParam();
    return applied;
}

long long URotationTouchPadButton::AskCurrentValue()
{
    const UFuncItem item = UFuncLibrary::GetInstance()->GetFuncItem(m_nFuncId);
    // The id -10 marks an item without a function. With no such item, or no living owner, the
    // answer is 0, which callers look up in the list like any other value.
    if (item.GetFuncId() == -10 || !UObject::IsObjectExistent(item.GetDestId()))
        return 0;
    return SendSyncMessage(item.GetDestId(), item.GetMsgIn(), 9, 0);
}

void URotationTouchPadButton::HighlightValue(long long value)
{
    // Switches a highlight on but none off, so HandleSyncMessage clears the children first. With
    // the list 10, 20, 20 a value of 20 selects index 1; a value not in the list leaves
    // m_nCurIndex unchanged.
    const int n = ValueCount();
    for (int i = 0; i < n; ++i)
    {
        if (m_ParamList[static_cast<size_t>(i)] == value)
        {
            m_nCurIndex = i;
            m_Children[static_cast<size_t>(i)]->SetHeightLight(true);
            return;
        }
    }
}

void URotationTouchPadButton::InitParam()
{
    const UFuncItem item = UFuncLibrary::GetInstance()->GetFuncItem(m_nFuncId);
    const bool hasItem = item.GetFuncId() != -10;
    if (!hasItem && m_ParamList.empty())
        return;
    // Captions are set only if each child has a value: three values for four children leave all
    // captions alone. The text from Execute is freed here, and a null one becomes an empty
    // caption.
    if (m_pParamToStr != nullptr && m_ParamList.size() >= m_Children.size())
    {
        for (size_t i = 0; i < m_Children.size(); ++i)
        {
            const std::unique_ptr<char[]> text(m_pParamToStr->Execute(m_ParamList[i]));
            m_Children[i]->SetCaption(text != nullptr ? text.get() : "");
        }
    }
    SetEnable(!item.IsDisabled());
    HighlightValue(AskCurrentValue());
    // Subscribes again only when the message id has changed, so repeated calls do not stack up
    // subscriptions.
    if (m_nOutMsg != item.GetMsgOut())
    {
        if (m_nOutMsg > 0)
            UnSubscribeMessage(m_nOutMsg);
        m_nOutMsg = item.GetMsgOut();
        if (m_nOutMsg > 0)
            SubscribeMessage(m_nOutMsg);
    }
}

void URotationTouchPadButton::HandleSyncMessage(UMessage* msg)
{
    // Only the low byte of WParam is compared: 0x0119 matches as well, since its low byte 0x19 is
    // 25.
    if (msg != nullptr && m_nOutMsg > 0 && msg->Message == m_nOutMsg && (msg->WParam & 0xFF) == 25)
    {
        const long long value = AskCurrentValue();
        for (int i = 0; i < ValueCount(); ++i)
            m_Children[static_cast<size_t>(i)]->SetHeightLight(false);
        HighlightValue(value);
        return;
    }
    UTouchPadButton::HandleSyncMessage(msg);
}

void URotationTouchPadButton::HandleChildMessage(UChildMessage* mail)
{
    if (mail == nullptr || mail->Message != MAIL_CHILD_CLICKED)
    {
        UTouchPadButton::HandleChildMessage(mail);
        return;
    }
    if (UTouchPadButton* current = GetChildButton(m_nCurIndex))
        current->SetHeightLight(false);
    for (size_t i = 0; i < m_Children.size(); ++i)
    {
        if (m_Children[i]->GetId() == mail->ChildId)
        {
            m_nCurIndex = static_cast<int32_t>(i);
            m_Children[i]->SetHeightLight(true);
            break;
        }
    }
    // With three values, the fourth child gives index 3 and stops here, before the list is read
    // past its end.
    if (m_nCurIndex < 0 || m_nCurIndex >= ValueCount())
    {
        UException::Assert("mCurIndex >= 0 && mCurIndex < mParamList.size()", "", __FILE__, __LINE__);
        return;
    }
    touchpadui::Post(*this, m_nFuncId, UA_SET_VALUE, m_ParamList[static_cast<size_t>(m_nCurIndex)]);
}
