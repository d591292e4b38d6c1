/*
 * Loads an exam's parameter pack from two files in one folder: a data tree with the named values
 * and a raw file that holds the dynamic range table. The loader opens both before it parses, and
 * Parse fills a copy of the pack through ParseInto and the section readers. A false result
 * therefore has two meanings: either the pack is untouched, because a path, file or count was
 * refused, or it was updated but some expected element was missing.
 */
#include "UFinegrainVelmoraParamPack.h"

#include "UDataTree.h"
#include "UFile.h"
#include "UFinegrainPath.h"

namespace {
constexpr int kMaxPathChars = 510;

// Elements whose result is not joined into ok are optional, and their absence does not make the
// parse fail.
bool ReadGeomTrans(const UDataTree& tree, UFinegrainGeomTrans& g)
{
    bool ok = tree.GetElement("mbHReverse", g.mbHReverse);
    ok &= tree.GetElement("mbVReverse", g.mbVReverse);
    ok &= tree.GetElement("mnRotateAngle", g.mnRotateAngle);
    ok &= tree.GetElement("mnHOffset", g.mnHOffset);
    ok &= tree.GetElement("mnVOffset", g.mnVOffset);
    ok &= tree.GetElement("mfModeZoomScale", g.mfModeZoomScale);
    ok &= tree.GetElement("mnZoomState", g.mnZoomState);
    ok &= tree.GetElement("mnZoomIdx", g.mnZoomIdx);
    ok &= tree.GetElement("mfUserZoomScale", g.mfUserZoomScale);
    // The fallback takes the zoom read just above, so mfUserZoomScale has to be read first.
    if (!tree.GetElement("mfUserZoomScale_back", g.mfUserZoomScale_back))
        g.mfUserZoomScale_back = g.mfUserZoomScale;
    ok &= tree.GetElement("mfClipZoomScale", g.mfClipZoomScale);
    ok &= tree.GetElement("mfScanZoomAdaptZoomScale", g.mfScanZoomAdaptZoomScale);
    ok &= tree.GetElement("mfProbeAdaptZoomScale", g.mfProbeAdaptZoomScale);
    tree.GetElement("mfPixelDispHVRatio", g.mfPixelDispHVRatio);
    tree.GetElement("mnTopVOffset", g.mnTopVOffset);
    const UDataTree* freeze = tree.GetSubTree("FreezeZoom");
    // A tree without freeze zoom data is valid: the adapt scale becomes 1, which changes nothing
    // when multiplied in, and the other freeze fields keep their values.
    if (freeze == nullptr) {
        g.mfFreezeZoomAdaptZoomScale = 1.0f;
        return ok;
    }
    // The flag is stored under the name of the adapt scale, as a boolean.
    ok &= freeze->GetElement("mfProbeAdaptZoomScale", g.mbFreezeZoomProbeAdapt);
    ok &= freeze->GetElement("mfFreezeZoomAdaptZoomScale", g.mfFreezeZoomAdaptZoomScale);
    ok &= freeze->GetElement("mFreezeZoom_PointRange0", g.mFreezeZoom_PointRange0);
    ok &= freeze->GetElement("mFreezeZoom_PointRange1", g.mFreezeZoom_PointRange1);
    ok &= freeze->GetElement("mFreezeZoom_LineRange0", g.mFreezeZoom_LineRange0);
    ok &= freeze->GetElement("mFreezeZoom_LineRange1", g.mFreezeZoom_LineRange1);
    return ok;
}

// As in ReadGeomTrans, a bare call marks an optional element, here mfBLineGap. A missing
// mGeomTrans sub-tree is no failure either, but an element missing inside it is.
bool ReadCoordiConvert(const UDataTree& tree, UFinegrainCoordiConvertParam& c)
{
    bool ok = tree.GetElement("mfBImageWidth", c.mfBImageWidth);
    ok &= tree.GetElement("mnBImgShape", c.mnBImgShape);
    ok &= tree.GetElement("mfBTopAngle", c.mfBTopAngle);
    ok &= tree.GetElement("mfBImgCR", c.mfBImgCR);
    ok &= tree.GetElement("mfBTotalDispLine", c.mfBTotalDispLine);
    ok &= tree.GetElement("mnBSteerAngle", c.mnBSteerAngle);
    ok &= tree.GetElement("mfBDispPointRange0", c.mfBDispPointRange0);
    ok &= tree.GetElement("mfBDispPointRange1", c.mfBDispPointRange1);
    ok &= tree.GetElement("mfBDispLineRange0", c.mfBDispLineRange0);
    ok &= tree.GetElement("mfBDispLineRange1", c.mfBDispLineRange1);
    ok &= tree.GetElement("mfBTrapeziumAngle", c.mfBTrapeziumAngle);
    tree.GetElement("mfBLineGap", c.mfBLineGap);
    ok &= tree.GetElement("mfCImageWidth", c.mfCImageWidth);
    ok &= tree.GetElement("mnCImgShape", c.mnCImgShape);
    ok &= tree.GetElement("mfCTopAngle", c.mfCTopAngle);
    ok &= tree.GetElement("mfCImgCR", c.mfCImgCR);
    ok &= tree.GetElement("mfCTotalDispLine", c.mfCTotalDispLine);
    ok &= tree.GetElement("mnCSteerAngle", c.mnCSteerAngle);
    ok &= tree.GetElement("mfCenterZoomScale", c.mfCenterZoomScale);
    ok &= tree.GetElement("mfSampPointGap", c.mfSampPointGap);
    ok &= tree.GetElement("mfCompensatoryAngleToRotate", c.mfCompensatoryAngleToRotate);
    ok &= tree.GetElement("mfScanZoomScale", c.mfScanZoomScale);
    if (const UDataTree* geom = tree.GetSubTree("mGeomTrans"))
        ok &= ReadGeomTrans(*geom, c.mGeomTrans);
    return ok;
}
} // namespace

bool UFinegrainVelmoraParamPack::Parse(const UDataTree& tree, UFile& binFile)
{
    // Read beside the pack: a refused file leaves it as it was.
    UFinegrainVelmoraParamPack staged = *this;
    // Kept apart from ok because only a refusal discards the copy; a missing element still lets
    // the values that were found through, with false as the result.
    bool refused = false;
    const bool ok = staged.ParseInto(tree, binFile, refused);
    if (refused)
        return false;
    *this = std::move(staged);
    return ok;
}

// Works directly on this object and may stop halfway, with Version and other fields already
// changed, so it is meant to run on the copy that Parse makes. It sets refused only for a count
// outside 0 to kMaxCount.
bool UFinegrainVelmoraParamPack::ParseInto(const UDataTree& tree, UFile& binFile, bool& refused)
{
    bool ok = tree.GetElement("Version", Version, 32, "1.0");
    ok &= tree.GetElement("CurSmoothLeve", CurSmoothLeve);
    ok &= tree.GetElement("TotalSmoothLevel", TotalSmoothLevel);
    // Checked before the cast below, where a count of -1 would become an enormous size.
    if (TotalSmoothLevel < 0 || TotalSmoothLevel > kMaxCount) {
        refused = true;
        return false;
    }
    // The array needs its full size before the read, which gets a bare pointer and the count.
    SmoothValueArray.assign(static_cast<std::size_t>(TotalSmoothLevel), 0);
    ok &= tree.GetElement("SmoothValueArray", SmoothValueArray.data(), TotalSmoothLevel);
    ok &= tree.GetElement("SmoothParamImg", SmoothParamImg);
    ok &= tree.GetElement("Threforpks", Threforpks);
    ok &= tree.GetElement("ThreforpksControl", ThreforpksControl);
    ok &= tree.GetElement("ThreforIntensityDis", ThreforIntensityDis);
    ok &= tree.GetElement("ThreforIntensityVD", ThreforIntensityVD);
    ok &= tree.GetElement("ParaMode", ParaMode);
    ok &= tree.GetElement("ParaModeName", ParaModeName, 32, "");
    ok &= tree.GetElement("IsDualWin", IsDualWin);
    ok &= tree.GetElement("IsHarmonicImgOnLeft", IsHarmonicImgOnLeft);
    ok &= tree.GetElement("FinegrainImageDisplay", FinegrainImageDisplay);
    ok &= tree.GetElement("SRCtsDispPointRange0", SRCtsDispPointRange0);
    ok &= tree.GetElement("SRCtsDispPointRange1", SRCtsDispPointRange1);
    ok &= tree.GetElement("SRCtsDispLineRange0", SRCtsDispLineRange0);
    ok &= tree.GetElement("SRCtsDispLineRange1", SRCtsDispLineRange1);

    if (const UDataTree* section = tree.GetSubTree("MapBarSection")) {
        ok &= section->GetElement("MapBarNum", MapBarNum);
        // The same bound as for the smoothing levels, again before the count sizes a vector.
        if (MapBarNum < 0 || MapBarNum > kMaxCount) {
            refused = true;
            return false;
        }
        MapBars.assign(static_cast<std::size_t>(MapBarNum), UFinegrainMapBarParam());
        for (std::int32_t i = 0; i < MapBarNum; ++i) {
            // Bars are found by numbered name: a MapBarNum of 2 looks for MapBarParam0 and
            // MapBarParam1. A missing one keeps its place in MapBars with the initial values, Max
            // and Min at -9999, and does not affect ok.
            const UDataTree* bar = section->GetSubTree(("MapBarParam" + std::to_string(i)).c_str());
            if (bar == nullptr)
                continue;
            UFinegrainMapBarParam& record = MapBars[static_cast<std::size_t>(i)];
            ok &= bar->GetElement("Name", record.Name, 32, "");
            ok &= bar->GetElement("Max", record.Max);
            ok &= bar->GetElement("Min", record.Min);
            ok &= bar->GetElement("MapValue", record.MapValue, 256);
            ok &= bar->GetElement("Unit", record.Unit, 32, "");
        }
    }
    if (const UDataTree* coordi = tree.GetSubTree("mCoordiConvertParam"))
        ok &= ReadCoordiConvert(*coordi, mCoordiConvertParam);
    // The one section that needs the raw file. Like the sections above, it may be absent without
    // making the result false.
    if (const UDataTree* area = tree.GetSubTree("m2DParamArea"))
        ok &= m2DParamArea.Parse(*area, binFile);
    return ok;
}

bool LoadFinegrainVelmoraParamPack(const char* folder, UFinegrainVelmoraParamPack& pack)
{
    // A null folder becomes an empty one, for which Compose returns an empty path, so the load
    // ends with false before any file is opened.
    const std::string base = folder != nullptr ? folder : "";
    const std::string treePath = UFinegrainPath::Compose(base, UFinegrainVelmoraParamPack::kTreeFileName, kMaxPathChars);
    const std::string rawPath = UFinegrainPath::Compose(base, UFinegrainVelmoraParamPack::kRawFileName, kMaxPathChars);
    if (treePath.empty() || rawPath.empty())
        return false;
    const UDataTree* tree = UDataTree::LoadFromFile(treePath.c_str());
    if (tree == nullptr)
        return false;
    UFile raw;
    // A raw file that cannot be opened fails the whole load and leaves the pack untouched, even
    // though only the dynamic range table comes from it.
    if (!raw.Open(rawPath.c_str(), 0))
        return false;
    return pack.Parse(*tree, raw);
}
