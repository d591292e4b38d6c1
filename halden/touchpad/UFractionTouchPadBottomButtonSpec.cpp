#include "UFractionTouchPadBottomButtonSpec.h"

#include "UCurProgressParam.h"
#include "UFractionTouchPadBottomButton.h"
#include "UParamMultiButtonSpec.h"

#include <cstdint>

namespace
{
constexpr int kBarMargin = 7;
constexpr int kColumnWidth = 169;
constexpr int kClickFuncId = -20;
} // namespace

UFractionTouchPadBottomButtonSpec::UFractionTouchPadBottomButtonSpec(int ctrlId, int x, int y, int width, int height)
    : UParamTouchPadButtonSpec(ctrlId, x, y, width, height)
{
    InitSpecType("UFractionTouchPadBottomButtonSpec");
}

UFractionTouchPadBottomButtonSpec::~UFractionTouchPadBottomButtonSpec() = default;

short UFractionTouchPadBottomButtonSpec::BottomBarColumn(int x, int width)
{
    // Integer division truncates toward zero at each step.
    return static_cast<short>((x - kBarMargin + width / 2) / kColumnWidth);
}

UWidget* UFractionTouchPadBottomButtonSpec::CreateCtrl(UObject* parent)
{
    auto* button = new UFractionTouchPadBottomButton(parent, GetCtrlId(), GetX(), GetY(), GetWidth(), GetHeight(),
                                                     m_ProgressUiStyle == "Indicator");
    button->SetFuncId(GetFuncID());
    button->SetParamToStr(GetParamToStr());
    button->InitParam();
    UParamMultiButtonSpec spec(GetFuncID(), GetParamToStr(), UCurProgressParam::PROGRESS_NOT_ASKED, kClickFuncId,
                               nullptr, true, true);
    button->SendSyncMessage(ID_MULTI_BUTTON_MANAGER, MSG_ADD_MULTI_BUTTON, BottomBarColumn(GetX(), GetWidth()),
                            static_cast<long long>(reinterpret_cast<intptr_t>(&spec)));
    return button;
}

UTouchPadCtrlSpec* UFractionTouchPadBottomButtonSpec::Clone() const
{
    return new UFractionTouchPadBottomButtonSpec(*this);
}

void UFractionTouchPadBottomButtonSpec::SetProgressUiStyle(const std::string& style)
{
    m_ProgressUiStyle = style;
}
