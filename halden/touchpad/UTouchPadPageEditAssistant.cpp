#include "UTouchPadPageEditAssistant.h"

#include "UID.h"
#include "UNewTouchpadEditNullButton.h"
#include "UNewTouchpadEditPlaceholder.h"
#include "UNewWidgetInfo.h"
#include "URect.h"
#include "UTouchpadEditWidgetInfoSubstitute.h"
#include "UWidgetBuildAndEditToolkit.h"
#include "UWidgetInfoConstants.h"
#include "UWidgetInfoTool.h"

UTouchPadPageEditAssistant::~UTouchPadPageEditAssistant() = default;

UWidget* UTouchPadPageEditAssistant::CreatBlankAreaWidget(UGraphObject* parent, int id, int x, int y, int width,
                                                          int height)
{
    return new UNewTouchpadEditNullButton(parent, id, x, y, width, height);
}

UString UTouchPadPageEditAssistant::GetBlankAreaWidgetType()
{
    return UString(UWidgetInfoConstants::T_TOUCHPADEDITNULLBUTTON);
}

template <class W> UWidget* UTouchPadPageEditAssistant::CreateStandIn(UNewWidgetInfo& description, UGraphObject* parent)
{
    URect rect;
    UWidgetInfoTool* tool = UWidgetBuildAndEditToolkit::GetWidgetInfoTool();
    const UString position = description.GetPropertyValue(UString(UWidgetInfoConstants::P_POSITION));
    if (tool == nullptr || !tool->GetPositionRect(position, rect))
        return nullptr;
    const int id = UID::GetInstance()->GetNewLocalID();
    auto* widget = new W(parent, id, rect.Left(), rect.Top(), rect.Right() - rect.Left(), rect.Bottom() - rect.Top());
    UID::GetInstance()->RegisterID(id, widget);
    widget->SetSubstituteWidgetInfo(description);
    widget->ApplyWidgetInfo(description, nullptr);
    return widget;
}

UWidget* UTouchPadPageEditAssistant::CreatSubstituteWidget(UNewWidgetInfo& description, UGraphObject* parent)
{
    return CreateStandIn<UTouchpadEditWidgetInfoSubstitute>(description, parent);
}

UWidget* UTouchPadPageEditAssistant::CreatPlacehoderWidget(UNewWidgetInfo& description, UGraphObject* parent)
{
    return CreateStandIn<UNewTouchpadEditPlaceholder>(description, parent);
}

UPageEditAssistantBase* UTouchPadPageEditAssistant::Clone()
{
    return new UTouchPadPageEditAssistant;
}
