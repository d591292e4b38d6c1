#pragma once

#include "HaldenExport.h"
#include "UWidget.h"

// The rail of the touch panel's horizontal slider; its own delegate
// (UTPSliderBgUIDel) draws it lit up to where the slider's value reaches.
class HALDEN_EXPORT UTPSliderBgWidget : public UWidget
{
public:
    static constexpr int kType = 289;
    // The filled part runs this far past the block's left edge.
    static constexpr int kProgressOverlap = 6;

    UTPSliderBgWidget(UObject* parent, int id, short x, short y, short width, short height);

    int GetType() const override { return kType; }
    // The x (relative to the slider) up to which the rail is filled.
    int GetProgressEnd();
    void RePaintWidget();
};
