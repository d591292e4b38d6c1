#pragma once

#include "UPanelCtrlUIDel.h"
#include "ZufGuiExport.h"

// Creates opaque time edits, painted as panels. Their background colour is
// not to be asked for: asking reports and answers 0xB9D9EA.
class ZUF_GUI_EXPORT UTimeEditCtrlUIDel : public UPanelCtrlUIDel
{
public:
    UTimeEditCtrlUIDel();
    ~UTimeEditCtrlUIDel() override;

    // A new UTimeEditCtrl (time format 0), not transparent to its parent.
    UGraphObject* Create(UObject* parent, int id, short x, short y, short width, short height,
                         UCtrlAbstractFactory* factory) override;
    unsigned GetBkGroundColor(UWidget* target) override;
};
