#pragma once

#include "URect.h"
#include "ZufBaseExport.h"

#include <cstdint>
#include <utility>
#include <vector>

class URegion;
struct _ps_path;
struct _ps_image;
typedef struct _cairo cairo_t;
typedef struct _cairo_surface cairo_surface_t;

// How a path that crosses itself is filled.
enum _ps_fill_rule : int32_t
{
    FILL_RULE_WINDING = 0,
    FILL_RULE_EVEN_ODD = 1,
};

// The anti-aliased vector painter, drawing with cairo into a caller's block
// of straight-alpha 0xAARRGGBB words (width x height, no gap between rows).
// Geometry is in pixels with y pointing down; angles are in radians and
// "clockwise" is as seen on the screen. Fill uses the source colour or
// image, Stroke the stroke colour; both consume the current path. Colour
// words with alpha 0 are taken as opaque.
//
// cairo composites in premultiplied alpha: around each Stroke and Fill the
// painter premultiplies the rectangle the drawing can touch and turns it
// back into straight alpha afterwards, so translucent and anti-aliased
// pixels keep their colour over transparent targets. Pixels the drawing
// leaves alone keep their exact value.
//
// Used from one thread at a time.
class ZUF_BASE_EXPORT UZavazevPainter
{
public:
    UZavazevPainter(unsigned int* pixels, int width, int height, bool antialias);
    virtual ~UZavazevPainter();

    UZavazevPainter(const UZavazevPainter&) = delete;
    UZavazevPainter& operator=(const UZavazevPainter&) = delete;

    // False when the pixels or their size were refused.
    bool CheckInitSuc() const;

    // Counts the users of the drawing engine and logs the first start and
    // the last stop. Each painter counts once.
    static void StartPsPainter();
    static void EndPsPainter();

    void SetSourceColor(unsigned int colour);
    void SetStrokeColor(unsigned int colour);
    // Fills then paint the image, its top-left corner at the user origin.
    void SetSourceImage(_ps_image* image);
    void SetLineWidth(int width);
    // Also sets round caps and joins. False when the previous width was 0.
    bool SetLineWidth(double width);
    // Dash lengths must not be negative and not all 0; count 0 ends dashing.
    void SetLineDash(double start, double* dashes, unsigned int count);
    void ResetLineDash();
    void SetFillRule(_ps_fill_rule rule);
    // Replaces the clip by the region's rectangles, in pixels whatever the
    // transform; an empty region clips everything away.
    void SetClipRects(const URegion* region);
    void ReSetClip();

    void Identity();
    void Rotate(double angle);
    // Factors of 0 are refused: nothing could be drawn afterwards.
    void Scale(double sx, double sy);
    void Translate(int dx, int dy);

    void MoveTo(double x, double y);
    void LineTo(double x, double y);
    void ArcTo(double cx, double cy, double radius, double start, double end, bool clockwise);
    void Rectangle(int x, int y, int width, int height);
    void Ellipse(int x, int y, int width, int height);
    // Replaces the current path by the path, under the current transform.
    void SetPath(_ps_path* path);
    void Stroke();
    void Fill();

    // Paths live apart from painters.
    static _ps_path* PathCreate();
    static void PathDestroy(_ps_path* path);
    static void PathMoveTo(_ps_path* path, double x, double y);
    static void PathLineTo(_ps_path* path, double x, double y);
    static void PathQuadTo(_ps_path* path, double cx, double cy, double x, double y);
    static void PathBezierTo(_ps_path* path, double x1, double y1, double x2, double y2, double x3, double y3);
    // The elliptical arc of SVG paths from the current point to (x, y).
    static void PathArcTo(_ps_path* path, double rx, double ry, double angle, bool large_arc, bool clockwise,
                          double x, double y);
    // A circular arc as a sub-path of its own.
    static void PathAddArc(_ps_path* path, double cx, double cy, double radius, double start, double end,
                           bool clockwise);
    static void PathAddRect(_ps_path* path, int x, int y, int width, int height);
    static void PathAddEllipse(_ps_path* path, URect& rect);
    // Point number index of the path as cairo records it (arcs and quadratic
    // curves become cubic curves of three points each), truncated to 16-bit
    // integers. x and y stay as they were when there is no such point.
    static void PathGetVertex(_ps_path* path, unsigned int index, double& x, double& y);
    static URect PathBoundingRect(_ps_path* path);

    // An image over the caller's straight-alpha pixels; pitch counts pixels.
    static _ps_image* ImageCreateWithData(char* data, int width, int height, int pitch);
    static void ImageDestroy(_ps_image* image);
    // An image that does not allow transparency is drawn opaque.
    static void SetImageAllowTransparent(_ps_image* image, bool allow);

private:
    void Init(unsigned int* pixels, int width, int height);
    void DeInit();
    bool Ready() const { return m_pContext != nullptr; }
    // Runs cairo's stroke or fill on straight-alpha pixels.
    void Paint(bool stroke);

    cairo_surface_t* m_pCanvas; // owned
    cairo_t* m_pContext;        // owned
    bool m_bAntialias;
    unsigned int* m_pPixels;
    int32_t m_nWidth;
    int32_t m_nHeight;
    double m_StrokeColor[4]; // red, green, blue, alpha, 0 to 1
    std::vector<uint32_t> m_Straight; // the straight pixels kept around a drawing
    std::vector<std::pair<int, int>> m_KeptSpans; // per row: the kept span, end exclusive

    static int32_t m_BeUsed_Count;
};
