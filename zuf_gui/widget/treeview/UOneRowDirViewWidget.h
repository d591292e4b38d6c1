#pragma once

#include "UDirViewWidget.h"
#include "ZufGuiExport.h"

// The touch panel's directory view: one column of names. In single
// selection a press on any row expands or collapses it and selects it,
// without a drag selection.
class ZUF_GUI_EXPORT UOneRowDirViewWidget : public UDirViewWidget
{
public:
    UOneRowDirViewWidget(UObject* parent, int id, short x, short y, short width, short height);
    ~UOneRowDirViewWidget() override;

    void MouseLBDown(UMessage* msg) override;
    void TPGesture(UMessage* msg) override;
    void InitView(int mode, const char* path, int columns, const short* widths) override;
    void InitHeader(int columns, const short* widths) override;
};
