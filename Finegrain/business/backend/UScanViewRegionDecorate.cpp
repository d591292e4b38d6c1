/*
 * Draws a finder's region into its bit pattern in one of three styles, by setting the pattern's
 * colour and letting the region draw through a short-lived exporter. Dragging and inactive finders
 * share one solid-line path. Sizing draws dashes and then squares to take hold of, whose places go
 * from scan to physical to pixel coordinates. The decorator deletes none of the objects it points
 * to, so they must outlive its Draw calls.
 */
#include "UScanViewRegionDecorate.h"

#include "U2DScanPhysicalRange.h"
#include "UBitPattern.h"
#include "UBitPatternExport.h"
#include "UCoordiConvert.h"
#include "ULayoutInfoFile.h"
#include "URectangle.h"
#include "UScanViewRegion.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace {

void SolidLine(UBitPattern* pattern, UScanViewRegion* region, int colour, int width)
{
    if (pattern == nullptr || region == nullptr)
        return;
    UBitPatternExport out(pattern);
    pattern->ChangeColor(static_cast<unsigned int>(colour));
    region->Draw(&out, 1, 1, static_cast<short>(width));
}

} // namespace

// The line width is read from the layout settings once, here; a later change of the setting
// reaches this decorator only through SetLineWidth.
UScanViewRegionDecorate::UDecorator::UDecorator(UBitPattern* pattern, UScanViewRegion* region,
                                                U2DScanPhysicalRange* range, UCoordiConvert* convert,
                                                UCoordiConvert* clipConvert, int colour)
    : m_pPattern(pattern), m_pRegion(region), m_pRange(range), m_pConvert(convert), m_pClipConvert(clipConvert),
      m_nColour(colour), m_nLineWidth(ULayoutInfoFile::GetInstance()->GetKeyValue("MARK_LINE_WIDTH"))
{
}

void UScanViewRegionDecorate::UDragging::Draw()
{
    SolidLine(m_pPattern, m_pRegion, m_nColour, m_nLineWidth);
}

void UScanViewRegionDecorate::UInactive::Draw()
{
    SolidLine(m_pPattern, m_pRegion, m_nColour, m_nLineWidth);
}

void UScanViewRegionDecorate::USizing::Draw()
{
    if (m_pPattern == nullptr || m_pRegion == nullptr)
        return;
    UBitPatternExport out(m_pPattern);
    m_pPattern->ChangeColor(static_cast<unsigned int>(m_nColour));
    const short width = static_cast<short>(m_nLineWidth);
    m_pRegion->Draw(&out, width, width, width);
    // The outline is already drawn at this point, so a region without size handles, or a missing
    // conversion or range, costs only the handles.
    if (!m_pRegion->HasSizeHandles() || m_pConvert == nullptr || m_pRange == nullptr)
        return;
    const UScanViewRegion::ScanCorners c = UScanViewRegion::CornersOf(*m_pConvert, *m_pRange);
    // This order is the top-left, top-right, bottom-left, bottom-right order that ClipFrameEdges
    // expects of its corners.
    const double scan[4][2] = {{c.ls, c.ds}, {c.le, c.ds}, {c.ls, c.de}, {c.le, c.de}};
    double frame[4][2];
    for (int i = 0; i < 4; ++i)
        m_pConvert->SampleCoordiToPysDisplayCoordi(scan[i][0], scan[i][1], frame[i][0], frame[i][1]);
    std::vector<UPoint> handles;
    // -1 stands for no clip conversion and must stay different from both shape constants, because
    // a match below leads to the pointer being dereferenced.
    const int clipShape = m_pClipConvert != nullptr ? m_pClipConvert->CoreParam().ImgShape() : -1;
    if (m_pConvert->CoreParam().ImgShape() == UCoordiConvertCoreParam::kShapeLinear &&
        (clipShape == UCoordiConvertCoreParam::kShapeLinear || clipShape == UCoordiConvertCoreParam::kShapeTrapezium)) {
        // Only the part of the frame that the clip image shows can be taken
        // hold of: the handles sit at the ends of the frame's visible edges.
        for (const UScanViewRegion::EdgePiece& e : m_pRegion->ClipFrameEdges(*m_pClipConvert, frame)) {
            for (const auto& [x, y] : {std::pair{e.x0, e.y0}, std::pair{e.x1, e.y1}}) {
                UPoint p;
                m_pConvert->PysDisplayCoordiToPixelDisplayCoordi(x, y, p);
                // Neighbouring edges meet in a corner: a wholly visible frame gives four edges
                // with eight ends, and dropping equal pixels leaves four handles.
                if (std::find(handles.begin(), handles.end(), p) == handles.end())
                    handles.push_back(p);
            }
        }
    } else {
        for (const auto& corner : frame) {
            UPoint p;
            m_pConvert->PysDisplayCoordiToPixelDisplayCoordi(corner[0], corner[1], p);
            handles.push_back(p);
        }
    }
    for (const UPoint& p : handles) {
        // The square reaches 3 pixels to each side: a handle at (100, 50) spans (97, 47) to (103,
        // 53).
        URectangle handle(static_cast<std::int16_t>(p.GetX() - 3), static_cast<std::int16_t>(p.GetY() - 3),
                          static_cast<std::int16_t>(p.GetX() + 3), static_cast<std::int16_t>(p.GetY() + 3));
        handle.SetCoordinate(&out, LINE_CUSTOM);
    }
}
