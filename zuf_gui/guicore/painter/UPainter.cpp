#include "UPainter.h"

#include "UBezier.h"
#include "UDevExport.h"
#include "UException.h"
#include "UImage.h"
#include "ULayoutInfoFileParser.h"
#include "ULine.h"
#include "UOutputDevice.h"
#include "UPoint.h"
#include "URect.h"
#include "URegion.h"
#include "RudevUrudev.h"
#include "UZavazevPainter.h"
#include "UZufGuiConfigManager.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

UPainter::UPaintRunMode UPainter::m_nRunMode = UPainter::PaintRunMode_Normal;

namespace
{
unsigned int OutlineColourOfLayout()
{
    ULayoutInfoFileParser* layout = UZufGuiConfigManager::GetLayoutInfoFile();
    return layout != nullptr ? static_cast<unsigned int>(layout->GetKeyValue("FontOutLineColor", 0)) : 0u;
}

// The tolerances of the transparency factor's checks, named as they are
// reported.
bool FLOAT_LESS_EQUAL(float a, double b)
{
    return a < b + 1e-6;
}
bool FLOAT_GREATER_EQUAL(float a, double b)
{
    return a > b - 1e-6;
}
bool FLOAT_EQUAL(float a, double b)
{
    return std::fabs(a - b) < 1e-6;
}

// Walks the rectangles of a region (none for a null region).
template <typename F>
void ForEachRect(const URegion* region, F&& f)
{
    if (region == nullptr)
        return;
    for (const _CLIPRECT* r = region->head; r != nullptr; r = r->next)
        f(r->rc);
}
} // namespace

UPainter::UPainter(UOutputDevice* device, UOutputDevice* canvas, const URegion* region, int startX, int startY,
                   const URegion* fullRegion)
    : m_pDevice(device), m_pCanvasDevice(canvas), m_pPaintRegion(region),
      m_pFullRegion(fullRegion != nullptr ? fullRegion : region), m_pNormalRegion(region), m_nStartX(startX),
      m_nStartY(startY), m_nPenOutLineColor(OutlineColourOfLayout()), m_pFont(RudevUrudev::GetSystemFont())
{
}

unsigned int UPainter::GetCharPenColor() const
{
    return m_nRunMode == PaintRunMode_WhiteText ? 0xFFFFFFFFu : m_nPenColor;
}

void UPainter::SetTransparencyFactor(float factor)
{
    ZUF_ASSERT(FLOAT_LESS_EQUAL(factor, 1.0));
    ZUF_ASSERT(FLOAT_GREATER_EQUAL(factor, 0.0) || FLOAT_EQUAL(factor, 0.0));
    m_fTransparencyFactor = factor;
    m_bTransparent = !(factor >= 0.999999f && factor <= 1.000001f);
}

unsigned int* UPainter::GetBuffer() const
{
    return m_pDevice != nullptr ? m_pDevice->GetBuffer() : nullptr;
}

UZavazevPainter* UPainter::GetZavazevPainter() const
{
    return m_pDevice != nullptr ? m_pDevice->GetZavazevPainter() : nullptr;
}

bool UPainter::InPaintRegion(int absX, int absY) const
{
    return m_pPaintRegion != nullptr && m_pPaintRegion->PtInRegion(absX, absY);
}

bool UPainter::PointCanPaint(int x, int y) const
{
    return m_pFullRegion != nullptr && m_pFullRegion->PtInRegion(x + m_nStartX, y + m_nStartY);
}

void UPainter::WritePoint(int x, int y)
{
    if (m_pDevice != nullptr && InPaintRegion(x + m_nStartX, y + m_nStartY))
        m_pDevice->PutPixel(x + m_nStartX, y + m_nStartY, m_nPenColor);
}

void UPainter::WritePoint(int x, int y, int lightness)
{
    if (m_bTransparent)
        lightness = static_cast<int>(static_cast<float>(lightness) * m_fTransparencyFactor);
    const int ax = x + m_nStartX, ay = y + m_nStartY;
    if (m_pDevice == nullptr || m_pDevice->GetExport() == nullptr || !InPaintRegion(ax, ay))
        return;
    UDevExport* exp = m_pDevice->GetExport();
    exp->SetFrontColor(m_nPenColor | 0xFF000000u);
    exp->SetRegion(m_pPaintRegion);
    exp->SetCanvas(m_pCanvasDevice);
    exp->Accept(static_cast<int16_t>(ax), static_cast<int16_t>(ay), lightness, true);
}

void UPainter::PutBiasPixel(int x, int y, const URegion& r1, const URegion& r2)
{
    if (m_pDevice != nullptr && (r1.PtInRegion(x, y) || r2.PtInRegion(x, y)))
        m_pDevice->PutPixel(x, y, m_nPenColor);
}

void UPainter::WriteHLine(int x1, int x2, int y)
{
    if (m_pDevice == nullptr)
        return;
    const int from = std::min(x1, x2) + m_nStartX, to = std::max(x1, x2) + m_nStartX;
    const int row = y + m_nStartY;
    ForEachRect(m_pPaintRegion, [&](const __RECT& rc) {
        if (row < rc.top || row > rc.bottom - 1)
            return;
        const int l = std::max(from, rc.left), r = std::min(to, rc.right - 1);
        if (l <= r)
            m_pDevice->HLine(l, r, row, m_nPenColor);
    });
}

void UPainter::WriteVLine(int x, int y1, int y2)
{
    if (m_pDevice == nullptr)
        return;
    const int from = std::min(y1, y2) + m_nStartY, to = std::max(y1, y2) + m_nStartY;
    const int column = x + m_nStartX;
    ForEachRect(m_pPaintRegion, [&](const __RECT& rc) {
        if (column < rc.left || column > rc.right - 1)
            return;
        const int t = std::max(from, rc.top), b = std::min(to, rc.bottom - 1);
        if (t <= b)
            m_pDevice->VLine(column, t, b, m_nPenColor);
    });
}

void UPainter::WriteLine(int x1, int y1, int x2, int y2)
{
    if (y1 == y2)
        WriteHLine(x1, x2, y1);
    else if (x1 == x2)
        WriteVLine(x1, y1, y2);
    else
        WriteBias(x1, y1, x2, y2);
}

void UPainter::WriteBias(int x1, int y1, int x2, int y2)
{
    if (x1 == x2 || y1 == y2 || m_pDevice == nullptr)
        return;
    x1 += m_nStartX;
    x2 += m_nStartX;
    y1 += m_nStartY;
    y2 += m_nStartY;
    const int dx = std::abs(x2 - x1), dy = std::abs(y2 - y1);
    const bool yMajor = dx < dy;
    // Walk from the end with the smaller major coordinate.
    if ((yMajor && y1 > y2) || (!yMajor && x1 > x2))
    {
        std::swap(x1, x2);
        std::swap(y1, y2);
    }
    const int major = yMajor ? dy : dx, minor = yMajor ? dx : dy;
    const int minorStep = yMajor ? (x2 > x1 ? 1 : -1) : (y2 > y1 ? 1 : -1);
    int m = yMajor ? y1 : x1;
    int n = yMajor ? x1 : y1;
    int error = 2 * minor - major;
    for (int i = 0; i <= major; ++i, ++m)
    {
        const int px = yMajor ? n : m, py = yMajor ? m : n;
        if (InPaintRegion(px, py))
            m_pDevice->PutPixel(px, py, m_nPenColor);
        if (error < 0)
        {
            error += 2 * minor;
        }
        else
        {
            error += 2 * (minor - major);
            n += minorStep;
        }
    }
}

void UPainter::WriteRectangle(int x1, int y1, int x2, int y2)
{
    WriteHLine(x1, x2, y1);
    WriteHLine(x1, x2, y2);
    WriteVLine(x1, y1, y2);
    WriteVLine(x2, y1, y2);
}

void UPainter::FillRectangle(int x1, int y1, int x2, int y2)
{
    if (x2 < x1 || y2 < y1 || m_pDevice == nullptr)
        return;
    ForEachRect(m_pPaintRegion, [&](const __RECT& rc) {
        const int l = std::max(x1 + m_nStartX, rc.left), r = std::min(x2 + m_nStartX, rc.right - 1);
        const int t = std::max(y1 + m_nStartY, rc.top), b = std::min(y2 + m_nStartY, rc.bottom - 1);
        if (l <= r && t <= b)
            m_pDevice->FillRect(l, t, r, b, m_nBrushColor);
    });
}

void UPainter::FillRectangle(int x1, int y1, int x2, int y2, const unsigned int* pixels, int stride)
{
    if (x2 < x1 || y2 < y1 || m_pDevice == nullptr || pixels == nullptr)
        return;
    ForEachRect(m_pPaintRegion, [&](const __RECT& rc) {
        const int l = std::max(x1 + m_nStartX, rc.left), r = std::min(x2 + m_nStartX, rc.right - 1);
        const int t = std::max(y1 + m_nStartY, rc.top), b = std::min(y2 + m_nStartY, rc.bottom - 1);
        if (l <= r && t <= b)
            m_pDevice->FillRect(l, t, r, b, pixels, l - m_nStartX - x1, t - m_nStartY - y1, stride);
    });
}

void UPainter::CopyPicture(int x, int y, const UImage* image, unsigned int keyColour)
{
    const unsigned int* pixels = image != nullptr ? image->Data() : nullptr;
    if (pixels == nullptr)
        return;
    const int w = image->Width(), h = image->Height();
    if (keyColour == 0)
    {
        FillRectangle(x, y, x + w - 1, y + h - 1, pixels, w);
        return;
    }
    // Each run of pixels between key-coloured ones is one block.
    for (int row = 0; row < h; ++row)
    {
        const unsigned int* line = pixels + static_cast<size_t>(row) * w;
        for (int start = 0; start < w;)
        {
            if (line[start] == keyColour)
            {
                ++start;
                continue;
            }
            int end = start;
            while (end < w && line[end] != keyColour)
                ++end;
            FillRectangle(x + start, y + row, x + end - 1, y + row, line + start, w);
            start = end;
        }
    }
}

void UPainter::FillRectangle(int x, int y, int w, int h, unsigned int colour)
{
    for (int i = 0; i < h; ++i)
        for (int j = 0; j < w; ++j)
        {
            SetPenColor(colour);
            WritePoint(x + j, y + i, static_cast<int>(colour >> 24));
        }
}

void UPainter::FillLinearGradientRect(short x1, short y1, short x2, short y2, unsigned int fromColour,
                                      unsigned int toColour, UOrientation orientation)
{
    if (x2 < x1 || y2 < y1 || (orientation != Horizontal && orientation != Vertical))
        return;
    const int first = orientation == Horizontal ? x1 : y1;
    const int last = orientation == Horizontal ? x2 : y2;
    float channel[3], step[3];
    for (int c = 0; c < 3; ++c)
    {
        const int shift = 16 - 8 * c;
        channel[c] = static_cast<float>((fromColour >> shift) & 0xFFu);
        const float to = static_cast<float>((toColour >> shift) & 0xFFu);
        step[c] = last > first ? (to - channel[c]) / static_cast<float>(last - first) : 0.0f;
    }
    unsigned int colour = fromColour;
    for (int i = first; i < last; ++i)
    {
        SetPenColor(colour);
        if (orientation == Horizontal)
            WriteVLine(i, y1, y2);
        else
            WriteHLine(x1, x2, i);
        colour = 0;
        for (int c = 0; c < 3; ++c)
        {
            channel[c] += step[c];
            colour |= (static_cast<unsigned int>(channel[c]) & 0xFFu) << (16 - 8 * c);
        }
    }
    SetPenColor(toColour);
    if (orientation == Horizontal)
        WriteVLine(last, y1, y2);
    else
        WriteHLine(x1, x2, last);
}

void UPainter::PaintCornerRectBorder(const URect* rect, short longR, short shortR, unsigned int pen,
                                     unsigned int background, const UBorderProperty& prop, bool drawArcs,
                                     bool eraseCorners)
{
    if (rect == nullptr)
        return;
    const short left = static_cast<short>(rect->Left()), top = static_cast<short>(rect->Top());
    const short right = static_cast<short>(rect->Right()), bottom = static_cast<short>(rect->Bottom());
    const bool tl = prop.topLeft, tr = prop.topRight, bl = prop.bottomLeft, br = prop.bottomRight;
    if (!tl && !tr && !bl && !br)
    {
        if (drawArcs)
            WriteRectangle(left, top, right, bottom);
        return;
    }
    if (((tl && bl) || (tr && br)) && bottom - top + 1 < 2 * shortR)
        shortR = static_cast<short>((bottom - top + 1) / 2);
    if (((tl && tr) || (bl && br)) && right - left + 1 < 2 * longR)
        longR = static_cast<short>((right - left + 1) / 2);

    const short long_r = longR, short_r = shortR;
    ZUF_ASSERT(long_r>=0&&short_r>=0);
    UPoint* points = nullptr;
    unsigned char* alphas = nullptr;
    int count = 0;
    if (longR >= 0 && shortR >= 0)
    {
        double* xs = nullptr;
        double* ys = nullptr;
        const int samples = UBezier::FloatEllipse(longR, shortR, xs, ys);
        count = UBezier::AntiAlias(xs, ys, samples, points, alphas, true);
        delete[] xs;
        delete[] ys;
    }

    int t = longR;
    if (eraseCorners)
    {
        EraseCornerBackground(rect, longR, shortR, background, points, count, prop, true);
        t = pen == background ? 0 : longR;
    }
    SetPenColor(pen);
    if (prop.top)
        WriteHLine(tl ? left + t + 1 : left, tr ? right - t - 1 : right - 1, top);
    if (prop.bottom)
        WriteHLine(bl ? left + t + 1 : left, br ? right - t - 1 : right - 1, bottom);
    if (prop.left)
        WriteVLine(left, tl ? top + shortR : top, bl ? bottom - shortR : bottom);
    if (prop.right)
        WriteVLine(right, tr ? top + shortR : top, br ? bottom - shortR : bottom);
    if (drawArcs)
        for (int i = 0; i < count; ++i)
        {
            const int x = points[i].GetX(), y = points[i].GetY(), a = alphas[i];
            if (tl)
                WritePoint(left + longR - x, top + shortR - y, a);
            if (tr)
                WritePoint(right - longR + x, top + shortR - y, a);
            if (bl)
                WritePoint(left + longR - x, bottom - shortR + y, a);
            if (br)
                WritePoint(right - longR + x, bottom - shortR + y, a);
        }
    delete[] points;
    delete[] alphas;
}

int UPainter::EraseCornerBackground(const URect* rect, short longR, short shortR, unsigned int background,
                                    const UPoint* points, int count, const UBorderProperty& prop, bool enable)
{
    if (!enable || rect == nullptr)
        return 0;
    SetPenColor(background);
    const short left = static_cast<short>(rect->Left()), top = static_cast<short>(rect->Top());
    const short right = static_cast<short>(rect->Right()), bottom = static_cast<short>(rect->Bottom());
    auto paintRun = [&](int px, int py, int extension) {
        const int a = top + shortR - py, b = bottom - shortR + py;
        const int leftEnd = left + longR - px + extension;
        const int rightStart = right - longR + px - extension;
        if (prop.topLeft && leftEnd >= left)
            WriteHLine(left, leftEnd, a);
        if (prop.topRight && rightStart <= right)
            WriteHLine(rightStart, right, a);
        if (prop.bottomLeft && leftEnd >= left)
            WriteHLine(left, leftEnd, b);
        if (prop.bottomRight && rightStart <= right)
            WriteHLine(rightStart, right, b);
    };
    const int widest = longR != shortR ? 3 : 2;
    int n = 0;
    for (int i = 0; i < count; ++i)
    {
        ++n;
        if (i > 0 && points[i].GetY() != points[i - 1].GetY())
        {
            paintRun(points[i - 1].GetX(), points[i - 1].GetY(), std::min(widest, n / 2 - 1));
            n = 0;
        }
    }
    if (count > 0)
        paintRun(points[count - 1].GetX(), points[count - 1].GetY(), 0);
    return 0;
}

void UPainter::PaintDashedCornerRect(const URect* rect, short longR, short shortR, unsigned int colour, bool rounded)
{
    if (rect == nullptr || m_pDevice == nullptr || m_pDevice->GetExport() == nullptr)
        return;
    UDevExport* exp = m_pDevice->GetExport();
    exp->SetFrontColor(colour | 0xFF000000u);
    exp->SetRegion(m_pPaintRegion);
    const int w = rect->Right() - rect->Left(), h = rect->Bottom() - rect->Top();
    const int x0 = rect->Left() + m_nStartX, y0 = rect->Top() + m_nStartY;
    if (longR != 0)
    {
        if (2 * longR >= w)
            longR = static_cast<short>((w - 1) / 2);
        if (2 * shortR >= h)
            shortR = static_cast<short>((h - 1) / 2);
        longR = shortR = std::min(longR, shortR);
    }
    auto dot = [&](int x, int y) { exp->Accept(static_cast<int16_t>(x), static_cast<int16_t>(y), true); };
    if (!rounded)
    {
        auto dotted = [&](int ax, int ay, int bx, int by) {
            ULine line(static_cast<int16_t>(ax), static_cast<int16_t>(ay), static_cast<int16_t>(bx),
                       static_cast<int16_t>(by));
            line.SetCoordinate(exp, 1, 1, 1);
        };
        dotted(x0, y0, x0 + w - 1, y0);
        dotted(x0, y0 + h - 1, x0 + w - 1, y0 + h - 1);
        dotted(x0, y0 + 2, x0, y0 + h - 2);
        dotted(x0 + w - 1, y0 + 2, x0 + w - 1, y0 + h - 2);
        return;
    }
    const int r = longR;
    const int capacity = std::max(longR + shortR, 0);
    // The quarter circle by the midpoint method, from (0, r) toward (r, 0).
    std::vector<UPoint> arc(capacity, UPoint(0, 0));
    int c = 0;
    {
        int x = 0, y = r, e = 2 - 2 * r, a = 0, d = 2 * r;
        while (y >= 0 && c < capacity - 1)
        {
            arc[c++] = UPoint(static_cast<int16_t>(x), static_cast<int16_t>(y));
            bool horizontal = false, vertical = false;
            if (e < 0)
                horizontal = 2 * (e + y) - 1 <= 0;
            else if (e > 0)
                vertical = 2 * (e - x) - 1 > 0;
            if (horizontal)
            {
                ++x;
                a += 2;
                e += a + 1;
            }
            else if (vertical)
            {
                --y;
                d -= 2;
                e += 1 - d;
            }
            else
            {
                ++x;
                a += 2;
                --y;
                d -= 2;
                e += 2 * (x - y) + 2;
            }
        }
    }
    const int p = (w - 2 * r) % 2 == 0 ? 1 : 0;
    for (int x = x0 + r, k = 0; x <= x0 + w - r - 1; ++x, ++k)
        if (k % 2 == 0)
        {
            dot(x, y0);
            dot(x, y0 + h);
        }
    for (int i = 0; i < c; i += 2)
        dot(x0 + w - 1 - r + p + arc[i].GetX(), y0 + r - arc[i].GetY());
    for (int i = c - 1, k = 0; i >= 0; --i, ++k)
        if (k % 2 == 0)
        {
            dot(x0 + r - arc[i].GetY(), y0 + r - arc[i].GetX());
            dot(x0 + r - arc[i].GetY(), y0 + h - r + arc[i].GetX());
        }
    for (int i = 0; i < c; i += 2)
        dot(x0 + w - 1 - r + p + arc[i].GetX(), y0 + h - r + arc[i].GetY());
    const int xl = c > 0 ? arc[c - 1].GetX() : 0;
    for (int y = y0 + r, counter = c + 2; y <= y0 + h - r - 1; ++y, ++counter)
        if (counter % 2 != 0)
        {
            dot(x0, y);
            dot(x0 + w - 1 - r + p + xl, y);
        }
}

bool UPainter::StartWritePath(int width, int x, int y)
{
    UZavazevPainter* painter = GetZavazevPainter();
    if (painter == nullptr || !painter->CheckInitSuc())
        return false;
    painter->SetLineWidth(width);
    painter->SetStrokeColor(m_nPenColor);
    painter->MoveTo(x + m_nStartX, y + m_nStartY);
    return true;
}

void UPainter::WriteLineTo(int x, int y)
{
    if (UZavazevPainter* painter = GetZavazevPainter())
        painter->LineTo(x + m_nStartX, y + m_nStartY);
}

void UPainter::EndWritePath()
{
    if (UZavazevPainter* painter = GetZavazevPainter())
        painter->Stroke();
}
