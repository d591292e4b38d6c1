#pragma once

#include "URect.h"
#include "UShape.h"
#include "UShapeDotArray.h"
#include "ZufBaseExport.h"

#include <cstdint>

class UPointExport;
class UZavazevPainter;
class UZavazevPainterData;
struct _ps_path;

// Turns one shape into anti-aliased dots: the shape is drawn in opaque black
// with the vector painter onto a cleared canvas from the painter data pool,
// and every pixel of the part the shape can reach that took coverage comes
// out as a dot weighted by that coverage (the alpha byte).
//
// The canvas has the pool's painter data size: a shape outside it, or any
// shape while that size is 0 x 0, gives no dots. The first conversion
// borrows a buffer and makes a painter; later ones reuse both; the buffer
// goes back to the pool with the converter.
class ZUF_BASE_EXPORT UShapeDiscreteConverter
{
public:
    UShapeDiscreteConverter();
    virtual ~UShapeDiscreteConverter();

    // It borrows a buffer and owns a painter: copies would share them.
    UShapeDiscreteConverter(const UShapeDiscreteConverter&) = delete;
    UShapeDiscreteConverter& operator=(const UShapeDiscreteConverter&) = delete;

    // Pen width in pixels, also the margin scanned around the shape.
    void SetLineWidth(int width) { m_nLineWidth = width; }
    // The dash pattern of a line type, in pixels; LINE_CUSTOM takes count
    // lengths from the caller. An unknown type is reported and the pattern
    // stays as it was.
    void SetLineType(LINE_TYPE type, int16_t count, const int16_t* lengths);
    // With use on, collected dots take this colour's red, green and blue.
    void SetPainterColor(unsigned int colour, bool use)
    {
        m_nPainterColor = colour;
        m_bUsePainterColor = use;
    }
    // Takes effect when the painter is made, at the first conversion.
    void SetAntialias(bool on) { m_bAntialias = on; }
    void SetRotateAngle(double angle, bool rotate)
    {
        m_dRotateAngle = angle;
        m_bRotate = rotate;
    }
    // Not owned; without one the dots go nowhere.
    void SetPointExport(UPointExport* receiver) { m_pPointExport = receiver; }

    // Draws the shape and hands every dot of at least 0x20 coverage to the
    // point export, between its Start and Finish.
    void ExportData();
    // Draws the shape and collects every covered pixel into out.
    void GenerateData(UShapeDotArray& out);

protected:
    // Draws the shape onto the canvas and sets the scan rectangle.
    virtual void ScanConvert() = 0;
    virtual void GetPainterDot();
    virtual void ExportPainterDot();

    // Readies a cleared canvas and its painter; false when there is nothing
    // to draw on.
    bool InitCanvas();
    void InitPainterBuffer();
    void ClearCanvas();
    // The canvas pixels to examine: the shape's bounds grown by the line
    // width, clamped to the canvas; right and bottom included.
    void SetScanRect(int left, int top, int right, int bottom);
    // Nothing to examine: the next walk reads no pixel.
    void EmptyScanRect() { m_ScanRect.SetRect(0, 0, -1, -1); }
    void SetZavazevPainterLineDash();

    // The common frame of a shape's drawing. BeginPath readies the canvas,
    // sets the black pen of the line width and the dash pattern, and gives
    // a new path, or null when there is nothing to draw on. EndPath draws
    // the path (stroked, or filled when fill), frees it and gives its
    // bounds for the scan rectangle.
    _ps_path* BeginPath(bool fill = false);
    URect EndPath(_ps_path* path, bool fill = false);

    UZavazevPainter* Painter() const { return m_pZavazevPainter; }
    int CanvasWidth() const { return m_nCanvasWidth; }
    int CanvasHeight() const { return m_nCanvasHeight; }
    // Right and bottom are included.
    const URect& ScanRect() const { return m_ScanRect; }

    double m_dRotateAngle = 0;
    bool m_bRotate = false;

private:
    void SetLineLengthArray(int16_t count, const int16_t* lengths);
    // Calls visit (x, y, word) for each canvas word of the scan rectangle
    // whose alpha byte is not 0, row by row, left to right.
    template <typename Visit>
    void WalkScanRect(Visit visit) const;

    UShapeDotArray m_DotArray;
    UZavazevPainterData* m_pPainterData = nullptr; // borrowed from the pool
    int32_t m_nCanvasWidth = 0;
    int32_t m_nCanvasHeight = 0;
    bool m_bNeedBuffer = true;
    int32_t m_nLineWidth = 2;
    uint32_t m_nPainterColor = 0xFF000000u;
    bool m_bUsePainterColor = false;
    URect m_ScanRect{0, 0, -1, -1};              // right and bottom included
    UZavazevPainter* m_pZavazevPainter = nullptr; // owned
    UPointExport* m_pPointExport = nullptr;
    int16_t m_nDashCount = 0;
    double* m_pLengthArray = nullptr; // owned
    bool m_bAntialias = true;
};
