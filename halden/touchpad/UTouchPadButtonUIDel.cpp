#include "UTouchPadButtonUIDel.h"

#include "UCharsetCodec.h"
#include "UFontDescriptor.h"
#include "UImage.h"
#include "UPainter.h"
#include "UTouchPadButton.h"
#include "UTouchPadCaptionWrap.h"
#include "UTouchPadColor.h"

#include <algorithm>

UTouchPadButtonUIDel::UTouchPadButtonUIDel() = default;
UTouchPadButtonUIDel::UTouchPadButtonUIDel(const UTouchPadButtonUIDel& other) = default;
UTouchPadButtonUIDel::UTouchPadButtonUIDel(UTouchPadButtonUIDel&& other) noexcept = default;
UTouchPadButtonUIDel& UTouchPadButtonUIDel::operator=(const UTouchPadButtonUIDel& other) = default;
UTouchPadButtonUIDel& UTouchPadButtonUIDel::operator=(UTouchPadButtonUIDel&& other) noexcept = default;
UTouchPadButtonUIDel::~UTouchPadButtonUIDel() = default;

unsigned UTouchPadButtonUIDel::GetFontColor(UWidget* target)
{
    if (target == nullptr)
        return UTouchPadColor::BUTTON_CAPTION_NORMAL;
    if (auto* patterned = dynamic_cast<UButtonWithPtn*>(target); patterned != nullptr && patterned->IsUserDefinePtnColor())
        return patterned->GetPtnColor();
    switch (target->GetWidgetState())
    {
    case UWidget::STATE_DISABLE: return UTouchPadColor::BUTTON_CAPTION_DISABLE;
    case UWidget::STATE_SINK: return UTouchPadColor::BUTTON_CAPTION_SINK;
    case UWidget::STATE_SELECTED: return UTouchPadColor::BUTTON_CAPTION_SELECTED;
    case UWidget::STATE_SINK_SELECTED: return UTouchPadColor::BUTTON_CAPTION_SINK_SELECTED;
    default: return UTouchPadColor::BUTTON_CAPTION_NORMAL;
    }
}

void UTouchPadButtonUIDel::PaintEvent(UGraphObject* target)
{
    auto* button = dynamic_cast<UTouchPadButton*>(target);
    if (button == nullptr || m_pPainter == nullptr)
        return;
    PaintButton(button);
}

void UTouchPadButtonUIDel::PaintButton(UTouchPadButton* button)
{
    PaintBkGround(button);
    if (button->TransferTextToIcon())
    {
        PaintPicture(button);
        return;
    }
    PaintPicture(button);
    PaintWrapCaption(button);
}

void UTouchPadButtonUIDel::PaintTouchPadButtonBkGround(UTouchPadButton* button)
{
    PaintBkGround(button);
}

void UTouchPadButtonUIDel::PaintSelectedButtonBkGround(UTouchPadButton* button)
{
    PaintBkGround(button);
}

void UTouchPadButtonUIDel::PaintTowStateButtonBkGround(UTouchPadButton* button, bool twoState)
{
    if (twoState && !button->IsSink() && !button->IsDisabled())
        PaintBkGround(button);
    else
        PaintTouchPadButtonBkGround(button);
}

void UTouchPadButtonUIDel::PaintTouchPadButtonCaption(UTouchPadButton* button)
{
    PaintCaption(button);
}

void UTouchPadButtonUIDel::PaintPicture(UTouchPadButton* button)
{
    if (button == nullptr || m_pPainter == nullptr)
        return;
    const UWidgetState state = button->GetWidgetState();
    const UPoint start = button->GetIconStartPos();
    if (start.GetX() == -1 && start.GetY() == -1)
    {
        UButtonUIDelegate::PaintPicture(button);
        return;
    }
    const UImage* image = button->GetImage(state);
    if (image != nullptr)
        m_pPainter->CopyPicture(start.GetX(), start.GetY(), image, button->GetMaskColor(state));
}

void UTouchPadButtonUIDel::PaintWrapCaption(UTouchPadButton* button)
{
    if (button == nullptr || m_pPainter == nullptr || !button->IsTitleVisable())
        return;
    const char* caption = button->GetVisibleCaption();
    UFontDescriptor* font = button->GetTextFont();
    if (caption == nullptr || caption[0] == '\0' || font == nullptr || font->CharsetCodec() == nullptr)
        return;
    const auto measure = [font](const char* text, int bytes) { return font->GetStringDim(text, bytes).width; };
    const UTouchPadCaptionWrap::Result wrap = UTouchPadCaptionWrap::Split(
        caption, *font->CharsetCodec(), measure, button->GetWidth(), button->UserAreaWidth());
    if (wrap.kind == UTouchPadCaptionWrap::Empty)
        return;
    if (wrap.kind == UTouchPadCaptionWrap::OneLine)
    {
        PaintCaption(button);
        return;
    }
    const UPoint* at = button->GetPosi();
    const int glyphHeight = font->MaxGlyphHeight();
    int y = button->GetTextPosi(UString(wrap.first.c_str())).GetY() - at->GetY();
    if (button->GetTextVAlign() == Align_VCenter)
        y -= glyphHeight / 2;
    else if (button->GetTextVAlign() == Align_Bottom)
        y -= glyphHeight;
    for (const std::string* line : {&wrap.first, &wrap.second})
    {
        if (!line->empty())
        {
            const int x = std::max(button->GetTextPosi(UString(line->c_str())).GetX() - at->GetX(), wrap.margin / 2);
            m_pPainter->SetPenColor(GetFontColor(button));
            m_pPainter->WriteString(x, y, wrap.lineWidth, line->c_str());
        }
        y += glyphHeight;
    }
}
