/*
 * Owns a standard and a custom tab with their pages and switches between the two. SetStandardPage
 * and SetCustomPage free the pair they replace, take over the new one and activate it through
 * SetActive, which also serves later switches. Each adopted page points back to the control and
 * calls Forget if it is destroyed first, so the control does not delete it again.
 */
#include "UTouchPadShadowPageCtrl.h"

#include "UTouchPadShadowAbstractPage.h"
#include "UTouchPadShadowPageTab.h"

UTouchPadShadowPageCtrl::UTouchPadShadowPageCtrl(UObject* parent, int id) : UObject(parent, id) {}

UTouchPadShadowPageCtrl::~UTouchPadShadowPageCtrl()
{
    // This pointer only refers to one of the two owned pages, so it is cleared and not deleted.
    m_pCurrentPage = nullptr;
    Release(m_pCustomTab, m_pCustomPage);
    Release(m_pStandardTab, m_pStandardPage);
}

void UTouchPadShadowPageCtrl::Release(UTouchPadShadowPageTab* tab, UTouchPadShadowAbstractPage* page)
{
    if (page != nullptr)
    {
        // With its owner cleared, the page's destructor does not call back into Forget during the
        // delete.
        page->SetOwnerCtrl(nullptr);
        delete page;
    }
    if (tab != nullptr)
    {
        tab->SetOwnerCtrl(nullptr);
        delete tab;
    }
}

void UTouchPadShadowPageCtrl::Adopt(UTouchPadShadowPageTab* tab, UTouchPadShadowAbstractPage* page)
{
    if (tab != nullptr)
        tab->SetOwnerCtrl(this);
    if (page != nullptr)
        page->SetOwnerCtrl(this);
}

void UTouchPadShadowPageCtrl::Forget(const UTouchPadShadowPageTab* tab)
{
    if (tab == m_pStandardTab)
        m_pStandardTab = nullptr;
    if (tab == m_pCustomTab)
        m_pCustomTab = nullptr;
}

void UTouchPadShadowPageCtrl::Forget(const UTouchPadShadowAbstractPage* page)
{
    // The current page is also held as the standard or custom page, so both pointers must be
    // cleared.
    if (page == m_pCurrentPage)
        m_pCurrentPage = nullptr;
    if (page == m_pStandardPage)
        m_pStandardPage = nullptr;
    if (page == m_pCustomPage)
        m_pCustomPage = nullptr;
}

void UTouchPadShadowPageCtrl::SetActive(UTouchPadShadowPageTab* tab)
{
    if (tab == nullptr)
        return;
    // The old page is hidden before the new one is raised. Choosing the tab of the page already
    // showing hides that page and then shows it again below, without building it anew.
    if (m_pCurrentPage != nullptr && m_pCurrentPage->IsActive())
    {
        m_pCurrentPage->SetActive(false);
        m_pCurrentPage->SetCanBeVisible(false);
        m_pCurrentPage->Hide();
    }
    // Any tab other than the standard one selects the custom pair, even a tab this control does
    // not hold.
    const bool standard = tab == m_pStandardTab;
    UTouchPadShadowPageTab* on = standard ? m_pStandardTab : m_pCustomTab;
    UTouchPadShadowPageTab* off = standard ? m_pCustomTab : m_pStandardTab;
    if (on != nullptr && !on->IsActive())
        on->SetActive(true);
    if (off != nullptr && off->IsActive())
        off->SetActive(false);
    UTouchPadShadowAbstractPage* target = standard ? m_pStandardPage : m_pCustomPage;
    // The tabs have switched by now, even for a pair that has no page.
    if (target == nullptr || target->IsActive())
        return;
    target->SetActive(true);
    // Construct runs on the first activation only; SetConstructed makes later ones skip it.
    if (!target->BeConstructed())
    {
        target->Construct();
        target->SetConstructed();
    }
    target->SetCanBeVisible(true);
    target->PopToTop();
    m_pCurrentPage = target;
    target->Show();
}

void UTouchPadShadowPageCtrl::SetStandardPage(UTouchPadShadowPageTab* tab, UTouchPadShadowAbstractPage* page)
{
    // Cleared before Release may free the page, since SetActive below would otherwise use a
    // dangling pointer.
    if (m_pCurrentPage == m_pStandardPage)
        m_pCurrentPage = nullptr;
    // Only what really changes is freed: passing the present tab with a new page keeps the tab and
    // deletes the old page.
    Release(tab != m_pStandardTab ? m_pStandardTab : nullptr, page != m_pStandardPage ? m_pStandardPage : nullptr);
    m_pStandardTab = tab;
    m_pStandardPage = page;
    Adopt(tab, page);
    if (tab != nullptr)
    {
        tab->SetPasteImgName("Breast_Tab_Standard_Unselected_Normal", UWidget::STATE_MAX);
        tab->SetPasteImgName("Breast_Tab_Standard_Selected_Normal", UWidget::STATE_ACTIVE);
    }
    // The page's logical parent is the control's own parent, not the control; the cast gives null
    // if that parent is not a UObject.
    if (page != nullptr)
        page->SetLogicalParent(dynamic_cast<UObject*>(Parent()));
    // Does nothing for a null tab, so a page given without one is stored but not shown.
    SetActive(m_pStandardTab);
}

void UTouchPadShadowPageCtrl::SetCustomPage(UTouchPadShadowPageTab* tab, UTouchPadShadowAbstractPage* page)
{
    if (m_pCurrentPage == m_pCustomPage)
        m_pCurrentPage = nullptr;
    Release(tab != m_pCustomTab ? m_pCustomTab : nullptr, page != m_pCustomPage ? m_pCustomPage : nullptr);
    m_pCustomTab = tab;
    m_pCustomPage = page;
    Adopt(tab, page);
    if (tab != nullptr)
    {
        tab->SetPasteImgName("Breast_Tab_Custom_Unselected_Normal", UWidget::STATE_MAX);
        tab->SetPasteImgName("Breast_Tab_Custom_Selected_Normal", UWidget::STATE_ACTIVE);
    }
    if (page != nullptr)
        page->SetLogicalParent(dynamic_cast<UObject*>(Parent()));
    // Comes after the new pair is stored, because SetActive picks the page from the members.
    // Setting a full standard pair and then a full custom pair leaves the custom page showing.
    if (tab != nullptr)
        SetActive(tab);
}
