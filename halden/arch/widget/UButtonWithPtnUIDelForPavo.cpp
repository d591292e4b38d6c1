#include "UButtonWithPtnUIDelForPavo.h"

#include "UButton.h"
#include "UIconLib.h"
#include "UImage.h"
#include "UPainter.h"
#include "UString.h"

UButtonWithPtnUIDelForPavo::UButtonWithPtnUIDelForPavo() = default;

UButtonWithPtnUIDelForPavo::~UButtonWithPtnUIDelForPavo() = default;

void UButtonWithPtnUIDelForPavo::PaintEvent(UGraphObject* target)
{
    auto* button = dynamic_cast<UButton*>(target);
    if (button == nullptr)
        return;
    PaintPattern(button);
    PaintBorder(button, true, true, true, true);
}

void UButtonWithPtnUIDelForPavo::PaintPattern(UButton* button)
{
    if (button == nullptr || m_pPainter == nullptr)
        return;
    const char* name = button->GetPasteImgName();
    if (name == nullptr || name[0] == '\0')
        return;
    const UImage* image = UIconLib::Instance()->LoadIcon(UString(name), true);
    if (image == nullptr)
        return;
    const int x = (button->GetWidth() - image->Width()) / 2;
    const int y = (button->GetHeight() - image->Height()) / 2;
    m_pPainter->CopyPicture(x, y, image, 0);
}
