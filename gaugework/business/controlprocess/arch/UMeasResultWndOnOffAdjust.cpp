#include "UMeasResultWndOnOffAdjust.h"

#include "UMeasParamMng.h"
#include "UMessage.h"

#include <cstdint>

namespace
{
constexpr int s_nResultWndMsgChanged = 5375;
} // namespace

UMeasResultWndOnOffAdjust::~UMeasResultWndOnOffAdjust() = default;


void UMeasResultWndOnOffAdjust::Toggle()
{
    UMeasParamMng* p_param = UMeasParamMng::GetInstance();
    const bool b_on = !p_param->GetResultWinState();
    // Storing the state tells the manager (5361) itself.
    p_param->SetResultWinState(b_on);
    Publish(s_nResultWndMsgChanged, s_nNotifyValue, b_on ? 1 : 0);
}

void UMeasResultWndOnOffAdjust::OnAddParam() { Toggle(); }

void UMeasResultWndOnOffAdjust::OnSubParam() { Toggle(); }

int UMeasResultWndOnOffAdjust::OnAskParam() { return UMeasParamMng::GetInstance()->GetResultWinState() ? 1 : 0; }

int UMeasResultWndOnOffAdjust::OnAskPercent() { return 0; }

void UMeasResultWndOnOffAdjust::OnAskProgress(UCurProgressParam*) {}
