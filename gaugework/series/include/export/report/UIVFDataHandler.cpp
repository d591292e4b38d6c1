/*
 * Passes the fertility graph requests to the curve interface it owns; without one, output
 * arguments stay untouched.
 */
#include "UIVFDataHandler.h"

#include "UIVFCurveInterfaceForApp.h"

UIVFDataHandler::UIVFDataHandler(UReportDataManagerV2* p_manager, std::unique_ptr<UIVFCurveInterfaceForApp> p_interface)
    : m_pManager(p_manager), m_pInterface(std::move(p_interface))
{
}

// Defined here because deleting the interface needs its complete type, which the header only
// forward declares.
UIVFDataHandler::~UIVFDataHandler() = default;

void UIVFDataHandler::GetPatientLMPValue(int& n_day)
{
    if (m_pInterface)
        m_pInterface->GetPatientLMPValue(n_day);
}

void UIVFDataHandler::SetIVFLayoutFunction(const TrendLayoutFunction& fn_layout)
{
    if (m_pInterface)
        m_pInterface->SetIVFLayoutFunction(fn_layout);
}

void UIVFDataHandler::GetIVFCurveInfo(std::vector<IVF_CURVE_ITEM_INFO*>& vec_out)
{
    if (m_pInterface)
        m_pInterface->GetIVFCurveInfo(vec_out, 0, 0);
}
