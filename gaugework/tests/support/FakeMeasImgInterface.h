#pragma once

// An image side whose answers the test sets and which notes the calls that
// decide something. Install it with UMeasImgInterfaceMng (the holder owns
// it); ScopedImgInterface puts the holder back to empty afterwards.

#include "UMeasImgInterface.h"
#include "UMeasImgInterfaceMng.h"

#include <map>
#include <string>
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
};

class FakeMeasImgInterface : public UMeasImgInterface
{
public:
    std::vector<FakeImg> vecImgs;
    UGUID examMode = UMeasImgInterface::ExamModeFromName("ADULT_ABD_EXAM");
    int nLayoutCols = 1;
    int nLayoutRows = 1;
    bool bFrozen = false;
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

    // The operations every program must implement; the tests ask none of
    // them anything that matters.
    URect GetImgBoundRect(UGUID) override { return URect(); }
    UGUID GetMasterImgGUID() override { return UGUID(0); }
    bool IsECGImgLapWithBImg() override { return false; }
    int CineCurrentPos(UGUID) override { return 0; }
    float GetBImgDistanceScale(UGUID) override { return 0.0F; }
    float GetMImgTimeScale(UGUID) override { return 0.0F; }
    float GetMImgDistanceScale(UGUID) override { return 0.0F; }
    float GetMImgStartDepth(UGUID) override { return 0.0F; }
    float GetDImgTimeScale(UGUID) override { return 0.0F; }
    float GetDImgVolocityScale(UGUID) override { return 0.0F; }
    int GetDImgBaseLinePos(UGUID) override { return 0; }
    double GetBImgQASROILength(UGUID) override { return 0.0; }
    void SetKeenVTIDImgSpeedEdge(UGUID, int, int, int16_t*) override {}
    void GetDImgValidCyclePosInfo(UGUID, int16_t, int16_t, int*, int*, int) override {}
    bool CanBindImg(UGUID) override { return false; }
    int GetKeenPFRefCoord(UGUID) override { return 0; }
    int GetKeenPFRestFrmNo(UGUID) override { return 0; }
    int GetKeenPFValsalvaFrmNo(UGUID) override { return 0; }
    int GetCineCurFrmNumber(UGUID) override { return 0; }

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
