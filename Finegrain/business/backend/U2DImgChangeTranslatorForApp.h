#pragma once

#include "UImgChangeTranslatorForApp.h"

// The translator of the back end's 2-D images: current frame, activation,
// added, removed, shown or hidden, rebuilt, flips and rotation, offsets,
// zoom and shape, colour mode and speed scope, and the smoothing level.
class U2DImgChangeTranslatorForApp : public UImgChangeTranslatorForApp {
public:
    int Translate(const UGUID& image, int changeId, long long value) override;
};
