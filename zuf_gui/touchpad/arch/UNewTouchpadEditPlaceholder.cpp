/*
 * Carries a control's description through an edit session: ApplyWidgetInfo stores a copy, and
 * GenerateWidgetInfo hands it back with the current geometry. The description must be applied
 * before it is generated, or a default one is written.
 */
#include "UNewTouchpadEditPlaceholder.h"

#include "UPoint.h"

UNewTouchpadEditPlaceholder::UNewTouchpadEditPlaceholder(UObject* parent, int id, int x, int y, int width,
                                                         int height)
    : UFuncTouchPadButton(parent, id, x, y, width, height)
{
    SetEditable(true);
    SetPasteImgName("TouchPanel_Button_Normal", STATE_MAX);
}

UNewTouchpadEditPlaceholder::~UNewTouchpadEditPlaceholder() = default;

UString UNewTouchpadEditPlaceholder::GetWidgetType()
{
    return UString("UNewTouchpadEditPlaceholder");
}

bool UNewTouchpadEditPlaceholder::ApplyWidgetInfo(const UNewWidgetInfo& info, UWidgetInfoPreprocessToolBase* tool)
{
    // Calls the UWidget version directly, so the function button's own handling is bypassed for a
    // control that is merely kept.
    const bool applied = UWidget::ApplyWidgetInfo(info, tool);
    m_KeptInfo = info;
    return applied;
}

void UNewTouchpadEditPlaceholder::GenerateWidgetInfo(UNewWidgetInfo& info)
{
    UPoint at;
    GetRelativePosi(at);
    // Position and size are refreshed in the kept copy itself, so later calls start from the last
    // geometry.
    m_KeptInfo.ReSetPosition(at.GetX(), at.GetY(), GetWidth(), GetHeight());
    info = m_KeptInfo;
}

void UNewTouchpadEditPlaceholder::OnEnterEditMode()
{
    SetCanBeVisible(true);
    Show();
}

void UNewTouchpadEditPlaceholder::OnExitEditMode()
{
    Hide();
    SetCanBeVisible(false);
}

void UNewTouchpadEditPlaceholder::MouseLBUp(UMessage*) {}
