#pragma once

#include "HaldenExport.h"
#include "USlideBlock.h"

// The block of the touch panel's scroll bars: its thickness comes from the
// touch-panel layout, its outer edge stays, and it takes no press itself.
class HALDEN_EXPORT UTouchpadSlideBlock : public USlideBlock
{
public:
    static constexpr int kType = 98;

    UTouchpadSlideBlock(UObject* parent, int id, short x, short y, short width, short height);

    int GetType() const override { return kType; }
    void SetIsVertical(bool vertical) override;
    using UWidget::GetWidgetState;
    UWidgetState GetWidgetState() override { return IsDisabled() ? STATE_DISABLE : STATE_NORMAL; }
    void MouseLBDown(UMessage*) override {}

private:
    void FitThickness();
};
