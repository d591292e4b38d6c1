/*
 * Shows a private copy of a picture through a surface unit that is built late. SetPaintImage
 * replaces the copy, raises m_bNeedInit and invalidates the widget; the next Paint lets
 * InitSurface build the unit and then places it. Later paints only place the unit again.
 */
#include "UGLWidgetForImage.h"

#include "UException.h"
#include "UIconParser.h"
#include "UImage.h"
#include "UImageSurfaceUnitForMove.h"

#include <memory>

UGLWidgetForImage::UGLWidgetForImage(UObject* parent, int id, short x, short y, short width, short height)
    : UGLWidget(parent, id, x, y, width, height)
{
}

UGLWidgetForImage::~UGLWidgetForImage()
{
    delete m_pSurfaceUnit;
    delete m_pImage;
}

void UGLWidgetForImage::HideGLWidgetSurface()
{
    // May run before the first paint, since HideUnit accepts a null unit.
    HideUnit(m_pSurfaceUnit);
}

void UGLWidgetForImage::SetPaintImage(const UImage* image)
{
    delete m_pImage;
    m_pImage = image != nullptr ? new UImage(*image) : nullptr;
    m_bNeedInit = true;
    InvalidateRegion(nullptr);
}

void UGLWidgetForImage::SetPaintImageName(const char* name)
{
    // The parser hands over a picture of its own.
    std::unique_ptr<const UImage> parsed(name != nullptr ? UIconParser::ParseIcon(name) : nullptr);
    // SetPaintImage makes its own copy, so the parsed picture can be freed on return. A null name
    // passes null and clears the picture.
    SetPaintImage(parsed.get());
}

void UGLWidgetForImage::SetSynRect(const URect& rect)
{
    m_SynRect = rect;
}

bool UGLWidgetForImage::InitSurface()
{
    if (!m_bNeedInit)
        return m_pSurfaceUnit != nullptr;
    // A pointer taken earlier from GetSurfaceUnit ends here, so callers must fetch it again after
    // setting a new picture.
    delete m_pSurfaceUnit;
    m_pSurfaceUnit = new UImageSurfaceUnitForMove(GetWidth(), GetHeight(), GetSurfaceHandle(), GetScreenIndex(), true);
    m_pSurfaceUnit->SetSynRect(m_SynRect);
    // Without a picture the surface stays as it was made.
    if (m_pImage != nullptr)
        m_pSurfaceUnit->LoadImage(m_pImage);
    m_bNeedInit = false;
    return true;
}

void UGLWidgetForImage::Paint(UPainter*)
{
    if (!InitSurface())
        return;
    // clang-format off
    ZUF_ASSERT(NULL != m_pSurfaceUnit);
    // clang-format on
    if (m_pSurfaceUnit != nullptr)
        PlaceUnit(m_pSurfaceUnit);
}
