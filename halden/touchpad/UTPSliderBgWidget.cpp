/*
 * Stores no progress of its own: GetProgressEnd asks the parent each time and adds the overlap, so
 * an answer of 40 fills the rail to 46.
 */
#include "UTPSliderBgWidget.h"

#include "UTPSliderBgUIDel.h"
#include "UTPSlier.h"

UTPSliderBgWidget::UTPSliderBgWidget(UObject* parent, int id, short x, short y, short width, short height)
    : UWidget(parent, id, x, y, width, height)
{
    SetPasteImgName("HorizontalSlideRail_Normal", STATE_NORMAL);
    SetUserDefUIDelegate(new UTPSliderBgUIDel);
}

int UTPSliderBgWidget::GetProgressEnd()
{
    return static_cast<int>(RequestToParent(UTPSlier::REQ_PROGRESS_END, 0)) + kProgressOverlap;
}

void UTPSliderBgWidget::RePaintWidget()
{
    Repaint();
}
