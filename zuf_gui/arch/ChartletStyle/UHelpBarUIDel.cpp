/*
 * Makes help bars with their banner already set and paints them, background first and caption over
 * it.
 */
#include "UHelpBarUIDel.h"

#include "UHelpBar.h"
#include "UPainter.h"

#include <new>

UHelpBarUIDel::UHelpBarUIDel() = default;

UHelpBarUIDel::~UHelpBarUIDel() = default;

UGraphObject* UHelpBarUIDel::Create(UObject* parent, int id, short x, short y, short width, short height,
                                    UCtrlAbstractFactory*)
{
    UHelpBar* bar = new (std::nothrow) UHelpBar(parent, id, x, y, width, height);
    // The image name is looked up once, when the bar is made, and not again at each paint.
    if (bar != nullptr)
        bar->SetPasteImgName(ImageInfoName("Bottom_Banner_backgound_Key").c_str(), STATE_MAX);
    return bar;
}

void UHelpBarUIDel::PaintEvent(UGraphObject* target)
{
    UHelpBar* bar = dynamic_cast<UHelpBar*>(target);
    if (bar == nullptr || m_pPainter == nullptr)
        return;
    PaintBkGround(bar);
    // The caption call is given no colour, so the pen has to be set before it.
    m_pPainter->SetPenColor(bar->GetFontColor());
    bar->PaintCaption(m_pPainter);
}
