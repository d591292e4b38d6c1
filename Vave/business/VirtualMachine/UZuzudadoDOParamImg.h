#pragma once

#include "ContrastGlobalRoiInfo.h"
#include "UPoint.h"

#include <cstdint>
#include <vector>

class UImgImpContrastAnalyseProc;

// The per-pixel parameter maps of the global region of interest, and the
// tracking pass that the maps and every region curve take their motion
// from.
//
// The tracking pass hands every frame of the tissue image to the
// motion-tracking plug-in and keeps one tracked point per frame (the
// position of the tracked reference point). The per-pixel pass then
// describes each pixel's enhancement over the loop (its intensity less the
// pixel's mean of the first ten frames) like a region's fitted curve: the
// frame it reaches the arrival threshold, the frame of its peak, the first
// frame after the peak back at or below the threshold, the peak and the
// areas before and after it. The six raw maps are smoothed into the six
// shown maps, which give the twelve parametric images: values in display
// units, automatic ranges that drop the outer 1 % of the cells, and colours
// on a 192-colour ramp.
//
// Cells of the maps: -1 (-1.0 in float maps) outside the region, -2 inside
// where the event did not occur. Runs on the global study's calculation
// thread; the getters on the main thread while no calculation runs.
class UZuzudadoDOParamImg
{
public:
    // The smallest scratch map: the running sums of the pass and the work
    // image of the ranges. Larger maps get one of their size.
    static constexpr int32_t kScratchCells = 733825;
    static constexpr int32_t kHistogramBins = 5000;
    static constexpr int32_t kColorCount = 192;
    static constexpr float kDefaultArrivalThreshold = 20.0F;
    // Maps larger than this are refused: twelve maps of four bytes a cell
    // and the baseline must fit in memory.
    static constexpr int64_t kMaxMapCells = int64_t(4096) * 4096;
    // Smoothing windows wider or higher than this are refused.
    static constexpr int32_t kMaxSmoothWindow = 255;

    // The colour ramps, 0x00RRGGBB: dark red, red, yellow, cyan, blue, dark
    // blue; and the same in reverse order.
    static const uint32_t JetColorTable[kColorCount];
    static const uint32_t ReversedJetColorTable[kColorCount];

    // Reads the arrival threshold (location "ContrastParamImage_IAT").
    explicit UZuzudadoDOParamImg(UImgImpContrastAnalyseProc* proc);
    ~UZuzudadoDOParamImg();

    // The tracking pass (when not done yet and the exam has a tissue image),
    // the baseline image and, unless the region asks to skip them, the raw
    // maps, smoothed into the shown maps when both window sizes are not 0.
    // rectangleBytes + 1 sizes the RGB work buffer.
    void Calculate(const ContrastGlobalRoiInfo& roi, int32_t rectangleBytes, int32_t frameBytes, int32_t windowWidth,
                   int32_t windowHeight);
    // Smooths the six raw maps into the shown maps; nothing when a size is
    // 0 or less. With progress, the progress counts the maps done.
    void SmoothAll(int32_t windowWidth, int32_t windowHeight, bool progress);
    // Restores stored maps and tracked points (pointCount of them; frames
    // beyond keep the reference point), smoothed when both window sizes are
    // not 0. False for an empty or too large size or a null array. The
    // baseline image is not restored.
    bool SetMaps(const UPoint* points, int32_t pointCount, const int32_t* arrival, const int32_t* peakFrame,
                 const int32_t* endFrame, const float* peak, const float* washIn, const float* washOut,
                 int32_t width, int32_t height, int32_t windowWidth, int32_t windowHeight);
    // The six raw maps and their cell count; false before the maps are
    // valid.
    bool GetRawMaps(const int32_t*& arrival, const int32_t*& peakFrame, const int32_t*& endFrame, const float*& peak,
                    const float*& washIn, const float*& washOut, int32_t& count) const;
    // The enhancement of one frame at every pixel of the region (moved by
    // the frame's tracking offset when tracking is asked for) into out,
    // which holds the map's cells; other cells untouched. False when the
    // frame cannot be read or the region's map is not the one computed.
    bool GetFrameContrast(const ContrastGlobalRoiInfo& roi, int32_t frame, float* out);

    // Makes the maps of width x height cells (on a new size or with force),
    // the tracking buffers (on a new contrast rectangle) and the tracked
    // points (on a new frame count); the last two make the tracking due
    // again. False (and the maps released) for a size of 0 or less or above
    // kMaxMapCells.
    bool Allocate(int32_t width, int32_t height, bool force);
    void Release();

    // Hands the tissue image of one frame to the motion-tracking plug-in:
    // a first-frame call when frame is the pass's start frame. The plug-in's
    // answer.
    bool TrackFrame(int32_t frame, UPoint* points, int32_t startFrame, const uint8_t* image);

    // The value of every cell for a parameter type in display units
    // (seconds, intensity, intensity x seconds, intensity per second); false
    // before the maps are valid or for a type without values.
    bool GetValues(float* out, int32_t type);
    // The display range of a type: automatic over the cells that count,
    // narrowed to the middle 98 %; unchanged before the maps are valid and
    // for types without a range.
    void GetRange(double& low, double& high, int32_t type);
    // The colours of a type's image (0x00RRGGBB, black where the cell has
    // none) over the automatic range or the caller's range in display
    // units; width and height are the map's. False before the maps are
    // valid.
    bool Render(int32_t* out, int32_t& width, int32_t& height, int32_t type, bool automatic, double low, double high);
    // The ramp of a type (kColorCount colours), or null before the maps are
    // valid.
    const uint32_t* GetColorTable(int32_t type, int32_t& count) const;
    // Narrows low .. high to the bins of a bins-bin histogram of the values
    // within it that hold its middle: the first and last bins are dropped,
    // the low bin is where less than 1 % lies below, the high bin where more
    // than 99 % lies at or below (the median bin counted twice on the way
    // up, which only widens the shown range).
    void PercentileRange(const float* values, int64_t count, int32_t bins, double& low, double& high);

    // CalcWholeTic of a new analysis: the next Calculate tracks again, and
    // the points of the previous exam are forgotten (every point the
    // reference point).
    void SetTrackingNotDone();
    bool IsTrackingDone() const { return m_bTrackingDone; }
    // One point per frame (frame count + 10), empty before the first
    // Allocate.
    const std::vector<UPoint>& GetTrackPoints() const { return m_TrackPoints; }
    bool AreMapsValid() const { return m_bMapsValid; }
    int32_t GetMapWidth() const { return m_nMapWidth; }
    int32_t GetMapHeight() const { return m_nMapHeight; }
    float GetArrivalThreshold() const { return m_fArrivalThreshold; }
    // The shown maps, in the order of GetRawMaps; null before Allocate.
    const int32_t* GetShownArrival() const { return Data(m_ShownArrival); }
    const int32_t* GetShownPeakFrame() const { return Data(m_ShownPeakFrame); }
    const int32_t* GetShownEndFrame() const { return Data(m_ShownEndFrame); }
    const float* GetShownPeak() const { return Data(m_ShownPeak); }
    const float* GetShownWashIn() const { return Data(m_ShownWashIn); }
    const float* GetShownWashOut() const { return Data(m_ShownWashOut); }
    // One value per map cell; valid after a Calculate or a GetFrameContrast.
    const double* GetBaseline() const { return m_bBaselineValid ? m_Baseline.data() : nullptr; }

    UZuzudadoDOParamImg(const UZuzudadoDOParamImg&) = delete;
    UZuzudadoDOParamImg& operator=(const UZuzudadoDOParamImg&) = delete;

private:
    // Where the region's pixels lie in the map.
    struct PixelCells
    {
        // Per pixel the map cell, or -1 when it falls outside the map.
        std::vector<int32_t> cells;
        int32_t nOriginX = 0;
        int32_t nOriginY = 0;
        // The box of the pixels whose cells are in the map.
        int32_t nLeft = 0, nTop = 0, nRight = 0, nBottom = 0;
    };

    template <typename T>
    static const T* Data(const std::vector<T>& v)
    {
        return v.empty() ? nullptr : v.data();
    }
    int64_t CellCount() const { return int64_t(m_nMapWidth) * m_nMapHeight; }
    void FillTrackPoints();
    void TrackingPass(const ContrastGlobalRoiInfo& roi, std::vector<uint8_t>& rgb, float share);
    PixelCells MapPixels(const ContrastGlobalRoiInfo& roi, bool report) const;
    // The offset of the region in a frame: its tracked point less the
    // reference point when tracking is asked for.
    void FrameOffset(const ContrastGlobalRoiInfo& roi, int32_t frame, int32_t& dx, int32_t& dy) const;
    // The grey levels of the pixels' box moved by the offset, in grey
    // (laid out as the contrast image); null when the frame cannot be read.
    const uint8_t* ReadRegion(int32_t frame, const PixelCells& cells, int32_t dx, int32_t dy,
                              std::vector<uint8_t>& rgb, std::vector<uint8_t>& grey);
    // The intensity of each of the region's pixels in the frame (moved by
    // the frame's offset) handed to `visit(cell, intensity)`, for the pixels
    // that fall inside the image; false when the frame cannot be read.
    template <typename Visit>
    bool VisitFrameCells(const ContrastGlobalRoiInfo& roi, int32_t frame, const PixelCells& cells,
                         std::vector<uint8_t>& rgb, std::vector<uint8_t>& grey, Visit visit);
    void ComputeBaseline(const ContrastGlobalRoiInfo& roi, const PixelCells& cells, std::vector<uint8_t>& rgb,
                         std::vector<uint8_t>& grey);
    void PixelPass(const ContrastGlobalRoiInfo& roi, const PixelCells& cells, std::vector<uint8_t>& rgb,
                   std::vector<uint8_t>& grey, float progressStart, float step);
    void SmoothInto(const std::vector<int32_t>& raw, std::vector<int32_t>& shown, int32_t a, int32_t b);
    void SmoothInto(const std::vector<float>& raw, std::vector<float>& shown, int32_t a, int32_t b);
    void EnsureScratch();

    // The value of a cell for a type in map units (frames, intensity,
    // intensity per second).
    float MapValue(int32_t type, int64_t cell) const;
    // The automatic range of a type in map units; false for a type without
    // one.
    bool AutoRange(int32_t type, double& low, double& high);

    // Not owned.
    UImgImpContrastAnalyseProc* m_pProc;
    std::vector<float> m_Scratch;
    std::vector<UPoint> m_TrackPoints;
    bool m_bTrackingDone = false;
    std::vector<int32_t> m_RawArrival, m_RawPeakFrame, m_RawEndFrame;
    std::vector<float> m_RawPeak, m_RawWashIn, m_RawWashOut;
    std::vector<int32_t> m_ShownArrival, m_ShownPeakFrame, m_ShownEndFrame;
    std::vector<float> m_ShownPeak, m_ShownWashIn, m_ShownWashOut;
    bool m_bMapsValid = false;
    int32_t m_nMapWidth = 0;
    int32_t m_nMapHeight = 0;
    int32_t m_nRectWidth = 0;
    int32_t m_nRectHeight = 0;
    int32_t m_nFrameCount = 0;
    std::vector<uint8_t> m_TrackBuffer;
    std::vector<uint8_t> m_TrackMask;
    std::vector<int32_t> m_Histogram;
    float m_fArrivalThreshold = kDefaultArrivalThreshold;
    int32_t m_nRoiMinX = -1;
    int32_t m_nRoiMinY = -1;
    std::vector<double> m_Baseline;
    bool m_bBaselineValid = false;
    // Working copies of the smoothing, kept between maps.
    std::vector<double> m_SmoothValues;
    std::vector<int32_t> m_SmoothCounts;
    std::vector<double> m_SmoothRowSums;
    std::vector<int32_t> m_SmoothRowCounts;
};
