/*
 * Answers a command by mailing the stored page direction to the parent. The command's type and
 * step are ignored, so the direction alone tells the parent which way to turn.
 */
#include "UAbstractPageItem.h"

#include "UMenuMessages.h"

UAbstractPageItem::UAbstractPageItem(UObject* parent, int id, UPageType direction)
    : UMenuItemElem(parent, id, nullptr), m_PageDir(direction)
{
}

UAbstractPageItem::UAbstractPageItem(UObject* parent, int id, short x, short y, short width, short height,
                                     UPageType type)
    : UMenuItemElem(parent, id, x, y, width, height), m_PageDir(type)
{
}

UAbstractPageItem::~UAbstractPageItem() = default;

void UAbstractPageItem::OnCommand(UMenuCommandType, int)
{
    MailToParent(UMenuMessages::MAIL_PAGE, 0, m_PageDir);
}
