/*
 * Creates and measures the parts that the group titles share. Both makers parent the new child to
 * the title and read its current size, so the title must already have its size when they are
 * called.
 */
#include "UDialogTitleParts.h"

#include "UColorChangableWidget.h"
#include "UIconLib.h"
#include "UImage.h"
#include "ULabel.h"
#include "UString.h"
#include "UWidget.h"

#include <algorithm>

namespace
{
// Opaque grey.
constexpr unsigned kTitleCaptionColour = 0xFF787878u;
} // namespace

const UImage* UDialogTitleParts::Icon(const char* name)
{
    return UIconLib::Instance()->LoadIcon(UString(name), true);
}

UWidget* UDialogTitleParts::MakeIcon(ULabel* title, const char* name)
{
    const UImage* icon = Icon(name);
    if (icon == nullptr)
        return nullptr;
    // Takes the image's own size; an icon taller than the title gets a negative y and sticks out
    // equally above and below.
    auto* child = new UWidget(title, 0, 0, static_cast<short>((title->GetHeight() - icon->Height()) / 2),
                              static_cast<short>(icon->Width()), static_cast<short>(icon->Height()));
    child->SetPasteImgName(name, UWidget::STATE_MAX);
    child->SetTransparentToParent(true);
    child->SetForcePaintBackGround(true);
    return child;
}

UColorChangableWidget* UDialogTitleParts::MakeText(ULabel* title, int x, const char* fontGroup)
{
    auto* text = new UColorChangableWidget(title, 0, static_cast<short>(x), 0, RestWidth(title, x), title->GetHeight());
    text->SetTextAlign(static_cast<UTextHAlign>(0), static_cast<UTextVAlign>(1));
    text->SetTextFont(fontGroup);
    text->SetTransparentToParent(true);
    text->SetFgColor(kTitleCaptionColour);
    return text;
}

short UDialogTitleParts::RestWidth(ULabel* title, int x)
{
    // A title 200 wide leaves 180 at x 20; one 100 wide leaves 0 at x 120, not a negative width.
    return static_cast<short>(std::max(title->GetWidth() - x, 0));
}
