#include "UScanViewRegionDecorate.h"

#include "U2DScanPhysicalRange.h"
#include "UBitPattern.h"
#include "UBitPatternExport.h"
#include "UCoordiConvert.h"
#include "ULayoutInfoFile.h"
#include "URectangle.h"
#include "UScanViewRegion.h"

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
    if (!m_pRegion->HasSizeHandles() || m_pConvert == nullptr || m_pRange == nullptr)
        return;
    // The program's finders are given no clip reference: the handles sit at
    // the frame's four corners.
    const UScanViewRegion::ScanCorners c = UScanViewRegion::CornersOf(*m_pConvert, *m_pRange);
    const double corners[4][2] = {{c.ls, c.ds}, {c.le, c.ds}, {c.ls, c.de}, {c.le, c.de}};
    for (const auto& corner : corners) {
        double x = 0, y = 0;
        m_pConvert->SampleCoordiToPysDisplayCoordi(corner[0], corner[1], x, y);
        UPoint p;
        m_pConvert->PysDisplayCoordiToPixelDisplayCoordi(x, y, p);
        URectangle handle(static_cast<std::int16_t>(p.GetX() - 3), static_cast<std::int16_t>(p.GetY() - 3),
                          static_cast<std::int16_t>(p.GetX() + 3), static_cast<std::int16_t>(p.GetY() + 3));
        handle.SetCoordinate(&out, LINE_CUSTOM);
    }
}
