#include "UFractionProgressTouchPadWidgetSpec.h"

#include "UFuncItem.h"
#include "UFuncLibrary.h"
#include "UFractionProgressTouchPadWidget.h"
#include "UVolumeFractionProgressTouchPadWidget.h"

UFractionProgressTouchPadWidgetSpec::UFractionProgressTouchPadWidgetSpec(int ctrlId, int x, int y, int width,
                                                                         int height)
    : UParamTouchPadButtonSpec(ctrlId, x, y, width, height)
{
    InitSpecType("UFractionProgressTouchPadWidgetSpec");
}

UFractionProgressTouchPadWidgetSpec::~UFractionProgressTouchPadWidgetSpec() = default;

UWidget* UFractionProgressTouchPadWidgetSpec::CreateCtrl(UObject* parent)
{
    UFractionProgressTouchPadWidget* widget =
        m_ProgressUiStyle == "Volume"
            ? new UVolumeFractionProgressTouchPadWidget(parent, GetX(), GetY(), GetWidth(), GetHeight(), 0)
            : new UFractionProgressTouchPadWidget(parent, GetX(), GetY(), GetWidth(), GetHeight(), 0);
    widget->SetFuncId(GetFuncID());
    widget->SetParamToStr(GetParamToStr());
    widget->SetSubscribeId(UFuncLibrary::GetInstance()->GetFuncItem(GetFuncID()).GetDestId());
    std::string show;
    if (ParseParamToString("IsShowStr", show))
        widget->SetNeedShowString(show == "yes");
    widget->InitParam();
    return widget;
}

UTouchPadCtrlSpec* UFractionProgressTouchPadWidgetSpec::Clone() const
{
    return new UFractionProgressTouchPadWidgetSpec(*this);
}

void UFractionProgressTouchPadWidgetSpec::InitSpecByXmlNode(UXmlNode* node)
{
    InitPositionByXmlNode(node);
    InitParamMapByXmlNode(node);
}

void UFractionProgressTouchPadWidgetSpec::SetAppUiStyle(const std::string& /*style*/)
{
}
