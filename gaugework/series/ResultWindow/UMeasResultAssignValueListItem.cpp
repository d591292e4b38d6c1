/*
 * Turns pointer and encoder input on one entry into requests and mail to its parent. The entry
 * only asks to become current; the parent decides and sets the mark. That mark lets the encoder's
 * press activate the entry, while releasing the left button activates it regardless, and both ways
 * end in Activate.
 */
#include "UMeasResultAssignValueListItem.h"

#include "RudevUrudev.h"
#include "UAbstractScreen.h"
#include "UCursor.h"
#include "ULayoutInfoFile.h"
#include "UMail.h"
#include "UMessage.h"
#include "UMouseMessages.h"
#include "UResultWindowStyle.h"

namespace
{
constexpr int kListEntryType = 2;
constexpr int kLitState = 4;

long long AsParam(const void* p) { return static_cast<long long>(reinterpret_cast<intptr_t>(p)); }
} // namespace

UMeasResultAssignValueListItem::UMeasResultAssignValueListItem(UObject* p_parent)
    : UColorChangableWidget(p_parent, -1, 0, 0, 0, 0)
{
    SetHeight(static_cast<short>(ULayoutInfoFile::GetInstance()->GetKeyValue("ResultWindows_PopupMenuItem_Height")));
    SetBorderStyle(3, 1);
    SetTextFont("ResultWindowItem");
    SetPasteImgName("Dialog_ListView_Item_Activated", static_cast<UWidgetState>(kLitState));
    SubscribeMessage(s_nMsgEncoderPress);
}

// Ends the subscription made in the constructor, so no press is delivered to a deleted entry.
UMeasResultAssignValueListItem::~UMeasResultAssignValueListItem() { UnSubscribeMessage(s_nMsgEncoderPress); }

void UMeasResultAssignValueListItem::HandleSubscribedMessage(UMessage* p_msg)
{
    // Only the entry the encoder stands on answers its press.
    if (p_msg != nullptr && p_msg->Message == s_nMsgEncoderPress && m_bCurrent)
    {
        Activate();
        UMail::MessageBeHandled(p_msg);
        return;
    }
    UColorChangableWidget::HandleSubscribedMessage(p_msg);
}

int UMeasResultAssignValueListItem::GetType() const { return UResultWindowStyle::ExternalWidgetType(kListEntryType); }

void UMeasResultAssignValueListItem::MouseMove(UMessage* p_msg)
{
    if (p_msg != nullptr && !m_bCurrent)
    {
        UAbstractScreen* p_screen = RudevUrudev::GetScreen();
        UCursor* p_cursor = p_screen != nullptr ? p_screen->GetCursor() : nullptr;
        // A move to where the cursor already stands asks for nothing: with the cursor at 50, 60, a
        // message for 50, 60 is ignored and one for 52, 60 makes the request.
        if (p_cursor == nullptr || p_cursor->GetPosiX() != MouseMsgX(p_msg->LParam) ||
            p_cursor->GetPosiY() != MouseMsgY(p_msg->LParam))
            RequestToParent(s_nReqCurrent, 1, AsParam(this));
    }
    UColorChangableWidget::MouseMove(p_msg);
}

void UMeasResultAssignValueListItem::OnMouseIn(UMessage* /*p_msg*/)
{
    RequestToParent(s_nReqCurrent, 1, AsParam(this));
    m_bHover = true;
    InvalidateRegion(nullptr);
}

// Ends only the lighting; the current mark stays until the parent removes it.
void UMeasResultAssignValueListItem::OnMouseOut()
{
    InvalidateRegion(nullptr);
    m_bHover = false;
}

void UMeasResultAssignValueListItem::MouseLBUp(UMessage* /*p_msg*/) { Activate(); }

UWidget::UWidgetState UMeasResultAssignValueListItem::GetWidgetState()
{
    return static_cast<UWidgetState>(m_bHover ? kLitState : 0);
}

void UMeasResultAssignValueListItem::CollectEntries(std::vector<UMeasResultAssignValueListItem*>& vec_entries)
{
    vec_entries.push_back(this);
}

// Mails the entry's own address, not its code, so the parent must still hold the entry to identify
// it.
void UMeasResultAssignValueListItem::Activate() { MailToParent(s_nMailChosen, AsParam(this)); }
