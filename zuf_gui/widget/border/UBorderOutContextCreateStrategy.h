#pragma once

#include "UAbstractBorderCreateStrategy.h"
#include "ZufGuiExport.h"

// Builds no strips at all: a widget with this strategy shows no border, and
// every SetBorderStyle only removes strips.
class ZUF_GUI_EXPORT UBorderOutContextCreateStrategy : public UAbstractBorderCreateStrategy
{
public:
    explicit UBorderOutContextCreateStrategy(UWidget* context);
    void CreateBorders(int32_t style, unsigned char thickness) override;
};
