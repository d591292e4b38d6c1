/*
 * Hosts the obstetric pages in one tab control and stands between them and the dialog around it.
 * Table and formula notifications arrive at HandleSyncMessage, which passes them to the FG or GA
 * page, while other messages go to the base class. Pages are looked up by tab position on each
 * use, so nothing works until the form builder has set the tab control. Saving walks the same
 * pages and skips those not constructed yet.
 */
#include "UObFormulaConfigPage.h"

#include "UException.h"
#include "UFGMeasItemDataInterface.h"
#include "UGAMeasItemDataInterface.h"
#include "UMessage.h"
#include "UOBInfoPresetPageFG.h"
#include "UOBInfoPresetPageFW.h"
#include "UOBInfoPresetPageGA.h"
#include "UPageCtrl.h"

#include <vector>

UMeasPresetPageTools::ViewCreator UObFormulaConfigPage::m_pViewCreator = nullptr;

namespace
{
// Positions in the tab control, counted from 0; the form builder has to add the pages in this
// order.
enum PagePlace
{
    PAGE_GA = 0,
    PAGE_FG = 1,
    PAGE_FW = 2,
};

// Gives null both for a place outside the tabs and for a page of another type there: with two
// tabs, place 2 fails the range check, and a GA page at place 1 fails the cast to FG.
template <class Page>
Page* PageAt(UPageCtrl* p_pages, int n_place)
{
    const std::vector<UAbstractPage*> vec_pages = UMeasPresetPageTools::PagesOf(p_pages);
    if (n_place < 0 || n_place >= static_cast<int>(vec_pages.size()))
        return nullptr;
    return dynamic_cast<Page*>(vec_pages[static_cast<size_t>(n_place)]);
}
} // namespace

UObFormulaConfigPage::UObFormulaConfigPage(int n_id) : UAbstractPresetPage(n_id) {}

UObFormulaConfigPage::~UObFormulaConfigPage() { m_pOBPresetPageAndTab = nullptr; }

void UObFormulaConfigPage::Construct()
{
    UAbstractPage::Construct();
    UMeasPresetPageTools::RunViewHook(m_pViewCreator, this, "UObFormulaConfigPage");
}

UOBInfoPresetPageGA* UObFormulaConfigPage::GetGAPage() const
{
    return PageAt<UOBInfoPresetPageGA>(m_pOBPresetPageAndTab, PAGE_GA);
}

UOBInfoPresetPageFG* UObFormulaConfigPage::GetFGPage() const
{
    return PageAt<UOBInfoPresetPageFG>(m_pOBPresetPageAndTab, PAGE_FG);
}

UOBInfoPresetPageFW* UObFormulaConfigPage::GetFWPage() const
{
    return PageAt<UOBInfoPresetPageFW>(m_pOBPresetPageAndTab, PAGE_FW);
}

void UObFormulaConfigPage::HandleSyncMessage(UMessage* p_msg)
{
    if (p_msg == nullptr)
        return;
    // Stays null when the tab is missing, which is told apart from a foreign message by b_ob.
    UAbstractPage* p_target = nullptr;
    bool b_ob = true;
    switch (p_msg->Message)
    {
    case UFGMeasItemDataInterface::s_nMsgShowTable:
    case UFGMeasItemDataInterface::s_nMsgShowFormula: p_target = GetFGPage(); break;
    case UGAMeasItemDataInterface::s_nMsgShowTable:
    case UGAMeasItemDataInterface::s_nMsgShowFormula: p_target = GetGAPage(); break;
    default: b_ob = false; break;
    }
    if (!b_ob)
    {
        UAbstractPage::HandleSyncMessage(p_msg);
        return;
    }
    if (p_target == nullptr)
    {
        UException::Assert("p_page", "an OB notification without its page", __FILE__, __LINE__);
        return;
    }
    p_target->HandleSyncMessage(p_msg);
}

void UObFormulaConfigPage::OnSave() { SaveData(); }

void UObFormulaConfigPage::SaveData()
{
    if (m_pOBPresetPageAndTab == nullptr)
        return;
    UOBInfoPresetPageBase* arr_pages[] = {GetGAPage(), GetFGPage(), GetFWPage()};
    for (UOBInfoPresetPageBase* p_page : arr_pages)
    {
        // Each page saves only the data it loaded.
        if (p_page != nullptr && p_page->BeConstructed())
            p_page->SaveData();
    }
}
