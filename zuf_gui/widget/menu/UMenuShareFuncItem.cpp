/*
 * Sends one fixed value for its function whenever it is operated. A mouse release passes through
 * OnCommand, which queues the event, logs it and mails the parent with the command type.
 */
#include "UMenuShareFuncItem.h"

#include "UException.h"
#include "UMenuItemFuncDel.h"
#include "UMenuMessages.h"
#include "UUiQueue.h"

UMenuShareFuncItem::UMenuShareFuncItem(int64_t itemId, const char* caption, int32_t value, UMenuItemFuncDel* funcDel)
    : UMenuItemElem(nullptr, -1, funcDel), mValue(value)
{
    SetCaption(caption != nullptr ? caption : "");
    SetItemId(itemId);
    // The id has to be set before this check, as the base is constructed without it.
    if (!HasValidId())
        UException::Assert("HasValidId()", "", __FILE__, __LINE__);
}

UMenuShareFuncItem::~UMenuShareFuncItem() = default;

void UMenuShareFuncItem::OnCommand(UMenuCommandType type, int)
{
    UUiQueue::PutUi1(static_cast<int>(GetItemId()), 5, mValue);
    if (UMenuItemFuncDel* del = CheckedFuncDel())
        del->Log(GetItemId());
    MailToParent(UMenuMessages::MAIL_OPERATED, static_cast<short>(type), reinterpret_cast<intptr_t>(this));
}

void UMenuShareFuncItem::MouseLBUp(UMessage* msg)
{
    if (!BeMouseLBDown())
        return;
    // Runs before the base call, which clears the pressed state tested above.
    OnCommand(MenuCommand_Mouse, 0);
    // The base clears the button (when the command left it down), repaints
    // and writes the log line.
    UMenuItemElem::MouseLBUp(msg);
}
