#pragma once

#include "UParamMultiButton.h"
#include "ZufGuiExport.h"

// A parameter multi-function button that pops up its choices.
class ZUF_GUI_EXPORT UPopParamMultiButton : public UParamMultiButton
{
public:
    UPopParamMultiButton(UObject* parent, int id, short x, short y, short width, short height);
    ~UPopParamMultiButton() override;

    const char* GetClassName() const override { return "UPopParamMultiButton"; }
};
