#pragma once

#include "BriskExport.h"

// The mark of an object that takes part in the back end's chain of image
// commands. It asks nothing of its own yet.
class BRISK_EXPORT IImgRespondChain {
public:
    virtual ~IImgRespondChain() = default;
};
