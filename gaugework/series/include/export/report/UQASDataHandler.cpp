/*
 * Forwards requests for the quality-analysis graphs to the curve interface it owns; when it was
 * built without one, the output list and the layout stay as they are.
 */
#include "UQASDataHandler.h"

#include "UQASCurveInterfaceForApp.h"

UQASDataHandler::UQASDataHandler(UReportDataManagerV2* p_manager, std::unique_ptr<UQASCurveInterfaceForApp> p_interface)
    : m_pInterface(std::move(p_interface))
{
}

UQASDataHandler::~UQASDataHandler() = default;

void UQASDataHandler::GetQASCurveInfo(std::vector<CURVE_ITEM_INFO*>& vec_out)
{
    if (m_pInterface)
        m_pInterface->GetCurveInfo(vec_out);
}

void UQASDataHandler::SetQASLayoutFunction(const TrendLayoutFunction& fn_layout)
{
    if (m_pInterface)
        m_pInterface->SetLayoutFunction(fn_layout);
}
