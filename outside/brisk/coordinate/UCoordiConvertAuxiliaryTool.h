#pragma once

#include "BriskExport.h"
#include "UCoordiConvert.h"

// Conversions of whole rectangles of the image built on UCoordiConvert.
class BRISK_EXPORT UCoordiConvertAuxiliaryTool {
public:
    explicit UCoordiConvertAuxiliaryTool(const UCoordiConvert& convert) : m_Convert(convert) {}

    // The pixel corners of the sample rectangle [line0, line1] x [point0,
    // point1]: top left, top right, bottom right, bottom left.
    void SampleRectToPixelCorners(double line0, double line1, double point0, double point1,
                                  UDoublePoint corners[4]) const;

private:
    const UCoordiConvert& m_Convert;
};
