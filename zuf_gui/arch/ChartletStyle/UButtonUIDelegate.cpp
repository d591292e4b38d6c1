#include "UButtonUIDelegate.h"

#include "UBorderProperty.h"
#include "UButton.h"
#include "UColorInfoFile.h"
#include "UImage.h"
#include "UPainter.h"
#include "URect.h"

#include <new>
#include <utility>

UButtonUIDelegate::UButtonUIDelegate() = default;

UButtonUIDelegate::UButtonUIDelegate(const UButtonUIDelegate& other) = default;

UButtonUIDelegate::UButtonUIDelegate(UButtonUIDelegate&& other) noexcept
    : UWidgetUIDelegate(other), m_StateImages(std::move(other.m_StateImages))
{
    for (std::string& name : other.m_StateImages)
        name.clear();
}

UButtonUIDelegate& UButtonUIDelegate::operator=(const UButtonUIDelegate& other) = default;

UButtonUIDelegate& UButtonUIDelegate::operator=(UButtonUIDelegate&& other) noexcept
{
    if (this == &other)
        return *this;
    UWidgetUIDelegate::operator=(other);
    m_StateImages = std::move(other.m_StateImages);
    for (std::string& name : other.m_StateImages)
        name.clear();
    return *this;
}

UButtonUIDelegate::~UButtonUIDelegate() = default;

UGraphObject* UButtonUIDelegate::Create(UObject* parent, int id, short x, short y, short width, short height,
                                        UCtrlAbstractFactory*)
{
    return new (std::nothrow) UButton(parent, id, x, y, width, height);
}

void UButtonUIDelegate::PaintEvent(UGraphObject* target)
{
    UWidget* widget = dynamic_cast<UWidget*>(target);
    if (widget == nullptr || m_pPainter == nullptr)
        return;
    PaintBkGround(widget);
    // A widget of another kind that was given this delegate has no state
    // pictures: it gets background and caption.
    if (UButton* button = dynamic_cast<UButton*>(widget))
        PaintPicture(button);
    PaintCaption(widget);
}

void UButtonUIDelegate::PaintBorder(UWidget*, bool, bool, bool, bool)
{
}

void UButtonUIDelegate::PaintButtonFocus(UButton* button)
{
    if (button == nullptr || m_pPainter == nullptr || button->GetFocusState() == 0)
        return;
    const URect frame(2, 2, button->GetWidth() - 3, button->GetHeight() - 3);
    UColorInfoFile* colours = UColorInfoFile::GetInstance();
    const unsigned border = static_cast<unsigned>(colours->GetColorValue("ButtonBorderColor"));
    const unsigned erase = static_cast<unsigned>(colours->GetColorValue("ButtonEraseColor"));
    m_pPainter->PaintCornerRectBorder(&frame, 3, 3, border, erase, UBorderProperty(), true, true);
}

void UButtonUIDelegate::PaintPicture(UButton* button)
{
    if (button == nullptr || m_pPainter == nullptr)
        return;
    const UWidgetState state = button->GetWidgetState();
    const UImage* image = button->GetImage(state);
    if (image == nullptr)
        return;
    const int x = button->GetIconLeftMargin(state);
    // Truncated towards zero: an image taller than the button starts above it.
    const int y = (button->GetHeight() - image->Height()) / 2;
    m_pPainter->CopyPicture(x, y, image, button->GetMaskColor(state));
}
