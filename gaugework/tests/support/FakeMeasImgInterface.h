#pragma once

// An image side whose answers the test sets and which notes the calls that
// decide something. Install it with UMeasImgInterfaceMng (the holder owns
// it); ScopedImgInterface puts the holder back to empty afterwards.

#include "UMeasImgInterface.h"
#include "UImgCoordiMapForMeas.h"
#include "UMeasImgInterfaceMng.h"
#include "UMeasImgDef.h"
#include "ULine.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include <cstring>
#include <functional>
#include <limits>
#include <map>
#include <optional>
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
    // The scale down a column, when the test gives one; without it the
    // interface's default answers (square pixels).
    std::optional<float> fBDistanceScaleY;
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
    // Whether the pelvic-floor frame shown is the rest frame.
    bool bKeenPFRest = false;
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
    // Off: the mean grey level is asked for and nothing written back.
    bool bRegionWrites = true;
    bool CalcKeenCalcMeanGray(UGUID, int16_t* p_lines, int n_count, float& f_mean) override
    {
        vecCalls.push_back("CalcKeenCalcMeanGray");
        if (p_lines != nullptr && n_count > 0)
            vecRegionLines.assign(p_lines, p_lines + n_count);
        if (bRegionWrites)
            f_mean = fRegionValue;
        return bRegionAnswer;
    }

    // The follicle service handed out (null: none), how often it was asked
    // for and what was given back.
    UMeasImgInterface_FLC* pFLC = nullptr;
    int nFLCQueries = 0;
    std::vector<UMeasImgInterface_FLC*> vecFLCReleased;
    UMeasImgInterface_FLC* QueryFLCImgInterface() override
    {
        ++nFLCQueries;
        return pFLC;
    }
    void RelFLCImgInterface(UMeasImgInterface_FLC* p_flc) override { vecFLCReleased.push_back(p_flc); }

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
    // A scripted beam direction of every line (bSoundDirectKnown with
    // nSoundDirect), taking the place of the one worked out from the
    // image's turn below; every question is noted with its image and line.
    bool bSoundDirectKnown = false;
    int nSoundDirect = 0;
    mutable std::vector<std::pair<UGUID, ULine>> vecSoundDirectAsked;
    // The automatic EF answers, per image: slice type, tracking; the rate.
    std::map<UGUID, int> autoEFSliceTypes;
    std::map<UGUID, bool> autoEFTracked;
    bool bAutoEFRateKnown = false;
    int nAutoEFRate = 0;
    // Where the analysis comes from: a file, or a cine file.
    bool bAutoEFFromFile = false;
    bool bAutoEFFromCine = false;
    bool IsAutoEFFrmFile() override { return bAutoEFFromFile; }
    // Slice-type exchanges asked for, in order.
    std::vector<std::pair<UGUID, int>> vecSliceChanges;
    void ChangeAutoEFSliceType(UGUID img, int n_type) override
    {
        vecSliceChanges.emplace_back(img, n_type);
        autoEFSliceTypes[img] = n_type;
    }
    bool IsAutoEFFromCineFile() override { return bAutoEFFromCine; }
    // The images whose cine the automatic EF can take; unlisted: not.
    std::map<UGUID, bool> autoEFValidCines;
    bool IsValidAutoEFCine(UGUID img) override
    {
        const auto it = autoEFValidCines.find(img);
        return it != autoEFValidCines.end() && it->second;
    }
    int GetAutoEFSliceType(UGUID img) override
    {
        const auto it = autoEFSliceTypes.find(img);
        return it == autoEFSliceTypes.end() ? -1 : it->second;
    }
    bool AutoEFTrackingSuccess(UGUID img) override
    {
        const auto it = autoEFTracked.find(img);
        return it != autoEFTracked.end() && it->second;
    }
    bool GetAutoEFPhysioHeartRate(int& n_rate) override
    {
        if (bAutoEFRateKnown)
            n_rate = nAutoEFRate;
        return bAutoEFRateKnown;
    }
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
    float GetBImgDistanceScaleY(UGUID img) override
    {
        return fBDistanceScaleY.has_value() ? *fBDistanceScaleY : UMeasImgInterface::GetBImgDistanceScaleY(img);
    }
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
    // Whether the image's probe measures intima-media thickness.
    bool bSupportIMT = true;
    bool IsSupportIMT(UGUID) override { return bSupportIMT; }
    bool CanBindImg(UGUID) override { return bCanBind; }
    int GetCurrentFRMNo(UGUID) override { return nCurrentFrame; }
    UGUID activeBImg;
    UGUID GetActiveBImg() override { return activeBImg; }
    void StartAIForKeenBreast() override { vecCalls.push_back("StartAIForKeenBreast"); }
    void StartAIForKeenThyroid() override { vecCalls.push_back("StartAIForKeenThyroid"); }
    bool IsImgInZoomState(UGUID) override { return bZoomed; }
    bool IsFromFile() override { return bFromFile; }
    int GetBImgRoatation(UGUID) override { return nRotation; }
    // The side the sound comes from, for signed distances: the sound runs
    // down the screen on an image that is not rotated, turned clockwise
    // with nRotation and upwards with bVRev; a line with a negative
    // projection on it runs against the sound (code 2), any other with it
    // (code 1). Without bSoundDirKnown the image cannot tell, as the base
    // answers. Every line asked about is noted.
    bool bSoundDirKnown = false;
    std::vector<ULine> vecSoundDirLines;
    bool GetBImgSoundDirectOfLine(UGUID img, int& n_direction, ULine& line) override
    {
        vecSoundDirectAsked.emplace_back(img, line);
        vecSoundDirLines.push_back(line);
        if (bSoundDirectKnown)
        {
            n_direction = nSoundDirect;
            return true;
        }
        if (!bSoundDirKnown)
            return false;
        int sx = 0;
        int sy = 1;
        for (int turn = 0; turn < ((nRotation / 90) % 4 + 4) % 4; ++turn)
        {
            const int old_x = sx;
            sx = -sy;
            sy = old_x;
        }
        if (bVRev)
            sy = -sy;
        const int dx = line.GetEnd().GetX() - line.GetStart().GetX();
        const int dy = line.GetEnd().GetY() - line.GetStart().GetY();
        n_direction = dx * sx + dy * sy < 0 ? 2 : 1;
        return true;
    }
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
    int GetKeenPFRefCoord(UGUID) override { return 0; }
    int GetKeenPFRestFrmNo(UGUID) override { return 0; }
    bool IsKeenPFRestFrmState(UGUID) override { return bKeenPFRest; }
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
    // The automatic VTI trace: read from the maximum envelope; the levels
    // written (x relative to the image's left edge) change it and are
    // noted, one record per call. The cycle capacity (the list's size
    // unless set) and the ECG heart rate.
    std::vector<EdgeWrite> vecKeenEdgeWrites;
    std::vector<std::pair<int, int>> vecSpeedEdgeIndexes;
    int nMaxCycleNum = -1;
    int nECGHR = 0;
    void GetDImgSpeedEdge(UGUID, int n_first_index, int n_last_index, int n_first_x, int n_count, int16_t* p_out) override
    {
        vecSpeedEdgeIndexes.emplace_back(n_first_index, n_last_index);
        ReadEdge(mapMaxEdge, n_first_x, n_count, p_out);
    }
    void SetKeenVTIDImgSpeedEdge(UGUID img, int n_x, int n_count, int16_t* p_levels) override
    {
        EdgeWrite write{n_x, 0, 0, {}};
        const int n_left = GetImgBoundRect(img).Left();
        for (int i = 0; i < n_count && p_levels != nullptr; ++i)
        {
            write.vecLevels.push_back(p_levels[i]);
            mapMaxEdge[n_left + n_x + i] = p_levels[i];
        }
        vecKeenEdgeWrites.push_back(std::move(write));
    }
    int GetMaxCycleNum(UGUID img) override
    {
        (void)img;
        return nMaxCycleNum >= 0 ? nMaxCycleNum : static_cast<int>(vecPeakPairs.size());
    }
    int GetECGHR() override { return nECGHR; }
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
    // cycle count answered (the list's size unless set, also to 0 or less), the loop, the
    // main image (the image itself unless set) and the automatic VTI
    // switch.
    std::vector<UMeasImgDef::DPeakPair> vecPeakPairs;
    std::vector<UMeasImgDef::DPeakPair> vecPeakPairsPV;
    static constexpr int s_nListSize = std::numeric_limits<int>::min();
    int nPeakPairCycles = s_nListSize;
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
        return nPeakPairCycles != s_nListSize ? nPeakPairCycles : static_cast<int>(vecPeakPairs.size());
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

    // The elastography statistics of shapes, as the image side would sum
    // them over the shapes' pixels: per shape (the ring by its inner and
    // outer shape); a shape not scripted gives zeros. Each computation
    // notes the page it was asked for and the value type.
    struct EIStats
    {
        double dSum = 0.0;
        int nCount = 0;
        std::vector<int> vecHist; // up to 256 counts
        double dS1 = 0.0;
        double dS2 = 0.0;
        double dS3 = 0.0;
    };
    struct EIRatio
    {
        double dR1 = 0.0;
        double dR2 = 0.0;
        double dR3 = 0.0;
        int nCount = 0;
    };
    std::map<const UShape*, EIStats> mapEIStats;
    // When set, the statistics of a shape not scripted, worked out from the
    // shape itself (its pixels, as the image side sums them).
    std::function<EIStats(const UShape*)> fnEIStats;
    std::map<std::pair<const UShape*, const UShape*>, EIStats> mapShellEIStats;
    std::map<const UShape*, EIRatio> mapEIRatios;
    std::map<const UShape*, std::pair<int, int>> mapRLB; // reliable, all
    bool bSWEIQualityMap = false;
    // GetPageNo answers 0 as the base does, or with bPageOfRuler the
    // stored page plus nPageShift.
    bool bPageOfRuler = false;
    int32_t nPageShift = 0;
    std::vector<int32_t> vecEIPages;
    std::vector<int> vecEIValueTypes;
    int32_t GetPageNo(UGUID, int32_t n_page) override { return bPageOfRuler ? n_page + nPageShift : 0; }
    // Every image with bSWEIQualityMap, else the images listed.
    std::vector<UGUID> qualityMapImgs;
    bool IsSWEIQualityMapImage(UGUID img) override
    {
        return bSWEIQualityMap || std::find(qualityMapImgs.begin(), qualityMapImgs.end(), img) != qualityMapImgs.end();
    }
    static void WriteStats(const EIStats& stats, double& d_sum, int& n_count, int* p_hist, double& d_s1, double& d_s2,
                           double& d_s3)
    {
        d_sum = stats.dSum;
        n_count = stats.nCount;
        for (int i = 0; i < 256; ++i)
            p_hist[i] = i < static_cast<int>(stats.vecHist.size()) ? stats.vecHist[size_t(i)] : 0;
        d_s1 = stats.dS1;
        d_s2 = stats.dS2;
        d_s3 = stats.dS3;
    }
    void CalculateEIResult(const UShape* p_shape, const UGUID*, const URect*, double& d_sum, int& n_count, int* p_hist,
                           int n_page, double& d_s1, double& d_s2, double& d_s3, int n_value_type) override
    {
        vecCalls.push_back("CalculateEIResult");
        vecEIPages.push_back(n_page);
        vecEIValueTypes.push_back(n_value_type);
        auto it = mapEIStats.find(p_shape);
        const EIStats stats = it != mapEIStats.end()                    ? it->second
                              : fnEIStats && p_shape != nullptr ? fnEIStats(p_shape)
                                                                : EIStats{};
        WriteStats(stats, d_sum, n_count, p_hist, d_s1, d_s2, d_s3);
    }
    void CalculateShellEIResult(const UShape* p_inner, const UShape* p_outer, const UGUID*, const URect*, double& d_sum,
                                int& n_count, int* p_hist, int n_page, double& d_s1, double& d_s2, double& d_s3,
                                int n_value_type) override
    {
        vecCalls.push_back("CalculateShellEIResult");
        vecEIPages.push_back(n_page);
        vecEIValueTypes.push_back(n_value_type);
        auto it = mapShellEIStats.find({p_inner, p_outer});
        WriteStats(it != mapShellEIStats.end() ? it->second : EIStats{}, d_sum, n_count, p_hist, d_s1, d_s2, d_s3);
    }
    void CalculateEIRatioResult(const UShape* p_shape, const UGUID*, const URect*, int n_page, double& d_r1,
                                double& d_r2, double& d_r3, int& n_count) override
    {
        vecCalls.push_back("CalculateEIRatioResult");
        vecEIPages.push_back(n_page);
        auto it = mapEIRatios.find(p_shape);
        const EIRatio ratio = it != mapEIRatios.end() ? it->second : EIRatio{};
        d_r1 = ratio.dR1;
        d_r2 = ratio.dR2;
        d_r3 = ratio.dR3;
        n_count = ratio.nCount;
    }
    void CalculateSTERLBResult(const UShape* p_shape, const UGUID*, const URect*, int n_page, int& n_reliable,
                               int& n_all) override
    {
        vecCalls.push_back("CalculateSTERLBResult");
        vecEIPages.push_back(n_page);
        auto it = mapRLB.find(p_shape);
        n_reliable = it != mapRLB.end() ? it->second.first : 0;
        n_all = it != mapRLB.end() ? it->second.second : 0;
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
