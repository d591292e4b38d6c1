#pragma once

#include "UButton.h"
#include "ZufGuiExport.h"

// The expand sign of a tree row as a clickable button (widget type 63).
class ZUF_GUI_EXPORT UClickNodeT : public UButton
{
public:
    UClickNodeT(UObject* parent, int id, short x, short y, short width, short height);
    ~UClickNodeT() override;

    int GetType() const override { return 63; }
};
