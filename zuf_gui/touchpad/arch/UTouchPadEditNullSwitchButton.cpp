/*
 * Reports kType as the type of an empty switch place.
 */
#include "UTouchPadEditNullSwitchButton.h"

UTouchPadEditNullSwitchButton::~UTouchPadEditNullSwitchButton() = default;

int UTouchPadEditNullSwitchButton::GetType() const
{
    return kType;
}
