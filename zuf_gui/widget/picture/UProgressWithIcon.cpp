#include "UProgressWithIcon.h"

#include "RudevUrudev.h"
#include "UColorChangableWidget.h"
#include "UColorGroup.h"
#include "UCtrlAbstractFactory.h"
#include "UException.h"
#include "UFontDescriptor.h"
#include "UIconLib.h"
#include "UImage.h"
#include "UPicture.h"
#include "UProgressCtrl.h"

#include <algorithm>
#include <cstdio>

namespace
{
// The width of the percentage text when the widget has no font.
constexpr int kProgressTextWidthWithoutFont = 60;
} // namespace

UProgressWithIcon::UProgressWithIcon(UObject* parent, int id, short x, short y, short width, short height,
                                     const char* iconName, bool showPercentage)
    : UWidget(parent, id, x, y, 0, 0), m_pIcon(nullptr), m_pProgress(nullptr), m_pPercent(nullptr)
{
    const UString name(iconName != nullptr ? iconName : "");
    const UImage* image = UIconLib::Instance()->LoadIcon(name, true);
    ZUF_ASSERT(image);
    // A missing icon is laid out as an empty one.
    const int iw = image != nullptr ? image->Width() : 0;
    const int ih = image != nullptr ? image->Height() : 0;
    int h = std::max<int>(height, ih);
    UFontDescriptor* font = GetTextFont();
    if (showPercentage && font != nullptr && font->MaxGlyphHeight() >= h)
        h = font->MaxGlyphHeight();
    SetHeight(static_cast<short>(h));

    if (UCtrlAbstractFactory* factory = RudevUrudev::GetCtrlFactory(CtrlFactory_Image))
    {
        m_pIcon = factory->CreatePicture(this, -2, 0, static_cast<short>((h - ih) / 2), static_cast<short>(iw),
                                         static_cast<short>(ih));
        if (m_pIcon != nullptr)
        {
            m_pIcon->SetTransparentToParent(true);
            if (image != nullptr)
                m_pIcon->LoadPicture(iconName);
            unsigned mask = 0;
            if (!UIconLib::Instance()->GetMaskColor(name, mask))
            {
                const UColorGroup* group = RudevUrudev::GetSysColorGroup();
                mask = group != nullptr ? group->GetSysColor("ICON_MASK_COLOR") : 0;
            }
            m_pIcon->SetMaskedBgColor(mask, true);
        }
        m_pProgress = factory->CreateProgressCtrl(this, -2, static_cast<short>(iw),
                                                  static_cast<short>((h - height) / 2), width, height);
        if (m_pProgress != nullptr)
            m_pProgress->SetTransparentToParent(true);
    }

    int total = iw + width;
    if (showPercentage)
    {
        const int m = font != nullptr ? font->GetStringDim("100%").width + 2 : kProgressTextWidthWithoutFont;
        m_pPercent = new UColorChangableWidget(this, -2, static_cast<short>(iw + width), 0, static_cast<short>(m),
                                               static_cast<short>(h));
        m_pPercent->SetTransparentToParent(true);
        m_pPercent->SetBorderStyle(0, 0);
        m_pPercent->SetTextHMargin(1, 1);
        m_pPercent->SetTextAlign(Align_Left, Align_VCenter);
        total += m;
    }
    SetWidth(static_cast<short>(total));
    SetUiStyle(UI_STYLE_IMAGE);
}

UProgressWithIcon::~UProgressWithIcon()
{
    // The children go with the object tree.
    m_pIcon = nullptr;
    m_pProgress = nullptr;
    m_pPercent = nullptr;
}

void UProgressWithIcon::Refreshed()
{
    if (m_pPercent != nullptr)
    {
        char text[16];
        std::snprintf(text, sizeof(text), "%d%%", GetPercent());
        m_pPercent->SetCaption(text);
    }
    Repaint();
    Update();
}

void UProgressWithIcon::ResetValue()
{
    if (m_pProgress != nullptr)
        m_pProgress->ResetValue(100);
    Refreshed();
}

void UProgressWithIcon::SetTotalSteps(int total)
{
    if (m_pProgress != nullptr)
        m_pProgress->SetTotalSteps(total);
    Refreshed();
}

void UProgressWithIcon::SetStepValue(int step)
{
    if (m_pProgress != nullptr)
        m_pProgress->SetStepValue(step);
    Refreshed();
}

void UProgressWithIcon::StepForward(int steps)
{
    if (m_pProgress != nullptr)
        m_pProgress->StepForward(steps);
    Refreshed();
}

int UProgressWithIcon::GetPercent() const
{
    return m_pProgress != nullptr ? m_pProgress->GetPercent() : 0;
}

int UProgressWithIcon::CurrentStep() const
{
    return m_pProgress != nullptr ? m_pProgress->CurrentStep() : 0;
}

void UProgressWithIcon::SteppedRect(URect* rect) const
{
    if (m_pProgress != nullptr)
        m_pProgress->SteppedRect(rect);
}

void UProgressWithIcon::SetIconMarkColor(unsigned colour)
{
    if (m_pIcon == nullptr)
        return;
    m_pIcon->SetMaskedBgColor(colour, true);
    m_pIcon->Repaint();
}
