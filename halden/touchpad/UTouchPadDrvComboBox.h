#pragma once

#include "HaldenExport.h"
#include "UDrvComboBoxOf.h"
#include "UTouchPadComboBox.h"

// The touch-panel box from which the user picks the drive of patient data.
class HALDEN_EXPORT UTouchPadDrvComboBox : public UDrvComboBoxOf<UTouchPadComboBox>
{
public:
    UTouchPadDrvComboBox(UObject* parent, int id, int x, int y, int width, int height, short listHeight,
        UCtrlAbstractFactory* factory);
    ~UTouchPadDrvComboBox() override;
};
