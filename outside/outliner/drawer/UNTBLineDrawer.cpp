/*
 * Lets the base class fill in the line's data, then adds the thickness its owner set.
 */
#include "UNTBLineDrawer.h"

#include "NTDrawerShapeInfo.h"

UNTBLineDrawer::UNTBLineDrawer(IOutlinerEventHandler* p_handler) : UBLineDrawer(p_handler) {}

DrawerShapeInfo* UNTBLineDrawer::GetDrawerShapeInfo() const
{
    auto* p_info = new NTDrawerShapeInfo();
    FillShapeInfo(*p_info);
    p_info->m_fThickness = m_fThickness;
    return p_info;
}
