#include "UComboBoxLabelUIDel.h"

#include "UComboBoxLabel.h"
#include "UPainter.h"

#include <new>

UComboBoxLabelUIDel::UComboBoxLabelUIDel() = default;

UComboBoxLabelUIDel::~UComboBoxLabelUIDel() = default;

unsigned UComboBoxLabelUIDel::GetFontColor(UWidget* target)
{
    UComboBoxLabel* label = dynamic_cast<UComboBoxLabel*>(target);
    unsigned own = 0;
    if (label != nullptr && label->GetFontColor(own))
        return own;
    return ULabelUIDel::GetFontColor(target);
}

UGraphObject* UComboBoxLabelUIDel::Create(UObject* parent, int id, short x, short y, short width, short height,
                                          UCtrlAbstractFactory*)
{
    return new (std::nothrow) UComboBoxLabel(parent, id, x, y, width, height);
}

void UComboBoxLabelUIDel::PaintEvent(UGraphObject* target)
{
    PaintComboBoxLabel(dynamic_cast<UWidget*>(target));
}

void UComboBoxLabelUIDel::PaintComboBoxLabel(UWidget* target)
{
    if (target == nullptr || m_pPainter == nullptr)
        return;
    const char* paste = target->GetPasteImgName();
    const bool opaque = !target->GetTransparentToParent() || target->GetForcePaintBackGround();
    if (opaque && paste != nullptr && *paste != '\0')
        m_pPainter->PaintImg(target->GetWidth(), target->GetHeight(), paste, nullptr);
    else
        PaintBkGround(target, GetBkGroundColor(target));
    PaintLabelPicture(target, true);
    UComboBoxLabel* label = dynamic_cast<UComboBoxLabel*>(target);
    if (label != nullptr && label->IsContentDisplay())
        PaintCaption(target);
}
