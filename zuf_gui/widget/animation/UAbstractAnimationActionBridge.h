#pragma once

#include "ZufGuiExport.h"

// What an image-change action asks of the sequence it shows.
class ZUF_GUI_EXPORT UAbstractAnimationActionBridge
{
public:
    virtual ~UAbstractAnimationActionBridge() = default;

    virtual void NextImage() = 0;
    virtual void FinishImages() = 0;
    virtual void ResetImages() = 0;
    virtual void ImagesFinished() = 0;
};
