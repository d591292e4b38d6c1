/*
 * Forwards the automatic IMT graph calls to the interface held by the base class, and skips them
 * when there is none.
 */
#include "URIMTDataHandler.h"

#include "UIMTCurveInterfaceForApp.h"

URIMTDataHandler::~URIMTDataHandler() = default;

void URIMTDataHandler::GetRIMTCurveInfo(std::vector<IMT_CURVE_ITEM_INFO*>& vec_out)
{
    if (m_pInterface)
        m_pInterface->GetRIMTCurveInfo(vec_out);
}

void URIMTDataHandler::SetRIMTLayoutFunction(const TrendLayoutFunction& fn_layout)
{
    if (m_pInterface)
        m_pInterface->SetLayoutFunction(fn_layout);
}
