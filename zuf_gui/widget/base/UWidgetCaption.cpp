// The caption side of UWidget: text, font, margins, alignment and where the
// delegates draw the caption.
#include "UAbstractUIDelegate.h"
#include "UException.h"
#include "RudevUrudev.h"
#include "UFontDescriptor.h"
#include "UFontManager.h"
#include "UUIFontGroup.h"
#include "UWidget.h"
#include "UWidgetPrivate.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

void UWidget::SetCaption(const UString& caption)
{
    if (ReallocCaption(caption))
        Repaint();
}

void UWidget::SetCaption(const char* caption)
{
    SetCaption(UString(caption != nullptr ? caption : ""));
}

bool UWidget::GetValue(int* value)
{
    ZUF_ASSERT(value);
    if (value != nullptr)
        *value = std::atoi(GetCaption());
    return true;
}

bool UWidget::GetValue(float* value)
{
    ZUF_ASSERT(value);
    if (value != nullptr)
        *value = static_cast<float>(std::atof(GetCaption()));
    return true;
}

void UWidget::SetValue(int value)
{
    SetCaption(UString(std::to_string(value).c_str()));
}

void UWidget::SetValue(float value, unsigned count)
{
    ZUF_ASSERT(count < 10);
    // A precision of two digits would print no number at all.
    if (count >= 10)
        return;
    char text[64];
    std::snprintf(text, sizeof(text), "%.*f", static_cast<int>(count), static_cast<double>(value));
    SetCaption(text);
}

bool UWidget::ReallocCaption(const UString& caption)
{
    UWidgetPrivate& d = *m_pPrivate;
    if (!caption.IsEmpty())
    {
        if (caption.Compare(d.m_strCaption) == 0)
            return false;
        d.m_nCaptionLength = static_cast<int16_t>(caption.Length());
        d.m_strCaption = caption;
        d.m_strVisibleCaption = caption;
        d.m_CaptionDim.Invalidate();
        return true;
    }
    if (!d.m_strCaption.IsEmpty())
    {
        d.m_strCaption = UString();
        d.m_strVisibleCaption = UString();
        d.m_nCaptionLength = 0;
        d.m_CaptionDim.Invalidate();
    }
    return true;
}

void UWidget::InitCaption(const UString& caption)
{
    m_pPrivate->m_strCaption = caption;
}

const char* UWidget::GetCaption()
{
    return m_pPrivate->m_strCaption.CStr();
}

const char* UWidget::GetVisibleCaption()
{
    return m_pPrivate->m_strVisibleCaption.CStr();
}

const UString& UWidget::GetCaptionImp() const
{
    return m_pPrivate->m_strCaption;
}

const UString& UWidget::GetVisibleCaptionImp() const
{
    return m_pPrivate->m_strVisibleCaption;
}

void UWidget::SetVisibleCaption(const UString& caption)
{
    m_pPrivate->m_strVisibleCaption = caption;
}

short UWidget::GetCapBufSize() const
{
    return m_pPrivate->m_nCaptionLength;
}

void UWidget::SetCapBufSize(short size)
{
    m_pPrivate->m_nCaptionLength = size;
}

int UWidget::CaptionWidth()
{
    return m_pPrivate->m_CaptionDim.Width();
}

int UWidget::CaptionHeight()
{
    return m_pPrivate->m_CaptionDim.Height();
}

UPoint UWidget::GetTextPosi(const UString& text)
{
    const UWidgetPrivate& d = *m_pPrivate;
    const UPoint& posi = *GetPosi();
    const int x0 = posi.GetX();
    const int y0 = posi.GetY();
    const int w = GetWidth();
    const int h = GetHeight();
    const int b = d.m_eBorderStyle != 0 ? 1 : 0;
    UFontDescriptor* font = d.m_pTextFont;
    const int glyph = font != nullptr ? font->MaxGlyphHeight() : 0;

    int y = y0 + b;
    switch (d.m_eTextVAlign)
    {
    case Align_Top: y = y0 + b + d.m_nTextVMargin; break;
    case Align_VCenter: y = y0 + b + (h - 2 * b - glyph) / 2; break;
    case Align_Bottom: y = y0 + b + (h - 2 * b - glyph) - d.m_nTextVMargin; break;
    default: ZUF_ASSERT(false); break;
    }

    const int left = std::max<int>(d.m_nTextLeftMargin, LeftCornerRadius());
    const int right = std::max<int>(d.m_nTextRightMargin, RightCornerRadius());
    // Only centred and right-aligned text needs its width.
    auto textWidth = [&]() { return font != nullptr ? font->GetStringDim(text).width : 0; };
    int x = x0 + b;
    switch (d.m_eTextHAlign)
    {
    case Align_Left: x = x0 + b + left; break;
    case Align_HCenter: x = x0 + (w - textWidth()) / 2; break;
    case Align_Right: x = x0 + w - textWidth() - right - b; break;
    default: ZUF_ASSERT(false); break;
    }
    x = std::min(x0 + w - b, std::max(x0, x));
    return UPoint(static_cast<short>(x), static_cast<short>(y));
}

int UWidget::UserAreaWidth()
{
    const UWidgetPrivate& d = *m_pPrivate;
    const int t = d.m_bHasBorder ? d.m_nBorderThickness : 0;
    const int w = GetWidth();
    const int leftRadius = LeftCornerRadius();
    const int rightRadius = RightCornerRadius();
    const int left = leftRadius > 0 ? leftRadius : d.m_nTextLeftMargin;
    const int right = rightRadius > 0 ? rightRadius : d.m_nTextRightMargin;
    switch (d.m_eTextHAlign)
    {
    case Align_Left:
    case Align_Right: return w - 2 * t - left - right;
    case Align_HCenter: return w - 2 * t;
    default: ZUF_ASSERT(false); return w - 2 * t;
    }
}

void UWidget::SetTextAlign(UTextHAlign h, UTextVAlign v)
{
    UWidgetPrivate& d = *m_pPrivate;
    if (d.m_eTextHAlign == h && d.m_eTextVAlign == v)
        return;
    d.m_eTextHAlign = h;
    d.m_eTextVAlign = v;
    Repaint();
}

UTextHAlign UWidget::GetTextHAlign() const
{
    return m_pPrivate->m_eTextHAlign;
}

UTextVAlign UWidget::GetTextVAlign() const
{
    return m_pPrivate->m_eTextVAlign;
}

void UWidget::SetTextHMargin(short left, short right)
{
    m_pPrivate->m_nTextLeftMargin = left;
    m_pPrivate->m_nTextRightMargin = right == -1 ? left : right;
    Repaint();
}

short UWidget::GetTextLeftMargin() const
{
    return m_pPrivate->m_nTextLeftMargin;
}

short UWidget::GetTextRightMargin() const
{
    return m_pPrivate->m_nTextRightMargin;
}

short UWidget::GetTextVMargin() const
{
    return m_pPrivate->m_nTextVMargin;
}

void UWidget::SetTextVMargin(short margin)
{
    m_pPrivate->m_nTextVMargin = margin;
}

void UWidget::InitTextLeftMargin(short margin)
{
    m_pPrivate->m_nTextLeftMargin = margin;
}

void UWidget::SetTextFont(const UFontAttribute& ascii, const UFontAttribute& ext)
{
    UFontManager* manager = RudevUrudev::GetSystemFontMgr();
    if (manager == nullptr)
        return;
    m_pPrivate->m_pTextFont = &m_pPrivate->m_OwnFont;
    manager->InstallFont(ascii, ext, &m_pPrivate->m_OwnFont, false);
    OnTextFontChanged();
}

void UWidget::SetTextFont(const char* group_name)
{
    ZUF_ASSERT(group_name);
    if (group_name == nullptr || RudevUrudev::GetSystemFontMgr() == nullptr)
        return;
    UUIFontGroup* groups = UUIFontGroup::Instance();
    SetTextFont(groups->GetGroupAscFont(group_name), groups->GetGroupExtFont(group_name));
}

void UWidget::SetTextFont(UFontDescriptor* font)
{
    ZUF_ASSERT(font);
    // A null font would be read by the next measurement: keep the current.
    if (font == nullptr)
        return;
    m_pPrivate->m_pTextFont = font;
    Repaint();
}

UFontDescriptor* UWidget::GetTextFont() const
{
    return m_pPrivate->m_pTextFont;
}

int UWidget::GetCaptionShowMode() const
{
    return m_pPrivate->m_eCaptionShowMode;
}

void UWidget::SetCaptionShowMode(TextShowMode mode)
{
    m_pPrivate->m_eCaptionShowMode = mode;
}

// --- whether the caption fits ---------------------------------------------------------

bool UWidget::MouseHabitatCaptionCanBeDisplayComplete()
{
    if (m_pPrivate->m_nCaptionCompleteState == 0)
    {
        if (UAbstractUIDelegate* delegate = GetUIDelegate())
            SetMouseHabitatCaptionCanBeDisplayComplete(delegate->MouseHabitatCaptionCanBeDisplayComplete(this));
    }
    return m_pPrivate->m_nCaptionCompleteState == 1;
}

void UWidget::SetMouseHabitatCaptionCanBeDisplayComplete(bool complete)
{
    m_pPrivate->m_nCaptionCompleteState = complete ? 1 : 2;
}

void UWidget::InitMouseHabitatCaptionCanBeDisplayComplete()
{
    m_pPrivate->m_nCaptionCompleteState = 0;
}

int UWidget::GetCaptionCompleteState() const
{
    return m_pPrivate->m_nCaptionCompleteState;
}

void UWidget::GetMouseHabitatCaption(UString& out)
{
    out = m_pPrivate->m_strVisibleCaption;
}
