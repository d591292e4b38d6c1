#pragma once

#include "CentreColour.h"
#include "ContrastGlobalRoiInfo.h"
#include "ContrastImageInfo.h"
#include "ContrastRoiInfo.h"
#include "UPoint.h"

#include <atomic>
#include <cstdint>

class UImgImpContrastAnalyseProc;
class UVaveRgbFrameReader;

// The process-wide holder of the analysis engine: the studies, the exam and
// the windows reach the one UImgImpContrastAnalyseProc only through it, and
// each call forwards to the engine's operation of the same name. None checks
// that Create ran: the exam data manager creates the holder's engine first.
//
// The ready flag is the stop hook of the engine's per-frame loops: they go on
// only while it is set.
class UVaveAnalyseProcMng
{
public:
    static UVaveAnalyseProcMng* GetInstance();

    // A new engine (replacing one made before).
    void Create();
    void SetReady() { m_bReady.store(true); }
    bool IsReady() const { return m_bReady.load(); }
    UImgImpContrastAnalyseProc* GetProc() const { return m_pProc; }

    bool CalcWholeTic(const ContrastImageInfo& info, float* tic, int32_t& count, int32_t offsetX, int32_t offsetY);
    bool InitWithWholeTic(const ContrastImageInfo& info, const float* tic, int32_t offsetX, int32_t offsetY);
    bool CalcRoiTic(const ContrastRoiInfo& roi);
    void GetRoiTic(int32_t roi, float* tic, int32_t& count);
    void GetFittedTic(int32_t roi, float* tic, int32_t& count);
    void GetFitResult(int32_t roi, float* params, bool& valid);
    void RemoveRoi(int32_t roi);
    int32_t GetStartPage();
    int32_t GetEndPage();
    void SetStartPage(int32_t page);
    void SetEndPage(int32_t page);
    float GetProgressTotal();
    float GetProgressDone();
    void ResetProgress();
    void SetProgressDone(float done);
    void CalcParamImages(const ContrastGlobalRoiInfo& roi, int32_t windowWidth, int32_t windowHeight);
    void SmoothParamImages(int32_t windowWidth, int32_t windowHeight);
    bool GetParamImage(int32_t* colors, int32_t& width, int32_t& height, int32_t type, bool automatic, double low,
                       double high);
    const uint32_t* GetColorTable(int32_t type, int32_t& count);
    void GetParamRange(double& low, double& high, int32_t type);
    bool GetParamValues(float* values, int32_t type);
    bool GetRawParamMaps(const int32_t*& arrival, const int32_t*& peakFrame, const int32_t*& endFrame,
                         const float*& peak, const float*& washIn, const float*& washOut, int32_t& count);
    bool SetParamMaps(const UPoint* points, int32_t pointCount, const int32_t* arrival, const int32_t* peakFrame,
                      const int32_t* endFrame, const float* peak, const float* washIn, const float* washOut,
                      int32_t width, int32_t height, int32_t windowWidth, int32_t windowHeight);
    bool GetFrameContrastImage(const ContrastGlobalRoiInfo& roi, int32_t frame, float* values);
    void GetTrackOffset(int32_t selector, int32_t frame, int16_t& x, int16_t& y);
    const UPoint* GetTrackPoints(int32_t& count);
    bool HasColorInCentre(const uint8_t* frame, int64_t length, int32_t stride, int32_t frameHeight, int32_t w,
                          int32_t h, int32_t bitsPerPixel, bool& out);
    bool JudgeCentreColour(const uint8_t* frame, int64_t length, int32_t stride, int32_t w, int32_t h,
                           int32_t bitsPerPixel, const CentreColourEvidence& evidence, CentreColour& verdict);
    bool JudgeCentreColour(const uint8_t* frame, int64_t length, int32_t stride, int32_t w, int32_t h,
                           int32_t bitsPerPixel, const CentreColourEvidence& evidence, CentreColourScratch& scratch,
                           CentreColour& verdict);

    // The engine keeps the frame reader of the last exam it was told of; the
    // owner of a reader calls this before the reader goes, and the engine
    // then has no frame source until the next exam is given (a reader the
    // engine does not use changes nothing).
    void ReleaseFrameSource(const UVaveRgbFrameReader* reader);

    // For tests: frees the engine and clears the ready flag, as at start.
    void ResetForTesting();
    // For tests: clears the ready flag alone, as a stop of the loops would.
    void ClearReadyForTesting() { m_bReady.store(false); }

    UVaveAnalyseProcMng(const UVaveAnalyseProcMng&) = delete;
    UVaveAnalyseProcMng& operator=(const UVaveAnalyseProcMng&) = delete;

private:
    UVaveAnalyseProcMng() = default;
    ~UVaveAnalyseProcMng();

    // Owned; lives until the program ends.
    UImgImpContrastAnalyseProc* m_pProc = nullptr;
    std::atomic<bool> m_bReady{false};
};
