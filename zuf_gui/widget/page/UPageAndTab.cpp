/*
 * Keeps one tab and one page together as children of a group and switches them between active and
 * inactive as a unit. The page's active flag is the pair's state: OnActive and OnInactive both
 * test it, so repeated calls change nothing. The orientation decides where the page is placed,
 * whether the tab is enlarged and which arrow requests leave the pair. Activation mail and those
 * arrow requests go up to the parent, while the rest is handled by the group.
 */
#include "UPageAndTab.h"

#include "UAbstractPage.h"
#include "UChildMessage.h"
#include "UException.h"
#include "UFocusExchangeStrategy.h"
#include "UPageTab.h"

namespace
{
// Mail from inside a pair: activate this pair's page.
constexpr int kMailActivatePair = 0x1002016;
} // namespace

UPageAndTab::UPageAndTab(UObject* parent, int id, short width, short height, UPageTab* tab, UAbstractPage* page,
                         OrientationMode mode)
    : UGraphGroup(parent, id, 0, 0, width, height), m_pTab(tab), m_pPage(page), m_OrientationMode(mode)
{
    CreateChildMailQueue(32);
    SetMouseTransparent(true);
    if (m_pPage != nullptr && m_pPage->Parent() != this)
        m_pPage->ResetParent(this);
    if (m_pTab != nullptr && m_pTab->Parent() != this)
        m_pTab->ResetParent(this);
    // The page is placed from the tab's normal size and the orientation, so both members must be
    // set by now.
    ResetPageSize();
    InitFocus();
    SetFocusExchangeStrategy(UFocusExchangeByIndex::Instance());
    if (mode == Orientation_West && m_pPage != nullptr)
        m_pPage->SetHasBorder(false);
}

UPageAndTab::~UPageAndTab() = default;

int UPageAndTab::GetTabWidth() const
{
    return m_pTab != nullptr ? m_pTab->GetWidth() : 0;
}

void UPageAndTab::HandleChildMessage(UChildMessage* mail)
{
    if (mail->Message == kMailActivatePair)
    {
        MailToParent(kMailActivatePair, mail->LParam);
        return;
    }
    UGraphGroup::HandleChildMessage(mail);
}

bool UPageAndTab::PassesArrowsOn(bool alongRow) const
{
    // When the focus is in the page, the arrows stay with the group, whichever way they run.
    if (m_pTab == nullptr || GetFocus() != m_pTab)
        return false;
    const bool row = m_OrientationMode == Orientation_North;
    const bool column = m_OrientationMode == Orientation_West || m_OrientationMode == Orientation_East;
    // In a north pair left and right leave the pair, while up and down are left to the group; west
    // and east pairs do the reverse.
    return alongRow ? row : column;
}

void UPageAndTab::PassOn(UChildMessage* request)
{
    // Without a parent the request is dropped.
    if (UObject* control = static_cast<UObject*>(Parent()))
        control->HandleChildRequest(request);
}

void UPageAndTab::OnReqLeft(UChildMessage* request)
{
    if (PassesArrowsOn(true))
        PassOn(request);
    else
        UGraphGroup::OnReqLeft(request);
}

void UPageAndTab::OnReqRight(UChildMessage* request)
{
    if (PassesArrowsOn(true))
        PassOn(request);
    else
        UGraphGroup::OnReqRight(request);
}

void UPageAndTab::OnReqUp(UChildMessage* request)
{
    if (PassesArrowsOn(false))
        PassOn(request);
    else
        UGraphGroup::OnReqUp(request);
}

void UPageAndTab::OnReqDown(UChildMessage* request)
{
    if (PassesArrowsOn(false))
        PassOn(request);
    else
        UGraphGroup::OnReqDown(request);
}

void UPageAndTab::Appear()
{
    if (m_pPage != nullptr)
        m_pPage->Appear();
}

void UPageAndTab::Disappear()
{
    if (m_pPage != nullptr)
        m_pPage->Disappear();
}

void UPageAndTab::ResetTabPos(short x, short y)
{
    if (m_pTab != nullptr)
        m_pTab->SetPosi(x, y);
}

void UPageAndTab::SetBorderStyle(UBorderStyle style, unsigned char thickness)
{
    if (m_pPage != nullptr)
        m_pPage->SetBorderStyle(style, thickness);
    if (m_pTab != nullptr)
        m_pTab->SetBorderStyle(style, thickness);
}

void UPageAndTab::OnActive()
{
    // This return also keeps the shift of the tab below from being applied twice.
    if (m_pPage == nullptr || m_pPage->IsActive())
        return;
    m_pPage->BeforeActive();
    m_pPage->SetActive(true);
    // Construction waits for the first activation and happens once. The page has had BeforeActive
    // and is marked active by then, but is not yet allowed to be visible.
    if (!m_pPage->BeConstructed())
    {
        m_pPage->Construct();
        m_pPage->SetConstructed();
    }
    if (m_pTab != nullptr)
        m_pTab->SetActive(true);
    m_pPage->SetCanBeVisible(true);
    if (m_pTab != nullptr)
    {
        if (m_OrientationMode == Orientation_North)
        {
            m_pTab->SetWidth(static_cast<short>(m_pTab->GetNormalWidth()));
            m_pTab->SetHeight(static_cast<short>(m_pTab->GetNormalHeight() + 2 * m_pTab->GetActiveTabHeighten()));
            // Only the position moves by the widening; the width stays normal. OnInactive moves
            // the tab back by the same getter, so a widening of 3 takes x from 50 to 47 and back
            // to 50. The value must not change in between, or the tab would drift.
            m_pTab->MoveBy(UPoint(static_cast<short>(-m_pTab->GetActiveTabWiden()), 0));
            m_pTab->PopToTop();
        }
    }
    ResetPageSize();
    PopToTop();
}

void UPageAndTab::OnInactive()
{
    if (m_pPage == nullptr || !m_pPage->IsActive())
        return;
    // The group is hidden while the tab and the flags change. Show comes last, after the page has
    // been barred from being visible, so the pair returns without its page.
    Hide();
    if (m_pTab != nullptr && m_OrientationMode == Orientation_North)
    {
        m_pTab->SetWidth(static_cast<short>(m_pTab->GetNormalWidth()));
        m_pTab->SetHeight(static_cast<short>(m_pTab->GetNormalHeight()));
        m_pTab->MoveBy(UPoint(static_cast<short>(m_pTab->GetActiveTabWiden()), 0));
    }
    m_pPage->SetActive(false);
    m_pPage->SetCanBeVisible(false);
    if (m_pTab != nullptr)
        m_pTab->SetActive(false);
    Show();
}

void UPageAndTab::ResetPageSize()
{
    if (m_pPage == nullptr || m_pTab == nullptr)
        return;
    const int w = GetWidth(), h = GetHeight();
    switch (m_OrientationMode)
    {
    case Orientation_North:
    {
        // With a normal height of 30, a heightening of 2 and a height change of 1, the page starts
        // at 31, and in a group 400 high it gets 369. Normal sizes are used, not current ones, so
        // the result is the same whether the tab is active or not.
        const int top = m_pTab->GetNormalHeight() + m_pTab->GetActiveTabHeighten() - m_pTab->GetActiveTabHeightChangged();
        m_pPage->SetPosi(0, static_cast<short>(top));
        m_pPage->SetWidth(static_cast<short>(w));
        m_pPage->SetHeight(static_cast<short>(h - top));
        break;
    }
    case Orientation_West:
        m_pPage->SetPosi(static_cast<short>(m_pTab->GetNormalWidth()), 0);
        m_pPage->SetWidth(static_cast<short>(w - m_pTab->GetNormalWidth()));
        m_pPage->SetHeight(static_cast<short>(h));
        break;
    case Orientation_East:
        // The page takes the left part and leaves the tab's normal width free at the right; the
        // tab itself is not placed here.
        m_pPage->SetPosi(0, 0);
        m_pPage->SetWidth(static_cast<short>(w - m_pTab->GetNormalWidth()));
        m_pPage->SetHeight(static_cast<short>(h));
        break;
    default: ZUF_ASSERT(false); break;
    }
}
