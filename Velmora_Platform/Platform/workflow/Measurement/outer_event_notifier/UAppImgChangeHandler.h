#pragma once

// What a program hands its collected image changes to: one batch at a time,
// on the main task. The handler keeps nothing between batches.

#include "AppInterestedImgChange.h"
#include "VelmoraPlatformExport.h"

class VELMORA_PLATFORM_EXPORT UAppImgChangeHandler
{
public:
    UAppImgChangeHandler() = default;
    virtual ~UAppImgChangeHandler();
    UAppImgChangeHandler(const UAppImgChangeHandler&) = delete;
    UAppImgChangeHandler& operator=(const UAppImgChangeHandler&) = delete;

    virtual void OnChangeHappened(const AppImgChangeBatch& batch) = 0;
};
