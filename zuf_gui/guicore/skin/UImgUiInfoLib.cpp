/*
 * Works out the nine-grid bands of skin images and keeps them in one map, filled either from the
 * eight numbers of an INI value or by tracing the image. A lookup that misses loads the picture,
 * picks a judge for its pixel format, scans rows or columns for the outermost shape pixels, cuts
 * that outline into four corner runs and turns these into regions and band sizes. The judge is a
 * member that the tracing steps share, so it has to be set before an outline is generated.
 */
#include "UImgUiInfoLib.h"

#include "UAlphaBorderJudgeStrategy.h"
#include "UBkgColorBorderJudgeStrategy.h"
#include "UException.h"
#include "UIconLib.h"
#include "UImage.h"
#include "UIniReader.h"
#include "UShapeBorderJudgeStrategy.h"
#include "UStrStrMap.h"
#include "UStringArray.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>

namespace
{
constexpr int kFieldCount = 8;
// The longest value read; the rest of a longer one is ignored.
constexpr size_t kMaxValueLength = 255;

// The eight numbers of a value. A field the value lacks, or an empty one,
// reads as 0.
void ParseFields(UIniReader& reader, const char* name, const std::string& value, int (&fields)[kFieldCount])
{
    using std::string;
    // With 0-0-40-30-6 the first five fields read 0, 0, 40, 30 and 6; the last three are reported
    // as empty and stay 0. A minus sign at the start is a separator too, so a value beginning with
    // -5 has an empty first field and 5 as its second.
    size_t start = 0;
    bool ended = false;
    for (int i = 0; i < kFieldCount; ++i)
    {
        fields[i] = 0;
        std::string sub_str;
        if (!ended)
        {
            // The eighth field is never split: it takes the whole rest of the value, further minus
            // signs included.
            const size_t pos = i + 1 < kFieldCount ? value.find('-', start) : string::npos;
            if (pos == string::npos)
            {
                // The first four fields are the valid area: each must be
                // followed by another field.
                if (i < 4)
                    ZUF_ASSERT_MSG(pos!=string::npos, name);
                sub_str = value.substr(start);
                ended = true;
            }
            else
            {
                sub_str = value.substr(start, pos - start);
                start = pos + 1;
            }
        }
        ZUF_ASSERT_MSG(!sub_str.empty(), name);
        if (sub_str.empty())
            continue;
        fields[i] = reader.StringToInt(sub_str.c_str());
    }
}

ImgUiInfo InfoFromFields(const int (&fields)[kFieldCount])
{
    ImgUiInfo info;
    info.mImgValidStartPosi = UPoint(static_cast<int16_t>(fields[0]), static_cast<int16_t>(fields[1]));
    info.mImgValidEndPosi = UPoint(static_cast<int16_t>(fields[2]), static_cast<int16_t>(fields[3]));
    info.mLeftWidth = fields[4];
    info.mRightWidth = fields[5];
    info.mTopHeight = fields[6];
    info.mBottomHeight = fields[7];
    info.mImgWidth = info.mImgValidEndPosi.GetX();
    info.mImgHeight = info.mImgValidEndPosi.GetY();
    return info;
}

// One corner run of an outline: the points from `first` on while they lie
// inside the bounding box (`inside`), then the point that stopped the run,
// which must lie on the box (reported with `text` otherwise). Points are
// made relative to `origin`.
template <class List, class It, class Inside, class OnBox>
List CornerRun(It first, It last, Inside inside, OnBox onBox, const char* text, int originX, int originY)
{
    // For x values 5, 3, 2, 2 and a box that starts at x 2, the run takes 5 and 3, stops at the
    // first 2 and adds it as well, giving 3, 1, 0 once the origin is subtracted.
    List run;
    auto add = [&](const auto& p) { run.push_back({p.x - originX, p.y - originY}); };
    for (; first != last && inside(*first); ++first)
        add(*first);
    if (first == last || !onBox(*first))
        UException::Assert(text, "", __FILE__, __LINE__);
    if (first != last)
        add(*first);
    return run;
}

// The four corner runs of an outline traced along one axis (`coord` is
// the scanned coordinate): from each end of the near list up to the box's
// near side, and from each end of the far list up to its far side. In
// order: near list from the first, near from the last, far from the first,
// far from the last.
template <class List, class Point, class Member>
std::array<List, 4> CornerRuns(const List& nearList, const List& farList, Member coord, const Point& minCorner,
                               const Point& maxCorner, const char* const (&texts)[4])
{
    // Reverse iterators make the second and fourth runs start at the other end of the outline, so
    // each run walks from a corner of the shape towards the middle.
    const int lo = minCorner.*coord;
    const int hi = maxCorner.*coord;
    const auto afterLo = [lo, coord](const Point& p) { return p.*coord > lo; };
    const auto atLo = [lo, coord](const Point& p) { return p.*coord == lo; };
    const auto beforeHi = [hi, coord](const Point& p) { return p.*coord < hi; };
    const auto atHi = [hi, coord](const Point& p) { return p.*coord == hi; };
    const int ox = minCorner.x;
    const int oy = minCorner.y;
    return {CornerRun<List>(nearList.begin(), nearList.end(), afterLo, atLo, texts[0], ox, oy),
            CornerRun<List>(nearList.rbegin(), nearList.rend(), afterLo, atLo, texts[1], ox, oy),
            CornerRun<List>(farList.begin(), farList.end(), beforeHi, atHi, texts[2], ox, oy),
            CornerRun<List>(farList.rbegin(), farList.rend(), beforeHi, atHi, texts[3], ox, oy)};
}

// The used part: the traced box, its end one past its last pixel.
template <class Point>
void SetValidArea(ImgUiInfo& info, const Point& minCorner, const Point& maxCorner)
{
    // A last pixel at x 39 gives an end of 40, so end minus start is the width without a further
    // 1.
    info.mImgValidStartPosi = UPoint(static_cast<int16_t>(minCorner.x), static_cast<int16_t>(minCorner.y));
    info.mImgValidEndPosi = UPoint(static_cast<int16_t>(maxCorner.x + 1), static_cast<int16_t>(maxCorner.y + 1));
}

// The union of one strip per outline point.
template <class List, class Strip>
URegion StripRegion(const List& points, Strip strip)
{
    URegion region;
    for (const auto& p : points)
    {
        // A point on the box side has nothing outside it and gives an empty rectangle, which is
        // skipped; a corner that is not cut in therefore leaves an empty region.
        const URect r = strip(p);
        if (r.Width() > 0 && r.Height() > 0)
            region |= r;
    }
    return region;
}

int BoundWidth(const URegion& r)
{
    return r.IsEmpty() ? 0 : r.GetBoundRect().Width();
}

int BoundHeight(const URegion& r)
{
    return r.IsEmpty() ? 0 : r.GetBoundRect().Height();
}

// Moves the corner regions into their cells' own coordinates, derives the
// band sizes from them and stores all of it. The regions of the right and
// bottom cells reach the valid area's right and bottom edge: moving them by
// their size less the area's leaves them at the cell's origin.
void FinishCorners(URegion& topLeft, URegion& bottomLeft, URegion& topRight, URegion& bottomRight, int w, int h,
                   ImgUiInfo& img_ui_info)
{
    if (!bottomLeft.IsEmpty())
        bottomLeft.Offset(0, BoundHeight(bottomLeft) - h);
    if (!topRight.IsEmpty())
        topRight.Offset(BoundWidth(topRight) - w, 0);
    // With an area of 40 by 30, a region 6 wide and 5 high spans x 34 to 40 and y 25 to 30; moving
    // it by 6 - 40 and 5 - 30 brings it to 0, 0.
    if (!bottomRight.IsEmpty())
        bottomRight.Offset(BoundWidth(bottomRight) - w, BoundHeight(bottomRight) - h);

    // A band has to hold the larger of its two corners. When left and right do not fit together,
    // only the left gives way: for an area 10 wide with both at 6, left becomes 10 - 6 - 1 = 3.
    // Top gives way to bottom in the same manner. The corner regions themselves keep their full
    // size.
    img_ui_info.mLeftWidth = std::max(BoundWidth(topLeft), BoundWidth(bottomLeft));
    img_ui_info.mRightWidth = std::max(BoundWidth(topRight), BoundWidth(bottomRight));
    img_ui_info.mTopHeight = std::max(BoundHeight(topLeft), BoundHeight(topRight));
    img_ui_info.mBottomHeight = std::max(BoundHeight(bottomLeft), BoundHeight(bottomRight));
    // One column and one row stay for the stretched middle.
    if (img_ui_info.mLeftWidth + img_ui_info.mRightWidth >= w)
        img_ui_info.mLeftWidth = w - img_ui_info.mRightWidth - 1;
    if (img_ui_info.mTopHeight + img_ui_info.mBottomHeight >= h)
        img_ui_info.mTopHeight = h - img_ui_info.mBottomHeight - 1;
    // For an area whose coordinates fit 16 bits, a right or bottom band is at most one less than
    // the area, because the outline pixel is not part of its strip; the steps above then leave 0
    // at the least.
    ZUF_ASSERT(img_ui_info.mLeftWidth>=0 && img_ui_info.mRightWidth>=0 && img_ui_info.mTopHeight>=0 && img_ui_info.mBottomHeight>=0);

    img_ui_info.mTopLeftRgn = topLeft;
    img_ui_info.mBottomLeftRgn = bottomLeft;
    img_ui_info.mTopRightRgn = topRight;
    img_ui_info.mBottomRightRgn = bottomRight;
}

// Both corners of the traced box span it: the smaller of each coordinate
// to the first, the larger to the second.
template <class Point>
void NormaliseCorners(Point& minCorner, Point& maxCorner)
{
    // Both values are worked out before either corner is written, since each needs the old pair.
    // Once a point has been traced the corners are already in order; with none they still hold
    // their starting values, and the swap makes them span the image.
    const Point lo{std::min(minCorner.x, maxCorner.x), std::min(minCorner.y, maxCorner.y)};
    const Point hi{std::max(minCorner.x, maxCorner.x), std::max(minCorner.y, maxCorner.y)};
    minCorner = lo;
    maxCorner = hi;
}
} // namespace

UImgUiInfoLib* UImgUiInfoLib::s_pInstance = nullptr;

UImgUiInfoLib::UImgUiInfoLib() : m_pBorderJudger(nullptr) {}

UImgUiInfoLib::~UImgUiInfoLib()
{
    Clear();
}

UImgUiInfoLib* UImgUiInfoLib::Instance()
{
    if (s_pInstance == nullptr)
        s_pInstance = new UImgUiInfoLib;
    return s_pInstance;
}

void UImgUiInfoLib::Release()
{
    if (s_pInstance == nullptr)
        return;
    s_pInstance->Clear();
    delete s_pInstance;
    s_pInstance = nullptr;
}

void UImgUiInfoLib::Clear()
{
    delete m_pBorderJudger;
    // The reset pointer lets Clear run twice, as it does when Release calls it and then deletes
    // the instance, whose destructor calls it again.
    m_pBorderJudger = nullptr;
    m_Infos.clear();
}

void UImgUiInfoLib::AddImgUiInfoFile(const char* path)
{
    if (path == nullptr)
        return;
    UIniReader reader;
    if (!reader.LoadIniFile(path))
        return;
    const UStringArray names = reader.GetAllValue().GetKeySet();
    for (int k = 0; k < names.size(); ++k)
    {
        std::string value;
        reader.GetAllValue().GetValue(names[k], value);
        if (value.size() > kMaxValueLength)
            value.resize(kMaxValueLength);
        int fields[kFieldCount];
        ParseFields(reader, names[k], value, fields);
        InsertImgUiInfo(names[k], InfoFromFields(fields));
    }
}

bool UImgUiInfoLib::InsertImgUiInfo(const char* name, const ImgUiInfo& info)
{
    if (name == nullptr)
        return false;
    // An existing entry is overwritten in place, so a pointer that FindImgUiInfo gave out for this
    // name shows the new values from then on.
    m_Infos[name] = info;
    return true;
}

bool UImgUiInfoLib::GetImgUiInfo(const char* name, ImgUiInfo& info)
{
    if (name == nullptr || name[0] == '\0')
        return false;
    const auto found = m_Infos.find(name);
    if (found == m_Infos.end())
        return CreateImgUiInfo(name, info);
    info = found->second;
    return true;
}

const ImgUiInfo* UImgUiInfoLib::FindImgUiInfo(const char* name)
{
    if (name == nullptr || name[0] == '\0')
        return nullptr;
    auto found = m_Infos.find(name);
    if (found == m_Infos.end())
    {
        ImgUiInfo made;
        if (!CreateImgUiInfo(name, made))
            return nullptr;
        // The local made goes away on return, so the answer has to point at the entry
        // CreateImgUiInfo put into the map; its address stays the same while other names are
        // added.
        found = m_Infos.find(name);
        if (found == m_Infos.end())
            return nullptr;
    }
    return &found->second;
}

bool UImgUiInfoLib::CreateImgUiInfo(const char* name, ImgUiInfo& info)
{
    const UImage* image = UIconLib::Instance()->LoadIcon(UString(name), false);
    ZUF_ASSERT(image && IMG_RGB_UNKNOWN != image->GetRGBFormat());
    if (image == nullptr)
        return false;
    // From here on a false result leaves info reset, with the image's size filled in, and not as
    // the caller passed it.
    info = ImgUiInfo();
    CreateBorderJudger(image);
    if (!CreateUiInfo(image, info))
        return false;
    InsertImgUiInfo(name, info);
    return true;
}

void UImgUiInfoLib::CreateBorderJudger(const UImage* image)
{
    delete m_pBorderJudger;
    m_pBorderJudger = nullptr;
    if (image == nullptr)
        return;
    const int w = image->Width();
    const int h = image->Height();
    switch (image->GetRGBFormat())
    {
    case IMG_RGB_OPAQUE:
    {
        const unsigned* left = image->GetAddr(0, 0);
        const unsigned* right = image->GetAddr(w - 1, 0);
        // Two equal corner pixels are taken as background and their colour becomes the key. When
        // they differ, or one has no address, no judge is made here and the image rectangle below
        // takes over.
        if (left != nullptr && right != nullptr && *left == *right)
            m_pBorderJudger = new UBkgColorBorderJudgeStrategy(*left);
        break;
    }
    case IMG_RGB_ALPHA:
        m_pBorderJudger = new UAlphaBorderJudgeStrategy;
        break;
    default:
        ZUF_ASSERT(false);
        break;
    }
    if (m_pBorderJudger == nullptr)
        m_pBorderJudger = new UShapeBorderJudgeStrategy(w, h);
}

bool UImgUiInfoLib::CreateUiInfo(const UImage* image, ImgUiInfo& info)
{
    if (image == nullptr)
        return false;
    info.mImgWidth = image->Width();
    info.mImgHeight = image->Height();
    // The corners start inverted, the lower one at the image size and the upper one at 0, so that
    // the first point found replaces them through min and max.
    OutlinePoint minCorner{image->Width(), image->Height()};
    OutlinePoint maxCorner{0, 0};
    OutlineList first;
    OutlineList second;
    if (image->Height() < image->Width())
    {
        if (GenerateLeftRightOutline(image, first, second, minCorner, maxCorner) == 0)
            return false;
        return CreateUiInfoFromLeftRight(info, first, second, minCorner, maxCorner);
    }
    if (GenerateTopBottomOutline(image, first, second, minCorner, maxCorner) == 0)
        return false;
    return CreateUiInfoFromTopBottom(info, first, second, minCorner, maxCorner);
}

int UImgUiInfoLib::GenerateLeftRightOutline(const UImage* image, OutlineList& left, OutlineList& right,
                                            OutlinePoint& minCorner, OutlinePoint& maxCorner)
{
    ZUF_ASSERT(image && m_pBorderJudger);
    if (image == nullptr || m_pBorderJudger == nullptr)
        return 0;
    const int img_w = image->Width();
    const int img_h = image->Height();
    ZUF_ASSERT(img_w >= img_h);
    for (int y = 0; y < img_h; ++y)
    {
        const unsigned* row = image->GetAddr(0, y);
        if (row == nullptr)
            break;
        int x = 0;
        while (x < img_w && !m_pBorderJudger->IsBorder(row[x], x, y))
            ++x;
        // A row without a shape pixel adds to neither list, so left and right stay equally long,
        // with the same row at the same index, and the sum returned is 0 only when nothing was
        // found.
        if (x == img_w)
            continue;
        left.push_back({x, y});
        minCorner.x = std::min(minCorner.x, x);
        minCorner.y = std::min(minCorner.y, y);
        maxCorner.y = std::max(maxCorner.y, y);
        int xr = img_w - 1;
        // The scan ends at x at the latest, so it cannot run off the row, and a row with a single
        // shape pixel puts that pixel in both lists. In a row of 10 with shape pixels 3 to 7, left
        // gets 3 and right gets 7.
        while (xr > x && !m_pBorderJudger->IsBorder(row[xr], xr, y))
            --xr;
        right.push_back({xr, y});
        maxCorner.x = std::max(maxCorner.x, xr);
    }
    NormaliseCorners(minCorner, maxCorner);
    return static_cast<int>(left.size() + right.size());
}

int UImgUiInfoLib::GenerateTopBottomOutline(const UImage* image, OutlineList& top, OutlineList& bottom,
                                            OutlinePoint& minCorner, OutlinePoint& maxCorner)
{
    ZUF_ASSERT(image && m_pBorderJudger);
    if (image == nullptr || m_pBorderJudger == nullptr)
        return 0;
    const int img_w = image->Width();
    const int img_h = image->Height();
    ZUF_ASSERT(img_h >= img_w);
    // All columns are read from this one address with a step of img_w, so the rows have to lie
    // directly after one another; the row trace asks for each row's address instead.
    const unsigned* pixels = image->GetAddr(0, 0);
    if (pixels == nullptr)
        return 0;
    auto at = [&](int x, int y) { return pixels[static_cast<size_t>(y) * static_cast<size_t>(img_w) + x]; };
    for (int x = 0; x < img_w; ++x)
    {
        int y = 0;
        while (y < img_h && !m_pBorderJudger->IsBorder(at(x, y), x, y))
            ++y;
        if (y == img_h)
            continue;
        top.push_back({x, y});
        minCorner.y = std::min(minCorner.y, y);
        minCorner.x = std::min(minCorner.x, x);
        maxCorner.x = std::max(maxCorner.x, x);
        int yb = img_h - 1;
        while (yb > y && !m_pBorderJudger->IsBorder(at(x, yb), x, yb))
            --yb;
        bottom.push_back({x, yb});
        // The box's lower side comes only from the bottom list and its upper side only from the
        // top list, so each side is touched by at least one point of its own list, as CornerRun
        // expects.
        maxCorner.y = std::max(maxCorner.y, yb);
    }
    NormaliseCorners(minCorner, maxCorner);
    return static_cast<int>(top.size() + bottom.size());
}

bool UImgUiInfoLib::CreateUiInfoFromLeftRight(ImgUiInfo& info, const OutlineList& left, const OutlineList& right,
                                              const OutlinePoint& minCorner, const OutlinePoint& maxCorner)
{
    static const char* const kTexts[4] = {"iter->x == min_x", "riter->x == min_x", "iter->x == max_x",
                                          "riter->x == max_x"};
    const auto runs = CornerRuns(left, right, &OutlinePoint::x, minCorner, maxCorner, kTexts);
    // The valid area has to be in info before the next call, which takes its width and height from
    // there.
    SetValidArea(info, minCorner, maxCorner);
    // Rows run top to bottom: the near list's first run is the top-left corner.
    CreateImgUiInfoHorizontal(runs[0], runs[1], runs[2], runs[3], info);
    return true;
}

bool UImgUiInfoLib::CreateUiInfoFromTopBottom(ImgUiInfo& info, const OutlineList& top, const OutlineList& bottom,
                                              const OutlinePoint& minCorner, const OutlinePoint& maxCorner)
{
    static const char* const kTexts[4] = {"iter->y == min_y", "riter->y == min_y", "iter->y == max_y",
                                          "riter->y == max_y"};
    // Runs 0 and 1 come from the top list, runs 2 and 3 from the bottom list. Run 2 is therefore
    // the bottom-left corner and is passed second, where the row version passes run 1.
    const auto runs = CornerRuns(top, bottom, &OutlinePoint::y, minCorner, maxCorner, kTexts);
    SetValidArea(info, minCorner, maxCorner);
    // Columns run left to right: the near list's last run is the top-right corner.
    CreateImgUiInfoVertical(runs[0], runs[2], runs[1], runs[3], info);
    return true;
}

void UImgUiInfoLib::CreateImgUiInfoHorizontal(const OutlineList& topLeft, const OutlineList& bottomLeft,
                                              const OutlineList& topRight, const OutlineList& bottomRight,
                                              ImgUiInfo& info)
{
    const int w = info.mImgValidEndPosi.GetX() - info.mImgValidStartPosi.GetX();
    const int h = info.mImgValidEndPosi.GetY() - info.mImgValidStartPosi.GetY();
    // The part of each row left of the outline, or right of it.
    const auto leftOf = [](const OutlinePoint& p) { return URect(0, p.y, p.x, p.y + 1); };
    // Points are relative to the valid area, and so are the strips. With w 40, a point at x 36
    // gives x 37 to 40, the 3 pixels right of the outline.
    const auto rightOf = [w](const OutlinePoint& p) { return URect(p.x + 1, p.y, w, p.y + 1); };
    URegion tl = StripRegion(topLeft, leftOf);
    URegion bl = StripRegion(bottomLeft, leftOf);
    URegion tr = StripRegion(topRight, rightOf);
    URegion br = StripRegion(bottomRight, rightOf);
    FinishCorners(tl, bl, tr, br, w, h, info);
}

void UImgUiInfoLib::CreateImgUiInfoVertical(const OutlineList& topLeft, const OutlineList& bottomLeft,
                                            const OutlineList& topRight, const OutlineList& bottomRight,
                                            ImgUiInfo& info)
{
    const int w = info.mImgValidEndPosi.GetX() - info.mImgValidStartPosi.GetX();
    const int h = info.mImgValidEndPosi.GetY() - info.mImgValidStartPosi.GetY();
    // The part of each column above the outline, or below it.
    const auto above = [](const OutlinePoint& p) { return URect(p.x, 0, p.x + 1, p.y); };
    const auto below = [h](const OutlinePoint& p) { return URect(p.x, p.y + 1, p.x + 1, h); };
    URegion tl = StripRegion(topLeft, above);
    URegion bl = StripRegion(bottomLeft, below);
    URegion tr = StripRegion(topRight, above);
    URegion br = StripRegion(bottomRight, below);
    // The last traced column is the box's last one, so a right-hand region that is not empty
    // reaches the area's right edge, which the move in FinishCorners relies on.
    FinishCorners(tl, bl, tr, br, w, h, info);
}
