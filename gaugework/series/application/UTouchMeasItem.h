#pragma once

#include "GaugeworkExport.h"
#include "UTouchMeasItemBase.h"

// A measurement or calculation on a measurement touch page.
class GAUGEWORK_EXPORT UTouchMeasItem : public UTouchMeasItemBase
{
public:
    explicit UTouchMeasItem(int32_t measId);
    ~UTouchMeasItem() override;
};
