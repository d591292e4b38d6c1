/*
 * Builds one panel item out of a description that has children. Applying the description creates a
 * real widget under this button for each child that can be built, reads its caption and keeps the
 * widget hidden. Generating a description runs the base part first and then hands this button to
 * the info tool to add the child list.
 */
#include "UCommonAddPanelEditButtonEx.h"

#include "UNewWidgetInfo.h"
#include "UWidgetBuildAndEditToolkit.h"
#include "UWidgetBuildTool.h"
#include "UWidgetInfoTool.h"

#include <string>

UCommonAddPanelEditButtonEx::UCommonAddPanelEditButtonEx(UObject* parent, int id, int x, int y, int width,
                                                         int height)
    : UCommonAddPanelEditButton(parent, id, x, y, width, height)
{
}

UCommonAddPanelEditButtonEx::~UCommonAddPanelEditButtonEx() = default;

bool UCommonAddPanelEditButtonEx::ApplyWidgetInfo(const UNewWidgetInfo& info, UWidgetInfoPreprocessToolBase* tool)
{
    const bool applied = UCommonAddPanelEditButton::ApplyWidgetInfo(info, tool);
    std::string caption;
    bool first = true;
    UWidgetBuildTool* builder = UWidgetBuildAndEditToolkit::GetWidgetBuildTool();
    for (const UNewWidgetInfo& child : info.m_children)
    {
        UGraphObject* made = builder != nullptr ? builder->CreatWidget(child, this, nullptr) : nullptr;
        if (made == nullptr)
            continue;
        // Wanted for its caption and its place under this button, not for display, so it is hidden
        // and also barred from becoming visible.
        made->Hide();
        made->SetCanBeVisible(false);
        auto* widget = dynamic_cast<UWidget*>(made);
        const char* text = widget != nullptr ? widget->GetCaption() : nullptr;
        // A child that was not built adds no slash, but one built without a caption adds an empty
        // piece: "A", none, "B" give "A//B".
        caption += (first ? "" : "/") + std::string(text != nullptr ? text : "");
        first = false;
    }
    SetCaption(caption.c_str());
    return applied;
}

void UCommonAddPanelEditButtonEx::GenerateWidgetInfo(UNewWidgetInfo& info)
{
    UCommonAddPanelEditButton::GenerateWidgetInfo(info);
    if (UWidgetInfoTool* tool = UWidgetBuildAndEditToolkit::GetWidgetInfoTool())
        tool->GenerateChildListWidgetInfo(info, this);
}
