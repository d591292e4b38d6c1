#include "UMeasMainTouchPadPageAssistant.h"

#include "UID.h"
#include "UMeasTouchWidget.h"
#include "UPageTab.h"
#include "UTouchPadLayout.h"
#include "UTouchPadPageTab.h"

// The page belongs to the page list, which the base frees.
UMeasMainTouchPadPageAssistant::~UMeasMainTouchPadPageAssistant() { m_pPageWidget = nullptr; }

UString UMeasMainTouchPadPageAssistant::GetAssistantInformation() { return UString("Meas"); }

void UMeasMainTouchPadPageAssistant::OnEnterEndState()
{
    UAbstractTouchPadPagesAssistant::OnEnterEndState();
    m_pPageWidget = nullptr;
    SetDisplayPriority(TouchPadPagesPriority_Normal);
}

void UMeasMainTouchPadPageAssistant::CreatePages(std::vector<UPageAndTabItem>& pages)
{
    SetDisplayPriority(TouchPadPagesPriority_High);
    const int n_id = UID::GetInstance()->GetNewGlobalID();
    m_pPageWidget = new UMeasTouchWidget(n_id);
    UID::GetInstance()->RegisterID(n_id, m_pPageWidget);
    auto* p_tab = new UTouchPadPageTab("", -1);
    p_tab->Resize(UTouchPadLayout::TAB_WIDTH, UTouchPadLayout::TAB_HEIGHT);
    pages.emplace_back(p_tab, m_pPageWidget);
}

UPageAndTabItem* UMeasMainTouchPadPageAssistant::GetActivePage()
{
    if (m_nTargetTabFuncId < 1)
        return UAbstractTouchPadPagesAssistant::GetActivePage();
    std::vector<UPageAndTabItem>& list = PagesList();
    if (list.empty())
        return nullptr;
    for (UPageAndTabItem& item : list)
        if (item.GetTab() != nullptr && item.GetTab()->GetFuncId() == m_nTargetTabFuncId)
            return &item;
    return &list.front();
}
