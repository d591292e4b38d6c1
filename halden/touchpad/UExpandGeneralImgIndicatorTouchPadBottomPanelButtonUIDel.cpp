/*
 * Paints a row's caption as one or two centred lines, splitting it at the first newline. The
 * owning button joins name and value with that newline, so both sides must agree on it. Each line
 * is centred by its own measured width.
 */
#include "UExpandGeneralImgIndicatorTouchPadBottomPanelButtonUIDel.h"

#include "UFontDescriptor.h"
#include "UPainter.h"
#include "UTouchPadButton.h"

#include <string>

UExpandGeneralImgIndicatorTouchPadBottomPanelButtonUIDel::UExpandGeneralImgIndicatorTouchPadBottomPanelButtonUIDel() =
    default;
UExpandGeneralImgIndicatorTouchPadBottomPanelButtonUIDel::~UExpandGeneralImgIndicatorTouchPadBottomPanelButtonUIDel() =
    default;

void UExpandGeneralImgIndicatorTouchPadBottomPanelButtonUIDel::PaintWrapCaption(UTouchPadButton* button)
{
    if (button == nullptr || m_pPainter == nullptr)
        return;
    const char* caption = button->GetVisibleCaption();
    UFontDescriptor* font = button->GetTextFont();
    if (caption == nullptr || caption[0] == '\0' || font == nullptr)
        return;
    const std::string text = caption;
    const size_t cut = text.find('\n');
    const std::string first = text.substr(0, cut);
    // Later newlines stay inside the second part and start no third line.
    const std::string second = cut == std::string::npos ? std::string() : text.substr(cut + 1);
    const int lineHeight = font->MaxGlyphHeight();
    const int w = button->GetWidth();
    const int h = button->GetHeight();
    m_pPainter->SetFont(font);
    m_pPainter->SetPenColor(GetFontColor(button));
    if (cut == std::string::npos)
    {
        // A name without a value is centred in both directions: a text 80 wide in a row of 200
        // starts at x 60.
        m_pPainter->WriteString((w - font->GetStringDim(first.c_str()).width) / 2, (h - lineHeight) / 2, w,
                                first.c_str());
        return;
    }
    // Centres the two lines as one block: height 60 and line height 20 put them at y 10 and 30.
    const int top = (h - 2 * lineHeight) / 2;
    m_pPainter->WriteString((w - font->GetStringDim(first.c_str()).width) / 2, top, w, first.c_str());
    m_pPainter->WriteString((w - font->GetStringDim(second.c_str()).width) / 2, top + lineHeight, w, second.c_str());
}
