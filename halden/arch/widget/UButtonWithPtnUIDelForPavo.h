#pragma once

#include "HaldenExport.h"
#include "UButtonWithPtnUIDel.h"

class UButton;

// Paints a table page button: its pattern image centred, then a one-pixel
// border all round.
class HALDEN_EXPORT UButtonWithPtnUIDelForPavo : public UButtonWithPtnUIDel
{
public:
    UButtonWithPtnUIDelForPavo();
    ~UButtonWithPtnUIDelForPavo() override;

    void PaintEvent(UGraphObject* target) override;
    virtual void PaintPattern(UButton* button);
};
