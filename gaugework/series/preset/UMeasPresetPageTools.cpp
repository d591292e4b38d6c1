/*
 * Runs a form's builder through a static hook and translates tab pages into positions and view
 * types. PagesOf is the base of the page lookups: IndexOfPage searches its result, and
 * AnswerViewType turns that index into the view type written to the request. Missing hooks and
 * unknown positions are reported through UException::Assert.
 */
#include "UMeasPresetPageTools.h"

#include "UAbstractPage.h"
#include "UChildMessage.h"
#include "UException.h"
#include "UPageAndTab.h"
#include "UMeasCodes.h"
#include "UPageCtrl.h"

#include <iterator>

bool UMeasPresetPageTools::RunViewHook(ViewCreator p_hook, UGraphObject* p_object, const char* sz_who)
{
    if (p_hook == nullptr)
    {
        UException::Assert("m_pViewCreator", sz_who, __FILE__, __LINE__);
        return false;
    }
    p_hook(p_object);
    return true;
}

bool UMeasPresetPageTools::RunPageViewHook(ViewCreator p_hook, UAbstractPage* p_page, const char* sz_who)
{
    if (p_page != nullptr && p_page->GetPageUIBuilder() != nullptr)
        return true;
    return RunViewHook(p_hook, p_page, sz_who);
}

std::vector<UAbstractPage*> UMeasPresetPageTools::PagesOf(UPageCtrl* p_pages)
{
    std::vector<UAbstractPage*> vec_pages;
    if (p_pages == nullptr)
        return vec_pages;
    // Pairs without a page are skipped, so later pages move up and an index counts real pages, not
    // tabs.
    for (UPageAndTab* p_pair : *p_pages->GetPageAndTabList())
        if (p_pair != nullptr && p_pair->GetPage() != nullptr)
            vec_pages.push_back(p_pair->GetPage());
    return vec_pages;
}

int UMeasPresetPageTools::IndexOfPage(UPageCtrl* p_pages, int n_id)
{
    const std::vector<UAbstractPage*> vec_pages = PagesOf(p_pages);
    for (size_t i = 0; i < vec_pages.size(); ++i)
        if (vec_pages[i]->GetId() == n_id)
            return static_cast<int>(i);
    return -1;
}

void UMeasPresetPageTools::AnswerViewType(UPageCtrl* p_pages, UChildMessage* p_request)
{
    static constexpr MEAS_VIEW_TYPE kViews[] = {MEAS_VIEW_B, MEAS_VIEW_M, MEAS_VIEW_D};
    const int n_index = IndexOfPage(p_pages, p_request->ChildId);
    // The third page has index 2 and answers MEAS_VIEW_D; index -1 or 3 leaves Result untouched.
    if (n_index >= 0 && n_index < static_cast<int>(std::size(kViews)))
        p_request->Result = kViews[n_index];
    else
        UException::Assert("false", "", __FILE__, __LINE__);
}
