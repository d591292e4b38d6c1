#include "UPanelCtrlUIDel.h"

#include "UPanelCtrl.h"

#include <new>

UPanelCtrlUIDel::UPanelCtrlUIDel() = default;

UPanelCtrlUIDel::~UPanelCtrlUIDel() = default;

UGraphObject* UPanelCtrlUIDel::Create(UObject* parent, int id, short x, short y, short width, short height,
                                      UCtrlAbstractFactory*)
{
    return new (std::nothrow) UPanelCtrl(parent, id, x, y, width, height);
}

unsigned UPanelCtrlUIDel::GetBkGroundColor(UWidget*)
{
    return 0x010101u;
}
