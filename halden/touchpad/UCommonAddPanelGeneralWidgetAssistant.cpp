/*
 * Turns a widget description into an add panel button in two steps: the place is read from the
 * description, then a template builds the button class that the widget type calls for. A
 * description whose place cannot be read gives no button.
 */
#include "UCommonAddPanelGeneralWidgetAssistant.h"

#include "UCommonAddPanelEditButton.h"
#include "UCommonAddPanelEditButtonEx.h"
#include "UException.h"
#include "UID.h"
#include "UNewWidgetInfo.h"
#include "UPoint.h"
#include "UWidgetBuildAndEditToolkit.h"
#include "UWidgetInfoConstants.h"
#include "UWidgetInfoTool.h"

namespace
{
// B needs the six-argument constructor and SetLogicalParent. The id is drawn first because the
// constructor takes it, and registered afterwards because registration needs the finished object.
// The description is applied last, when the button is registered and knows its logical parent.
template <class B> UGraphObject* BuildItem(UGraphObject* parent, UNewWidgetInfo& description, UGraphObject* logical,
                                           const UPoint& at, int width, int height)
{
    const int id = UID::GetInstance()->GetNewLocalID();
    auto* button = new B(parent, id, at.GetX(), at.GetY(), width, height);
    UID::GetInstance()->RegisterID(id, button);
    button->SetLogicalParent(logical);
    button->ApplyWidgetInfo(description, nullptr);
    return button;
}

// False when there is no info tool or the position cannot be read; the outputs are not to be used
// then.
bool ItemPlace(UNewWidgetInfo& description, UPoint& at, int& width, int& height)
{
    UWidgetInfoTool* tool = UWidgetBuildAndEditToolkit::GetWidgetInfoTool();
    return tool != nullptr && tool->GetPositionValue(description.GetPosition(), at, width, height);
}
} // namespace

UCommonAddPanelGeneralWidgetAssistant::~UCommonAddPanelGeneralWidgetAssistant() = default;

UGraphObject* UCommonAddPanelGeneralWidgetAssistant::CreateAssistantWidget(UGraphObject* parent,
                                                                          UNewWidgetInfo& description,
                                                                          UGraphObject* logicalParent)
{
    UPoint at;
    int width = 0;
    int height = 0;
    if (!ItemPlace(description, at, width, height))
    {
        UException::Assert("UWidgetBuildAndEditToolkit::GetWidgetInfoTool()->GetPositionValue(info.GetPosition(), "
                           "point, w, h)",
                           "", __FILE__, __LINE__);
        UException::Assert("false", "", __FILE__, __LINE__);
        return nullptr;
    }
    // Only this type has its caption joined from its children, so it alone gets the Ex class.
    if (description.GetWidgetType() == UString(UWidgetInfoConstants::T_TOUCHPAD_DUALFUNCBUTTON))
        return BuildItem<UCommonAddPanelEditButtonEx>(parent, description, logicalParent, at, width, height);
    return BuildItem<UCommonAddPanelEditButton>(parent, description, logicalParent, at, width, height);
}
