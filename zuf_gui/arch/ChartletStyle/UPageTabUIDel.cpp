#include "UPageTabUIDel.h"

#include "UFontDescriptor.h"
#include "UIconLib.h"
#include "UImage.h"
#include "UPageTab.h"
#include "UPainter.h"
#include "UPoint.h"
#include "URect.h"

#include <string>

namespace
{
// The skin picture of a vertical tab of level 0 or 1.
const char* PageTabVerticalImage(UWidgetState state)
{
    switch (state)
    {
    case STATE_DISABLE:
        return "Dialog_Tab_Vertical_Invalid";
    case STATE_FLOAT:
        return "Dialog_Tab_Vertical_Float";
    case STATE_SINK:
        return "Dialog_Tab_Vertical_Sink";
    case STATE_ACTIVE:
        return "Dialog_Tab_Vertical_Focus";
    default:
        return "Dialog_Tab_Vertical_Normal";
    }
}

// The image-information key of a vertical tab of level 2 or more.
const char* PageTabDeepImageKey(UWidgetState state)
{
    switch (state)
    {
    case STATE_DISABLE:
        return "Dialog_Tab_Invalid_Dark";
    case STATE_FLOAT:
        return "Dialog_Tab_Float_Dark";
    case STATE_SINK:
        return "Dialog_Tab_Sink_Dark";
    case STATE_ACTIVE:
        return "Dialog_Tab_Activated_Dark";
    case STATE_STORAGE_NORMAL:
        return "Dialog_Tab_Normal_Light";
    case STATE_STORAGE_DISABLE:
        return "Dialog_Tab_Invalid_Light";
    case STATE_STORAGE_FLOAT:
        return "Dialog_Tab_Activated_Light";
    default:
        return "Dialog_Tab_Normal_Dark";
    }
}

const char* PageTabIconSuffix(UWidgetState state)
{
    switch (state)
    {
    case STATE_DISABLE:
        return "_Invalid";
    case STATE_FLOAT:
        return "_Float";
    case STATE_SINK:
        return "_Sink";
    case STATE_ACTIVE:
        return "_Activated";
    default:
        return "_Normal";
    }
}

constexpr OrientationMode kVerticalTabs = Orientation_West;
} // namespace

UPageTabUIDel::UPageTabUIDel() = default;

UPageTabUIDel::~UPageTabUIDel() = default;

void UPageTabUIDel::PaintEvent(UGraphObject* target)
{
    UPageTab* tab = dynamic_cast<UPageTab*>(target);
    if (tab == nullptr || m_pPainter == nullptr)
        return;
    PaintPageTabBackground(tab);
    if (tab->GetTabPosi() == UPageTab::TabPosi_Middle)
        PaintCaption(tab);
    PaintIcon(tab);
}

void UPageTabUIDel::PaintCaption(UWidget* target)
{
    if (target == nullptr || m_pPainter == nullptr)
        return;
    const char* text = target->GetVisibleCaption();
    if (text == nullptr || *text == '\0')
        return;
    unsigned colour = GetFontColor(target);
    UPageTab* tab = dynamic_cast<UPageTab*>(target);
    if (tab != nullptr && tab->GetOrientationMode() == Orientation_North && tab->GetWidgetState() == STATE_ACTIVE &&
        !tab->IsCurFullScreen())
        colour = 0x0000FFFFu;
    m_pPainter->SetPenColor(colour);
    const UString caption(text);
    const UPoint at = target->GetTextPosi(caption);
    const bool fits = m_pPainter->WriteString(at.GetX() - target->GetPosi()->GetX(),
                                              at.GetY() - target->GetPosi()->GetY(), target->UserAreaWidth(), caption);
    target->SetMouseHabitatCaptionCanBeDisplayComplete(fits);
}

void UPageTabUIDel::PaintPageTabBackground(UPageTab* tab)
{
    if (tab == nullptr || m_pPainter == nullptr)
        return;
    if (tab->GetOrientationMode() != kVerticalTabs)
    {
        PaintBkGround(tab);
        return;
    }
    const UWidgetState state = tab->GetWidgetState();
    const std::string image =
        tab->GetLevel() < 2 ? std::string(PageTabVerticalImage(state)) : ImageInfoName(PageTabDeepImageKey(state));
    if (image.empty())
        PaintBkGround(tab, GetBkGroundColor(tab));
    else
        m_pPainter->PaintImg(tab->GetWidth(), tab->GetHeight(), image.c_str(), nullptr);
}

void UPageTabUIDel::PaintIcon(UPageTab* tab)
{
    if (tab == nullptr || m_pPainter == nullptr || tab->GetOrientationMode() != kVerticalTabs)
        return;
    const UString name = tab->GetIconName();
    if (name.Length() > 0)
    {
        const std::string file = std::string(name.CStr()) + PageTabIconSuffix(tab->GetWidgetState());
        const UImage* icon = UIconLib::Instance()->LoadIcon(UString(file.c_str()), true);
        if (icon != nullptr)
            m_pPainter->CopyPicture(tab->GetPaddingLeft(), 0, icon, 0);
        return;
    }
    const UImage* icon = tab->GetIconImage();
    if (icon != nullptr)
        m_pPainter->CopyPicture(tab->GetPaddingLeft(), tab->GetPaddingTop(), icon, tab->GetIconImageMaskColor());
}

void UPageTabUIDel::PaintPageTabFocus(UPageTab* tab)
{
    if (tab == nullptr || m_pPainter == nullptr)
        return;
    const char* text = tab->GetVisibleCaption();
    UFontDescriptor* font = tab->GetTextFont();
    if (text == nullptr || font == nullptr)
        return;
    const UFontGlyphDim size = font->GetStringDim(text);
    const int x = (tab->GetWidth() - size.width) / 2, y = (tab->GetHeight() - size.height) / 2;
    const URect frame(x, y, x + size.width, y + size.height);
    if (frame.IsEmpty())
        return;
    m_pPainter->PaintDashedCornerRect(&frame, 8, 4, GetFontColor(tab), true);
}
