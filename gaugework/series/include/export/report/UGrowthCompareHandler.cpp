#include "UGrowthCompareHandler.h"

#include "UGrowthCompareInterfaceForApp.h"

UGrowthCompareHandler::UGrowthCompareHandler(std::unique_ptr<UGrowthCompareInterfaceForApp> p_interface)
    : m_pInterface(std::move(p_interface))
{
}

UGrowthCompareHandler::~UGrowthCompareHandler() = default;

void UGrowthCompareHandler::SetFetusList(const std::vector<int>& vec_fetuses)
{
    if (m_pInterface)
        m_pInterface->SetFetusList(vec_fetuses);
}

void UGrowthCompareHandler::SetGrowthCompareLayoutFunction(const GrowthCompareLayoutFunction& fn_layout)
{
    if (m_pInterface)
        m_pInterface->SetLayoutFunc(fn_layout);
}

void UGrowthCompareHandler::GetGrowthCompareSnippet(GROWTH_COMPARE_LAYOUT_DATA* p_out, int n_page)
{
    if (m_pInterface)
        m_pInterface->GetCurSnippet(n_page, p_out);
}

int UGrowthCompareHandler::GetPageNum() { return m_pInterface ? m_pInterface->GetPageNum() : URptDataHandlerBase::GetPageNum(); }

int UGrowthCompareHandler::GetCurPageItemsNum()
{
    return m_pInterface ? m_pInterface->GetCurPageItemsNum() : URptDataHandlerBase::GetCurPageItemsNum();
}
