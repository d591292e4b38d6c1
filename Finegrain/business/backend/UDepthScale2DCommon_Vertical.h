#pragma once

#include "UDepthScaleLevel.h"
#include "UDepthScaleTick.h"
#include "UGUID.h"
#include "UObject.h"
#include "URect.h"

#include <cstdint>
#include <vector>

class UCoordiConvert;

// The vertical depth scale of one 2-D image: ticks at whole and half
// centimetres along one side of the image, worked out once from the
// image's scan geometry and handed to the analysis manager, from which the
// image views draw them. The scale draws nothing itself.
class UDepthScale2DCommon_Vertical : public UObject {
public:
    struct Style {
        std::int32_t bigScaleColor = 0;
        std::int32_t smallScaleColor = 0;
        std::int32_t axisColor = 0;
        std::int16_t smallScaleLength = 0;
        std::int16_t largeScaleLength = 0;
        bool drawAxis = false;
        bool drawScaleText = false;
        std::int32_t scaleTextColor = 0;
        std::int16_t scaleTextPointNum = 0;
        bool drawUnit = false;
        bool moveCoveredScaleText = false;
        std::int16_t spaceToImageEdge = 0;
    };
    // -1 each until worked out.
    struct ScalesParam {
        double PixelOrigin = -1.0;
        double PhyStart = -1.0;
        double PhyEnd = -1.0;
        double PhyValPerPixel = -1.0;
        double PhyLengthInView = -1.0;
    };

    UDepthScale2DCommon_Vertical(UObject* parent, void* layer, const UGUID* image);
    ~UDepthScale2DCommon_Vertical() override;

    const ScalesParam& GetScalesParam() const { return mCalcScalesParam; }
    const std::vector<UDepthScaleTick>& GetTicks() const { return mTicks; }
    const Style& GetStyle() const { return mStyle; }

    // The pixels of [c, d] inside [lo, hi].
    static int Visible(int lo, int hi, double c, double d);
    // The scale's parameters for an image of depth `depthMM` on `convert`,
    // drawn in `rect` at `cmPerPixel`, rotated by `rotate` degrees and
    // maybe reversed vertically; all -1 for a rotation other than 0, 90,
    // 180 and 270.
    static ScalesParam CalcScalesParam(const UCoordiConvert& convert, const URect& rect, double cmPerPixel,
                                       double depthMM, int rotate, bool vReverse);
    // The pixels between the transducer face and the first sample.
    static int GetSkinOffsetPixels(const UCoordiConvert& convert);
    // The three spacings, in the order they are added.
    static std::vector<UDepthScaleLevel> DefaultLevels();
    // The ticks of `levels` for `param`, their left ends at column x.
    static std::vector<UDepthScaleTick> CalcTicks(std::vector<UDepthScaleLevel> levels, const ScalesParam& param,
                                                  int x);

private:
    void ReadStyle();
    void CalcScalesParam();
    void CalcScales();
    static void GenerateTicks(const UDepthScaleLevel& level, const ScalesParam& param,
                              std::vector<UDepthScaleTick>& ticks);

    const UGUID* m_pImage;
    void* m_pLayer;
    Style mStyle;
    ScalesParam mCalcScalesParam;
    URect mImageRect;
    std::vector<UDepthScaleLevel> mLevels;
    std::vector<UDepthScaleTick> mTicks;
};
