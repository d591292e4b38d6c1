#pragma once

#include "UGLWidget.h"
#include "ZufGuiExport.h"

class UImage;
class UImageSurfaceUnitForMove;
class UPainter;

// A surface-backed widget that shows a still picture (the touch panel's
// page-switch slide shows page snapshots with it). The unit is made at the
// first paint after the picture or the rectangle changed.
class ZUF_GUI_EXPORT UGLWidgetForImage : public UGLWidget
{
public:
    UGLWidgetForImage(UObject* parent, int id, short x, short y, short width, short height);
    ~UGLWidgetForImage() override;
    UGLWidgetForImage(const UGLWidgetForImage&) = delete;
    UGLWidgetForImage& operator=(const UGLWidgetForImage&) = delete;

    GLWidgetElementType GetGLWidgetType() const override { return GLWidget_Image; }
    void HideGLWidgetSurface() override;
    // Does not paint: lays the surface over the widget's visible part.
    void Paint(UPainter* painter) override;

    // Keeps a copy of the picture (null: none).
    void SetPaintImage(const UImage* image);
    // The picture of an icon name of the image library.
    void SetPaintImageName(const char* name);
    // Handed to the unit when it is made.
    void SetSynRect(const URect& rect);
    const URect& GetSynRect() const { return m_SynRect; }
    UImageSurfaceUnitForMove* GetSurfaceUnit() const { return m_pSurfaceUnit; }

private:
    bool InitSurface();

    UImageSurfaceUnitForMove* m_pSurfaceUnit = nullptr;
    UImage* m_pImage = nullptr;
    bool m_bNeedInit = true;
    URect m_SynRect;
};
