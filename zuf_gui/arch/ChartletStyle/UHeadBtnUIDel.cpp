/*
 * Makes head buttons and leaves their painting to the push-button delegate, whose background code
 * is called unchanged.
 */
#include "UHeadBtnUIDel.h"

#include "UHeadButton.h"

#include <new>

UHeadBtnUIDel::UHeadBtnUIDel() = default;

UHeadBtnUIDel::~UHeadBtnUIDel() = default;

UGraphObject* UHeadBtnUIDel::Create(UObject* parent, int id, short x, short y, short width, short height,
                                    UCtrlAbstractFactory*)
{
    // The factory is not used, and a failed allocation gives a null pointer.
    return new (std::nothrow) UHeadButton(parent, id, x, y, width, height);
}

void UHeadBtnUIDel::PaintBkGround(UWidget* target)
{
    UButtonUIDelegate::PaintBkGround(target);
}
