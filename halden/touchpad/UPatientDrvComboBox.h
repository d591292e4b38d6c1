#pragma once

#include "HaldenExport.h"
#include "UDrvComboBoxOf.h"
#include "UMXComboBox.h"

// The plain-screen box from which the user picks the drive of patient data.
class HALDEN_EXPORT UPatientDrvComboBox : public UDrvComboBoxOf<UMXComboBox>
{
public:
    UPatientDrvComboBox(UObject* parent, int id, int x, int y, int width, int height, short listHeight,
        UCtrlAbstractFactory* factory);
    ~UPatientDrvComboBox() override;
};
