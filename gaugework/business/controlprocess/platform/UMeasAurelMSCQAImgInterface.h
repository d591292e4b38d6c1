#pragma once

// The image side of the vessel quality analysis of super-resolution contrast
// images. The holder creates a default one when the program registers none;
// the analysis itself adds the operations it asks of the image.

#include "GaugeworkExport.h"

class GAUGEWORK_EXPORT UMeasAurelMSCQAImgInterface
{
public:
    UMeasAurelMSCQAImgInterface() = default;
    UMeasAurelMSCQAImgInterface(const UMeasAurelMSCQAImgInterface&) = delete;
    UMeasAurelMSCQAImgInterface& operator=(const UMeasAurelMSCQAImgInterface&) = delete;
    virtual ~UMeasAurelMSCQAImgInterface();
};
