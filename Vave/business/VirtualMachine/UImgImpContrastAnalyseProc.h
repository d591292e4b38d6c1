#pragma once

#include "CentreColour.h"
#include "ContrastFitResult.h"
#include "ContrastGlobalRoiInfo.h"
#include "ContrastImageInfo.h"
#include "ContrastRoiInfo.h"
#include "FrameRange.h"
#include "UGreyLevelLut.h"
#include "UPoint.h"
#include "UVavePrivateInfo.h"

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

class MotionLockAlgm;
class UContrastAnalyseAlgm;
class UContrastFittingAlgm;
class UVaveRgbFrameReader;
class UZuzudadoDOParamImg;

// The analysis engine of the contrast program: everything computed from the
// pixels of the opened loop. It cuts the contrast image (and the tissue image
// beside it) out of each RGB frame, turns colours into grey levels in the
// exam's conversion mode, removes the scanner's gains, and computes the
// whole-frame time-intensity curve, per region of interest the region's
// curve, its fitted curve and its perfusion parameters, and the per-pixel
// parameter maps of the global region with their parametric images. The
// tissue motion comes from the motion-tracking plug-in, bound when the
// engine is made. Reached through UVaveAnalyseProcMng.
//
// A frame the frame source would not give because the machine refused its
// read (it says why: UVaveRgbFrameReader::LastFailure) is read again after
// kFirstReadBackOffMs, then twice as long, on the retry clock, kMostReadTries
// reads in all; when the last one is refused too, the calculation ends
// without a result (no curve, fit, maps or tracked points of it are kept)
// and GetReadFailure says which frame and why. A frame the source has no
// data for without such a cause (a gap, a chunk broken for its own bytes)
// is left out as before.
//
// No lock: the studies run one calculation at a time. Only the progress is
// read by another thread (the progress timer) while a calculation writes it.
class UImgImpContrastAnalyseProc
{
public:
    // Intensity of one grey step; 255 grey levels are 96 dB.
    static constexpr float kIntensityPerGrey = 0.3765F;
    // R + G + B of a pixel: 0 .. 765.
    static constexpr int32_t kInversionEntries = 766;
    static constexpr int32_t kColorMapEntries = 256;
    static constexpr int32_t kMinPixelsPerThread = 4;

    static constexpr int32_t kMostReadTries = 4;
    static constexpr long long kFirstReadBackOffMs = 100;

    UImgImpContrastAnalyseProc();
    ~UImgImpContrastAnalyseProc();

    // Why the last calculation (whole-frame curve, region curve, parameter
    // maps) ended without a result: "frame 12 could not be read: mmap
    // <chunk>: Cannot allocate memory", the source's words after its last
    // try; empty when it read every frame the machine was asked for.
    std::string GetReadFailure() const;

    // Takes the exam's geometry, frame source and conversion tables; the
    // whole-frame curve starts at 0. A range set before stays.
    void Initialize(const ContrastImageInfo& info, int32_t offsetX, int32_t offsetY);

    // The whole-frame curve (see the .cpp) into the process's curve and
    // tic (frame count values); false without a frame source, and false
    // with both curves zeros when the machine refused a frame's reads
    // (GetReadFailure). The start of
    // a new analysis: the next parameter maps track again.
    bool CalcWholeTic(const ContrastImageInfo& info, float* tic, int32_t& count, int32_t offsetX, int32_t offsetY);
    // Takes a stored whole-frame curve instead of computing it; false (and
    // nothing changed) for a null curve.
    bool InitWithWholeTic(const ContrastImageInfo& info, const float* tic, int32_t offsetX, int32_t offsetY);
    // The process's whole-frame curve (frame count + 10 values), or null
    // before Initialize.
    const float* GetWholeTic() const { return m_WholeTic.empty() ? nullptr : m_WholeTic.data(); }

    // Grey image of the contrast rectangle of a frame (width x height bytes,
    // row after row) in out, or null before Initialize or when the frame
    // cannot be read. rgb holds width x height x 3 bytes, work width x height
    // floats.
    uint8_t* GetContrastFrame(int32_t frame, uint8_t* rgb, float* work, uint8_t* out);
    // The grey levels of rows [rowBegin, rowEnd) and columns [colBegin,
    // colEnd) of the contrast rectangle of a frame (clamped to it), placed in
    // out as in the whole grey image (the rest of out untouched); null as
    // GetContrastFrame. For readers of a part of the image.
    uint8_t* GreyOfRectangle(int32_t frame, uint8_t* rgb, uint8_t* out, int32_t rowBegin, int32_t rowEnd,
                             int32_t colBegin, int32_t colEnd);
    // Grey image (luma) of the tracking rectangle in the process's grey
    // buffer, or null as above or when the exam has no tissue image.
    uint8_t* GetTrackingFrame(int32_t frame, uint8_t* rgb);
    // The colour-map index of every pixel of the contrast rectangle, by the
    // inversion table, into out.
    bool ReadColorIndexFrame(int32_t frame, uint8_t* rgb, const uint8_t* table, float* out);
    // The grey levels with the scanner's gains removed (linear mode) into out.
    bool ReadGainCompensatedFrame(int32_t frame, uint8_t* rgb, float* work, uint8_t* out);
    static float GreyToIntensity(int32_t grey) { return static_cast<float>(grey) * kIntensityPerGrey; }

    // The region's curve, then its fit over the analysed range into the
    // region's fit result; the curve's result (false without a frame
    // source; false with the region's curve and fit forgotten when the
    // machine refused a frame's reads). The region's arrays are made (zeroed) on its first call and
    // kept after; its fit is not valid from the start of the call until the
    // fit has run.
    bool CalcRoiTic(const ContrastRoiInfo& roi);
    // The region's curve into tic (one value per frame); count 0 when the
    // region has none.
    void GetRoiTic(int32_t roi_index, float* tic, int32_t& count) const;
    // The region's fitted curve when its fit is valid; else count 0.
    void GetFittedTic(int32_t roi_index, float* tic, int32_t& count) const;
    // The twenty parameters (80 bytes) and valid = true when the region's
    // fit is valid; else both untouched.
    void GetFitResult(int32_t roi_index, float* params, bool& valid) const;
    // Forgets the region's curve, fit and fit flag; its record stays.
    void RemoveRoi(int32_t roi_index);
    // The region's record as its last CalcRoiTic took it, or null.
    const ContrastRoiInfo* GetRoiRecord(int32_t roi_index) const;
    // The region's fit result, or null; its fitted curve is owned here.
    const ContrastFitResult* GetRoiFit(int32_t roi_index) const;
    // The region's curve array, or null.
    const float* GetRoiTicArray(int32_t roi_index) const;
    UContrastAnalyseAlgm& GetAnalyseAlgm() { return *m_pAnalyseAlgm; }
    UZuzudadoDOParamImg& GetParamImg() { return *m_pParamImg; }

    // The parameter maps of the global region (the tracking pass when due,
    // then the maps smoothed with the window); without a frame source only
    // the progress is completed. When the machine refused a frame's reads,
    // no maps are left (map size 0) and the next maps track again.
    void CalcParamImages(const ContrastGlobalRoiInfo& roi, int32_t windowWidth, int32_t windowHeight);
    // The maps smoothed again, the progress counting the maps.
    void SmoothParamImages(int32_t windowWidth, int32_t windowHeight);
    // A parametric image's colours over the automatic or the given range.
    bool GetParamImage(int32_t* colors, int32_t& width, int32_t& height, int32_t type, bool automatic, double low,
                       double high);
    const uint32_t* GetColorTable(int32_t type, int32_t& count) const;
    // A type's display range; 0 and 100 where it has none.
    void GetParamRange(double& low, double& high, int32_t type);
    bool GetParamValues(float* values, int32_t type);
    bool GetRawParamMaps(const int32_t*& arrival, const int32_t*& peakFrame, const int32_t*& endFrame,
                         const float*& peak, const float*& washIn, const float*& washOut, int32_t& count) const;
    // Stored maps and tracked points back (pointCount points, one per
    // frame from frame 0).
    bool SetParamMaps(const UPoint* points, int32_t pointCount, const int32_t* arrival, const int32_t* peakFrame,
                      const int32_t* endFrame, const float* peak, const float* washIn, const float* washOut,
                      int32_t width, int32_t height, int32_t windowWidth, int32_t windowHeight);
    // The enhancement of one frame over the global region; false for a null
    // array.
    bool GetFrameContrastImage(const ContrastGlobalRoiInfo& roi, int32_t frame, float* values);
    // How far the tracking moved a frame: its tracked point less the
    // reference point; (0, 0) for a negative selector, without tracked
    // points and for a frame outside the loop.
    void GetTrackOffset(int32_t selector, int32_t frame, int16_t& x, int16_t& y) const;
    // The tracked points, one per frame, and count = the frame count; null
    // and 0 when there are none for this loop.
    const UPoint* GetTrackPoints(int32_t& count) const;
    // The motion-tracking plug-in's instance, or null without one.
    MotionLockAlgm* GetTrackingHandle() const { return m_pTrackingInstance; }

    // A threshold of the configuration, read as a decimal number; the
    // fallback when the location is missing or not a number. A negative
    // value is reported and used as it is.
    static float ReadConfiguredThreshold(const char* key, float fallback);
    UContrastFittingAlgm& GetFittingAlgm() { return *m_pFittingAlgm; }

    // (width x 0.5, height x 0.6) of the contrast rectangle, rounded.
    UPoint GetTrackReference() const;
    static bool IsFrameExcluded(int32_t frame, const std::vector<FrameRange>& ranges);

    int32_t GetStartPage() const { return m_nStartPage; }
    int32_t GetEndPage() const { return m_nEndPage; }
    // Stored in any case; out of range is reported.
    void SetStartPage(int32_t page);
    void SetEndPage(int32_t page);

    float GetProgressTotal() const { return m_fProgressTotal.load(); }
    float GetProgressDone() const { return m_fProgressDone.load(); }
    void ResetProgress() { m_fProgressDone.store(0.0F); }
    void SetProgressDone(float done) { m_fProgressDone.store(done); }

    // Whether the centre of a frame's top-left w x h image holds colour, as
    // a frame coded without loss says it: one pixel whose G differs from R
    // or B. False for a null frame or an empty centre, out then untouched.
    // stride is the frame's row length in pixels; pixels beyond length are
    // not read.
    bool HasColorInCentre(const uint8_t* frame, int64_t length, int32_t stride, int32_t frameHeight, int32_t w,
                          int32_t h, int32_t bitsPerPixel, bool& out) const;
    // The same centre judged with what the loop's coding can make of a grey
    // pixel (see the .cpp): colour, grey, unsure when the frame cannot tell
    // them apart, or, coded with loss, colour in the map's order or no
    // colour left. HasColorInCentre is this without loss. False for a null
    // frame or an empty centre, verdict then untouched. The scratch keeps
    // the working pixels of a caller judging frame after frame.
    bool JudgeCentreColour(const uint8_t* frame, int64_t length, int32_t stride, int32_t w, int32_t h,
                           int32_t bitsPerPixel, const CentreColourEvidence& evidence, CentreColour& verdict) const;
    bool JudgeCentreColour(const uint8_t* frame, int64_t length, int32_t stride, int32_t w, int32_t h,
                           int32_t bitsPerPixel, const CentreColourEvidence& evidence, CentreColourScratch& scratch,
                           CentreColour& verdict) const;

    UVaveRgbFrameReader* GetFrameSource() const { return m_pFrameSource; }
    // For tests: the frames of the next calculations come from this reader
    // (until the next whole-frame curve or Initialize); not owned.
    void SetFrameSourceForTesting(UVaveRgbFrameReader* reader) { m_pFrameSource = reader; }
    // No frame source from now on when it is this reader (about to go).
    void ReleaseFrameSource(const UVaveRgbFrameReader* reader)
    {
        if (reader != nullptr && m_pFrameSource == reader)
            m_pFrameSource = nullptr;
    }
    int32_t GetImageCount() const { return m_nImageCount; }
    int32_t GetLeft() const { return m_nLeft; }
    int32_t GetTop() const { return m_nTop; }
    int32_t GetWidth() const { return m_nWidth; }
    int32_t GetHeight() const { return m_nHeight; }
    int32_t GetTrackLeft() const { return m_nTrackLeft; }
    float GetFrameRate() const { return m_fFrameRate; }
    int32_t GetConversionMode() const { return m_nConversionMode; }
    float GetTicArrivalThreshold() const { return m_fTicArrivalThreshold; }
    float GetGainOffset() const { return m_fGainOffset; }
    const uint8_t* GetInversionTable() const { return m_InversionTable; }
    const float* GetLinearisationTable() const { return m_LinearisationTable; }
    UGreyLevelLut& GetGreyLevelLut() { return m_GreyLevelLut; }

    int32_t GetProcessorCount() const { return m_nProcessorCount; }
    // The threads the last whole-frame curve used.
    int32_t GetWholeTicThreadCount() const { return m_nWholeTicThreads; }
    // For tests: the processor count the thread split assumes (the run
    // time's when below 1).
    void SetProcessorCountForTesting(int32_t count);

    UImgImpContrastAnalyseProc(const UImgImpContrastAnalyseProc&) = delete;
    UImgImpContrastAnalyseProc& operator=(const UImgImpContrastAnalyseProc&) = delete;

private:
    // A region's fit result and the fitted curve it points into.
    struct RoiFit
    {
        ContrastFitResult result;
        std::vector<float> fitted;
    };

    // The rows of a rectangle: three bytes a pixel, nStride bytes apart.
    struct RectangleRows
    {
        const uint8_t* pFirst = nullptr;
        int64_t nStride = 0;
    };
    // The rectangle at (left, top) of the contrast size of frame j: where it
    // lies in the frame when it is wholly inside, else copied into rgb with
    // what lies outside the frame (or beyond the bytes the source returned)
    // read as 0. False when the frame cannot be read.
    bool ReadRectangle(int32_t frame, int32_t left, uint8_t* rgb, RectangleRows& rows);
    // The frame's bytes from the source, read again after the back-offs
    // while the machine refuses them; false for a frame without data, and
    // once a read of this calculation was refused for good.
    bool ReadSourceFrame(int32_t frame, const unsigned char*& data, int64_t& length);
    // Waits out the back-off after read `tries`; false when the engine
    // stops meanwhile.
    static bool WaitToReadAgain(int32_t tries);
    // A calculation's reads: from its start, no refusal; from its end, the
    // reads of others (a single frame's image) are tried again.
    class ReadPass;
    void BuildConversionTables();
    // The grey level of every colour sum R + G + B in the colour modes.
    void BuildSumGreyTable();
    // The gains as a linear level (linear mode).
    float GainLevel() const;
    // A colour-map index less the gains (index mode).
    uint8_t GainIndexGrey(float index) const;
    // Linear levels to grey levels through the scanner's mapping.
    void MapLevels(uint8_t* out, const float* levels, int32_t count);
    // Pixels of the contrast rectangle; 0 when it is empty or too large.
    int64_t RectanglePixels() const;
    // Bytes of the contrast rectangle at the frame's depth, as the RGB work
    // buffers of the algorithms are sized.
    int32_t RectangleBytes() const;

    UVaveRgbFrameReader* m_pFrameSource = nullptr;
    // Set once the running calculation met a read refused for good: its
    // later reads answer no frame at once. The failure is read by the
    // window's thread.
    bool m_bReadRefused = false;
    mutable std::mutex m_ReadFailureMutex;
    std::string m_strReadFailure;
    // The plug-in's one instance; not owned (it lives as long as the
    // program).
    MotionLockAlgm* m_pTrackingInstance = nullptr;
    int32_t m_nImageCount = 0;
    int32_t m_nLeft = 0;
    int32_t m_nTop = 0;
    int32_t m_nWidth = 0;
    int32_t m_nHeight = 0;
    int32_t m_nTrackLeft = -1;
    float m_fFrameRate = 0.0F;
    int32_t m_nFrameWidth = 0;
    int32_t m_nFrameHeight = 0;
    int32_t m_nBitsPerPixel = 0;
    float m_fTicArrivalThreshold = 3.0F;
    // The working grey image of one rectangle, sized by it.
    std::vector<uint8_t> m_GreyBuffer;
    // Frame count + 10 values; empty before Initialize.
    std::vector<float> m_WholeTic;
    int32_t m_nOffsetX = 0;
    int32_t m_nOffsetY = 0;
    UVavePrivateInfo m_PrivateInfo{};
    int32_t m_nConversionMode = CONVERSION_LUMA;
    UGreyLevelLut m_GreyLevelLut;
    int32_t m_nMinPixelsPerThread = kMinPixelsPerThread;
    int32_t m_nProcessorCount = 1;
    int32_t m_nWholeTicThreads = 0;
    std::atomic<float> m_fProgressDone{0.0F};
    std::atomic<float> m_fProgressTotal{100.0F};
    uint8_t m_InversionTable[kInversionEntries] = {};
    float m_LinearisationTable[kColorMapEntries] = {};
    uint8_t m_SumGreyTable[kInversionEntries] = {};
    float m_fGainOffset = 0.0F;
    int32_t m_nStartPage = -1;
    int32_t m_nEndPage = -1;
    std::unique_ptr<UContrastAnalyseAlgm> m_pAnalyseAlgm;
    std::unique_ptr<UContrastFittingAlgm> m_pFittingAlgm;
    std::unique_ptr<UZuzudadoDOParamImg> m_pParamImg;
    // Per region index: the curve (one value per frame), whether the fit is
    // valid, the fit, and a copy of the region's record.
    std::map<int32_t, std::vector<float>> m_RoiTicMap;
    std::map<int32_t, bool> m_FitValidMap;
    std::map<int32_t, RoiFit> m_FitResultMap;
    std::map<int32_t, ContrastRoiInfo> m_RoiRecordMap;
};
