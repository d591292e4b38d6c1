#pragma once

#include "UPoint.h"
#include "UShape.h"

#include <cstdint>
#include <vector>

class U2DScanPhysicalRange;
class UCoordiConvert;
class UPointExport;

// The sample frame's physical range turned into drawable shapes in screen
// pixels, in the form the image's scan geometry gives it. The conversions
// and the range are those of the last Setup and are not owned: HitTest may
// only be asked while they live.
class UScanViewRegion {
public:
    static constexpr int kTypeArc = 0;
    static constexpr int kTypeParallelogram = 1;
    static constexpr int kTypeTrapezium = 3;

    // The frame's corners in scan coordinates on one conversion: sample
    // lines of the line start and end, sample points of the depth start and
    // end.
    struct ScanCorners {
        double ls = 0, le = 0, ds = 0, de = 0;
    };
    static ScanCorners CornersOf(const UCoordiConvert& convert, U2DScanPhysicalRange& range);
    // The frame's corner pixels P0 (ls, ds), P1 (le, ds), P2 (ls, de) and
    // P3 (le, de).
    static void CornerPixels(const UCoordiConvert& convert, const ScanCorners& c, UPoint corners[4]);

    explicit UScanViewRegion(int type) : m_nType(type) {}
    virtual ~UScanViewRegion() = default;
    UScanViewRegion(const UScanViewRegion&) = delete;
    UScanViewRegion& operator=(const UScanViewRegion&) = delete;

    virtual void Draw(UPointExport* out, LINE_TYPE lineType);
    virtual void Draw(UPointExport* out, short length1, short length2, short width);
    virtual std::int32_t GetHandlePoints(std::vector<UPoint>& points);
    virtual bool HasSizeHandles() { return true; }
    virtual bool HitTest(const UPoint& point);
    virtual std::vector<UShape*> GetShapes() = 0;
    virtual void Build(UCoordiConvert* convert, U2DScanPhysicalRange* range, UCoordiConvert* clip) = 0;
    // A straight piece in physical display coordinates.
    struct EdgePiece {
        double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    };
    // For the four edges (top, left, right, bottom) of the figure with the
    // physical corners top-left, top-right, bottom-left, bottom-right, the
    // part inside the image area of `area`, in edge order; an edge with no
    // such part gives none. Regions whose edges are not straight clip
    // nothing.
    virtual std::vector<EdgePiece> ClipFrameEdges(const UCoordiConvert& area, const double corners[4][2]) const
    {
        (void)area;
        (void)corners;
        return {};
    }

    void Setup(UCoordiConvert* convert, U2DScanPhysicalRange* range, UCoordiConvert* clip);
    int GetType() const { return m_nType; }

protected:
    // Inside the frame's scan rectangle (all bounds inclusive), the pixel
    // taken back to scan coordinates on the stored conversion.
    bool InsideScanRange(const UPoint& point) const;

    UCoordiConvert* m_pConvert = nullptr;
    UCoordiConvert* m_pClipConvert = nullptr;
    U2DScanPhysicalRange* m_pRange = nullptr;

private:
    // Hands copies of the drawn shapes to the analysis manager's outline
    // store: the manager keeps pointers for the views long after this
    // region is gone, so they must not be this region's own shapes.
    void PublishShapes(const std::vector<UShape*>& shapes) const;

    std::int32_t m_nType;
};
