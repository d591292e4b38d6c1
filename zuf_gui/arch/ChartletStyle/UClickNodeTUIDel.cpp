#include "UClickNodeTUIDel.h"

#include "UClickNodeT.h"
#include "UPainter.h"

#include <new>

UClickNodeTUIDel::UClickNodeTUIDel() = default;

UClickNodeTUIDel::UClickNodeTUIDel(const UClickNodeTUIDel& other) = default;

UClickNodeTUIDel& UClickNodeTUIDel::operator=(const UClickNodeTUIDel& other) = default;

UClickNodeTUIDel::~UClickNodeTUIDel() = default;

UGraphObject* UClickNodeTUIDel::Create(UObject* parent, int id, short x, short y, short width, short height,
                                       UCtrlAbstractFactory*)
{
    return new (std::nothrow) UClickNodeT(parent, id, x, y, width, height);
}

void UClickNodeTUIDel::PaintBkGround(UWidget* target)
{
    if (target == nullptr || m_pPainter == nullptr)
        return;
    if (target->GetTransparentToParent() && !target->GetForcePaintBackGround())
        return;
    const char* name = target->GetPasteImgName();
    if (name == nullptr || name[0] == '\0')
        return;
    m_pPainter->PaintImg(target->GetWidth(), target->GetHeight(), name, nullptr);
}

void UClickNodeTUIDel::PaintEvent(UGraphObject* target)
{
    UWidget* widget = dynamic_cast<UWidget*>(target);
    if (widget == nullptr)
        return;
    PaintBkGround(widget);
    if (UButton* button = dynamic_cast<UButton*>(widget))
        PaintPicture(button);
}
