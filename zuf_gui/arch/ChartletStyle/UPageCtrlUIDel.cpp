#include "UPageCtrlUIDel.h"

#include "UIconLib.h"
#include "UImage.h"
#include "UPageCtrl.h"
#include "UPainter.h"

#include <new>
#include <string>

namespace
{
// A skin picture that loads, else null (never the error picture).
const UImage* PageCtrlPicture(const std::string& name)
{
    if (name.empty())
        return nullptr;
    UIconLib* icons = UIconLib::Instance();
    const UImage* image = icons->LoadIcon(UString(name.c_str()), true);
    return icons->ValidImage(image) ? image : nullptr;
}
} // namespace

UPageCtrlUIDel::UPageCtrlUIDel() = default;

UPageCtrlUIDel::~UPageCtrlUIDel() = default;

UGraphObject* UPageCtrlUIDel::Create(UObject* parent, int id, short x, short y, short width, short height,
                                     UCtrlAbstractFactory* factory)
{
    return new (std::nothrow) UPageCtrl(parent, id, x, y, width, height, factory, Orientation_North, false);
}

void UPageCtrlUIDel::PaintEvent(UGraphObject* target)
{
    UPageCtrl* control = dynamic_cast<UPageCtrl*>(target);
    if (control == nullptr || m_pPainter == nullptr || !control->IsShowTabBackgroud())
        return;
    UGraphObject* screen = control->GetScreen();
    if (screen == nullptr || screen->GetId() != Id_Screen)
        return;
    const int w = control->GetWidth(), h = control->GetHeight();
    if (control->GetOrientationMode() == Orientation_North)
    {
        const std::string name = ImageInfoName("Dialog_Background_Tab_Key");
        const UImage* strip = PageCtrlPicture(name);
        if (strip == nullptr)
            return;
        m_pPainter->PaintImg(w, strip->Height(), name.c_str(), nullptr);
        if (control->GetMultiTabDisplayStyle() == MultiTab_Cascade)
        {
            const unsigned pen = m_pPainter->GetPenColor();
            m_pPainter->SetPenColor(InfoColour("PageCtrlHLineColor"));
            m_pPainter->WriteHLine(0, w, strip->Height() - 1);
            m_pPainter->SetPenColor(pen);
        }
        return;
    }
    if (control->GetOrientationMode() != Orientation_West)
        return;
    const char* background = control->GetBackgroudPic();
    if (background != nullptr && *background != '\0')
    {
        if (PageCtrlPicture(background) != nullptr)
            m_pPainter->PaintImg(control->GetTabWidth(), h, background, nullptr);
        return;
    }
    const std::string name = ImageInfoName("PageCtrlVTitle_Key");
    const UImage* title = PageCtrlPicture(name);
    if (title != nullptr)
        m_pPainter->PaintImg(title->Width(), h, name.c_str(), nullptr);
}
