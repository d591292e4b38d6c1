/*
 * Clips a widget to a shape that a generator derives from an image, then paints background, error
 * hatch and edge band in that order. GenerateClipRegion also collects the border points, and
 * PaintEdgeLine draws nothing until it has done so. The hatch is an off-screen pixel image built
 * lazily in Paint, when the error state is on and the image is outdated or of the wrong size.
 */
#include "UEroseView.h"

#include "UEroseGenerator.h"
#include "UPainter.h"
#include "URect.h"
#include "URegion.h"

#include <list>

namespace
{
// Pixels of this colour in the error image are not copied.
constexpr unsigned kHatchTransparent = 0x010101;
constexpr unsigned kEroseDefaultBackground = 0xFF020202;
} // namespace

UEroseView::UEroseView(UObject* parent, int id, short x, short y, short width, short height, const char* fileName,
                       unsigned shapeColour)
    : UWidget(parent, id, x, y, width, height), mFileName(fileName != nullptr ? fileName : ""),
      m_nShapeColor(shapeColour), m_nBgColor(kEroseDefaultBackground), m_nErrorFlagWidth(12), m_nHatchInset(2),
      m_bErrorImageReady(false), m_bHasError(false), m_nEdgeLineWidth(3), m_bEdgeLineOn(false),
      m_nEdgeLineColor(0xFF000000), m_nErrorImageWidth(0), m_nErrorImageHeight(0)
{
    // The generator reports an empty file name.
    auto generator = std::make_unique<UEroseGenerator>();
    generator->SetShapeIcon(mFileName, m_nShapeColor);
    m_pShapeGenerator = std::move(generator);
}

// Defined here because the header only forward-declares UShapeGenerator, and unique_ptr needs the
// complete type to delete it.
UEroseView::~UEroseView() = default;

void UEroseView::SetBGColor(const unsigned& colour)
{
    m_nBgColor = colour;
    m_bErrorImageReady = false;
    Repaint();
}

// This stores the values without a repaint; they show at the next Paint.
void UEroseView::SetEdgeLine(int width, unsigned colour, bool on)
{
    m_nEdgeLineWidth = width;
    m_nEdgeLineColor = colour;
    m_bEdgeLineOn = on;
}

void UEroseView::SetErrorFlagWidth(int width)
{
    m_nErrorFlagWidth = width;
}

void UEroseView::SetHasError(bool hasError)
{
    m_bHasError = hasError;
}

void UEroseView::GenerateClipRegion()
{
    if (m_pShapeGenerator != nullptr &&
        m_pShapeGenerator->Generate(GetBoundRect(), GetClipRegionImp(), GetCoverRegionImp()))
    {
        std::list<UPoint> edges;
        // The cast holds because the constructor stores a UEroseGenerator and nothing else assigns
        // the pointer.
        static_cast<UEroseGenerator*>(m_pShapeGenerator.get())->GetEdgePoints(edges);
        m_EdgePoints.assign(edges.begin(), edges.end());
        return;
    }
    UWidget::GenerateClipRegion();
}

// Each result differs from the background by at least 0x80 in the byte that decided it. 0xFF020202
// has a low blue byte and gives white; 0xFF0000FF passes on to green, which is 0, and gives
// yellow. The top byte is ignored.
unsigned UEroseView::ContrastingColour(unsigned background)
{
    if ((background & 0xFF) < 0x80)
        return 0xFFFFFFFF;
    if (((background >> 8) & 0xFF) < 0x80)
        return 0xFFFFFF00;
    if (((background >> 16) & 0xFF) < 0x80)
        return 0xFFFF0000;
    return 0xFF000000;
}

void UEroseView::BuildErrorImage()
{
    // A negative size counts as 0; cast to size_t it would become a huge allocation.
    const int w = GetWidth() > 0 ? GetWidth() : 0;
    const int h = GetHeight() > 0 ? GetHeight() : 0;
    const size_t count = static_cast<size_t>(w) * static_cast<size_t>(h);
    m_pErrorImage = std::make_unique<unsigned[]>(count);
    m_nErrorImageWidth = w;
    m_nErrorImageHeight = h;
    for (size_t i = 0; i < count; ++i)
        m_pErrorImage[i] = kHatchTransparent;
    const unsigned cross = ContrastingColour(m_nBgColor);
    const int n = m_nErrorFlagWidth;
    // A cell of no size would never advance: no crosses.
    if (n > 0)
    {
        // Each cell gets two diagonals kept clear of its border. With a side of 12 and an inset of
        // 2, i runs from 3 to 9: row 3 sets columns 3 and 9, row 6 sets column 6 twice, row 9 sets
        // 9 and 3. A side of 5 or less leaves no row to draw. Cells cut by the right or bottom
        // edge are drawn in part.
        for (int top = 0; top < h; top += n)
            for (int left = 0; left < w; left += n)
                for (int i = m_nHatchInset + 1; i < n - m_nHatchInset; ++i)
                {
                    const int y = top + i;
                    if (y >= h)
                        break;
                    for (int j : {i, n - i})
                    {
                        const int x = left + j;
                        if (x < w)
                            m_pErrorImage[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)] =
                                cross;
                    }
                }
    }
    m_bErrorImageReady = true;
}

void UEroseView::Paint(UPainter* painter)
{
    if (painter == nullptr || IsTransparent())
        return;
    const bool sizeChanged = m_nErrorImageWidth != GetWidth() || m_nErrorImageHeight != GetHeight();
    if (m_bHasError && (!m_bErrorImageReady || sizeChanged))
        BuildErrorImage();
    painter->SetBrushColor(m_nBgColor);
    painter->FillRectangle(0, 0, GetWidth() - 1, GetHeight() - 1);
    if (m_bHasError && m_pErrorImage != nullptr)
        painter->CopyPicture(0, 0, m_nErrorImageWidth, m_nErrorImageHeight, m_pErrorImage.get(), kHatchTransparent);
    PaintEdgeLine(painter);
}

void UEroseView::PaintEdgeLine(UPainter* painter)
{
    const int w = m_nEdgeLineWidth;
    if (!m_bEdgeLineOn || w <= 0 || m_EdgePoints.empty())
        return;
    const URect& bound = GetBoundRect();
    // The band is built in the coordinates of the bound rectangle, while WritePoint below takes
    // the points without that offset. Taking away the painter's previous region leaves the part of
    // the squares outside it.
    URegion band;
    for (const UPoint& p : m_EdgePoints)
        band |= URect(bound.Left() + p.GetX() - w, bound.Top() + p.GetY() - w, bound.Left() + p.GetX() + w,
                      bound.Top() + p.GetY() + w);
    const URegion* previous = painter->GetPaintRegion();
    if (previous != nullptr)
        band -= *previous;
    painter->ResetPaintRegion(&band);
    painter->SetPenColor(m_nEdgeLineColor);
    for (const UPoint& p : m_EdgePoints)
        for (int dy = -w; dy < w; ++dy)
            for (int dx = -w; dx < w; ++dx)
                painter->WritePoint(p.GetX() + dx, p.GetY() + dy);
    // The painter gets its old region back before band, a local, goes out of scope.
    painter->ResetPaintRegion(previous);
}
