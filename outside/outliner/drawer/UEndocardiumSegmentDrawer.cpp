/*
 * Passes contour and axis on to the disc-laying base: InitLongAxis supplies the contour that
 * SetLongAxis cuts across, and a request to change the anchor is answered with false.
 */
#include "UEndocardiumSegmentDrawer.h"

UEndocardiumSegmentDrawer::UEndocardiumSegmentDrawer(IOutlinerEventHandler* p_handler, int n_discs)
    : UDrawerSegment(p_handler, n_discs)
{
}

void UEndocardiumSegmentDrawer::InitLongAxis(const UPoint* p_points, int n_count)
{
    InitTrace(p_points, n_count);
}

bool UEndocardiumSegmentDrawer::SetLongAxis(const ULine& axis)
{
    return LayDiscs(axis);
}

void UEndocardiumSegmentDrawer::ClearSecantLine()
{
    ClearDiscs();
}

bool UEndocardiumSegmentDrawer::OnChangeAnchor()
{
    return false;
}
