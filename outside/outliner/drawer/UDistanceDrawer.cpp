/*
 * Leaves placing to the two-anchor base and supplies only the record type.
 */
#include "UDistanceDrawer.h"

#include "UPersistLine.h"

UDistanceDrawer::UDistanceDrawer(IOutlinerEventHandler* p_handler) : UTwoAnchorDrawer(p_handler) {}

UShapePersistObject* UDistanceDrawer::NewPersistObject() const
{
    return new UPersistLine();
}
