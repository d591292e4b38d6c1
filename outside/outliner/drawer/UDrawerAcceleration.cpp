/*
 * Leaves placing to the two-anchor base and supplies only the record type.
 */
#include "UDrawerAcceleration.h"

#include "UPersistPWLine.h"

UDrawerAcceleration::UDrawerAcceleration(IOutlinerEventHandler* p_handler) : UTwoAnchorDrawer(p_handler) {}

UShapePersistObject* UDrawerAcceleration::NewPersistObject() const
{
    return new UPersistPWLine();
}
