#include "UMeasPwScopeAdjust.h"

#include "UCurProgressParam.h"
#include "UException.h"
#include "UMeasImgInterface.h"
#include "UMeasImgInterfaceMng.h"
#include "UMeasParamMng.h"

namespace
{
constexpr int s_nPwScopeMsgChanged = 5385;
constexpr const char* s_aPwScopeCaptions[] = {"Above", "Below", "All"};
} // namespace

UMeasPwScopeAdjust::~UMeasPwScopeAdjust() = default;

void UMeasPwScopeAdjust::OnSetParam(int n_value)
{
    UMeasParamMng* p_param = UMeasParamMng::GetInstance();
    // Compared before wrapping: 3 at scope 0 stores 0 again and still tells.
    if (n_value == p_param->GetPWScope())
        return;
    p_param->SetPWScope(n_value);
    const int n_scope = p_param->GetPWScope();
    if (UMeasImgInterface* p_img = UMeasImgInterfaceMng::GetInstance()->GetImgInterface())
        p_img->UpdateAutoTraceData(n_scope);
    Publish(s_nPwScopeMsgChanged, s_nNotifyValue, n_scope);
}

void UMeasPwScopeAdjust::OnAddParam() { OnSetParam(UMeasParamMng::GetInstance()->GetPWScope() + 1); }

void UMeasPwScopeAdjust::OnSubParam() { OnSetParam(UMeasParamMng::GetInstance()->GetPWScope() - 1); }

int UMeasPwScopeAdjust::OnAskParam() { return UMeasParamMng::GetInstance()->GetPWScope(); }

int UMeasPwScopeAdjust::OnAskPercent()
{
    return static_cast<int>((UMeasParamMng::GetInstance()->GetPWScope() + 1) * 100 / 3.0);
}

void UMeasPwScopeAdjust::OnAskProgress(UCurProgressParam* p_progress)
{
    if (p_progress == nullptr)
    {
        UException::Assert("progress", "", __FILE__, __LINE__);
        return;
    }
    const int n_scope = UMeasParamMng::GetInstance()->GetPWScope();
    if (n_scope >= 0 && n_scope <= 2)
        p_progress->SetParamText(Translate(s_aPwScopeCaptions[n_scope]));
    p_progress->SetTotal(3);
    p_progress->SetCurrentValue(n_scope);
}

int* UMeasPwScopeAdjust::OnAskParamSet() { return NewValueList({0, 1, 2}); }
