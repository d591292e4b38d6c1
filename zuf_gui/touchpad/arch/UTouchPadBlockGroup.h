#pragma once

#include "UWidget.h"
#include "ZufGuiExport.h"

// A framed group of cells of the touch-panel calendar.
class ZUF_GUI_EXPORT UTouchPadBlockGroup : public UWidget
{
public:
    UTouchPadBlockGroup(UObject* parent, int id, short x, short y, short width, short height);
    ~UTouchPadBlockGroup() override;

    const char* GetClassName() const override { return "UTouchPadBlockGroup"; }
};
