#pragma once

#include "ULabel.h"
#include "ZufGuiExport.h"

// The first-level title of a dialog section: a label that the MX group box
// shows as its caption. Caption, font and caption size are the label's.
class ZUF_GUI_EXPORT UDialogFirstLevelTitle : public ULabel
{
public:
    UDialogFirstLevelTitle(UObject* parent, int id, short x, short y, short width, short height);
    ~UDialogFirstLevelTitle() override;
};
