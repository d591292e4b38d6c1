#pragma once

// An image side whose answers the test sets and which notes the calls that
// decide something. Install it with UMeasImgInterfaceMng (the holder owns
// it); ScopedImgInterface puts the holder back to empty afterwards.

#include "UMeasImgInterface.h"
#include "UImgCoordiMapForMeas.h"
#include "UMeasImgInterfaceMng.h"
#include "UMeasImgDef.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include <cstring>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace meas_test
{
struct FakeImg
{
    UGUID id;
    int nType = 0;         // 0 B, 2 Zuvavir, ...
    bool bSupportMeas = true;
    bool bActive = true;
    int nColourMode = 0;   // GetBCImgColorModeType
    bool bContrast = false;
    bool bAutoCalc = false;
    int nTraceArea = 0;
    bool bHRev = false;
    int16_t nHOffset = 0;
    int16_t nVOffset = 0;
    bool bImgRealTime = false;
    // Where the image lies on screen; empty: the interface's one rectangle.
    URect bound;
};

class FakeMeasImgInterface : public UMeasImgInterface
{
public:
    std::vector<FakeImg> vecImgs;
    UGUID examMode = UMeasImgInterface::ExamModeFromName("ADULT_ABD_EXAM");
    int nLayoutCols = 1;
    int nLayoutRows = 1;
    bool bFrozen = false;
    bool bRealTime = false;
    bool bElastoOn = false;
    int nElastoType = 0;
    int nSWEIElasType = 0;
    bool bPwAutoTrace = false;
    bool bBreastAuto = false;
    bool bAutoHip = false;
    bool bAutoTrace = false;
    bool bContrastOn = false;
    bool bVolumeOn = false;
    bool b4DOn = false;
    bool bTVINoContrast = false;
    bool bTVIStrain = false;
    bool bTCImg = false;
    bool bTEImg = false;
    std::vector<std::string> vecCalls;
    std::vector<int> vecAutoTraceScopes;

    std::vector<UGUID> GetGlobalImgList(std::vector<UGUID>& vec_imgs) override
    {
        vecCalls.push_back("GetGlobalImgList");
        vec_imgs.clear();
        for (const FakeImg& img : vecImgs)
            vec_imgs.push_back(img.id);
        return vec_imgs;
    }
    UImgParaForMeas::ImageType GetImgType(UGUID img) override { return Find(img).nType; }
    bool IsSupportMeas(UGUID img) override { return Find(img).bSupportMeas; }
    bool IsImgActive(UGUID img) override { return Find(img).bActive; }
    UBCImgParaForMeas::ImageMode GetBCImgColorModeType(UGUID img) override { return Find(img).nColourMode; }
    bool IsContrastOn(UGUID img) override { return Find(img).bContrast; }
    bool IsAutoCalcON(UGUID img) override { return Find(img).bAutoCalc; }
    int GetDImgTraceAreaType(UGUID img) override { return Find(img).nTraceArea; }
    bool GetImgHRevFlag(UGUID img) override { return Find(img).bHRev; }
    int16_t GetImgHOffset(UGUID img) override { return Find(img).nHOffset; }
    int16_t GetImgVOffset(UGUID img) override { return Find(img).nVOffset; }
    bool IsImgRealTime(UGUID img) override { return Find(img).bImgRealTime; }
    bool UpdateAutoTraceData(int n_scope) override
    {
        vecAutoTraceScopes.push_back(n_scope);
        return true;
    }
    UGUID GetCurExamMode() override { return examMode; }
    void GetImgLayout(int& n_cols, int& n_rows) override
    {
        n_cols = nLayoutCols;
        n_rows = nLayoutRows;
    }
    bool IsImgFrozen() override { return bFrozen; }
    bool IsElastoOn() override { return bElastoOn; }
    bool IsRealTime() override { return bRealTime; }
    int GetElastoType() override { return nElastoType; }
    int GetSWEIElasType() override { return nSWEIElasType; }
    bool IsSupportPwAutoTraceMeas() override { return bPwAutoTrace; }
    bool IsBreastAutoUsable() override { return bBreastAuto; }
    bool IsAutoHIPUsableInCurProbe() override { return bAutoHip; }
    bool IsSupportAutoTrace() override { return bAutoTrace; }
    bool IsContrastOn() override { return bContrastOn; }
    bool IsVolumeImgOn() override { return bVolumeOn; }
    bool Is4DImgOn() override { return b4DOn; }
    bool HasTVINoContrast() override { return bTVINoContrast; }
    bool IsTVIInStrainMode() override { return bTVIStrain; }
    bool HasTCImg() override { return bTCImg; }
    bool HasTEImg() override { return bTEImg; }

    // Scales and geometry of the image (one set for every image), for the
    // calculators' tests; zero unless a test sets them.
    URect boundRect;
    float fBDistanceScale = 0.0F;
    float fBDepth = 0.0F;
    float fMDistanceScale = 0.0F;
    float fMStartDepth = 0.0F;
    float fMTimeScale = 0.0F;
    float fDTimeScale = 0.0F;
    float fDVelocityScale = 0.0F;
    int nDBaseLine = 0;
    float fDLowSpeed = 0.0F;
    float fDHighSpeed = 0.0F;
    int nDCalibrateAngle = 0;
    int nDPWCWType = 100; // the base's answer
    float fCLowSpeed = 0.0F;
    float fCHighSpeed = 0.0F;
    float fTVITimeScale = 0.0F;
    float fTVIVelocityScale = 0.0F;
    int nTVIBaseLine = 0;
    float fTVILowSpeed = 0.0F;
    float fTVIHighSpeed = 0.0F;
    float fECGTimeScale = 0.0F;
    float fVolumeDistanceScale = 0.0F;
    bool bVRev = false;
    // The spectrum region (half-open); empty: every point is inside, as the
    // base answers.
    URect spectrumRect;
    // Screen x = (time stamp - nTimeOrigin) / nTimePerColumn.
    int32_t nTimeOrigin = 0;
    int32_t nTimePerColumn = 1;
    // Image coordinates = (screen - offset) * dBScale.
    double dBScale = 1.0;
    int16_t nBOffsetX = 0;
    int16_t nBOffsetY = 0;

    // The display matrix after scan conversion (4 bytes a pixel, row by
    // row; none while empty), the grey table (none while empty) and the
    // grey reverse flag, for the pixel computations; the matrix handed out
    // and given back is counted.
    std::vector<uint8_t> vecMatrix;
    uint16_t nMatrixWidth = 0;
    uint16_t nMatrixHeight = 0;
    std::vector<uint8_t> vecGrayTable;
    bool bGrayReverse = false;
    int nMatrixTaken = 0;
    int nMatrixReleased = 0;
    // Puts grey code c at (x, y) of the matrix (byte 0), colour code k
    // (byte 1) and variance code v (bits 20 to 23).
    void SetPixel(int x, int y, uint8_t c, uint8_t k = 128, uint8_t v = 0)
    {
        uint8_t* p_pixel = &vecMatrix[(size_t(y) * nMatrixWidth + size_t(x)) * 4];
        p_pixel[0] = c;
        p_pixel[1] = k;
        p_pixel[2] = static_cast<uint8_t>((p_pixel[2] & 0x0F) | (v << 4));
    }
    // A matrix of the size with every pixel grey code 0 and no colour, and
    // the table that maps each grey code to itself.
    void MakeMatrix(uint16_t n_width, uint16_t n_height)
    {
        nMatrixWidth = n_width;
        nMatrixHeight = n_height;
        vecMatrix.assign(size_t(n_width) * n_height * 4, 0);
        for (size_t i = 1; i < vecMatrix.size(); i += 4)
            vecMatrix[i] = 128;
        vecGrayTable.resize(256);
        for (int i = 0; i < 256; ++i)
            vecGrayTable[size_t(i)] = static_cast<uint8_t>(i);
    }
    void GetImageMatrixAfterDSC(UGUID, uint8_t*& p_matrix, uint16_t& n_width, uint16_t& n_height) override
    {
        if (vecMatrix.empty())
            return;
        ++nMatrixTaken;
        p_matrix = vecMatrix.data();
        n_width = nMatrixWidth;
        n_height = nMatrixHeight;
    }
    void ReleaseImageMatrixAfterDSC(UGUID, uint8_t*& p_matrix) override
    {
        if (p_matrix == vecMatrix.data())
            ++nMatrixReleased;
        p_matrix = nullptr;
    }
    const uint8_t* GetBImgGrayTable(UGUID) override { return vecGrayTable.empty() ? nullptr : vecGrayTable.data(); }
    bool IsGrayReverse(UGUID) override { return bGrayReverse; }
    // The fill lines the region computations hand over, and their answers
    // (the base's until a test sets them).
    std::vector<int16_t> vecRegionLines;
    bool bRegionAnswer = false;
    float fRegionValue = 0.0F;
    bool CalcColorPixelPercentByPoints(UGUID, int16_t* p_lines, int n_count, float& f_percent) override
    {
        vecCalls.push_back("CalcColorPixelPercentByPoints");
        if (p_lines != nullptr && n_count > 0)
            vecRegionLines.assign(p_lines, p_lines + n_count);
        f_percent = fRegionValue;
        return bRegionAnswer;
    }
    bool CalcKeenCalcMeanGray(UGUID, int16_t* p_lines, int n_count, float& f_mean) override
    {
        vecCalls.push_back("CalcKeenCalcMeanGray");
        if (p_lines != nullptr && n_count > 0)
            vecRegionLines.assign(p_lines, p_lines + n_count);
        f_mean = fRegionValue;
        return bRegionAnswer;
    }

    URect GetImgBoundRect(UGUID img) override
    {
        const URect& own = Find(img).bound;
        return own.IsEmpty() ? boundRect : own;
    }
    // The automatic EF and the image layouts the view set asks about.
    bool bEnterAutoEF = false;
    int nAutoEFLayout = 0;
    bool bBImagesMerged = false;
    bool bAMOn = false;
    bool bPWRulerToRight = false;
    std::map<UGUID, std::vector<UGUID>> relatedImgs;
    std::vector<UGUID> elastoImgs;
    float fWideDistanceScale = 0.0F;
    float GetWideImgDistanceScale(UGUID) override { return fWideDistanceScale; }
    bool IsEnterAutoEF() override { return bEnterAutoEF; }
    int GetAutoEFLayout(UGUID) override { return nAutoEFLayout; }
    bool IsBImageMerged() override { return bBImagesMerged; }
    bool IsAMOn() override { return bAMOn; }
    bool IsNeedSetPWRulerToRight() override { return bPWRulerToRight; }
    void GetRelativeImgList(UGUID img, std::vector<UGUID>& out) override
    {
        auto it = relatedImgs.find(img);
        out = it != relatedImgs.end() ? it->second : std::vector<UGUID>{};
    }
    // The projection of every point onto a 2-D image, when it has one.
    bool bProjects = false;
    UPoint projection;
    bool GetBImgProjectionOfPoint(UGUID, const UPoint*, UPoint* p_out) override
    {
        if (bProjects && p_out != nullptr)
            *p_out = projection;
        return bProjects;
    }
    bool IsElastoOn(UGUID img) override
    {
        return std::find(elastoImgs.begin(), elastoImgs.end(), img) != elastoImgs.end();
    }
    float GetBImgDistanceScale(UGUID) override { return fBDistanceScale; }
    float GetBImgDepth(UGUID) override { return fBDepth; }
    float GetMImgTimeScale(UGUID) override { return fMTimeScale; }
    float GetMImgDistanceScale(UGUID) override { return fMDistanceScale; }
    float GetMImgStartDepth(UGUID) override { return fMStartDepth; }
    float GetDImgTimeScale(UGUID) override { return fDTimeScale; }
    float GetDImgVolocityScale(UGUID) override { return fDVelocityScale; }
    int GetDImgBaseLinePos(UGUID) override { return nDBaseLine; }
    float GetDImgLowSpeed(UGUID) override { return fDLowSpeed; }
    float GetDImgHighSpeed(UGUID) override { return fDHighSpeed; }
    int GetDImgCalibrateAngle(UGUID) override { return nDCalibrateAngle; }
    MEAS_SR_VEIW_TYPE GetDImgPWCWType(UGUID) override { return nDPWCWType; }
    float GetBCImgLowSpeed(UGUID) override { return fCLowSpeed; }
    float GetBCImgHightSpeed(UGUID) override { return fCHighSpeed; }
    float GetTVIImgTimeScale(UGUID) override { return fTVITimeScale; }
    float GetTVIImgVolocityScale(UGUID) override { return fTVIVelocityScale; }
    int GetTVIImgBaseLinePos(UGUID) override { return nTVIBaseLine; }
    float GetTVIImgLowSpeed(UGUID) override { return fTVILowSpeed; }
    float GetTVIImgHighSpeed(UGUID) override { return fTVIHighSpeed; }
    float GetECGImgTimeScale(UGUID) override { return fECGTimeScale; }
    float GetVolumeImgDistanceScale(UGUID) override { return fVolumeDistanceScale; }
    bool GetImgVRevFlag(UGUID) override { return bVRev; }
    bool IsInSpectrumRegion(UGUID, UPoint p) override
    {
        return spectrumRect.IsEmpty() || spectrumRect.PtInRect(p.GetX(), p.GetY());
    }
    // The ECG region, the same way.
    URect ecgRect;
    bool IsInECGRegion(UGUID, UPoint p) override { return ecgRect.IsEmpty() || ecgRect.PtInRect(p.GetX(), p.GetY()); }
    int32_t GetTimeStampByXCoordinate(UGUID, int x) override { return nTimeOrigin + x * nTimePerColumn; }
    int GetXCoordinateByTimeStamp(UGUID, int32_t stamp) override { return (stamp - nTimeOrigin) / nTimePerColumn; }
    void GetBImageCoord(UGUID, double& x, double& y, int16_t sx, int16_t sy) override
    {
        x = (sx - nBOffsetX) * dBScale;
        y = (sy - nBOffsetY) * dBScale;
    }
    void GetBImageCoord(UImgCoordiMapForMeas& map) override
    {
        GetBImageCoord(*map.pImgId, map.dImgX, map.dImgY, map.nScreenX, map.nScreenY);
    }
    void GetBScreenCoord(UGUID, double x, double y, int16_t& sx, int16_t& sy) override
    {
        sx = static_cast<int16_t>(std::lround(x / dBScale) + nBOffsetX);
        sy = static_cast<int16_t>(std::lround(y / dBScale) + nBOffsetY);
    }
    void GetBScreenCoord(UImgCoordiMapForMeas& map) override
    {
        GetBScreenCoord(*map.pImgId, map.dImgX, map.dImgY, map.nScreenX, map.nScreenY);
    }

    // Frame binding of stored ruler shapes: whether an image binds them,
    // its current frame, and the zoom and file state that decide where a
    // ruler is shown.
    bool bCanBind = false;
    int nCurrentFrame = 0;
    bool bZoomed = false;
    bool bFromFile = false;
    // With bZoomed: a point set lies in the image when every point is
    // inside this rectangle.
    URect imgRegion;
    int nRotation = 0;
    bool CanBindImg(UGUID) override { return bCanBind; }
    int GetCurrentFRMNo(UGUID) override { return nCurrentFrame; }
    UGUID activeBImg;
    UGUID GetActiveBImg() override { return activeBImg; }
    void StartAIForKeenBreast() override { vecCalls.push_back("StartAIForKeenBreast"); }
    void StartAIForKeenThyroid() override { vecCalls.push_back("StartAIForKeenThyroid"); }
    bool IsImgInZoomState(UGUID) override { return bZoomed; }
    bool IsFromFile() override { return bFromFile; }
    int GetBImgRoatation(UGUID) override { return nRotation; }
    bool IsPointSetInImgRegion(UGUID, std::vector<UPoint>* p_points) override
    {
        for (const UPoint& p : *p_points)
        {
            if (!imgRegion.PtInRect(p.GetX(), p.GetY()))
                return false;
        }
        return true;
    }

    // The other operations every program must implement; the tests ask
    // none of them anything that matters.
    UGUID GetMasterImgGUID() override { return UGUID(0); }
    bool IsECGImgLapWithBImg() override { return false; }
    int CineCurrentPos(UGUID) override { return 0; }
    double GetBImgQASROILength(UGUID) override { return 0.0; }
    void SetKeenVTIDImgSpeedEdge(UGUID, int, int, int16_t*) override {}
    int GetKeenPFRefCoord(UGUID) override { return 0; }
    int GetKeenPFRestFrmNo(UGUID) override { return 0; }
    int GetKeenPFValsalvaFrmNo(UGUID) override { return 0; }
    int GetCineCurFrmNumber(UGUID) override { return 0; }

    // The Zuvavir envelopes the image side detected, as levels per screen
    // column (-1 where a column has none), the edge kinds they were asked
    // with, and the valid cycles (first and last column) it finds.
    std::map<int, int16_t> mapMaxEdge;
    std::map<int, int16_t> mapMeanEdge;
    std::vector<int> vecEdgeKinds;
    std::vector<std::pair<int, int>> vecValidCycles;
    // The envelope levels written, one record per call (x relative to the
    // image's left edge; trace 0 max, 1 mean); the envelopes change with
    // them.
    struct EdgeWrite
    {
        int nX = 0;
        int nArea = 0;
        int nTrace = 0;
        std::vector<int16_t> vecLevels;
    };
    std::vector<EdgeWrite> vecEdgeWrites;
    void SetDImgSpeedEdge(UGUID img, int n_x, int n_count, int n_area, int n_trace, const int16_t* p_levels) override
    {
        EdgeWrite write{n_x, n_area, n_trace, {}};
        std::map<int, int16_t>& edge = n_trace == 0 ? mapMaxEdge : mapMeanEdge;
        const int n_left = GetImgBoundRect(img).Left();
        for (int i = 0; i < n_count && p_levels != nullptr; ++i)
        {
            write.vecLevels.push_back(p_levels[i]);
            edge[n_left + n_x + i] = p_levels[i];
        }
        vecEdgeWrites.push_back(std::move(write));
    }
    // The cycle tables written back; the cycles change with them.
    int nPeakPairWrites = 0;
    void SetDPeakPair(UGUID, char* p_table) override
    {
        ++nPeakPairWrites;
        if (p_table != nullptr && !vecPeakPairs.empty())
            std::memcpy(static_cast<void*>(vecPeakPairs.data()), p_table,
                        sizeof(UMeasImgDef::DPeakPair) * vecPeakPairs.size());
    }
    void GetDImgMaxSpeedEdge(UGUID, int, int, int n_kind, int n_first_x, int n_count, int16_t* p_out) override
    {
        vecEdgeKinds.push_back(n_kind);
        ReadEdge(mapMaxEdge, n_first_x, n_count, p_out);
    }
    void GetDImgMeanSpeedEdge(UGUID, int, int, int n_kind, int n_first_x, int n_count, int16_t* p_out) override
    {
        vecEdgeKinds.push_back(n_kind);
        ReadEdge(mapMeanEdge, n_first_x, n_count, p_out);
    }
    static void ReadEdge(const std::map<int, int16_t>& edge, int n_first_x, int n_count, int16_t* p_out)
    {
        for (int i = 0; i < n_count; ++i)
        {
            auto it = edge.find(n_first_x + i);
            p_out[i] = it != edge.end() ? it->second : int16_t(-1);
        }
    }
    void GetDImgValidCyclePosInfo(UGUID, int16_t n_first, int16_t n_last, int* p_start, int* p_end, int n_count) override
    {
        int k = 0;
        for (const auto& [start, end] : vecValidCycles)
        {
            if (k >= n_count)
                break;
            if (start >= n_first && end <= n_last)
            {
                p_start[k] = start;
                p_end[k] = end;
                ++k;
            }
        }
    }
    // The automatic calculation's cycles as the image side hands them
    // over (in the main image's coordinates), the point mode's cycle, the
    // cycle count answered (the list's size unless set), the loop, the
    // main image (the image itself unless set) and the automatic VTI
    // switch.
    std::vector<UMeasImgDef::DPeakPair> vecPeakPairs;
    std::vector<UMeasImgDef::DPeakPair> vecPeakPairsPV;
    int nPeakPairCycles = -1;
    int nLoopNum = 1;
    bool bHasMainImg = false;
    UGUID mainImg;
    bool bKeenVTI = false;
    std::vector<int> vecPeakPairLoops;
    char* GetDPeakPair(UGUID, int n_loop, int) override
    {
        vecPeakPairLoops.push_back(n_loop);
        return vecPeakPairs.empty() ? nullptr : reinterpret_cast<char*>(vecPeakPairs.data());
    }
    char* GetDPeakPairPV(UGUID) override
    {
        return vecPeakPairsPV.empty() ? nullptr : reinterpret_cast<char*>(vecPeakPairsPV.data());
    }
    int GetDPeakPairCycleNum(UGUID) override
    {
        return nPeakPairCycles >= 0 ? nPeakPairCycles : static_cast<int>(vecPeakPairs.size());
    }
    int GetAutoCalcLoopNum(UGUID) override { return nLoopNum; }
    UGUID GetMainImgid(UGUID img) override { return bHasMainImg ? mainImg : img; }
    bool IsKeenVTION(UGUID) override { return bKeenVTI; }
    std::vector<bool> vecSampleGate;
    void SwitchSampleGateOnOff(bool b_on) override { vecSampleGate.push_back(b_on); }
    // A valid cycle from column start to column end (both of the main
    // image), its samples numbered from first_index.
    static UMeasImgDef::DPeakPair MakePeakPair(int n_start, int n_end, int n_first_index)
    {
        UMeasImgDef::DPeakPair pair;
        pair.bValid = true;
        pair.bDraw = true;
        pair.points[UMeasImgDef::s_nPointStart] = {n_start, 0, n_first_index};
        pair.points[UMeasImgDef::s_nPointEnd] = {n_end, 0, n_first_index + n_end - n_start};
        pair.nSampleNum = n_end - n_start + 1;
        pair.nTraceAreaType = 2;
        return pair;
    }

    // An image of the list by its id; the first image when none matches.
    const FakeImg& Find(const UGUID& img) const
    {
        for (const FakeImg& entry : vecImgs)
        {
            if (entry.id == img)
                return entry;
        }
        static const FakeImg s_none;
        return vecImgs.empty() ? s_none : vecImgs.front();
    }

    // An image with a distinct identifier made from a number.
    static FakeImg MakeImg(int n_number, int n_type)
    {
        unsigned char bytes[16] = {};
        bytes[0] = static_cast<unsigned char>(n_number);
        bytes[15] = 0x5A;
        FakeImg img;
        img.id = UGUID(bytes);
        img.nType = n_type;
        return img;
    }
};

// Installs a fake for the scope of a test and leaves the holder empty.
class ScopedImgInterface
{
public:
    ScopedImgInterface() : m_pFake(new FakeMeasImgInterface())
    {
        UMeasImgInterfaceMng::GetInstance()->RegisterImgInterface(m_pFake);
    }
    ~ScopedImgInterface() { UMeasImgInterfaceMng::GetInstance()->RegisterImgInterface(nullptr); }
    ScopedImgInterface(const ScopedImgInterface&) = delete;
    ScopedImgInterface& operator=(const ScopedImgInterface&) = delete;

    FakeMeasImgInterface* operator->() const { return m_pFake; }
    FakeMeasImgInterface& operator*() const { return *m_pFake; }

private:
    FakeMeasImgInterface* m_pFake;
};
} // namespace meas_test
