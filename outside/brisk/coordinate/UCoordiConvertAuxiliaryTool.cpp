/*
 * Converts a sample rectangle corner by corner, going round its outline so that neighbouring
 * entries share an edge. The converter is held by reference and must outlive the tool.
 */
#include "UCoordiConvertAuxiliaryTool.h"

void UCoordiConvertAuxiliaryTool::SampleRectToPixelCorners(double line0, double line1, double point0, double point1,
                                                           UDoublePoint corners[4]) const
{
    m_Convert.SampleCoordiToPixelDisplayCoordi(line0, point0, corners[0]);
    m_Convert.SampleCoordiToPixelDisplayCoordi(line1, point0, corners[1]);
    m_Convert.SampleCoordiToPixelDisplayCoordi(line1, point1, corners[2]);
    m_Convert.SampleCoordiToPixelDisplayCoordi(line0, point1, corners[3]);
}
