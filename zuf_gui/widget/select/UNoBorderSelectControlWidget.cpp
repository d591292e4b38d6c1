#include "UNoBorderSelectControlWidget.h"

#include "UButtonWithPtn.h"

UNoBorderSelectControlWidget::UNoBorderSelectControlWidget(UObject* parent, int id, short x, short y, short width,
                                                           short height)
    : USelectControlWidget(parent, id, x, y, width, height)
{
    SetGap(2);
}

void UNoBorderSelectControlWidget::PrepareSegment(UButtonWithPtn* segment)
{
    segment->SetTransparentToParent(true);
    segment->SetForcePaintBackGround(false);
}
