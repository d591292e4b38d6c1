#include "UMeasPositionQualifierAdjust.h"

#include "UException.h"
#include "UMeasParamMng.h"
#include "UMessage.h"

#include <cstdint>

UMeasPositionQualifierAdjust::UMeasPositionQualifierAdjust(int n_notify_id)
    : UMeasQualifierAdjust(QUAL_POSITION_PROPERTY, n_notify_id)
{
}

UMeasPositionQualifierAdjust::~UMeasPositionQualifierAdjust() = default;

void UMeasPositionQualifierAdjust::OnMessage(UMessage* p_msg)
{
    if (p_msg == nullptr)
        return;
    const auto n_wparam = static_cast<uint16_t>(p_msg->WParam);
    const int n_code = n_wparam & 0xFF;
    if (n_code == s_nOpAsk)
    {
        m_nPosition = n_wparam >> 8;
        const int n_value = GetQualifier();
        p_msg->Result = (static_cast<long long>(m_nPosition) << 16) | (static_cast<uint32_t>(n_value) & 0xFFFF);
    }
    else if (n_code == s_nOpSet)
    {
        const auto n_lparam = static_cast<uint32_t>(p_msg->LParam);
        m_nPosition = static_cast<int>(n_lparam >> 16);
        OnSetParam(static_cast<int>(n_lparam & 0xFFFF));
    }
    else
    {
        // Other codes carry no record: lParam is never read here.
        UException::Assert("false", "", __FILE__, __LINE__);
    }
}

void UMeasPositionQualifierAdjust::OnAskProgress(UCurProgressParam*) {}

int UMeasPositionQualifierAdjust::GetQualifier()
{
    return UMeasParamMng::GetInstance()->GetMeasPositionPropertyQualifier(m_nPosition);
}

void UMeasPositionQualifierAdjust::SetQualifier(int n_value)
{
    UMeasParamMng::GetInstance()->SetMeasPositionPropertyQualifier(m_nPosition, n_value);
}
