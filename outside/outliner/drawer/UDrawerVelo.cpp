/*
 * Supplies a one-point mark to the shared point-marking base: a snapshot whose point stays unset
 * until one exists, and the record used for storage.
 */
#include "UDrawerVelo.h"

#include "UPersistPWVelo.h"
#include "VeloDrawerShapeInfo.h"

UDrawerVelo::UDrawerVelo(IOutlinerEventHandler* p_handler, int n_kind)
    : UMarkPointsDrawer(p_handler, 1), m_nKind(n_kind)
{
}

DrawerShapeInfo* UDrawerVelo::GetDrawerShapeInfo() const
{
    auto* p_info = new VeloDrawerShapeInfo();
    if (!GetPoints().empty())
        p_info->SetPoint(GetPoints().front());
    return p_info;
}

UShapePersistObject* UDrawerVelo::NewPersistObject() const
{
    return new UPersistPWVelo();
}
