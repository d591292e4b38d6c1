/*
 * Gathers coordinate conversion parameters from two sources: the window comes from the image's
 * rectangle, everything else from the back end's parameter pack. The pack is looked up on each
 * call, so nothing is cached here.
 */
#include "FillCoreParam.h"

#include "UBackEndImgParam.h"
#include "UBackEndSystem.h"
#include "UCoordiConvertCoreParam.h"
#include "UFinegrainVelmoraParamPack.h"

bool FillCoreParam(const UBackEndImgParam& image, UCoordiConvertCoreParam& param)
{
    const UBackEndSystem* backEnd = UBackEndSystem::GetInstance();
    const UFinegrainVelmoraParamPack* pack = backEnd != nullptr ? backEnd->GetParamPack() : nullptr;
    // Covers both a missing back end and a missing pack, before the first setter runs.
    if (pack == nullptr)
        return false;
    const UFinegrainCoordiConvertParam& c = pack->mCoordiConvertParam;
    const UFinegrainGeomTrans& g = c.mGeomTrans;
    param.SetProbeWidth(c.mfBImageWidth);
    param.SetImgShape(c.mnBImgShape);
    param.SetProbeMaxScanAngle(c.mfBTopAngle);
    param.SetProbeRadius(c.mfBImgCR);
    param.SetImgWndDispX(image.left);
    param.SetImgWndDispY(image.top);
    // Size is the plain difference of the edges: top 100 and bottom 580 give a height of 480, with
    // no 1 added.
    param.SetImgWndHeight(image.bottom - image.top);
    param.SetImgWndWidth(image.right - image.left);
    param.SetImgUserHRev(g.mbHReverse);
    param.SetImgUserVRev(g.mbVReverse);
    param.SetImgUserZoomRate(c.mfCenterZoomScale);
    param.SetImgUserHOffset(g.mnHOffset);
    param.SetImgUserVOffset(g.mnVOffset);
    param.SetImgUserRotateAngle(g.mnRotateAngle);
    param.SetImgDispModeZoomRate(g.mfModeZoomScale);
    param.SetImgClipZoomRate(g.mfClipZoomScale);
    param.SetScanZoomRate(c.mfScanZoomScale);
    param.SetExtendAngle(c.mfBTrapeziumAngle);
    param.SetSampPointGap(c.mfSampPointGap);
    // Adding 0.5 before the truncating cast rounds a positive count to the nearest whole line:
    // 127.6 becomes 128.1 and gives 128, while 127.4 gives 127.
    param.SetTotalScanLineNum(static_cast<int>(double(c.mfBTotalDispLine) + 0.5));
    param.SetEmitSteerAngle(double(c.mnBSteerAngle));
    param.SetImgTopVOffset(g.mnTopVOffset);
    param.SetCompensatoryRotateAngle(c.mfCompensatoryAngleToRotate);
    // Both range setters take the value numbered 1 first; swapping the arguments would exchange
    // the ends.
    param.SetDispLineRange(c.mfBDispLineRange1, c.mfBDispLineRange0);
    param.SetDispPointRange(c.mfBDispPointRange1, c.mfBDispPointRange0);
    param.SetBLineGap(c.mfBLineGap);
    return true;
}
