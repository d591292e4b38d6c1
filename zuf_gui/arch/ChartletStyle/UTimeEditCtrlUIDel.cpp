#include "UTimeEditCtrlUIDel.h"

#include "UException.h"
#include "UTimeEditCtrl.h"

#include <new>

UTimeEditCtrlUIDel::UTimeEditCtrlUIDel() = default;

UTimeEditCtrlUIDel::~UTimeEditCtrlUIDel() = default;

UGraphObject* UTimeEditCtrlUIDel::Create(UObject* parent, int id, short x, short y, short width, short height,
                                         UCtrlAbstractFactory*)
{
    UTimeEditCtrl* edit = new (std::nothrow) UTimeEditCtrl(parent, id, x, y, width, height, 0, true);
    if (edit != nullptr)
        edit->SetTransparentToParent(false);
    return edit;
}

unsigned UTimeEditCtrlUIDel::GetBkGroundColor(UWidget*)
{
    ZUF_ASSERT(false);
    return 0xB9D9EAu;
}
