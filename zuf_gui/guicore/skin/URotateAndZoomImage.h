#pragma once

#include "UBilinearTurn.h"
#include "UImage.h"
#include "ZufGuiExport.h"

#include <cstdint>
#include <utility>
#include <vector>

class UZavazevPainter;
struct _ps_image;

// A rotated and scaled copy of a picture, drawn with the vector painter on a
// square canvas around the canvas centre and cropped to the pixels actually
// covered. The copy's position is given relative to the picture's top-left
// corner, the point it was rotated and scaled around.
//
// Loading makes a square canvas of twice the larger zoomed side. When the
// angle and zoom asked for draw beyond it, the canvas grows to hold the
// picture at every angle (half side: the zoomed diagonal): the picture
// turns about its corner, so twice its side does not always hold it.
class ZUF_GUI_EXPORT URotateAndZoomImage
{
public:
    URotateAndZoomImage();
    virtual ~URotateAndZoomImage();

    URotateAndZoomImage(const URotateAndZoomImage&) = delete;
    URotateAndZoomImage& operator=(const URotateAndZoomImage&) = delete;

    // Degrees, clockwise on the screen.
    void SetRotateAngle(double angle) { m_dAngle = angle; }
    void SetZoom(double zoomX, double zoomY)
    {
        m_dZoomX = zoomX;
        m_dZoomY = zoomY;
    }
    // Keeps a handle on the picture (its pixels are shared, not copied) and
    // makes the canvas and the painter's picture for it. A null picture is
    // reported and changes nothing.
    virtual void LoadImage(const UImage* image);
    void LoadImage(const UImage& image) { LoadImage(&image); }

    // The covered part of the canvas; x and y get its top-left corner
    // relative to the picture's. An empty image at (0, 0) when nothing is
    // covered or nothing was loaded.
    UImage GetNewImage(int& x, int& y);

    int GetCanvasWidth() const { return m_nCanvasWidth; }
    int GetCanvasHeight() const { return m_nCanvasHeight; }

protected:
    // The painter's picture over the pixels (the loaded picture's size).
    // Without a canvas or a painter it is reported and nothing is made.
    void LoadData(const unsigned int* pixels);

private:
    // Frees any previous canvas, then makes a cleared one and its painter.
    void InitCanvas();
    // Frees the canvas, the painter image and the painter.
    void ClearCanvas();
    // The canvas side that holds the picture at every angle at the current
    // zoom.
    int CanvasSide() const;
    // Whether the drawing at the current angle and zoom stays on the canvas.
    bool DrawingFits() const;
    // Left, top, right and bottom (exclusive).
    struct Box
    {
        int left, top, right, bottom;
    };
    // The pixels not 0 within the box; all 0 when there are none. Notes
    // each row's span of them for the next clearing.
    void GetFillRect(const Box& within, int& left, int& top, int& right, int& bottom);
    // The canvas pixels the drawing can touch, with the picture's corner at
    // (cx, cy).
    Box DrawingBox(int cx, int cy) const;

    unsigned int* m_pCanvas = nullptr; // owned
    int32_t m_nCanvasWidth = 0;
    int32_t m_nCanvasHeight = 0;
    int32_t m_nSrcWidth = 0;
    int32_t m_nSrcHeight = 0;
    UZavazevPainter* m_pPainter = nullptr; // owned
    _ps_image* m_pSrcImage = nullptr;      // owned, over m_Source's pixels
    double m_dAngle = 0;
    double m_dZoomX = 1.0;
    double m_dZoomY = 1.0;
    UImage m_Source;             // keeps the painter image's pixels alive
    // Draws turned pictures with the painter's pixels, faster; the painter
    // draws what it leaves.
    UBilinearTurn m_Turn;
    // Per canvas row from m_nDirtyTop: the span (end exclusive) that may
    // hold pixels not 0.
    int32_t m_nDirtyTop = 0;
    std::vector<std::pair<int, int>> m_DirtySpans;
};
