/*
 * Turns one image's scan geometry into a list of depth ticks, all within the constructor. The
 * style is read first because tick placement needs its edge spacing. The image rectangle,
 * coordinate conversion and parameter pack then yield a ScalesParam in centimetres and pixels,
 * from which the ticks are generated and passed to the analysis manager. Without that geometry the
 * parameters stay at -1 and the tick list comes out empty.
 */
#include "UDepthScale2DCommon_Vertical.h"

#include "FillCoreParam.h"
#include "UBackEndSystem.h"
#include "UCoordiConvert.h"
#include "UCoordiConvertCoreParam.h"
#include "UDouble2Integer.h"
#include "UException.h"
#include "UFinegrainVelmoraParamPack.h"
#include "ULayoutInfoFile.h"
#include "UPoint.h"
#include "USRCAnalysisManager.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

UPoint PixelOf(const UCoordiConvert& convert, double x, double y)
{
    UPoint p;
    convert.PysDisplayCoordiToPixelDisplayCoordi(x, y, p);
    return p;
}

} // namespace

UDepthScale2DCommon_Vertical::UDepthScale2DCommon_Vertical(UObject* parent, void* layer, const UGUID* image)
    : UObject(parent, 0), m_pImage(image), m_pLayer(layer)
{
    ReadStyle();
    if (const UBackEndSystem* backEnd = UBackEndSystem::GetInstance(); backEnd != nullptr && image != nullptr)
        backEnd->GetImageRect(*image, mImageRect);
    CalcScalesParam();
    CalcScales();
}

UDepthScale2DCommon_Vertical::~UDepthScale2DCommon_Vertical() = default;

void UDepthScale2DCommon_Vertical::ReadStyle()
{
    ULayoutInfoFile* layout = ULayoutInfoFile::GetInstance();
    auto value = [layout](const char* key) { return layout->GetKeyValue(key); };
    mStyle.bigScaleColor = value("2D_DEPTH_BIG_SCALE_COLOR");
    mStyle.smallScaleColor = value("2D_DEPTH_SMALL_SCALE_COLOR");
    mStyle.axisColor = value("2D_DEPTH_AXIS_COLOR");
    mStyle.smallScaleLength = static_cast<std::int16_t>(value("2D_DEPTH_SMALL_SCALE_LENGTH"));
    mStyle.largeScaleLength = static_cast<std::int16_t>(value("2D_DEPTH_LARGE_SCALE_LENGTH"));
    mStyle.drawAxis = value("2D_DEPTH_DRAW_AXIS") == 1;
    mStyle.drawScaleText = value("2D_DEPTH_DRAW_SCALE_TEXT") == 1;
    mStyle.scaleTextColor = value("2D_DEPTH_SCALE_TEXT_COLOR");
    mStyle.scaleTextPointNum = static_cast<std::int16_t>(value("2D_DEPTH_SCALE_TEXT_POINT_NUM"));
    mStyle.drawUnit = value("2D_DEPTH_DRAW_SCALE_UNIT") == 1;
    mStyle.moveCoveredScaleText = value("2D_DEPTH_MOVE_COVERED_SCALETEXT") == 1;
    mStyle.spaceToImageEdge = static_cast<std::int16_t>(value("2D_SPACE_TO_IMG_EDGE"));
}

// Picks a case by which ends of the range stick out. With lo = 0 and hi = 600, the range 20 to 700
// gives 600 - 20 = 580, -20 to 500 gives 500, and 650 to 700 lies wholly beyond and gives 0.
int UDepthScale2DCommon_Vertical::Visible(int lo, int hi, double c, double d)
{
    if (lo > c && d > hi)
        return hi - lo;
    if (c > lo && d > hi)
        return c > hi ? 0 : hi - UDouble2Integer::Truncate(c);
    if (lo > c && hi > d)
        return lo > d ? 0 : UDouble2Integer::Truncate(d) - lo;
    return UDouble2Integer::Truncate(d - c);
}

// Finds where sample 0 of the line at position 0 lies and measures from depth 0 to there. The
// larger of the two distances is taken because a rotated image puts depth along x instead of y.
int UDepthScale2DCommon_Vertical::GetSkinOffsetPixels(const UCoordiConvert& convert)
{
    double line = 0, px = 0, py = 0;
    convert.PysLinePosToSampleLineNo(0.0, line);
    convert.SampleCoordiToPysDisplayCoordi(line, 0.0, px, py);
    UDoublePoint p1, p2;
    convert.PysDisplayCoordiToPixelDisplayCoordi(px, 0.0, p1);
    convert.PysDisplayCoordiToPixelDisplayCoordi(px, py, p2);
    const int dx = UDouble2Integer::Round(p2.x - p1.x);
    const int dy = UDouble2Integer::Round(p2.y - p1.y);
    return std::max(std::abs(dx), std::abs(dy));
}

// PhyStart is the depth at the lower pixel coordinate and PixelOrigin is its pixel, so ticks run
// towards growing coordinates whichever way the image faces. A 180 degree turn and a vertical
// reversal cancel out, hence the paired conditions. A depth of 160 mm gives 0 to 16 cm at 0
// degrees, or 16 to 0 when reversed.
UDepthScale2DCommon_Vertical::ScalesParam UDepthScale2DCommon_Vertical::CalcScalesParam(
    const UCoordiConvert& convert, const URect& rect, double cmPerPixel, double depthMM, int rotate, bool vReverse)
{
    ScalesParam p;
    p.PhyValPerPixel = cmPerPixel;
    const int u = GetSkinOffsetPixels(convert);
    const UPoint a = PixelOf(convert, 0.0, 0.0);
    const UPoint b = PixelOf(convert, 0.0, depthMM);
    const double x = cmPerPixel;
    if ((rotate == 0 && !vReverse) || (rotate == 180 && vReverse)) {
        p.PhyStart = 0;
        p.PhyEnd = depthMM;
        p.PixelOrigin = u + a.GetY();
        p.PhyLengthInView = Visible(rect.Top(), rect.Bottom(), u + a.GetY(), u + b.GetY()) * x;
    } else if ((rotate == 0 && vReverse) || (rotate == 180 && !vReverse)) {
        // The deepest point, b, now has the smaller coordinate and becomes the origin, and the
        // skin offset is subtracted instead of added.
        p.PhyStart = depthMM;
        p.PhyEnd = 0;
        p.PixelOrigin = b.GetY() - u;
        p.PhyLengthInView = Visible(rect.Top(), rect.Bottom(), b.GetY() - u, a.GetY() - 1 - u) * x;
    } else if ((rotate == 90 && !vReverse) || (rotate == 270 && vReverse)) {
        p.PhyStart = depthMM;
        p.PhyEnd = 0;
        p.PixelOrigin = b.GetX() - u;
        p.PhyLengthInView = Visible(rect.Left(), rect.Right(), b.GetX() - u, a.GetX() - 1 - u) * x;
    } else if ((rotate == 90 && vReverse) || (rotate == 270 && !vReverse)) {
        p.PhyStart = 0;
        p.PhyEnd = depthMM;
        p.PixelOrigin = u + a.GetX();
        p.PhyLengthInView = Visible(rect.Left(), rect.Right(), u + a.GetX(), u + b.GetX()) * x;
    } else {
        return ScalesParam{};
    }
    // Millimetres to centimetres, the unit of PhyValPerPixel and of the level steps.
    p.PhyStart /= 10;
    p.PhyEnd /= 10;
    return p;
}

void UDepthScale2DCommon_Vertical::CalcScalesParam()
{
    USRCAnalysisManager* manager = USRCAnalysisManager::GetInstance();
    if (manager == nullptr) {
        UException::Assert("p_manager", "", __FILE__, __LINE__);
        return;
    }
    const auto& regions = manager->GetExam().GetRegions();
    const UBackEndSystem* backEnd = UBackEndSystem::GetInstance();
    const UBackEndImgParam* entry =
        backEnd != nullptr && m_pImage != nullptr ? backEnd->FindImageParam(*m_pImage) : nullptr;
    const UFinegrainVelmoraParamPack* pack = backEnd != nullptr ? backEnd->GetParamPack() : nullptr;
    // Without an opened exam there is no pixel size and no geometry: the
    // scale stays unset and gets no ticks.
    if (regions.empty() || entry == nullptr || pack == nullptr) {
        UException::Assert("exam geometry", "no region, image entry or parameter pack", __FILE__, __LINE__);
        return;
    }
    UCoordiConvertCoreParam core;
    FillCoreParam(*entry, core);
    const UCoordiConvert convert(core);
    const UFinegrainGeomTrans& g = pack->mCoordiConvertParam.mGeomTrans;
    mCalcScalesParam = CalcScalesParam(convert, mImageRect, regions.front().PhysicalDeltaX,
                                       double(pack->m2DParamArea.mfBDepth), g.mnRotateAngle, g.mbVReverse);
}

std::vector<UDepthScaleLevel> UDepthScale2DCommon_Vertical::DefaultLevels()
{
    // A 4 cm view uses all three spacings, with text on the 1 and 5 cm ones; a 16 cm view drops
    // the 0.5 cm spacing and labels only the 5 cm one.
    return {{0.5, 10.0, -1.0, 2, 2, 100}, {1.0, 100.0, 5.0, 7, 2, 100}, {5.0, 100.0, 100.0, 11, 3, 100}};
}

void UDepthScale2DCommon_Vertical::CalcScales()
{
    mLevels = DefaultLevels();
    const UBackEndSystem* backEnd = UBackEndSystem::GetInstance();
    const UFinegrainVelmoraParamPack* pack = backEnd != nullptr ? backEnd->GetParamPack() : nullptr;
    // Only the left image of a dual window has its scale at its left edge. For a rectangle from 0
    // to 800 and a spacing of 10, the column is 10 there and 789 otherwise.
    const bool left = pack != nullptr && pack->IsDualWin && m_pImage != nullptr && backEnd->IsLeftImage(*m_pImage);
    const std::int16_t space = mStyle.spaceToImageEdge;
    const std::int16_t x = left ? static_cast<std::int16_t>(mImageRect.Left() + space)
                                : static_cast<std::int16_t>(mImageRect.Right() - space - 1);
    // The negated comparison also catches NaN; unset parameters of -1 trip both checks.
    if (!(mCalcScalesParam.PhyLengthInView > -1e-6))
        UException::Assert("FLOAT_GREATER_EQUAL(mCalcScalesParam.PhyLengthInView, 0.0f)", "", __FILE__, __LINE__);
    if (!(mCalcScalesParam.PhyValPerPixel > -1e-6))
        UException::Assert("FLOAT_GREATER_EQUAL(mCalcScalesParam.PhyValPerPixel, 0.0f)", "", __FILE__, __LINE__);
    mTicks = CalcTicks(mLevels, mCalcScalesParam, x);
    USRCAnalysisManager::GetInstance()->AddDepthMarks(mTicks);
}

std::vector<UDepthScaleTick> UDepthScale2DCommon_Vertical::CalcTicks(std::vector<UDepthScaleLevel> levels,
                                                                     const ScalesParam& param, int x)
{
    std::vector<UDepthScaleTick> ticks;
    // Sorted by step and walked backwards, the coarsest spacing goes first. GenerateTicks skips
    // depths already present, so 5 cm keeps its longer, thicker tick.
    std::stable_sort(levels.begin(), levels.end(),
                     [](const UDepthScaleLevel& a, const UDepthScaleLevel& b) { return a.step < b.step; });
    for (auto it = levels.rbegin(); it != levels.rend(); ++it)
        if (param.PhyLengthInView > -1e-10 && it->limit + 1e-6 > param.PhyLengthInView)
            GenerateTicks(*it, param, ticks);
    for (UDepthScaleTick& tick : ticks) {
        // The absolute distance also serves scales that count down. With 0.02 cm per pixel, start
        // 0 and origin 12, the value 5 lands at 250 + 12 = 262.
        tick.y = UDouble2Integer::Round(std::fabs(tick.value - param.PhyStart) / param.PhyValPerPixel +
                                        param.PixelOrigin);
        tick.x = x;
    }
    return ticks;
}

void UDepthScale2DCommon_Vertical::GenerateTicks(const UDepthScaleLevel& level, const ScalesParam& param,
                                                 std::vector<UDepthScaleTick>& ticks)
{
    const double a = param.PhyStart, b = param.PhyEnd;
    const double d = b > a ? level.step : -level.step;
    // A zero step gives a zero divisor too, and would otherwise keep the loop below from ending.
    const int den = UDouble2Integer::Truncate(level.factor * level.step);
    if (den == 0)
        return;
    // From 16 down with step 5 and factor 100: den = 500, q = 1600 / 500 = 3, f = 15, and the
    // ticks are 15, 10, 5 and 0.
    const int q = UDouble2Integer::Truncate(level.factor * a) / den;
    double f = q * level.step;
    const double g = a > 0 ? f + level.step : f - level.step;
    const double lo = std::min(a, b), hi = std::max(a, b);
    // The multiple can fall before the range: from 3 up to 16 it is 0, so the next one, 5, is
    // tried.
    if (!(lo <= f && f <= hi)) {
        if (!(lo <= g && g <= hi))
            return;
        f = g;
    }
    // A view less than a pixel over the limit still gets text: at 0.02 cm per pixel and limit 5,
    // 5.01 cm is labelled and 5.05 cm is not.
    const bool label = level.labelLimit > param.PhyLengthInView - 1e-10 ||
                       std::fabs(param.PhyLengthInView - level.labelLimit) < param.PhyValPerPixel + 1e-10;
    do {
        bool present = false;
        for (const UDepthScaleTick& t : ticks)
            if (std::fabs(t.value - f) < 1e-6)
                present = true;
        if (!present)
            ticks.push_back({level.length, level.penWidth, 0, 0, f, label});
        f += d;
    } while (d > 0 ? f < b + 1e-10 : f > b - 1e-10);
}
