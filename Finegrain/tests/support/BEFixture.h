/*
 * Keeps one table of named values as the common source for what is written to disk and what a test
 * expects to read back. BEElements gives the full table, BEWithout and BEWith return changed
 * copies, and WriteBEPack turns the one it is handed into the two files. BERow, BESeries and
 * BEArray work out what a row stands for, so expected values come from the same rows and rules as
 * the written ones.
 */
#pragma once

// Writes a parameter pack pair ("FinegrainVelmoraBE.txt" / ".bin") through
// the data tree from a table of elements: path (sub-trees joined by '/'),
// type and value. Tests drop or change rows to make damaged packs.

#include "UDataTree.h"
#include "UFile.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

// Each number travels as a double, which holds every 32-bit integer exactly, and is cast to the
// row's type only on writing. The text counts for 't' and 'A' rows alone.
struct BEElement {
    std::string path;
    char type; // i int32, u uint32, s int16, c int8, f float, d double, b bool, t text, A smoothing array (or the text's list), M map values, R dynamic range
    double value;
    std::string text;
    // WriteBEPack does not look at this; it only tells a test what to expect when the row is
    // dropped.
    bool counted = true; // a missing one makes the load answer false
};

// The table is built anew on each call, so a caller may change its copy freely. Names repeat
// between sub-trees (mfUserZoomScale is 1.5 under mGeomTrans and 1.25 under m2DParamArea), so look
// rows up by their full path.
inline std::vector<BEElement> BEElements()
{
    std::vector<BEElement> e = {
        {"Version", 't', 0, "3.1"},
        {"CurSmoothLeve", 'i', 2, ""},
        {"TotalSmoothLevel", 'i', 5, ""},
        // Moving-average windows in samples, as a scanner's levels run: the
        // first unsmoothed, the current one (2) five samples.
        {"SmoothValueArray", 'A', 5, "0,3,5,7,9"},
        {"SmoothParamImg", 'b', 0, ""},
        {"Threforpks", 'f', 0.25, ""},
        {"ThreforpksControl", 'f', 0.5, ""},
        {"ThreforIntensityDis", 'f', 12.5, ""},
        {"ThreforIntensityVD", 'f', 20.75, ""},
        {"ParaMode", 'i', 3, ""},
        {"ParaModeName", 't', 0, "Flow-Velocity"},
        {"IsDualWin", 'b', 0, ""},
        {"IsHarmonicImgOnLeft", 'b', 1, ""},
        {"FinegrainImageDisplay", 'b', 0, ""},
        {"SRCtsDispPointRange0", 'f', 40.5, ""},
        {"SRCtsDispPointRange1", 'f', 400.25, ""},
        {"SRCtsDispLineRange0", 'f', 10.5, ""},
        {"SRCtsDispLineRange1", 'f', 100.5, ""},
        {"MapBarSection/MapBarNum", 'i', 2, ""},
        {"MapBarSection/MapBarParam0/Name", 't', 0, "Density"},
        {"MapBarSection/MapBarParam0/Max", 'f', 1.5, ""},
        {"MapBarSection/MapBarParam0/Min", 'f', -0.5, ""},
        {"MapBarSection/MapBarParam0/MapValue", 'M', 7, ""},
        {"MapBarSection/MapBarParam0/Unit", 't', 0, "%"},
        {"MapBarSection/MapBarParam1/Name", 't', 0, "Velocity"},
        {"MapBarSection/MapBarParam1/Max", 'f', 30, ""},
        {"MapBarSection/MapBarParam1/Min", 'f', 2, ""},
        {"MapBarSection/MapBarParam1/MapValue", 'M', 9, ""},
        {"MapBarSection/MapBarParam1/Unit", 't', 0, "mm/s"},
    };
    const char* c = "mCoordiConvertParam/";
    const std::vector<BEElement> coordi = {
        {"mfBImageWidth", 'f', 38.5, ""}, {"mnBImgShape", 'i', 0, ""}, {"mfBTopAngle", 'f', 0.75, ""},
        {"mfBImgCR", 'f', 60.25, ""}, {"mfBTotalDispLine", 'f', 255.6, ""}, {"mnBSteerAngle", 'i', -7, ""},
        {"mfBDispPointRange0", 'f', 1.5, ""}, {"mfBDispPointRange1", 'f', 511.5, ""},
        {"mfBDispLineRange0", 'f', 2.5, ""}, {"mfBDispLineRange1", 'f', 250.5, ""},
        {"mfBTrapeziumAngle", 'f', 0.125, ""}, {"mfBLineGap", 'f', 0.3, "", false},
        {"mfCImageWidth", 'f', 37.5, ""}, {"mnCImgShape", 'i', 2, ""}, {"mfCTopAngle", 'f', 0.5, ""},
        {"mfCImgCR", 'f', 61.5, ""}, {"mfCTotalDispLine", 'f', 127.5, ""}, {"mnCSteerAngle", 'i', 5, ""},
        {"mfCenterZoomScale", 'f', 1.25, ""}, {"mfSampPointGap", 'f', 0.0625, ""},
        {"mfCompensatoryAngleToRotate", 'f', 3.5, ""}, {"mfScanZoomScale", 'f', 1.75, ""},
    };
    // Taken by value because the list is const: the copy gets the prefix, so "mfBLineGap" is
    // stored as "mCoordiConvertParam/mfBLineGap".
    for (BEElement x : coordi) {
        x.path = c + x.path;
        e.push_back(x);
    }
    const char* g = "mCoordiConvertParam/mGeomTrans/";
    const std::vector<BEElement> geom = {
        {"mbHReverse", 'b', 1, ""}, {"mbVReverse", 'b', 1, ""}, {"mnRotateAngle", 's', -90, ""},
        {"mnHOffset", 's', 12, ""}, {"mnVOffset", 's', -30, ""}, {"mfModeZoomScale", 'f', 0.875, ""},
        {"mnZoomState", 'c', -2, ""}, {"mnZoomIdx", 'c', 4, ""}, {"mfUserZoomScale", 'f', 1.5, ""},
        {"mfUserZoomScale_back", 'f', 2.5, "", false}, {"mfClipZoomScale", 'f', 0.625, ""},
        {"mfScanZoomAdaptZoomScale", 'f', 1.125, ""}, {"mfProbeAdaptZoomScale", 'f', 0.9375, ""},
        {"mfPixelDispHVRatio", 'f', 1.0625, "", false}, {"mnTopVOffset", 's', 17, "", false},
        {"FreezeZoom/mfProbeAdaptZoomScale", 'b', 1, ""}, {"FreezeZoom/mfFreezeZoomAdaptZoomScale", 'f', 2.25, ""},
        {"FreezeZoom/mFreezeZoom_PointRange0", 'd', 0.1, ""}, {"FreezeZoom/mFreezeZoom_PointRange1", 'd', 0.9, ""},
        {"FreezeZoom/mFreezeZoom_LineRange0", 'd', 0.2, ""}, {"FreezeZoom/mFreezeZoom_LineRange1", 'd', 0.8, ""},
    };
    // The FreezeZoom rows end up three sub-trees deep, which makes the writer nest more than once.
    for (BEElement x : geom) {
        x.path = g + x.path;
        e.push_back(x);
    }
    const char* a = "m2DParamArea/";
    const std::vector<BEElement> area = {
        {"mnVantix", 'c', 3, ""}, {"mnNewVantix", 'c', 2, ""}, {"mnRaybend", 'i', 4, ""},
        {"mfBDepth", 'f', 85.0, ""}, {"mnBGain", 'i', 52, ""}, {"mnCurDynamicLevel", 'i', 6, ""},
        {"mnDynamicRangeCount", 'i', 8, ""}, {"mDynamicRange", 'R', 30, ""}, {"mfFrameRateDisplay", 'f', 29.5, ""},
        {"mbBTactylOn", 'b', 1, ""}, {"mfUserZoomScale", 'f', 1.25, ""}, {"mbIsEchoBoostOn", 'b', 1, ""},
        {"mnEchoBoostAlgrithmSelected", 'i', 2, ""}, {"mnTSI", 'i', 1, ""}, {"mbFeTSIAutoAdujst", 'b', 1, ""},
        {"msBProbeFrqName", 't', 0, "H5.0"},
    };
    for (BEElement x : area) {
        x.path = a + x.path;
        e.push_back(x);
    }
    return e;
}

// The smoothing array, map values and dynamic range table written for a
// row's value v: entries 10 v + i.
inline std::vector<std::int32_t> BESeries(double v, int count)
{
    // The product is cut to an integer before i is added, so entries always rise by one: value 7
    // with count 256 gives 70 to 325.
    std::vector<std::int32_t> s(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        s[static_cast<std::size_t>(i)] = static_cast<std::int32_t>(10 * v) + i;
    return s;
}

// The values an 'A' row writes: those its text lists ("0,1,2"), or else the
// series of its value.
inline std::vector<std::int32_t> BEArray(const BEElement& e)
{
    // Without a list the value is both the base and the length: 5 gives the five entries 50 to 54.
    if (e.text.empty())
        return BESeries(e.value, int(e.value));
    std::vector<std::int32_t> s;
    for (std::size_t at = 0; at < e.text.size();) {
        // After the last comma find gives npos, which min brings down to the text's size. For
        // "0,3" the second pass reads "3" and sets at to 4, past the size of 3, which ends the
        // loop. An empty item, as in "0,,2", makes stol throw.
        const std::size_t comma = std::min(e.text.find(',', at), e.text.size());
        s.push_back(std::int32_t(std::stol(e.text.substr(at, comma - at))));
        at = comma + 1;
    }
    return s;
}

// A failed element does not stop the loop; it only turns the answer false. If the binary file does
// not open, nothing else is written.
inline bool WriteBEPack(const std::string& folder, const std::vector<BEElement>& elements)
{
    // Opened before the rows are walked, because an 'R' row needs the open file.
    UFile raw;
    if (!raw.Open((folder + "/FinegrainVelmoraBE.bin").c_str(), 0x302))
        return false;
    UDataTree root("FinegrainVelmoraBE", folder.c_str());
    bool ok = true;
    for (const BEElement& e : elements) {
        UDataTree* tree = &root;
        std::string rest = e.path;
        // Takes one sub-tree name off the front per pass:
        // "mCoordiConvertParam/mGeomTrans/mnHOffset" steps down twice and leaves "mnHOffset" as
        // the element's name.
        for (std::size_t slash; (slash = rest.find('/')) != std::string::npos; rest = rest.substr(slash + 1)) {
            const std::string sub = rest.substr(0, slash);
            UDataTree* next = tree->GetSubTree(sub.c_str());
            // An existing sub-tree is used again, so rows with the same prefix land side by side
            // in one tree.
            tree = next != nullptr ? next : tree->AddSubTree(sub.c_str());
        }
        const char* name = rest.c_str();
        // The casts pick the AddElement overload, and with it the type the element is stored as. A
        // letter without a case adds nothing and leaves the answer as it was.
        switch (e.type) {
        case 'i': ok &= tree->AddElement(name, std::int32_t(e.value)); break;
        case 'u': ok &= tree->AddElement(name, std::uint32_t(e.value)); break;
        case 's': ok &= tree->AddElement(name, std::int16_t(e.value)); break;
        case 'c': ok &= tree->AddElement(name, std::int8_t(e.value)); break;
        case 'f': ok &= tree->AddElement(name, float(e.value)); break;
        case 'd': ok &= tree->AddElement(name, e.value); break;
        case 'b': ok &= tree->AddElement(name, e.value != 0); break;
        case 't': ok &= tree->AddElement(name, e.text); break;
        case 'A': {
            const std::vector<std::int32_t> s = BEArray(e);
            ok &= tree->AddElement(name, s.data(), std::int32_t(s.size()));
            break;
        }
        case 'M': {
            const auto s = BESeries(e.value, 256);
            // The series is made of signed numbers; the copy gives the map values their unsigned
            // element type.
            const std::vector<std::uint32_t> u(s.begin(), s.end());
            ok &= tree->AddElement(name, u.data(), 256);
            break;
        }
        case 'R': {
            const auto s = BESeries(e.value, 255);
            // The size is in bytes: 255 entries of 4 bytes, 1020 in all.
            ok &= tree->AddLargeRawDataElement(name, s.data(), 255 * 4, &raw);
            break;
        }
        }
    }
    // A failed close counts as a failed write. The text file is saved only when everything before
    // it succeeded, so a false answer can leave the binary file without a new text file beside it.
    ok &= raw.Close();
    return ok && root.SaveToFile((folder + "/FinegrainVelmoraBE.txt").c_str());
}

// The row of the table at the path (an empty one when there is none).
inline BEElement BERow(const std::string& path)
{
    for (const BEElement& e : BEElements())
        if (e.path == path)
            return e;
    // A misspelt path therefore reads as value 0 and empty text, not as an error.
    return BEElement{};
}

// The path may name one row or a whole sub-tree: "mCoordiConvertParam/mGeomTrans" drops its 21
// rows. The added slash keeps longer names apart, so dropping "ParaMode" leaves "ParaModeName". An
// unknown path drops nothing.
inline std::vector<BEElement> BEWithout(const std::string& path)
{
    std::vector<BEElement> e = BEElements();
    std::vector<BEElement> kept;
    for (const BEElement& x : e)
        if (x.path != path && x.path.rfind(path + "/", 0) != 0)
            kept.push_back(x);
    return kept;
}

// Only the number changes. A 't' row, or an 'A' row that lists its entries such as
// SmoothValueArray, is written from its text and comes out the same. An unknown path returns the
// table unchanged.
inline std::vector<BEElement> BEWith(const std::string& path, double value)
{
    std::vector<BEElement> e = BEElements();
    for (BEElement& x : e)
        if (x.path == path)
            x.value = value;
    return e;
}
