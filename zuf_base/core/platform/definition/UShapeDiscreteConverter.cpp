/*
 * Draws a shape with a painter into a pooled pixel buffer and reads the covered pixels back,
 * either as points for the receiver (ExportData) or as an array of dots (GenerateData). Both run
 * ScanConvert, for which BeginPath prepares a cleared canvas and the pen, and EndPath paints the
 * path and returns its bounds. SetScanRect limits the later read-back to the part of the canvas
 * the shape can have touched. Buffer and painter are kept between conversions until m_bNeedBuffer
 * asks for new ones.
 */
#include "UShapeDiscreteConverter.h"

#include "UException.h"
#include "UPointExport.h"
#include "UZavazevPainter.h"
#include "UZavazevPainterData.h"
#include "UZavazevPainterDataManager.h"

#include <algorithm>
#include <cstdint>

namespace
{
// Shapes are drawn opaque: the alpha byte of a pixel is then its coverage.
constexpr unsigned int kShapeColour = 0xFF000000u;
// Pixels with less coverage than this are too faint to be worth a point.
constexpr unsigned int kExportedCoverageMask = 0xE0000000u;
// The dash pattern starts half a pixel in, so that a dash begins on a
// pixel centre.
constexpr double kDashOffset = 0.5;

struct DashPattern
{
    int16_t count;
    const int16_t* lengths;
};
constexpr int16_t kDash[] = {8, 7};
constexpr int16_t kDot[] = {2, 8};
constexpr int16_t kSparseDot[] = {1, 7};
constexpr int16_t kDashDot[] = {8, 3, 2, 3};
} // namespace

UShapeDiscreteConverter::UShapeDiscreteConverter() = default;

UShapeDiscreteConverter::~UShapeDiscreteConverter()
{
    delete[] m_pLengthArray;
    m_pLengthArray = nullptr;
    ClearCanvas();
    m_DotArray.Clear();
}

// The count and lengths matter for LINE_CUSTOM alone. An unknown type is reported and leaves the
// previous pattern in force.
void UShapeDiscreteConverter::SetLineType(LINE_TYPE type, int16_t count, const int16_t* lengths)
{
    switch (type)
    {
    case LINE_SOLID:
        SetLineLengthArray(0, nullptr);
        break;
    case LINE_DASH:
        SetLineLengthArray(2, kDash);
        break;
    case LINE_DOT:
        SetLineLengthArray(2, kDot);
        break;
    case LINE_SPARSE_DOT:
        SetLineLengthArray(2, kSparseDot);
        break;
    case LINE_DASH_DOT:
        SetLineLengthArray(4, kDashDot);
        break;
    case LINE_CUSTOM:
        SetLineLengthArray(count, lengths);
        break;
    default:
        ZUF_ASSERT(false);
        break;
    }
}

// Keeps its own copy as doubles, the form SetLineDash is given, so the caller's array may go away.
// A count of 0 or less, or null lengths, means a solid line.
void UShapeDiscreteConverter::SetLineLengthArray(int16_t count, const int16_t* lengths)
{
    delete[] m_pLengthArray;
    m_pLengthArray = nullptr;
    m_nDashCount = 0;
    if (count <= 0 || !lengths)
        return;
    m_pLengthArray = new double[static_cast<size_t>(count)];
    ZUF_ASSERT(nullptr != m_pLengthArray);
    std::copy(lengths, lengths + count, m_pLengthArray);
    m_nDashCount = count;
}

void UShapeDiscreteConverter::ExportData()
{
    m_DotArray.Clear();
    ScanConvert();
    ExportPainterDot();
}

void UShapeDiscreteConverter::GenerateData(UShapeDotArray& out)
{
    m_DotArray.Clear();
    ScanConvert();
    GetPainterDot();
    // The caller may pass the converter's own array, which already holds the result.
    if (&out != &m_DotArray)
        out = m_DotArray;
}

void UShapeDiscreteConverter::InitPainterBuffer()
{
    if (m_bNeedBuffer)
    {
        if (m_pPainterData)
            UZavazevPainterDataManager::GetInstance()->ReleasePainterData(m_pPainterData);
        m_pPainterData = UZavazevPainterDataManager::GetInstance()->GetPainterData();
        m_nCanvasWidth = m_pPainterData ? m_pPainterData->InquiryWidth() : 0;
        m_nCanvasHeight = m_pPainterData ? m_pPainterData->InquiryHeight() : 0;
        m_bNeedBuffer = false;
    }
    ZUF_ASSERT(nullptr != m_pPainterData);
    // Cleared for every conversion, also when the buffer is reused; otherwise pixels of the last
    // shape would be read back with this one.
    if (m_pPainterData)
        m_pPainterData->ClearData();
}

bool UShapeDiscreteConverter::InitCanvas()
{
    // Must be read before InitPainterBuffer, which resets the flag; read afterwards it would be
    // false and the new buffer would get no painter.
    const bool fresh = m_bNeedBuffer;
    InitPainterBuffer();
    // Until SetScanRect is called for this shape, nothing may be read back with the rectangle of
    // the last one.
    EmptyScanRect();
    unsigned int* pixels = m_pPainterData ? m_pPainterData->InquiryData() : nullptr;
    if (!pixels)
    {
        // The pool makes its buffers at the size it was given; until a size
        // is set there is no canvas, and no shape can give dots.
        ZUF_ASSERT_MSG(pixels, "no canvas: the painter data size is not set");
        return false;
    }
    if (fresh)
    {
        delete m_pZavazevPainter;
        // The painter is given the pixel pointer, the size and the antialias setting when it is
        // made, so a new buffer needs a new painter.
        m_pZavazevPainter = new UZavazevPainter(pixels, m_nCanvasWidth, m_nCanvasHeight, m_bAntialias);
    }
    return m_pZavazevPainter && m_pZavazevPainter->CheckInitSuc();
}

void UShapeDiscreteConverter::ClearCanvas()
{
    if (m_pPainterData)
        UZavazevPainterDataManager::GetInstance()->ReleasePainterData(m_pPainterData);
    m_pPainterData = nullptr;
    delete m_pZavazevPainter;
    m_pZavazevPainter = nullptr;
    // Makes the next InitCanvas fetch a buffer and build a painter again; both pointers are null
    // until then.
    m_bNeedBuffer = true;
}

void UShapeDiscreteConverter::SetScanRect(int left, int top, int right, int bottom)
{
    // In 64 bits: path bounds far outside the canvas plus a large line width
    // must not wrap round into it.
    const int64_t w = m_nLineWidth;
    // The bounds are widened by the line width and cut to the canvas, whose last column is its
    // width - 1. With a canvas 100 wide and a line width of 3, 95 to 120 becomes 92 to 99, while
    // 105 to 120 starts at 102, beyond 99, and leaves nothing to read.
    const int64_t l = std::max<int64_t>(int64_t(left) - w, 0);
    const int64_t t = std::max<int64_t>(int64_t(top) - w, 0);
    const int64_t r = std::min<int64_t>(int64_t(right) + w, int64_t(m_nCanvasWidth) - 1);
    const int64_t b = std::min<int64_t>(int64_t(bottom) + w, int64_t(m_nCanvasHeight) - 1);
    if (l > r || t > b)
    {
        EmptyScanRect();
        return;
    }
    m_ScanRect.SetRect(int(l), int(t), int(r), int(b));
}

void UShapeDiscreteConverter::SetZavazevPainterLineDash()
{
    ZUF_ASSERT(nullptr != m_pZavazevPainter);
    if (!m_pZavazevPainter)
        return;
    // The painter outlives the conversion, so without the reset a solid line would inherit the
    // dashes of the shape before it.
    m_pZavazevPainter->ResetLineDash();
    if (m_nDashCount > 0)
        m_pZavazevPainter->SetLineDash(kDashOffset, m_pLengthArray, static_cast<unsigned int>(m_nDashCount));
}

// Gives null when there is no canvas; EndPath accepts that null and returns an empty rectangle.
// Both calls need the same fill value, since it selects the colour set here and the painting done
// there.
_ps_path* UShapeDiscreteConverter::BeginPath(bool fill)
{
    if (!InitCanvas())
        return nullptr;
    _ps_path* path = UZavazevPainter::PathCreate();
    // The painter keeps its transform from one conversion to the next; each
    // shape starts from none.
    m_pZavazevPainter->Identity();
    if (fill)
        m_pZavazevPainter->SetSourceColor(kShapeColour);
    else
        m_pZavazevPainter->SetStrokeColor(kShapeColour);
    m_pZavazevPainter->SetLineWidth(static_cast<int>(m_nLineWidth));
    SetZavazevPainterLineDash();
    return path;
}

URect UShapeDiscreteConverter::EndPath(_ps_path* path, bool fill)
{
    if (!path)
        return URect();
    m_pZavazevPainter->SetPath(path);
    if (fill)
        m_pZavazevPainter->Fill();
    else
        m_pZavazevPainter->Stroke();
    // The bounds must be taken before the path is destroyed. SetScanRect adds the line width to
    // the bounds it is given.
    const URect bounds = UZavazevPainter::PathBoundingRect(path);
    UZavazevPainter::PathDestroy(path);
    return bounds;
}

// Calls visit row by row, left to right, for the pixels whose alpha byte is not 0. There is no
// check against the canvas here: m_ScanRect must already lie within it, as SetScanRect ensures.
template <typename Visit>
void UShapeDiscreteConverter::WalkScanRect(Visit visit) const
{
    if (m_ScanRect.Left() > m_ScanRect.Right() || m_ScanRect.Top() > m_ScanRect.Bottom())
        return;
    ZUF_ASSERT(nullptr != m_pPainterData);
    const unsigned int* pixels = m_pPainterData ? m_pPainterData->InquiryData() : nullptr;
    if (!pixels)
        return;
    for (int y = m_ScanRect.Top(); y <= m_ScanRect.Bottom(); ++y)
    {
        // Rows follow each other without padding: in a canvas 100 wide, row 2 starts at pixel 200.
        const unsigned int* row = pixels + static_cast<size_t>(y) * static_cast<size_t>(m_nCanvasWidth);
        for (int x = m_ScanRect.Left(); x <= m_ScanRect.Right(); ++x)
            if (row[x] >> 24)
                visit(x, y, row[x]);
    }
}

void UShapeDiscreteConverter::GetPainterDot()
{
    m_DotArray.Clear();
    WalkScanRect([this](int x, int y, unsigned int word) {
        // The painter colour replaces the lower three bytes and the coverage stays: 0x80000000
        // with colour 0x00FF0000 becomes 0x80FF0000.
        const unsigned int colour =
            m_bUsePainterColor ? (word & 0xFF000000u) | (m_nPainterColor & 0x00FFFFFFu) : word;
        m_DotArray.PushBack(UShapeDot(x, y, colour));
    });
}

// Start and Finish are called even if no pixel is delivered, so the receiver sees a complete pair
// for an empty shape too.
void UShapeDiscreteConverter::ExportPainterDot()
{
    if (m_pPointExport)
        m_pPointExport->Start();
    WalkScanRect([this](int x, int y, unsigned int word) {
        // The mask tests the top three bits of the alpha byte, so a coverage of 31 is dropped and
        // 32 goes through. GetPainterDot has no such limit and keeps the faint pixels.
        if (m_pPointExport && (word & kExportedCoverageMask))
            m_pPointExport->Accept(static_cast<int16_t>(x), static_cast<int16_t>(y), static_cast<int>(word >> 24),
                                   true);
    });
    if (m_pPointExport)
        m_pPointExport->Finish();
}
