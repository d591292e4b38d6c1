#pragma once

#include "UAbstractBorderCreateStrategy.h"
#include "ZufGuiExport.h"

// Lays the four strips inside the context's own rectangle: left and right
// over the full height, top and bottom over the full width. The strips keep
// their size when the context is resized; the next SetBorderStyle rebuilds
// them.
class ZUF_GUI_EXPORT UBorderInContextCreateStrategy : public UAbstractBorderCreateStrategy
{
public:
    explicit UBorderInContextCreateStrategy(UWidget* context);
    // Style 0 builds nothing.
    void CreateBorders(int32_t style, unsigned char thickness) override;

private:
    // Makes one strip child of the context with a new local id.
    UColorChangableWidget* MakeStrip(int& id, short x, short y, short width, short height);
};
