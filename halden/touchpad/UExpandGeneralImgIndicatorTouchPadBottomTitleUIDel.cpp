/*
 * Paints the title from the state of the button that owns it, not from the title's own state, so
 * both change look together. PaintEvent reads that state once and uses it for the image and then
 * for the caption colour. The two lookups are static and depend on nothing but the state passed
 * in.
 */
#include "UExpandGeneralImgIndicatorTouchPadBottomTitleUIDel.h"

#include "UExpandGeneralImgIndicatorTouchPadBottomButton.h"
#include "UPainter.h"
#include "UWidget.h"

UExpandGeneralImgIndicatorTouchPadBottomTitleUIDel::UExpandGeneralImgIndicatorTouchPadBottomTitleUIDel(
    UExpandGeneralImgIndicatorTouchPadBottomButton* button)
    : m_pButton(button)
{
}

UExpandGeneralImgIndicatorTouchPadBottomTitleUIDel::~UExpandGeneralImgIndicatorTouchPadBottomTitleUIDel() = default;

// A state without a case of its own gets the normal image; ColourFor falls back in the same way,
// so a state added to one belongs in the other too.
const char* UExpandGeneralImgIndicatorTouchPadBottomTitleUIDel::ImageFor(int state)
{
    switch (state)
    {
    case UWidget::STATE_DISABLE: return "TouchPanel_WhirlButton_B_Invalid";
    case UWidget::STATE_SINK: return "TouchPanel_WhirlButton_B_Normal_Press";
    case UWidget::STATE_SELECTED: return "TouchPanel_WhirlButton_B_Activated";
    case UWidget::STATE_SINK_SELECTED: return "TouchPanel_WhirlButton_B_Activated_Press";
    default: return "TouchPanel_WhirlButton_B_Normal";
    }
}

unsigned UExpandGeneralImgIndicatorTouchPadBottomTitleUIDel::ColourFor(int state)
{
    switch (state)
    {
    case UWidget::STATE_DISABLE: return 0xFF4F4F4F;
    case UWidget::STATE_SINK: return 0xFFBABABA;
    case UWidget::STATE_SELECTED: return 0xFF00D6CE;
    case UWidget::STATE_SINK_SELECTED: return 0xFF00B2AD;
    default: return 0xFFCCCCCC;
    }
}

void UExpandGeneralImgIndicatorTouchPadBottomTitleUIDel::PaintEvent(UGraphObject* target)
{
    auto* title = dynamic_cast<UWidget*>(target);
    if (title == nullptr || m_pPainter == nullptr || m_pButton == nullptr)
        return;
    // While the panel is open the button reports the selected state, which gives the title its
    // activated look.
    const int state = m_pButton->GetWidgetState();
    PaintImgByName(title, ImageFor(state), true);
    const char* caption = title->GetVisibleCaption();
    // The image is already painted at this point, so a title without a caption still shows its
    // background.
    if (caption == nullptr || caption[0] == '\0' || !title->IsVisible())
        return;
    const UPoint text = title->GetTextPosi(UString(caption));
    m_pPainter->SetFont(title->GetTextFont());
    m_pPainter->SetPenColor(ColourFor(state));
    // The text position and the title's position share an origin; the difference is the offset
    // inside the title that the painter is given.
    m_pPainter->WriteString(text.GetX() - title->GetPosi()->GetX(), text.GetY() - title->GetPosi()->GetY(),
                            title->UserAreaWidth(), caption);
}
