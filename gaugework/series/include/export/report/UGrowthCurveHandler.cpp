/*
 * Forwards the growth curve calls of a report to the curve interface the handler owns. Without
 * one, the setters and fillers do nothing and leave their output as it came in, and the queries
 * answer 0, false or a pair of empty strings. The GA type goes to functions of the interface class
 * itself, so it needs no instance. The availability check does not touch the interface either: it
 * asks the manager's store and its current template.
 */
#include "UGrowthCurveHandler.h"

#include "UDBInterface.h"
#include "UGrowCurveInterfaceForApp.h"
#include "UOBPresetInfoQuery.h"
#include "UReportDataManagerV2.h"
#include "UReportTemplate.h"

UGrowthCurveHandler::UGrowthCurveHandler(UReportDataManagerV2* p_manager,
                                         std::unique_ptr<UGrowCurveInterfaceForApp> p_interface)
    : m_pManager(p_manager), m_pInterface(std::move(p_interface))
{
}

// Defaulted here and not in the header, because deleting the owned interface needs its complete
// type, which the header only forward declares.
UGrowthCurveHandler::~UGrowthCurveHandler() = default;

void UGrowthCurveHandler::SetGrowthCurveLayoutFunction(const TrendLayoutFunction& fn_layout)
{
    if (m_pInterface)
        m_pInterface->SetLayoutFunction(fn_layout);
}

void UGrowthCurveHandler::SetFetusList(const std::vector<int>& vec_fetuses)
{
    if (m_pInterface)
        m_pInterface->SetFetusList(vec_fetuses);
}

void UGrowthCurveHandler::MeasValueChange(std::vector<int>& vec_items)
{
    if (m_pInterface)
        m_pInterface->MeasValueChange(vec_items);
}

int UGrowthCurveHandler::GetGrowthCurveItemsNum() { return m_pInterface ? m_pInterface->GetAllItemsNum() : 0; }

void UGrowthCurveHandler::SetFGItemPrintFlag(int n_item, bool b_print)
{
    if (m_pInterface)
        m_pInterface->SetFGItemPrintFlag(n_item, b_print);
}

bool UGrowthCurveHandler::IsFGItemPrint(int n_item) { return m_pInterface && m_pInterface->IsFGItemPrint(n_item); }

void UGrowthCurveHandler::ClearGrowthCurveList()
{
    if (m_pInterface)
        m_pInterface->ClearGrowthCurveList();
}

void UGrowthCurveHandler::GetGrowthCurveInfo(std::vector<GROWTH_CURVE_ITEM_INFO*>& vec_out, int n_page,
                                             int n_per_page)
{
    if (m_pInterface)
        m_pInterface->GetGrowthCurveInfo(vec_out, n_page, n_per_page);
}

void UGrowthCurveHandler::GetGrowthCurveXHTMLSnippet(GROWTH_CURVE_ITEM_INFO* p_item,
                                                     std::tuple<int, int, int> mode_item_index,
                                                     const std::string& str_author, const std::string& str_caption,
                                                     const std::string& str_sd)
{
    if (m_pInterface)
        m_pInterface->GetXHTMLSnippet(p_item, mode_item_index, str_author, str_caption, str_sd);
}

std::pair<std::string, std::string> UGrowthCurveHandler::GetClinicAndUSGAStr()
{
    if (!m_pInterface)
        return {};
    auto [str_clinical, str_ultrasound] = m_pInterface->GetClinicAndUSGAStr();
    return {str_clinical, str_ultrasound};
}

void UGrowthCurveHandler::SetGAType(int n_type) { UGrowCurveInterfaceForApp::SetGAType(n_type); }

int UGrowthCurveHandler::GetGAType() { return UGrowCurveInterfaceForApp::GetGAType(); }

void UGrowthCurveHandler::SetIsPrintView(bool b_print)
{
    if (m_pInterface)
        m_pInterface->SetIsPrintView(b_print);
}

bool UGrowthCurveHandler::IsGrowthCurveAvailable()
{
    // Both pointers are tested before the loop, which dereferences them for each item.
    if (m_pManager == nullptr || m_pManager->GetDBInterface() == nullptr)
        return false;
    UOBPresetInfoQuery::ItemList vec_items;
    UOBPresetInfoQuery::GetGAMeasItem(vec_items);
    UReportTemplate* p_template = m_pManager->GetCurReportTemplate();
    // One and the same item has to pass both tests: data stored for one item and a template entry
    // for another do not count. The first match ends the search; an empty item list or a null
    // template gives false.
    for (const Ob_Formula_Item& item : vec_items)
        if (m_pManager->GetDBInterface()->HasMeasDataById(item.nMeasId) && p_template != nullptr &&
            p_template->IsItemExist(item.nMeasId))
            return true;
    return false;
}
