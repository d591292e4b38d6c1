/*
 * Gives the base class's MakeChildren the volume pages' own measures.
 */
#include "UVolumeFractionProgressTouchPadWidget.h"

UVolumeFractionProgressTouchPadWidget::UVolumeFractionProgressTouchPadWidget(UObject* parent, int x, int y,
                                                                             int width, int height, int unused)
    : UFractionProgressTouchPadWidget(parent, x, y, width, height, unused)
{
}

UVolumeFractionProgressTouchPadWidget::~UVolumeFractionProgressTouchPadWidget() = default;

void UVolumeFractionProgressTouchPadWidget::CreatChildrenWidget(int width, int /*height*/)
{
    // Both children are centred in the width and have fixed heights. For width 600 they start at
    // 253 (94 wide) and 103 (394 wide).
    MakeChildren(width / 2 - 47, 75, 94, 30, width / 2 - 197, 13, 394, 5);
}
