/*
 * Holds what the scan regions share: turning a physical range into sample coordinates and corner
 * pixels, drawing the shapes and testing points. Setup stores the converters and range, then lets
 * the derived Build make the shapes. Both Draw variants export each shape's coordinates and then
 * pass copies to the analysis manager, so the manager does not depend on the region's own shapes.
 */
#include "UScanViewRegion.h"

#include "U2DScanPhysicalRange.h"
#include "UAnnulusSector.h"
#include "UCoordiConvert.h"
#include "UException.h"
#include "ULine.h"
#include "UMultiLineSegment.h"
#include "USRCAnalysisManager.h"

#include <memory>

namespace {

// The copies handed to the analysis manager, alive until the process ends
// (the manager's lists only grow).
std::vector<std::unique_ptr<UShape>>& PublishedShapes()
{
    static std::vector<std::unique_ptr<UShape>> shapes;
    return shapes;
}

UShape* CopyOf(UShape* shape)
{
    // A line is rebuilt from its two end points, while the other known kinds use their copy
    // constructors.
    if (auto* line = dynamic_cast<ULine*>(shape))
        return new ULine(line->GetStart(), line->GetEnd());
    if (auto* sector = dynamic_cast<UAnnulusSector*>(shape))
        return new UAnnulusSector(*sector);
    if (auto* chain = dynamic_cast<UMultiLineSegment*>(shape))
        return new UMultiLineSegment(*chain);
    // A kind not listed above has no copy; a new shape class must be added here to be published.
    return nullptr;
}

} // namespace

UScanViewRegion::ScanCorners UScanViewRegion::CornersOf(const UCoordiConvert& convert, U2DScanPhysicalRange& range)
{
    ScanCorners c;
    // Lines and depths go through separate conversions, each giving the start and end of the range
    // in sample units.
    convert.PysLinePosToSampleLineNo(range.GetDispLineRange0(), c.ls);
    convert.PysLinePosToSampleLineNo(range.GetDispLineRange1(), c.le);
    c.ds = convert.SampleDepthToSamplePoint(range.GetDispPointRange0());
    c.de = convert.SampleDepthToSamplePoint(range.GetDispPointRange1());
    return c;
}

void UScanViewRegion::CornerPixels(const UCoordiConvert& convert, const ScanCorners& c, UPoint corners[4])
{
    // The order is start line then end line at the first depth, then the same at the second. It is
    // not a walk round the outline: joining 0, 1, 2, 3 in turn would cross the middle.
    convert.SampleCoordiToPixelDisplayCoordi(c.ls, c.ds, corners[0]);
    convert.SampleCoordiToPixelDisplayCoordi(c.le, c.ds, corners[1]);
    convert.SampleCoordiToPixelDisplayCoordi(c.ls, c.de, corners[2]);
    convert.SampleCoordiToPixelDisplayCoordi(c.le, c.de, corners[3]);
}

void UScanViewRegion::Setup(UCoordiConvert* convert, U2DScanPhysicalRange* range, UCoordiConvert* clip)
{
    m_pConvert = convert;
    m_pRange = range;
    m_pClipConvert = clip;
    // Build runs last, so derived code can already rely on the stored members.
    Build(convert, range, clip);
}

void UScanViewRegion::Draw(UPointExport* out, LINE_TYPE lineType)
{
    // Fetched once, so the same list is drawn and published.
    const std::vector<UShape*> shapes = GetShapes();
    for (UShape* shape : shapes) {
        if (shape == nullptr)
            UException::Assert("shapes[shape_index]", "", __FILE__, __LINE__);
        else
            shape->SetCoordinate(out, lineType);
    }
    PublishShapes(shapes);
}

void UScanViewRegion::Draw(UPointExport* out, short length1, short length2, short width)
{
    const std::vector<UShape*> shapes = GetShapes();
    for (UShape* shape : shapes) {
        if (shape == nullptr)
            UException::Assert("shapes[shape_index]", "", __FILE__, __LINE__);
        else
            shape->SetCoordinate(out, length1, length2, width);
    }
    PublishShapes(shapes);
}

void UScanViewRegion::PublishShapes(const std::vector<UShape*>& shapes) const
{
    std::vector<UShape*> copies;
    copies.reserve(shapes.size());
    for (UShape* shape : shapes) {
        UShape* copy = shape != nullptr ? CopyOf(shape) : nullptr;
        if (copy != nullptr)
            PublishedShapes().emplace_back(copy);
        // Null entries are kept too, so each copy has the same index as its shape and the count
        // below matches the list.
        copies.push_back(copy);
    }
    // The whole list is one group: three shapes give the single count 3.
    const std::vector<int> count{static_cast<int>(shapes.size())};
    USRCAnalysisManager::GetInstance()->AddRegionShapes(copies, count, m_nType);
}

std::int32_t UScanViewRegion::GetHandlePoints(std::vector<UPoint>& points)
{
    (void)points;
    // By default a region offers no handles and leaves the list alone.
    return 0;
}

bool UScanViewRegion::HitTest(const UPoint& point)
{
    (void)point;
    return false;
}

bool UScanViewRegion::InsideScanRange(const UPoint& point) const
{
    // Before Setup no point counts as inside.
    if (m_pConvert == nullptr || m_pRange == nullptr)
        return false;
    const ScanCorners c = CornersOf(*m_pConvert, *m_pRange);
    double line = 0, sample = 0;
    m_pConvert->PixelDisplayCoordiToSampleCoordi(point, line, sample);
    return c.ls <= line && line <= c.le && c.ds <= sample && sample <= c.de;
}
