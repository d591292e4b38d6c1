#include "URulerFactoryImpBase.h"

#include "UException.h"
#include "UGUID.h"
#include "UMeasView.h"
#include "URuler.h"
#include "URulerInfo.h"
#include "URulerCalculatorFactory.h"
#include "URulerResultCalculator.h"
#include "URulerUIProxy.h"

#include <cstdint>

URulerFactoryImpBase::~URulerFactoryImpBase() = default;

URuler* URulerFactoryImpBase::CreateRawRuler(UMeasView* /*p_view*/, const URulerInfo& info,
                                             URulerUIProxy* /*p_port*/)
{
    // A ruler family adds its types here when its classes are built.
    if (static_cast<int32_t>(info.m_eRulerType) != 0)
        ZUF_ASSERT(false);
    return nullptr;
}

URuler* URulerFactoryImpBase::CreateRuler(UObject* p_view, int /*n_unused*/, const URulerInfo& info)
{
    auto* p_meas_view = dynamic_cast<UMeasView*>(p_view);
    URulerUIProxy* p_port = CreateRulerUIProxy(p_meas_view, info);
    URuler* p_ruler = CreateRawRuler(p_meas_view, info, p_port);
    if (p_ruler == nullptr)
    {
        delete p_port;
        return nullptr;
    }
    SetResultCalculatorForRuler(p_ruler);
    return p_ruler;
}

void URulerFactoryImpBase::SetResultCalculatorForRuler(URuler* p_ruler)
{
    if (p_ruler == nullptr)
        return;
    // The calculator points at the ruler's own record, which lives as long
    // as the ruler does.
    auto* p_info = const_cast<URulerInfo*>(&p_ruler->GetRulerInfo());
    URulerResultCalculator* p_calculator = URulerCalculatorFactory().CreateCalculator(p_info);
    if (p_calculator == nullptr)
        return;
    const long long n_image = p_ruler->RequestToParent(27077, 0, 0);
    const auto* p_image = reinterpret_cast<const UGUID*>(static_cast<intptr_t>(n_image));
    const auto e_view = static_cast<MEAS_VIEW_TYPE>(p_ruler->RequestToParent(27069, 0, 0));
    p_calculator->SetCalculatorParam(p_image != nullptr ? *p_image : UGUID(0), e_view);
    // The ruler deletes the calculator it had.
    p_ruler->SetRulerCauculator(p_calculator);
}
