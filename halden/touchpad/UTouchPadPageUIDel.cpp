#include "UTouchPadPageUIDel.h"

#include "UAbstractPage.h"
#include "UImgUiInfoLib.h"
#include "UPainter.h"
#include "URect.h"

UTouchPadPageUIDel::UTouchPadPageUIDel() = default;
UTouchPadPageUIDel::UTouchPadPageUIDel(const UTouchPadPageUIDel& other) = default;
UTouchPadPageUIDel::UTouchPadPageUIDel(UTouchPadPageUIDel&& other) noexcept = default;
UTouchPadPageUIDel& UTouchPadPageUIDel::operator=(const UTouchPadPageUIDel& other) = default;
UTouchPadPageUIDel& UTouchPadPageUIDel::operator=(UTouchPadPageUIDel&& other) noexcept = default;
UTouchPadPageUIDel::~UTouchPadPageUIDel() = default;

void UTouchPadPageUIDel::PaintEvent(UGraphObject* /*target*/)
{
}

void UTouchPadPageUIDel::PaintTouchPadPageRect(UAbstractPage* page, URect* rect)
{
    if (page == nullptr || rect == nullptr || m_pPainter == nullptr)
        return;
    m_pPainter->FillRectangle(rect->Left(), rect->Top(), rect->Width(), rect->Height(), kPageColour);
    const char* name = page->GetPasteImgName();
    if (name == nullptr || name[0] == '\0')
        return;
    ImgUiInfo info;
    if (!UImgUiInfoLib::Instance()->GetImgUiInfo(name, info))
        return;
    const UPoint at(static_cast<short>(rect->Left()), static_cast<short>(rect->Top()));
    m_pPainter->PaintImg(rect->Width(), rect->Height(), name, &at);
}
