/*
 * Passes its arguments on to the drive combo box template, which takes the list height first.
 */
#include "UTouchPadDrvComboBox.h"

UTouchPadDrvComboBox::UTouchPadDrvComboBox(UObject* parent, int id, int x, int y, int width, int height, short listHeight,
    UCtrlAbstractFactory* factory)
    : UDrvComboBoxOf<UTouchPadComboBox>(listHeight, parent, id, x, y, width, height, factory)
{
}

UTouchPadDrvComboBox::~UTouchPadDrvComboBox() = default;
