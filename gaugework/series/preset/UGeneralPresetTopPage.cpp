/*
 * Connects the sub-pages with one shared page controller and saves them together. Construct gives
 * the controller its exam mode, child requests are offered to the controller before this page and
 * the base class, and OnSave collects the sub-pages' data before the controller updates the study
 * items.
 */
#include "UGeneralPresetTopPage.h"

#include "UChildMessage.h"
#include "UMeasGenPresetPageController.h"
#include "UMeasGeneralPresetPage.h"
#include "UMeasPresetMessages.h"
#include "UPresetModelUtil.h"

UMeasPresetPageTools::ViewCreator UGeneralPresetTopPage::m_pViewCreator = nullptr;

UGeneralPresetTopPage::UGeneralPresetTopPage(int n_id)
    : UAbstractPage(n_id), m_pMeasPresetPageCtrl(new UMeasGenPresetPageController())
{
}

UGeneralPresetTopPage::~UGeneralPresetTopPage() { delete m_pMeasPresetPageCtrl; }

void UGeneralPresetTopPage::Construct()
{
    // The controller gets its exam mode before the base class and the view hook run, so pages
    // created there can already query it.
    InitialData();
    UAbstractPage::Construct();
    UMeasPresetPageTools::RunPageViewHook(m_pViewCreator, this, "UGeneralPresetTopPage");
}

void UGeneralPresetTopPage::InitialData()
{
    const UGUID* p_exam = UPresetModelUtil::Pointer<const UGUID>(RequestToParent(MSG_PRESET_GET_PAGE_CONTROLLER, 0, 0));
    // The id is copied at once; without an answer from the parent the controller starts with
    // UGUID(0).
    const UGUID exam_mode = p_exam != nullptr ? *p_exam : UGUID(0);
    m_pMeasPresetPageCtrl->InitialData(exam_mode);
}

void UGeneralPresetTopPage::HandleChildRequest(UChildMessage* p_request)
{
    if (p_request == nullptr || m_pMeasPresetPageCtrl->ProcessRequest(p_request))
        return;
    if (p_request->Message == MSG_PRESET_DATA_CHANGED)
    {
        ModifyData();
        return;
    }
    if (p_request->Message == MSG_PRESET_GET_VIEW_TYPE)
    {
        UMeasPresetPageTools::AnswerViewType(m_pSubPageCtrl, p_request);
        return;
    }
    UAbstractPage::HandleChildRequest(p_request);
}

void UGeneralPresetTopPage::OnSave()
{
    if (m_pSubPageCtrl == nullptr)
        return;
    // Pages of other types are skipped. UpdateAllStudyItem has to follow the loop, once every page
    // has saved.
    for (UAbstractPage* p_page : UMeasPresetPageTools::PagesOf(m_pSubPageCtrl))
        if (auto* p_general = dynamic_cast<UMeasGeneralPresetPage*>(p_page))
            p_general->SavePresetPage();
    m_pMeasPresetPageCtrl->UpdateAllStudyItem();
}
