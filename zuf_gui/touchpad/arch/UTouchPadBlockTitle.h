#pragma once

#include "UDialogFirstLevelTitle.h"
#include "ZufGuiExport.h"

// The title of a group of the touch-panel calendar, on the picture
// "TouchPanel_Title".
class ZUF_GUI_EXPORT UTouchPadBlockTitle : public UDialogFirstLevelTitle
{
public:
    UTouchPadBlockTitle(UObject* parent, int id, short x, short y, short width, short height);
    ~UTouchPadBlockTitle() override;

    const char* GetClassName() const override { return "UTouchPadBlockTitle"; }
};
