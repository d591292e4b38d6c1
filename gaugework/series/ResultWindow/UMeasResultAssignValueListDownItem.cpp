/*
 * Shows an 8 by 8 arrow as a child of the entry and, when activated, mails the parent to turn one
 * page on instead of reporting a choice. Size and colour changes are passed on to the arrow.
 */
#include "UMeasResultAssignValueListDownItem.h"

#include "MenuCtrlGlyphs.h"
#include "USinglePtn.h"

UMeasResultAssignValueListDownItem::UMeasResultAssignValueListDownItem(UObject* p_parent)
    : UMeasResultAssignValueListItem(p_parent)
{
    m_pArrow = new USinglePtn(this, -1, -4, -4, 8, 8);
    m_pArrow->LoadBitmap(DownCtrlLight);
    m_pArrow->SetPenColor(GetFgColor());
    m_pArrow->Show();
}

UMeasResultAssignValueListDownItem::~UMeasResultAssignValueListDownItem()
{
    delete m_pArrow;
    m_pArrow = nullptr;
}

// Has to run after each size change, since the arrow keeps a fixed position: an entry of 100 by 22
// puts it at 46, 7.
void UMeasResultAssignValueListDownItem::CentreArrow()
{
    if (m_pArrow != nullptr)
        m_pArrow->SetPosi(static_cast<short>(GetWidth() / 2 - 4), static_cast<short>(GetHeight() / 2 - 4));
}

void UMeasResultAssignValueListDownItem::SetWidth(short n_width)
{
    UMeasResultAssignValueListItem::SetWidth(n_width);
    CentreArrow();
}

void UMeasResultAssignValueListDownItem::SetHeight(short n_height)
{
    UMeasResultAssignValueListItem::SetHeight(n_height);
    CentreArrow();
}

void UMeasResultAssignValueListDownItem::SetFgColor(unsigned n_colour)
{
    UMeasResultAssignValueListItem::SetFgColor(n_colour);
    if (m_pArrow != nullptr)
        m_pArrow->SetPenColor(n_colour);
}

void UMeasResultAssignValueListDownItem::Activate() { MailToParent(s_nMailPage, s_nPage); }
