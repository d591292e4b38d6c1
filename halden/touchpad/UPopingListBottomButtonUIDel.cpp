/*
 * Paints a popping-list bottom button in two passes: the inherited caption painter runs first,
 * then the button's second caption is written in its own font and at its own position.
 */
#include "UPopingListBottomButtonUIDel.h"

#include "UPainter.h"
#include "UPopingListBottomButton.h"

UPopingListBottomButtonUIDel::UPopingListBottomButtonUIDel() = default;
UPopingListBottomButtonUIDel::~UPopingListBottomButtonUIDel() = default;

void UPopingListBottomButtonUIDel::PaintEvent(UGraphObject* target)
{
    auto* button = dynamic_cast<UPopingListBottomButton*>(target);
    if (button == nullptr || m_pPainter == nullptr)
        return;
    PaintCaption(button);
    const char* second = button->GetSecondCaption();
    // Null and empty text both end here, before the painter's font and pen change.
    if (second == nullptr || second[0] == '\0')
        return;
    m_pPainter->SetFont(button->GetSecondFont());
    m_pPainter->SetPenColor(GetFontColor(button));
    const UPoint at = button->GetSecondCaptionPosi();
    m_pPainter->WriteString(at.GetX(), at.GetY(), button->UserAreaWidth(), second);
}
