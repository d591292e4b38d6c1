#include "UZavazevPainter.h"

#include "PremultipliedAlpha.h"
#include "PsImage.h"
#include "PsPath.h"
#include "UException.h"
#include "URegion.h"
#include "UStrLogItem.h"
#include "USysLog.h"

#include <cairo.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

int32_t UZavazevPainter::m_BeUsed_Count = 0;

namespace
{
constexpr const char* kLogger = "zuvavir.zuf.base";

struct Rgba
{
    double r, g, b, a;
};

// A colour word with alpha 0 counts as opaque: callers that give plain
// 0xRRGGBB values mean an opaque colour.
Rgba ColorTransformer(unsigned int colour)
{
    const double alpha = colour < 0x01000000u ? 1.0 : (colour >> 24) / 255.0;
    return {((colour >> 16) & 0xFFu) / 255.0, ((colour >> 8) & 0xFFu) / 255.0, (colour & 0xFFu) / 255.0, alpha};
}

// A pixel rectangle, right and bottom exclusive.
struct Box
{
    int left, top, right, bottom;
    bool Empty() const { return left >= right || top >= bottom; }
};

// The pixels that a user-space box can reach, one pixel wider on each side
// for anti-aliasing.
Box DeviceBox(cairo_t* cr, double x1, double y1, double x2, double y2)
{
    double xs[4] = {x1, x2, x1, x2}, ys[4] = {y1, y1, y2, y2};
    for (int i = 0; i < 4; ++i)
        cairo_user_to_device(cr, &xs[i], &ys[i]);
    const auto clampInt = [](double v) { return static_cast<int>(std::clamp(v, -1e9, 1e9)); };
    return {clampInt(std::floor(*std::min_element(xs, xs + 4)) - 1), clampInt(std::floor(*std::min_element(ys, ys + 4)) - 1),
            clampInt(std::ceil(*std::max_element(xs, xs + 4)) + 1), clampInt(std::ceil(*std::max_element(ys, ys + 4)) + 1)};
}

// Where a user-space box lies on the pixels, row by row: turned, it is a
// parallelogram whose corners leave much of its bounding box alone.
class DeviceQuad
{
public:
    DeviceQuad(cairo_t* cr, double x1, double y1, double x2, double y2)
        : m_X{x1, x2, x2, x1}, m_Y{y1, y1, y2, y2}
    {
        for (int i = 0; i < 4; ++i)
            cairo_user_to_device(cr, &m_X[i], &m_Y[i]);
    }

    // The columns [left, right) of pixel row y that the quad can reach, one
    // pixel wider on each side and a row higher and lower for
    // anti-aliasing, within [left, right). Empty when it misses the row.
    std::pair<int, int> RowSpan(int y, int left, int right) const
    {
        const double top = y - 1.0, bottom = y + 2.0;
        double lo = HUGE_VAL, hi = -HUGE_VAL;
        const auto take = [&](double x) {
            lo = std::min(lo, x);
            hi = std::max(hi, x);
        };
        for (int i = 0; i < 4; ++i)
        {
            const int j = (i + 1) % 4;
            const double ax = m_X[i], ay = m_Y[i], bx = m_X[j], by = m_Y[j];
            if (ay == by)
            {
                if (ay >= top && ay <= bottom)
                {
                    take(ax);
                    take(bx);
                }
                continue;
            }
            const double ta = (top - ay) / (by - ay), tb = (bottom - ay) / (by - ay);
            const double t0 = std::max(0.0, std::min(ta, tb)), t1 = std::min(1.0, std::max(ta, tb));
            if (t0 > t1)
                continue;
            take(ax + (bx - ax) * t0);
            take(ax + (bx - ax) * t1);
        }
        if (!(lo <= hi))
            return {left, left};
        const double from = std::clamp(std::floor(lo) - 1, double(left), double(right));
        const double to = std::clamp(std::ceil(hi) + 1, double(left), double(right));
        return {static_cast<int>(from), std::max(static_cast<int>(from), static_cast<int>(to))};
    }

private:
    double m_X[4], m_Y[4];
};

Box Intersect(const Box& a, const Box& b)
{
    return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
            std::min(a.bottom, b.bottom)};
}

// Eight pixels at once, for skipping runs of 0 quickly.
bool EightZero(const uint32_t* p)
{
    return (p[0] | p[1] | p[2] | p[3] | p[4] | p[5] | p[6] | p[7]) == 0;
}

// Eight pixels that are the same in straight and premultiplied alpha: 0 or
// opaque. Without branches, so that the compiler can test them at once.
bool EightKept(const uint32_t* p)
{
    uint32_t changes = 0;
    for (int i = 0; i < 8; ++i)
        changes |= static_cast<uint32_t>(p[i] != 0 && p[i] < 0xFF000000u);
    return changes == 0;
}

// Turns the pixels [from, to) of a row back into straight alpha, all of
// which were 0 before the drawing (0 stays 0). Drawn pictures are mostly
// opaque inside and empty outside: runs of such pixels are only looked at.
void StraightFromZero(uint32_t* row, int from, int to, const uint8_t* table)
{
    int x = from;
    for (; x + 8 <= to; x += 8)
        if (!EightKept(row + x))
            PremultipliedAlpha::ToStraightRun(row + x, 8);
    for (; x < to; ++x)
        row[x] = PremultipliedAlpha::ToStraight(row[x], table);
}

bool CheckPath(const _ps_path* path)
{
    ZUF_ASSERT(path);
    return path != nullptr;
}

void Record(_ps_path* path, _ps_path::Op op, std::initializer_list<double> values, bool large = false,
            bool clockwise = false)
{
    if (!CheckPath(path))
        return;
    _ps_path::Segment s{op, {}, large, clockwise};
    std::copy(values.begin(), values.end(), s.v);
    path->segments.push_back(s);
}

// A context of its own for questions about a path alone.
class ScratchContext
{
public:
    ScratchContext()
        : m_pSurface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1)), m_pContext(cairo_create(m_pSurface))
    {
    }
    ~ScratchContext()
    {
        cairo_destroy(m_pContext);
        cairo_surface_destroy(m_pSurface);
    }
    ScratchContext(const ScratchContext&) = delete;
    ScratchContext& operator=(const ScratchContext&) = delete;
    cairo_t* Get() const { return m_pContext; }

private:
    cairo_surface_t* m_pSurface;
    cairo_t* m_pContext;
};
} // namespace

UZavazevPainter::UZavazevPainter(unsigned int* pixels, int width, int height, bool antialias)
    : m_pCanvas(nullptr), m_pContext(nullptr), m_bAntialias(antialias), m_pPixels(nullptr), m_nWidth(0),
      m_nHeight(0), m_StrokeColor{0, 0, 0, 1}
{
    Init(pixels, width, height);
}

UZavazevPainter::~UZavazevPainter()
{
    DeInit();
}

void UZavazevPainter::Init(unsigned int* pixels, int width, int height)
{
    StartPsPainter();
    ZUF_ASSERT(pixels && width > 0 && height > 0 && width <= INT_MAX / 4);
    if (!pixels || width <= 0 || height <= 0 || width > INT_MAX / 4)
        return;
    m_pCanvas = cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(pixels), CAIRO_FORMAT_ARGB32,
                                                    width, height, width * 4);
    if (cairo_surface_status(m_pCanvas) != CAIRO_STATUS_SUCCESS)
    {
        ZUF_ASSERT_MSG(false, "cairo refused the canvas");
        cairo_surface_destroy(m_pCanvas);
        m_pCanvas = nullptr;
        return;
    }
    m_pContext = cairo_create(m_pCanvas);
    if (cairo_status(m_pContext) != CAIRO_STATUS_SUCCESS)
    {
        ZUF_ASSERT_MSG(false, "cairo refused the context");
        cairo_destroy(m_pContext);
        m_pContext = nullptr;
        return;
    }
    m_pPixels = pixels;
    m_nWidth = width;
    m_nHeight = height;
    // cairo has no gamma or inner-join setting: grey-level coverage is the
    // closest it offers.
    cairo_set_antialias(m_pContext, m_bAntialias ? CAIRO_ANTIALIAS_GRAY : CAIRO_ANTIALIAS_NONE);
}

void UZavazevPainter::DeInit()
{
    if (m_pContext)
        cairo_destroy(m_pContext);
    if (m_pCanvas)
        cairo_surface_destroy(m_pCanvas);
    m_pContext = nullptr;
    m_pCanvas = nullptr;
    EndPsPainter();
}

bool UZavazevPainter::CheckInitSuc() const
{
    return m_pCanvas && m_pContext;
}

void UZavazevPainter::StartPsPainter()
{
    // cairo itself needs no start-up; the count and the log lines tell when
    // the first painter appears.
    if (m_BeUsed_Count == 0)
    {
        USysLog* log = USysLog::Instance();
        log->Info(kLogger, UStrLogItem("UZavazevPainter::StartPsPainter ps_initialize Start"));
        log->Info(kLogger, UStrLogItem("UZavazevPainter::StartPsPainter ps_initialize End"));
        m_BeUsed_Count = 1;
    }
    else
        ++m_BeUsed_Count;
}

void UZavazevPainter::EndPsPainter()
{
    --m_BeUsed_Count;
    if (m_BeUsed_Count == 0)
        USysLog::Instance()->Info(kLogger, UStrLogItem("UZavazevPainter::StartPsPainter ps_shutdown Start"));
    if (m_BeUsed_Count < 0)
    {
        ZUF_ASSERT(m_BeUsed_Count>=0);
        // A stop without a start must not hold back the next start's count.
        m_BeUsed_Count = 0;
    }
}

void UZavazevPainter::SetSourceColor(unsigned int colour)
{
    if (!Ready())
        return;
    const Rgba c = ColorTransformer(colour);
    cairo_set_source_rgba(m_pContext, c.r, c.g, c.b, c.a);
}

void UZavazevPainter::SetStrokeColor(unsigned int colour)
{
    const Rgba c = ColorTransformer(colour);
    m_StrokeColor[0] = c.r;
    m_StrokeColor[1] = c.g;
    m_StrokeColor[2] = c.b;
    m_StrokeColor[3] = c.a;
}

void UZavazevPainter::SetSourceImage(_ps_image* image)
{
    ZUF_ASSERT(image);
    if (!Ready() || !image)
        return;
    cairo_surface_t* surface = image->MakeSurface();
    if (!surface)
        return;
    cairo_set_source_surface(m_pContext, surface, 0, 0);
    cairo_surface_destroy(surface);
}

void UZavazevPainter::SetLineWidth(int width)
{
    if (Ready())
        cairo_set_line_width(m_pContext, width);
}

bool UZavazevPainter::SetLineWidth(double width)
{
    if (!Ready())
        return false;
    const double previous = cairo_get_line_width(m_pContext);
    cairo_set_line_width(m_pContext, width);
    // Round inner joins have no cairo setting; its inner joins are mitred
    // or rounded as the outer join is.
    cairo_set_line_cap(m_pContext, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(m_pContext, CAIRO_LINE_JOIN_ROUND);
    return std::fabs(previous) > 0.000001;
}

void UZavazevPainter::SetLineDash(double start, double* dashes, unsigned int count)
{
    if (!Ready())
        return;
    if (count == 0)
    {
        ResetLineDash();
        return;
    }
    ZUF_ASSERT(dashes);
    if (!dashes)
        return;
    // cairo puts a context into a lasting error state for a bad pattern, so
    // one is refused here.
    bool valid = count <= INT_MAX;
    bool anyLength = false;
    for (unsigned int i = 0; valid && i < count; ++i)
    {
        valid = dashes[i] >= 0 && std::isfinite(dashes[i]);
        anyLength = anyLength || dashes[i] > 0;
    }
    ZUF_ASSERT_MSG(valid && anyLength, "dash lengths must not be negative nor all 0");
    if (!valid || !anyLength || !std::isfinite(start))
        return;
    cairo_set_dash(m_pContext, dashes, static_cast<int>(count), start);
}

void UZavazevPainter::ResetLineDash()
{
    if (Ready())
        cairo_set_dash(m_pContext, nullptr, 0, 0);
}

void UZavazevPainter::SetFillRule(_ps_fill_rule rule)
{
    if (Ready())
        cairo_set_fill_rule(m_pContext, rule == FILL_RULE_EVEN_ODD ? CAIRO_FILL_RULE_EVEN_ODD : CAIRO_FILL_RULE_WINDING);
}

void UZavazevPainter::SetClipRects(const URegion* region)
{
    ZUF_ASSERT(region);
    if (!Ready() || !region)
        return;
    // cairo clips with the current path: keep the caller's path aside, and
    // give the rectangles in pixels, since a region counts pixels.
    cairo_path_t* path = cairo_copy_path(m_pContext);
    cairo_matrix_t matrix;
    cairo_get_matrix(m_pContext, &matrix);
    cairo_identity_matrix(m_pContext);
    cairo_new_path(m_pContext);
    cairo_reset_clip(m_pContext);
    int count = 0;
    for (const _CLIPRECT* r = region->head; r; r = r->next, ++count)
        cairo_rectangle(m_pContext, r->rc.left, r->rc.top, r->rc.right - r->rc.left, r->rc.bottom - r->rc.top);
    // An empty region: an empty rectangle leaves nothing to draw into.
    if (count == 0)
        cairo_rectangle(m_pContext, 0, 0, 0, 0);
    cairo_clip(m_pContext);
    cairo_set_matrix(m_pContext, &matrix);
    cairo_append_path(m_pContext, path);
    cairo_path_destroy(path);
}

void UZavazevPainter::ReSetClip()
{
    if (Ready())
        cairo_reset_clip(m_pContext);
}

void UZavazevPainter::Identity()
{
    if (Ready())
        cairo_identity_matrix(m_pContext);
}

void UZavazevPainter::Rotate(double angle)
{
    ZUF_ASSERT(std::isfinite(angle));
    if (Ready() && std::isfinite(angle))
        cairo_rotate(m_pContext, angle);
}

void UZavazevPainter::Scale(double sx, double sy)
{
    // A singular matrix would leave cairo's context in a lasting error state.
    const bool valid = sx != 0 && sy != 0 && std::isfinite(sx) && std::isfinite(sy);
    ZUF_ASSERT_MSG(valid, "scale factors must be finite and not 0");
    if (Ready() && valid)
        cairo_scale(m_pContext, sx, sy);
}

void UZavazevPainter::Translate(int dx, int dy)
{
    if (Ready())
        cairo_translate(m_pContext, dx, dy);
}

void UZavazevPainter::MoveTo(double x, double y)
{
    if (Ready())
        cairo_move_to(m_pContext, x, y);
}

void UZavazevPainter::LineTo(double x, double y)
{
    if (Ready())
        cairo_line_to(m_pContext, x, y);
}

void UZavazevPainter::ArcTo(double cx, double cy, double radius, double start, double end, bool clockwise)
{
    if (Ready())
        _ps_path::AppendArc(m_pContext, cx, cy, radius, start, end, clockwise);
}

void UZavazevPainter::Rectangle(int x, int y, int width, int height)
{
    if (Ready())
        cairo_rectangle(m_pContext, x, y, width, height);
}

void UZavazevPainter::Ellipse(int x, int y, int width, int height)
{
    if (Ready())
        _ps_path::AppendEllipse(m_pContext, x, y, width, height);
}

void UZavazevPainter::SetPath(_ps_path* path)
{
    if (!Ready() || !CheckPath(path))
        return;
    cairo_new_path(m_pContext);
    path->Replay(m_pContext);
}

void UZavazevPainter::Stroke()
{
    Paint(true);
}

void UZavazevPainter::Fill()
{
    Paint(false);
}

void UZavazevPainter::Paint(bool stroke)
{
    if (!Ready())
        return;
    cairo_t* cr = m_pContext;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    if (stroke)
        cairo_stroke_extents(cr, &x1, &y1, &x2, &y2);
    else
        cairo_fill_extents(cr, &x1, &y1, &x2, &y2);
    const DeviceQuad drawn(cr, x1, y1, x2, y2);
    Box box = Intersect(DeviceBox(cr, x1, y1, x2, y2), {0, 0, m_nWidth, m_nHeight});
    cairo_clip_extents(cr, &x1, &y1, &x2, &y2);
    box = Intersect(box, DeviceBox(cr, x1, y1, x2, y2));
    if (box.Empty())
    {
        cairo_new_path(cr);
        return;
    }

    // Premultiply what cairo may touch, keeping the straight values: a pixel
    // cairo leaves alone gets its exact value back instead of a rounded one.
    // Only each row's span from its first to its last pixel that is not 0
    // is kept (0 stays 0 either way), in a buffer that stays with the
    // painter: a fresh one for each large drawing would cost more than the
    // drawing.
    const int w = box.right - box.left;
    const int h = box.bottom - box.top;
    m_Straight.resize(static_cast<size_t>(w) * h);
    m_KeptSpans.resize(static_cast<size_t>(h));
    cairo_surface_flush(m_pCanvas);
    for (int y = 0; y < h; ++y)
    {
        uint32_t* row = m_pPixels + static_cast<size_t>(y + box.top) * m_nWidth + box.left;
        int first = 0, end = w;
        while (first + 8 <= end && EightZero(row + first))
            first += 8;
        while (first < end && row[first] == 0)
            ++first;
        while (end - 8 >= first && EightZero(row + end - 8))
            end -= 8;
        while (end > first && row[end - 1] == 0)
            --end;
        m_KeptSpans[static_cast<size_t>(y)] = {first, end};
        uint32_t* keep = &m_Straight[static_cast<size_t>(y) * w];
        std::memcpy(keep + first, row + first, static_cast<size_t>(end - first) * sizeof(uint32_t));
        for (int x = first; x < end; ++x)
            row[x] = PremultipliedAlpha::FromStraight(row[x]);
    }
    cairo_surface_mark_dirty_rectangle(m_pCanvas, box.left, box.top, w, h);

    if (stroke)
    {
        cairo_pattern_t* source = cairo_pattern_reference(cairo_get_source(cr));
        cairo_set_source_rgba(cr, m_StrokeColor[0], m_StrokeColor[1], m_StrokeColor[2], m_StrokeColor[3]);
        cairo_stroke(cr);
        cairo_set_source(cr, source);
        cairo_pattern_destroy(source);
    }
    else
        cairo_fill(cr);

    cairo_surface_flush(m_pCanvas);
    const uint8_t* table = PremultipliedAlpha::StraightTable();
    for (int y = 0; y < h; ++y)
    {
        uint32_t* row = m_pPixels + static_cast<size_t>(y + box.top) * m_nWidth + box.left;
        const uint32_t* keep = &m_Straight[static_cast<size_t>(y) * w];
        const auto [first, end] = m_KeptSpans[static_cast<size_t>(y)];
        // Outside the kept span every pixel was 0 before, and stays 0 where
        // the drawing cannot reach.
        const auto [reachFrom, reachTo] = drawn.RowSpan(y + box.top, box.left, box.right);
        const int from = reachFrom - box.left, to = reachTo - box.left;
        StraightFromZero(row, from, std::min(first, to), table);
        for (int x = first; x < end; ++x)
        {
            const uint32_t c = row[x];
            row[x] = keep[x] != 0 && c == PremultipliedAlpha::FromStraight(keep[x])
                         ? keep[x]
                         : PremultipliedAlpha::ToStraight(c, table);
        }
        StraightFromZero(row, std::max({first, end, from}), to, table);
    }
    cairo_surface_mark_dirty_rectangle(m_pCanvas, box.left, box.top, w, h);
}

_ps_path* UZavazevPainter::PathCreate()
{
    return new _ps_path;
}

void UZavazevPainter::PathDestroy(_ps_path* path)
{
    // Paths are records of our own: they are freed whether or not a painter
    // is alive.
    delete path;
}

void UZavazevPainter::PathMoveTo(_ps_path* path, double x, double y)
{
    Record(path, _ps_path::Op::MoveTo, {x, y});
}

void UZavazevPainter::PathLineTo(_ps_path* path, double x, double y)
{
    Record(path, _ps_path::Op::LineTo, {x, y});
}

void UZavazevPainter::PathQuadTo(_ps_path* path, double cx, double cy, double x, double y)
{
    Record(path, _ps_path::Op::QuadTo, {cx, cy, x, y});
}

void UZavazevPainter::PathBezierTo(_ps_path* path, double x1, double y1, double x2, double y2, double x3, double y3)
{
    Record(path, _ps_path::Op::BezierTo, {x1, y1, x2, y2, x3, y3});
}

void UZavazevPainter::PathArcTo(_ps_path* path, double rx, double ry, double angle, bool large_arc, bool clockwise,
                                double x, double y)
{
    Record(path, _ps_path::Op::ArcTo, {rx, ry, angle, x, y}, large_arc, clockwise);
}

void UZavazevPainter::PathAddArc(_ps_path* path, double cx, double cy, double radius, double start, double end,
                                 bool clockwise)
{
    Record(path, _ps_path::Op::AddArc, {cx, cy, radius, start, end}, false, clockwise);
}

void UZavazevPainter::PathAddRect(_ps_path* path, int x, int y, int width, int height)
{
    Record(path, _ps_path::Op::AddRect, {double(x), double(y), double(width), double(height)});
}

void UZavazevPainter::PathAddEllipse(_ps_path* path, URect& rect)
{
    // In double: the sides of a rectangle far across the 32-bit range do not
    // fit in an int.
    Record(path, _ps_path::Op::AddEllipse,
           {double(rect.Left()), double(rect.Top()), double(rect.Right()) - double(rect.Left()),
            double(rect.Bottom()) - double(rect.Top())});
}

void UZavazevPainter::PathGetVertex(_ps_path* path, unsigned int index, double& x, double& y)
{
    if (!CheckPath(path))
        return;
    ScratchContext scratch;
    path->Replay(scratch.Get());
    cairo_path_t* recorded = cairo_copy_path(scratch.Get());
    unsigned int seen = 0;
    bool found = false;
    for (int i = 0; !found && i < recorded->num_data; i += recorded->data[i].header.length)
    {
        const cairo_path_data_t& header = recorded->data[i];
        for (int p = 1; p < header.header.length; ++p, ++seen)
            if (seen == index)
            {
                // Truncated to an integer, then to 16 bits, as the shapes
                // keep their points.
                const auto toShort = [](double v) {
                    const int64_t whole = static_cast<int64_t>(std::clamp(v, -2e9, 2e9));
                    return static_cast<double>(static_cast<int16_t>(static_cast<int32_t>(whole)));
                };
                x = toShort(recorded->data[i + p].point.x);
                y = toShort(recorded->data[i + p].point.y);
                found = true;
                break;
            }
    }
    cairo_path_destroy(recorded);
    ZUF_ASSERT_MSG(found, "no such vertex");
}

URect UZavazevPainter::PathBoundingRect(_ps_path* path)
{
    if (!CheckPath(path))
        return URect();
    ScratchContext scratch;
    path->Replay(scratch.Get());
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    cairo_path_extents(scratch.Get(), &x1, &y1, &x2, &y2);
    const auto toInt = [](double v) { return static_cast<int>(std::clamp(v, -2e9, 2e9)); };
    return URect(toInt(x1), toInt(y1), toInt(x2 + 0.5), toInt(y2 + 0.5));
}

_ps_image* UZavazevPainter::ImageCreateWithData(char* data, int width, int height, int pitch)
{
    const bool valid = data && width > 0 && height > 0 && pitch >= width && pitch <= INT_MAX / 4;
    ZUF_ASSERT_MSG(valid, "image pixels and sizes");
    if (!valid)
        return nullptr;
    auto* image = new _ps_image;
    image->data = reinterpret_cast<unsigned char*>(data);
    image->width = width;
    image->height = height;
    image->stride = pitch * 4;
    return image;
}

void UZavazevPainter::ImageDestroy(_ps_image* image)
{
    delete image;
}

void UZavazevPainter::SetImageAllowTransparent(_ps_image* image, bool allow)
{
    ZUF_ASSERT(image);
    if (image)
        image->allowTransparent = allow;
}
