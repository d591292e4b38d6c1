#include "UPatientDrvComboBox.h"

UPatientDrvComboBox::UPatientDrvComboBox(UObject* parent, int id, int x, int y, int width, int height, short listHeight,
    UCtrlAbstractFactory* factory)
    : UDrvComboBoxOf<UMXComboBox>(listHeight, parent, id, static_cast<short>(x), static_cast<short>(y), static_cast<short>(width), static_cast<short>(height), factory)
{
}

UPatientDrvComboBox::~UPatientDrvComboBox() = default;
