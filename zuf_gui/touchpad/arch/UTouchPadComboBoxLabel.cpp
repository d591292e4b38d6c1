/*
 * Hands its arguments unchanged to UComboBoxLabel and adds no state.
 */
#include "UTouchPadComboBoxLabel.h"

UTouchPadComboBoxLabel::UTouchPadComboBoxLabel(UObject* parent, int id, short x, short y, short width, short height)
    : UComboBoxLabel(parent, id, x, y, width, height)
{
}

UTouchPadComboBoxLabel::~UTouchPadComboBoxLabel() = default;
