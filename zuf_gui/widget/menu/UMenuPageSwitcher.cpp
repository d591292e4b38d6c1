/*
 * Lays out up to two page entries in one menu row and lists their single entries, page-up first.
 * The constructor creates just the entries asked for, so a null pointer means that direction is
 * absent, and both the layout and the listing test for it. A width change goes to the base first
 * and then splits the row again.
 */
#include "UMenuPageSwitcher.h"

#include "ULayoutInfoFile.h"
#include "UMenuPageItem.h"

UMenuPageSwitcher::UMenuPageSwitcher(UObject* parent, int id, bool hasPageUp, bool hasPageDown)
    : UMenuItemElem(parent, id, nullptr)
{
    CreateChildMailQueue(32);
    SetEnGross(true);
    // Multiplying before dividing keeps the integer rounding small: a key value of 31 gives 62 / 3
    // = 20.
    SetHeight(static_cast<short>(ULayoutInfoFile::GetInstance()->GetKeyValue("MenuItemHeight") * 2 / 3));
    if (hasPageUp)
        m_pPageUp = new UMenuPageItem(this, -2, Page_Previous);
    if (hasPageDown)
        m_pPageDown = new UMenuPageItem(this, -2, Page_Next);
    LayoutPageItems(GetWidth());
}

UMenuPageSwitcher::~UMenuPageSwitcher() = default;

void UMenuPageSwitcher::LayoutPageItems(short width)
{
    const short half = static_cast<short>(width / 2);
    if (m_pPageUp != nullptr)
    {
        m_pPageUp->SetPosi(0, 0);
        m_pPageUp->SetWidth(m_pPageDown != nullptr ? half : width);
    }
    if (m_pPageDown != nullptr)
    {
        m_pPageDown->SetPosi(m_pPageUp != nullptr ? half : 0, 0);
        m_pPageDown->SetWidth(m_pPageUp != nullptr ? half : width);
    }
}

void UMenuPageSwitcher::SetWidth(short width)
{
    if (width == GetWidth())
        return;
    UMenuItemElem::SetWidth(width);
    LayoutPageItems(width);
}

void UMenuPageSwitcher::GetSingleMenuItem(ElementList& list)
{
    if (m_pPageUp != nullptr)
        m_pPageUp->GetSingleMenuItem(list);
    if (m_pPageDown != nullptr)
        m_pPageDown->GetSingleMenuItem(list);
}

void UMenuPageSwitcher::HandleChildMessage(UChildMessage* mail)
{
    UWidget::HandleChildMessage(mail);
}
