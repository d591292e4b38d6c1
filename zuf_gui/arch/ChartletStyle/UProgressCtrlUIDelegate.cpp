#include "UProgressCtrlUIDelegate.h"

#include "UImageInfoFileParser.h"
#include "UPainter.h"
#include "UProgressCtrl.h"
#include "URect.h"
#include "URegion.h"
#include "UZufGuiConfigManager.h"

#include <new>
#include <string>

UProgressCtrlUIDelegate::UProgressCtrlUIDelegate() = default;

UProgressCtrlUIDelegate::~UProgressCtrlUIDelegate() = default;

UGraphObject* UProgressCtrlUIDelegate::Create(UObject* parent, int id, short x, short y, short width, short height,
                                              UCtrlAbstractFactory*)
{
    return new (std::nothrow) UProgressCtrl(parent, id, x, y, width, height);
}

void UProgressCtrlUIDelegate::PaintEvent(UGraphObject* target)
{
    UProgressCtrl* bar = dynamic_cast<UProgressCtrl*>(target);
    if (bar == nullptr || m_pPainter == nullptr)
        return;
    const int w = bar->GetWidth(), h = bar->GetHeight();
    const char* track = bar->GetPasteImgName();
    if (track != nullptr && *track != '\0')
        m_pPainter->PaintImg(w, h, track, nullptr);

    URect stepped;
    bar->SteppedRect(&stepped);
    const URegion* previous = m_pPainter->GetPaintRegion();
    URegion shown(stepped);
    if (previous != nullptr)
        shown &= *previous;
    else
        shown = URegion();
    m_pPainter->ResetPaintRegion(&shown);
    std::string front = bar->GetFrontGroundPic() != nullptr ? bar->GetFrontGroundPic() : "";
    if (front.empty())
    {
        UImageInfoFileParser* info = UZufGuiConfigManager::GetImageInfoFile();
        if (info != nullptr)
            front = info->GetImageName("LCD_Progress_FrontGround_Key").CStr();
    }
    if (!front.empty())
        m_pPainter->PaintImg(w, h, front.c_str(), nullptr);
    m_pPainter->ResetPaintRegion(previous);
}
