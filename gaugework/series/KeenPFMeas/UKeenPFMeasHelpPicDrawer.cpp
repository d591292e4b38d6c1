/*
 * Works out which reference points the help picture needs and paints them, with lines and organ
 * names, over the drawing. InitPoints fills the mode, the flip flag and the ordered point list
 * that the painting reads, so it has to run before DrawHelpPicture; without it the list is empty
 * and mode 0 applies. Painting takes each valid listed index through PointOf, which picks the
 * table and mirrors the height, and then places a marker, a letter and a number around that spot.
 * The label offsets depend on mode and flip, and the reference lines and organ names come last.
 */
#include "UKeenPFMeasHelpPicDrawer.h"

#include "UException.h"
#include "UFontDescriptor.h"
#include "UMeasImgInterface.h"
#include "UMeasImgInterfaceMng.h"
#include "UMeasPresetInfoAccessor.h"
#include "UMeasPresetRecords.h"
#include "UOutputDevice.h"
#include "UPainter.h"
#include "URect.h"
#include "USize.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

namespace
{
constexpr const char* kSourceFile = "UKeenPFMeasHelpPicDrawer";

constexpr unsigned int kGreen = 0x00FF00;
constexpr unsigned int kLetterColour = 0xF7931E;
constexpr unsigned int kOrganColour = 0xF0F0F0;
constexpr const char* kNumberCircle = "KeenPFNumberCircle";

// The switches of the parameter set, in their stored order.
enum ParamSwitch
{
    // The values index m_aSwitch directly, so they must keep matching the order in which the set
    // is stored.
    kBSD = 0,
    kBLDescMax = 1,
    kPUA = 2,
    kPVA = 3,
    kRVA = 4,
    kUTA = 5,
    kCxSPDist = 6,
    kRASPDist = 7,
};

struct TablePoint
{
    int16_t x;
    int16_t y;
};

// Picture coordinates of the points before the mirroring: the modes with a
// pubic reference line (1, 2) and mode 0. Points 6 and 7 exist in mode 0
// only.
constexpr TablePoint kPointsOtherModes[UKeenPFMeasHelpPicDrawer::s_nPointCount] = {
    {136, 257}, {15, 136}, {210, 184}, {202, 215}, {249, 194}, {275, 199}, {0, 0}, {0, 0}};
constexpr TablePoint kPointsMode0[UKeenPFMeasHelpPicDrawer::s_nPointCount] = {
    {83, 262}, {21, 190}, {131, 214}, {126, 229}, {153, 215}, {165, 216}, {218, 165}, {203, 247}};

// Without an accessor the caller gets a default-constructed parameter set instead of a failure.
UKeenPFMeasParamData ParamSetOf(bool b_frame_state)
{
    UMeasPresetInfoAccessor* p_host = UMeasPresetInfoAccessorMng::Instance()->GetAccessor();
    return p_host != nullptr ? p_host->GetKeenPFMeasParamData(b_frame_state) : UKeenPFMeasParamData();
}

// The text must be a terminated, non-null string, as its length is measured here. Font and colour
// are set on every call, so no earlier painter state leaks into the text.
void WriteText(UPainter& painter, UFontDescriptor* p_font, unsigned int n_colour, int n_x, int n_y,
               const char* sz_text)
{
    painter.SetFont(p_font);
    painter.SetPenColor(n_colour);
    painter.WriteString(n_x, n_y, sz_text, static_cast<int>(std::strlen(sz_text)));
}
} // namespace

UKeenPFMeasHelpPicDrawer::UKeenPFMeasHelpPicDrawer()
    : m_pLetterFont(std::make_unique<UFontDescriptor>()), m_pNumberFont(std::make_unique<UFontDescriptor>())
{
}

// Defined here because the header only forward-declares UFontDescriptor, and the unique_ptr
// members need the complete type to delete it.
UKeenPFMeasHelpPicDrawer::~UKeenPFMeasHelpPicDrawer() = default;

// With no image interface the id stays null, the assert is reported and the defaults are used:
// mode 0, rotation 0 and no vertical reversal, which gives m_bFlip = true. An image turned by 180
// degrees without reversal gives false.
void UKeenPFMeasHelpPicDrawer::InitPoints()
{
    UMeasImgInterface* p_img = UMeasImgInterfaceMng::GetInstance()->GetImgInterface();
    UGUID active_img_id(0);
    if (p_img != nullptr)
        active_img_id = p_img->GetActiveBImg();
    if (active_img_id.IsNull())
        UException::Assert("!active_img_id.IsNull()", "", kSourceFile, 141);

    bool b_vrev = false;
    int n_rotation = 0;
    m_bFrameState = false;
    m_nMode = 0;
    if (p_img != nullptr)
    {
        m_bFrameState = p_img->IsKeenPFRestFrmState(active_img_id);
        m_nMode = p_img->GetKeenPFRefCoord(active_img_id);
        b_vrev = p_img->GetImgVRevFlag(active_img_id);
        n_rotation = p_img->GetBImgRoatation(active_img_id);
    }
    // The drawings show the organs upside down against an upright image:
    // an image turned half round is shown the way it is stored.
    m_bFlip = n_rotation == 180 ? b_vrev : !b_vrev;

    // The order of insertion is what the user sees as numbering, because DrawHelpPicture writes
    // position + 1. In mode 0 with only kPVA on, the list is {0, 5}, so S gets number 1 and V gets
    // number 2.
    m_vecPoints.clear();
    m_vecPoints.push_back(0);
    if (m_nMode == 1 || m_nMode == 2)
        m_vecPoints.push_back(1);
    // The parameter set depends on the frame state, so m_bFrameState has to be read from the image
    // first.
    const UKeenPFMeasParamData param = ParamSetOf(m_bFrameState);
    const auto on = [&param](int n_switch) { return param.m_aSwitch[n_switch] != 0; };
    // The nesting shares points between switches without duplicates: kPUA or kBSD needs point 2,
    // kUTA adds 3, and kRVA adds 3 and 4.
    if (on(kPUA) || on(kBSD) || on(kRVA) || on(kUTA))
    {
        m_vecPoints.push_back(2);
        if (on(kRVA) || on(kUTA))
        {
            m_vecPoints.push_back(3);
            if (on(kRVA))
                m_vecPoints.push_back(4);
        }
    }
    if (on(kPVA) || on(kBLDescMax))
        m_vecPoints.push_back(5);
    if (m_nMode == 0)
    {
        if (on(kCxSPDist))
            m_vecPoints.push_back(6);
        if (on(kRASPDist))
            m_vecPoints.push_back(7);
    }
}

// Does no range check: the caller must pass 0 to 7. Only the height is mirrored; point 0 in mode 0
// is (83, 262) and becomes (83, 68) when flipped in the 330 high picture.
UPoint UKeenPFMeasHelpPicDrawer::PointOf(int n_point) const
{
    const TablePoint& point = m_nMode == 0 ? kPointsMode0[n_point] : kPointsOtherModes[n_point];
    const int n_y = m_bFlip ? m_nHeight - point.y : point.y;
    return UPoint(point.x, static_cast<int16_t>(n_y));
}

// Draws a 7 by 7 rounded border around the point and fills the 5 by 5 pixels inside it.
void UKeenPFMeasHelpPicDrawer::DrawMarker(UPainter& painter, int n_x, int n_y)
{
    // The border is drawn over the colour beneath the marker's centre; a
    // centre off the device has none.
    unsigned int n_inner = 0;
    if (UOutputDevice* p_device = painter.GetOutputDevice())
    {
        // The marker position is relative to the painter's start, while GetPixel wants device
        // coordinates, so the start is added before the bounds test.
        const int n_abs_x = n_x + painter.GetStartX();
        const int n_abs_y = n_y + painter.GetStartY();
        const USize size = p_device->GetSize();
        if (n_abs_x >= 0 && n_abs_y >= 0 && n_abs_x < size.GetWidth() && n_abs_y < size.GetHeight())
            n_inner = p_device->GetPixel(n_abs_x, n_abs_y);
    }
    painter.SetPenColor(kGreen);
    const URect border(n_x - 3, n_y - 3, n_x + 3, n_y + 3);
    painter.PaintCornerRectBorder(&border, 7, 7, kGreen, n_inner, UBorderProperty(), true, true);
    // WritePoint takes no colour of its own, so the pen has to be green again after the border
    // call.
    painter.SetPenColor(kGreen);
    // A point near an edge has part of its marker off the picture: only
    // the pixels inside it are written.
    for (int n_py = n_y - 2; n_py <= n_y + 2; ++n_py)
    {
        for (int n_px = n_x - 2; n_px <= n_x + 2; ++n_px)
        {
            if (n_px < 0 || n_py < 0 || n_px >= m_nWidth || n_py >= m_nHeight)
                continue;
            painter.WritePoint(n_px, n_py);
        }
    }
}

void UKeenPFMeasHelpPicDrawer::DrawHelpPicture(UPainter& painter)
{
    const std::string str_char_array = s_szPointLetters;
    for (size_t k = 0; k < m_vecPoints.size(); ++k)
    {
        const int point_index = m_vecPoints[k];
        if (!(point_index >= 0 && point_index < s_nPointCount))
        {
            UException::Assert("point_index >= 0 && point_index < 8", "", kSourceFile, 193);
            // Neither a position nor a letter exists for it: the letter's
            // check is reported too, and nothing of the point is drawn.
            UException::Assert("n_point < str_char_array.length()", "", kSourceFile, 367);
            continue;
        }
        const UPoint point = PointOf(point_index);
        DrawMarker(painter, point.GetX(), point.GetY());

        const char sz_letter[2] = {str_char_array[static_cast<size_t>(point_index)], '\0'};
        const UPoint letter = GetLabelPosition(point_index, true);
        WriteText(painter, m_pLetterFont.get(), kLetterColour, letter.GetX(), letter.GetY() + 5, sz_letter);

        // The number comes from the place in the list, not from the point index, so it changes
        // with the active switches while the letter does not.
        const std::string str_number = std::to_string(k + 1);
        const UPoint number = GetLabelPosition(point_index, false);
        const UFontGlyphDim dim = m_pNumberFont->GetStringDim(str_number.c_str());
        // Centres the 16 pixel circle on the number. Vertically the text is written 5 lower and
        // half the circle is 8, which gives the -3; for number y 50 and height 12 the circle
        // starts at 53.
        const UPoint circle(static_cast<int16_t>(number.GetX() + dim.width / 2 - 7),
                            static_cast<int16_t>(number.GetY() + dim.height / 2 - 3));
        // Painted before the number, which would otherwise be covered.
        painter.PaintImg(16, 16, kNumberCircle, &circle);
        WriteText(painter, m_pNumberFont.get(), 0, number.GetX(), number.GetY() + 5, str_number.c_str());
    }
    DrawReferenceLines(painter);
    DrawOrganLabels(painter);
}

// In modes 0 and 1 the horizontal line runs from S to 25 pixels before the right edge, x = 305. An
// unknown mode draws no line.
void UKeenPFMeasHelpPicDrawer::DrawReferenceLines(UPainter& painter)
{
    const UPoint s = PointOf(0);
    const UPoint p = PointOf(1);
    switch (m_nMode)
    {
    case 0:
        DrawThickLine(painter, s.GetX(), s.GetY(), m_nWidth - 25, s.GetY());
        break;
    case 1:
        DrawThickLine(painter, p.GetX(), p.GetY(), s.GetX(), s.GetY());
        DrawThickLine(painter, s.GetX(), s.GetY(), m_nWidth - 25, s.GetY());
        break;
    case 2:
        // The line from P through S, continued beyond S by its own length.
        DrawThickLine(painter, p.GetX(), p.GetY(), s.GetX(), s.GetY());
        DrawThickLine(painter, s.GetX(), s.GetY(), 2 * s.GetX() - p.GetX(), 2 * s.GetY() - p.GetY());
        break;
    default:
        break;
    }
}

// These positions are fixed for the background drawings and do not come from PointOf, so a change
// to a drawing or to the point tables does not move them. The flipped values are separate choices,
// not mirrored ones.
void UKeenPFMeasHelpPicDrawer::DrawOrganLabels(UPainter& painter)
{
    const bool f = m_bFlip;
    UFontDescriptor* p_font = m_pLetterFont.get();
    if (m_nMode != 0)
    {
        WriteText(painter, p_font, kOrganColour, f ? 30 : 60, f ? 137 : 152, "SP");
        WriteText(painter, p_font, kOrganColour, 118, f ? 200 : 93, "Bladder");
        return;
    }
    WriteText(painter, p_font, kOrganColour, f ? 30 : 33, f ? 100 : 210, "SP");
    WriteText(painter, p_font, kOrganColour, f ? 72 : 77, f ? 161 : 142, "Bladder");
    WriteText(painter, p_font, kOrganColour, f ? 117 : 153, f ? 220 : 90, "Uterus");
    WriteText(painter, p_font, kOrganColour, f ? 256 : 259, f ? 156 : 150, "Rectum");
}

// Normally the letter stands above the point and the number above the letter; for points 3 and 5
// the letter goes to the right instead. With a glyph of 8 by 12, point 0 at (136, 257) gives
// letter (136, 238) and number (140, 224). The caller writes both 5 pixels lower. An index outside
// 0 to 5 gives a default point.
UPoint UKeenPFMeasHelpPicDrawer::GetLabelPosition(int n_point, bool b_letter)
{
    if (m_nMode == 0)
        return GetLabelPositionMode0(n_point, b_letter);
    if (n_point < 0 || n_point > 5)
        return UPoint();
    // The size of "R" stands in for every letter and for the number, so the layout does not shift
    // with the character shown.
    const UFontGlyphDim dim = m_pLetterFont->GetStringDim("R");
    const int w = dim.width;
    const int h = dim.height;
    const UPoint point = PointOf(n_point);
    const int x = point.GetX();
    const int y = point.GetY();
    int ax = 0;
    int ay = 0;
    int nx = 0;
    int ny = 0;
    if (n_point == 3 || n_point == 5)
    {
        ax = x + 7;
        ay = y - h / 2;
        nx = ax + w / 2;
        ny = ay - h - 2;
    }
    else
    {
        ax = x;
        ay = y - h - 7;
        nx = x + w / 2;
        ny = ay - h - 2;
    }
    // Flipped points 0 to 3 need their own offsets, while 4 and 5 keep the ones above. The added
    // pixels are fixed and do not grow with the font.
    if (m_bFlip)
    {
        switch (n_point)
        {
        case 0:
            ax -= w / 2;
            nx -= w / 2;
            break;
        case 1:
            ax = x - w / 2;
            ay = y + 5;
            nx = x;
            ny = y + 10 + h;
            break;
        case 2:
            ax += 5;
            ay += 24;
            nx += 5;
            ny += 24;
            break;
        case 3:
            nx = ax + w + 3;
            ny = ay - 5;
            break;
        default:
            break;
        }
    }
    return b_letter ? UPoint(static_cast<int16_t>(ax), static_cast<int16_t>(ay))
                    : UPoint(static_cast<int16_t>(nx), static_cast<int16_t>(ny));
}

UPoint UKeenPFMeasHelpPicDrawer::GetLabelPositionMode0(int n_point, bool b_letter)
{
    if (n_point < 0 || n_point >= s_nPointCount)
        return UPoint();
    const UFontGlyphDim dim = m_pLetterFont->GetStringDim("R");
    const int w = dim.width;
    const int h = dim.height;
    // Half a glyph plus one pixel is the unit of the offsets below: an 8 by 12 glyph gives f = 5
    // and g = 7, so unflipped point 0 at (83, 262) puts its letter at (78, 262) and its number at
    // (68, 269).
    const int f = w / 2 + 1;
    const int g = h / 2 + 1;
    const UPoint point = PointOf(n_point);
    const int x = point.GetX();
    const int y = point.GetY();
    struct Pair
    {
        int ax, ay, nx, ny;
    };
    Pair pair{x, y, x, y};
    if (!m_bFlip)
    {
        switch (n_point)
        {
        case 0: pair = {x - f, y, x - 3 * f, y + g}; break;
        // InitPoints does not list point 1 in mode 0, so this entry only keeps the switch
        // complete.
        case 1: pair = {x, y, x, y}; break;
        case 2: pair = {x - f, y - 3 * g, x - 2 * f, y - 5 * g + 2}; break;
        case 3: pair = {x, y, x + 3 - 3 * f, y - g}; break;
        case 4: pair = {x - f, y - 3 * g, x - f, y - 5 * g + 2}; break;
        case 5: pair = {x, y - 3 * g, x + f, y - 5 * g + 2}; break;
        case 6: pair = {x + f, y - 2 * g, x - 2 * f, y - 2 * g - 3}; break;
        // After the range check above, only point 7 can reach the default.
        default: pair = {x - 2 * f - 2, y - 2 * g, x + 3 - f, y - 3 * g - 2}; break;
        }
    }
    else
    {
        switch (n_point)
        {
        case 0: pair = {x - 2 * f, y - 3 * g, x, y - 4 * g}; break;
        case 1: pair = {x, y, x, y}; break;
        case 2: pair = {x - f, y, x - 2 * f, y + 2 * g + 2}; break;
        case 3: pair = {x - 2 * f, y - 3 * g + 2, x - 3 * f, y - 3}; break;
        case 4: pair = {x - f, y, x - f, y + 2 * g + 3}; break;
        case 5: pair = {x, y, x + f, y + 2 * g + 1}; break;
        case 6: pair = {x + f, y - g - 4, x - 2 * f, y + 1}; break;
        default: pair = {x + 2 - f, y, x + w / 2 - 1, y + 2 * g + 3}; break;
        }
    }
    return b_letter ? UPoint(static_cast<int16_t>(pair.ax), static_cast<int16_t>(pair.ay))
                    : UPoint(static_cast<int16_t>(pair.nx), static_cast<int16_t>(pair.ny));
}

// The steepness decides where the copies go, since copies shifted along the line's own direction
// would add no thickness. From (15, 136) to (136, 257) the slope is 1, so three rows are drawn. A
// line of zero length counts as vertical.
void DrawThickLine(UPainter& painter, int n_x1, int n_y1, int n_x2, int n_y2)
{
    painter.SetPenColor(kGreen);
    // A vertical line has no finite slope: it counts as steep.
    const bool b_vertical = n_x2 == n_x1;
    const float s = b_vertical ? 0.0f
                               : std::fabs(static_cast<float>(n_y2 - n_y1) / static_cast<float>(n_x2 - n_x1));
    if (!b_vertical && s <= 0.5f)
    {
        // The second copy lies one row above the given line, at y - 1.
        for (int d = -1; d <= 0; ++d)
            painter.WriteLine(n_x1, n_y1 + d, n_x2, n_y2 + d);
    }
    else if (b_vertical || s >= 2.0f)
    {
        for (int d = -1; d <= 0; ++d)
            painter.WriteLine(n_x1 + d, n_y1, n_x2 + d, n_y2);
    }
    else
    {
        for (int d = -1; d <= 1; ++d)
            painter.WriteLine(n_x1, n_y1 + d, n_x2, n_y2 + d);
    }
}
