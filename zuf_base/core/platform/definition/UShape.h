#pragma once

#include "UPointExport.h"
#include "UPointFilter.h"
#include "ZufBaseExport.h"

#include <cstdint>

// The dash patterns a shape can be drawn with.
enum LINE_TYPE
{
    LINE_SOLID = 0,      // every point
    LINE_DASH = 1,       // 8 drawn, 7 left out
    LINE_DOT = 2,        // 2 drawn, 8 left out
    LINE_SPARSE_DOT = 3, // 1 drawn, 7 left out
    LINE_DASH_DOT = 4,   // 8 drawn, 3 out, 2 drawn, 3 out
    LINE_CUSTOM = 6,     // the shape's own filter
};

// Base of the integer-pixel shapes. A shape hands the pixels of its outline
// to a receiver, through an optional point filter that makes dashes and
// thick pens. Neither the receiver nor the filter belongs to the shape.
class ZUF_BASE_EXPORT UShape
{
public:
    virtual ~UShape();
    virtual bool IsEmpty() const { return false; }
    // The interior as spans (x1, x2, y), both ends included, three values
    // per span; the buffer stays the shape's until the next call,
    // ClearFillLine, assignment or destruction. Null and 0 for shapes
    // without an interior.
    virtual void GetFillLine(int16_t*& lines, int& count);
    virtual void ClearFillLine() {}
    // Delivers the outline to the stored receiver through the stored filter.
    virtual void ScanConvert() = 0;
    // Rasterised points per unit of length; pattern periods scale with it.
    virtual float ScanRatio() { return 1.0f; }

    void SetFilter(UPointFilter* filter) { m_pFilter = filter; }
    UPointFilter* GetFilter() const { return m_pFilter; }
    void SetAntialias(bool antialias) { m_bAntialias = antialias; }
    bool IsAntialias() const { return m_bAntialias; }

    // Draws the shape into receiver with a dash pattern; the receiver stays
    // stored in the shape afterwards.
    void SetCoordinate(UPointExport* receiver, LINE_TYPE type);
    // Draws with onLength points of pen width, then offLength points left
    // out, repeating.
    void SetCoordinate(UPointExport* receiver, int16_t onLength, int16_t offLength, int16_t width);

protected:
    // The anti-aliased conversions hand the receiver and filter on.
    friend class UAbstactScanConvertStrategy;

    explicit UShape(UPointExport* receiver = nullptr, UPointFilter* filter = nullptr)
        : m_pFilter(filter), m_pExport(receiver)
    {
    }
    UShape(const UShape& other) = default;
    UShape& operator=(const UShape& other) = default;

    // False, with a report, when there is no receiver to deliver to.
    bool HasExport() const;
    // One outline point, through the filter when there is one. Inline:
    // every conversion calls it for every point it makes.
    void Export(int16_t x, int16_t y)
    {
        if (m_pExport == nullptr)
        {
            HasExport(); // the report
            return;
        }
        if (m_pFilter != nullptr)
            m_pFilter->FilterPoint(m_pExport, x, y, 0);
        else
            m_pExport->Accept(x, y, true);
    }
    // The points (xy[2i], xy[2i + 1]) for i below count, as that many
    // Export calls: a call per run through the filter and the receiver.
    void ExportPoints(const int16_t* xy, int count)
    {
        if (m_pExport == nullptr)
        {
            HasExport(); // the report
            return;
        }
        if (m_pFilter != nullptr)
            m_pFilter->FilterPoints(m_pExport, xy, count);
        else
            m_pExport->AcceptPoints(xy, count, true);
    }
    // Gathers a conversion's points and exports them in runs; Flush hands
    // on what is left (call it when the conversion ends).
    class PointRun
    {
    public:
        explicit PointRun(UShape& shape) : m_shape(shape) {}
        PointRun(const PointRun&) = delete;
        PointRun& operator=(const PointRun&) = delete;
        void Add(int16_t x, int16_t y)
        {
            if (m_nCount == kSize)
                Flush();
            m_xy[2 * m_nCount] = x;
            m_xy[2 * m_nCount + 1] = y;
            ++m_nCount;
        }
        void Flush()
        {
            if (m_nCount > 0)
                m_shape.ExportPoints(m_xy, m_nCount);
            m_nCount = 0;
        }

    private:
        static constexpr int kSize = 256;
        UShape& m_shape;
        int m_nCount = 0;
        int16_t m_xy[2 * kSize];
    };
    // Runs ScanConvert with filter in place and the receiver's Start and
    // Finish around it, then puts the previous filter back.
    void ConvertWithFilter(UPointExport* receiver, UPointFilter* filter);

    UPointFilter* m_pFilter = nullptr;
    UPointExport* m_pExport = nullptr;
    bool m_bAntialias = false;

private:
    // The filter of a dash type; null for LINE_SOLID. `kept` tells that the
    // shape's own filter serves (LINE_CUSTOM and unknown types).
    UPointFilter* CreateFilter(LINE_TYPE type, bool& kept);
};
