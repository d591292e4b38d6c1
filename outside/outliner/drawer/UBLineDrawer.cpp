#include "UBLineDrawer.h"

#include "UPersistBLine.h"

UBLineDrawer::UBLineDrawer(IOutlinerEventHandler* p_handler) : UTwoAnchorDrawer(p_handler) {}

UShapePersistObject* UBLineDrawer::NewPersistObject() const
{
    return new UPersistBLine();
}
