#pragma once

// The closed area trace of the breast automatic strain measurement: a
// trace drawer that knows the image its outline lies on.

#include "UDrawerTrace.h"
#include "UGUID.h"

class OUTLINER_EXPORT UBreastAutoDrawerTrace : public UDrawerTrace
{
public:
    UBreastAutoDrawerTrace(IOutlinerEventHandler* p_handler, const UGUID& img);
    const UGUID& GetImageId() const { return m_img; }

private:
    UGUID m_img;
};
