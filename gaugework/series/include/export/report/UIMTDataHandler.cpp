/*
 * Forwards each IMT request of the report to the curve interface held by the base class, passing
 * the arguments on in the same order and adding no state of its own. Every method tests the
 * interface first. Without one, the setters drop their value, the methods that fill vec_out leave
 * it as it came, and the two queries return fixed defaults.
 */
#include "UIMTDataHandler.h"

#include "UIMTCurveInterfaceForApp.h"

UIMTDataHandler::~UIMTDataHandler() = default;

void UIMTDataHandler::GetIMTXHTMLSnippet(std::vector<IMT_CURVE_ITEM_INFO*>& vec_out, std::tuple<int, int, int> slot_info,
                                         std::tuple<int, int, int> qualifier, int n_layout_type,
                                         const std::string& str_caption0, const std::string& str_caption1,
                                         const std::string& str_selected)
{
    if (m_pInterface)
        m_pInterface->GetXHTMLSnippet(vec_out, slot_info, qualifier, n_layout_type, str_caption0, str_caption1,
                                      str_selected);
}

void UIMTDataHandler::GetIMTCurveInfo(std::vector<IMT_CURVE_ITEM_INFO*>& vec_out, int n_layout_type)
{
    if (m_pInterface)
        m_pInterface->GetIMTCurveInfo(vec_out, n_layout_type);
}

void UIMTDataHandler::GetIMTPrintCurveInfo(int n_slot, int n_op, int n_location, int n_wall, int n_angle,
                                           std::vector<IMT_CURVE_ITEM_INFO*>& vec_out, int n_layout_type)
{
    if (m_pInterface)
        m_pInterface->GetIMTPrintCurveInfo(n_slot, n_op, n_location, n_wall, n_angle, vec_out, n_layout_type);
}

void UIMTDataHandler::SetIMTLayoutFunction(const TrendLayoutFunction& fn_layout)
{
    if (m_pInterface)
        m_pInterface->SetLayoutFunction(fn_layout);
}

std::vector<int> UIMTDataHandler::GetIMTOpIdVector()
{
    // Without an interface the list is empty, so a caller can loop over the result without a test
    // of its own.
    return m_pInterface ? m_pInterface->GetIMTOpIdVector() : std::vector<int>();
}

void UIMTDataHandler::SetIMTDisOpID(int n_op)
{
    if (m_pInterface)
        m_pInterface->SetIMTDisOpID(n_op);
}

// False is also the answer without an interface, so it does not prove that the operation has data.
bool UIMTDataHandler::IsOpDataEmpty(int n_op) { return m_pInterface ? m_pInterface->IsOpDataEmpty(n_op) : false; }

void UIMTDataHandler::SetIMTTrendFormat(int n_format)
{
    // Values outside the range of short do not survive the cast: with a 16-bit short, 65537
    // arrives as 1.
    if (m_pInterface)
        m_pInterface->SetIMTTrendFormat(static_cast<short>(n_format));
}

void UIMTDataHandler::SetRealIMTDisOpID(int n_op)
{
    if (m_pInterface)
        m_pInterface->SetRealIMTDisOpID(n_op);
}
