/*
 * Holds the up and down arrows in one row at the foot of a paged list. It is an entry itself, so
 * the list can size and colour it like the others, and it passes each such change on to the arrows
 * it has. Which arrows exist is fixed at construction.
 */
#include "UMeasResultAssignValueListPageSwitcher.h"

#include "UMeasResultAssignValueListDownItem.h"
#include "UMeasResultAssignValueListUpItem.h"

UMeasResultAssignValueListPageSwitcher::UMeasResultAssignValueListPageSwitcher(UObject* p_parent, bool b_up,
                                                                               bool b_down)
    : UMeasResultAssignValueListItem(p_parent)
{
    if (b_up)
    {
        m_pUp = new UMeasResultAssignValueListUpItem(this);
        m_pUp->SetBorderStyle(3, 2);
    }
    if (b_down)
    {
        m_pDown = new UMeasResultAssignValueListDownItem(this);
        m_pDown->SetBorderStyle(3, 2);
    }
    // The arrows draw their own borders, so the row has one only when it holds no arrow.
    SetBorderStyle(m_pUp != nullptr || m_pDown != nullptr ? 0 : 3, 1);
}

// The framework destroys the child entries with the switcher.
UMeasResultAssignValueListPageSwitcher::~UMeasResultAssignValueListPageSwitcher()
{
    m_pUp = nullptr;
    m_pDown = nullptr;
}

void UMeasResultAssignValueListPageSwitcher::SetWidth(short n_width)
{
    UMeasResultAssignValueListItem::SetWidth(n_width);
    if (m_pUp != nullptr && m_pDown != nullptr)
    {
        // Two arrows share the row with a gap of 2: at a width of 101 the up arrow covers 0 to 49
        // and the down arrow 51 to 101.
        m_pUp->SetPosi(0, 0);
        m_pUp->SetWidth(static_cast<short>(n_width / 2 - 1));
        m_pDown->SetPosi(static_cast<short>(n_width / 2 + 1), 0);
        m_pDown->SetWidth(static_cast<short>(n_width / 2));
        return;
    }
    UMeasResultAssignValueListItem* p_one = m_pUp != nullptr ? static_cast<UMeasResultAssignValueListItem*>(m_pUp)
                                                             : m_pDown;
    if (p_one != nullptr)
    {
        p_one->SetPosi(0, 0);
        p_one->SetWidth(n_width);
    }
}

void UMeasResultAssignValueListPageSwitcher::SetHeight(short n_height)
{
    // The row ends up 2 lower than asked, 22 for 24, so passing GetHeight back in would shrink it
    // again.
    const auto n_inner = static_cast<short>(n_height - 2);
    UMeasResultAssignValueListItem::SetHeight(n_inner);
    if (m_pUp != nullptr)
        m_pUp->SetHeight(n_inner);
    if (m_pDown != nullptr)
        m_pDown->SetHeight(n_inner);
}

void UMeasResultAssignValueListPageSwitcher::SetFgColor(unsigned n_colour)
{
    UMeasResultAssignValueListItem::SetFgColor(n_colour);
    if (m_pUp != nullptr)
        m_pUp->SetFgColor(n_colour);
    if (m_pDown != nullptr)
        m_pDown->SetFgColor(n_colour);
}

void UMeasResultAssignValueListPageSwitcher::SetBgColor(unsigned n_colour)
{
    UMeasResultAssignValueListItem::SetBgColor(n_colour);
    if (m_pUp != nullptr)
        m_pUp->SetBgColor(n_colour);
    if (m_pDown != nullptr)
        m_pDown->SetBgColor(n_colour);
}

void UMeasResultAssignValueListPageSwitcher::CollectEntries(std::vector<UMeasResultAssignValueListItem*>& vec_entries)
{
    // The row never adds itself, so the encoder stops on the arrows only, up before down.
    if (m_pUp != nullptr)
        vec_entries.push_back(m_pUp);
    if (m_pDown != nullptr)
        vec_entries.push_back(m_pDown);
}
