#pragma once

#include "GaugeworkExport.h"
#include "UWidget.h"

// The tool strip along the top of each measurement touch page; its buttons
// are its children and go with it.
class GAUGEWORK_EXPORT UMeasToolBtnWidget : public UWidget
{
public:
    UMeasToolBtnWidget(UObject* parent, int id, short x, short y, short width, short height);
    ~UMeasToolBtnWidget() override;
};
