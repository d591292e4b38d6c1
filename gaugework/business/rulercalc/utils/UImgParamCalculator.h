#pragma once

// Values taken from the pixels and spectrum of one image for the result
// calculators: grey histograms and their mean inside a shape, grey,
// variance and colour-velocity profiles along a line, colour velocities at
// points, the colour pixel percentage and mean grey inside a region, and a
// grey cut-out of the image. It also forwards the Zuvavir spectrum queries
// (velocity edges, valid cycles, scales) to the image interface; without an
// interface it reports "m_pMeasImgInterface" and leaves the outputs alone.
//
// The pixels are the image interface's display matrix after scan
// conversion: 4 bytes per pixel, row by row; byte 0 indexes the image's
// grey table, byte 1 is the colour velocity code and bits 20 to 23 of the
// pixel's word the colour variance code. Without a matrix or grey table
// every pixel computation answers 0 or an empty result.

#include "GaugeworkExport.h"
#include "UFloatScope.h"
#include "UGUID.h"
#include "UPoint.h"
#include "URect.h"

#include <cstdint>

class UEllipse;
class UErose;
class ULine;
class UMeasImgInterface;
class UShape;

class GAUGEWORK_EXPORT UImgParamCalculator
{
public:
    // Colour velocity codes (a pixel's second byte) over a velocity scale:
    // 256 steps around the scale's middle level, code 128 no flow.
    class ColourVelocityScale
    {
    public:
        ColourVelocityScale(float f_low, float f_high);
        // A scale of no step (empty, or not finite) decodes nothing.
        bool HasStep() const { return m_bHasStep; }
        float Decode(int n_code) const
        {
            return n_code == kNoFlowCode ? 0.0F : float(m_nMid + ((n_code - m_nMid) & 0xFF) - 128) * m_fStep;
        }
        static constexpr int kNoFlowCode = 128;

    private:
        float m_fStep;
        int m_nMid;
        bool m_bHasStep;
    };

    explicit UImgParamCalculator(const UGUID& img) : m_imgId(img) {}

    const UGUID& GetImgId() const { return m_imgId; }

    // The 256-bin grey histogram of the pixels inside the shape's fill
    // lines. Another buffer size is reported; a buffer of 256 is needed.
    void CalcHistData(const UGUID& img, UShape* p_shape, int* p_buffer, int buffer_size);
    // The mean grey inside the shape, rounded; 0 for an empty histogram.
    int CalcMeanHist(const UGUID& img, UShape* p_shape);
    // Per point of the line, in order: its grey value, colour variance code
    // (0 to 15) or colour velocity. The first count values are cleared and
    // at most count written; the answer is the number written (0 for a null
    // buffer or a line without points).
    int CalcProfData(const UGUID& img, ULine* p_line, int* p_buffer, int count);
    int CalcProfileSdData(ULine* p_line, float* p_buffer, int count);
    int CalcProfileVelocityData(ULine* p_line, float* p_buffer, int count, const UFloatScope& range);
    float CalcColorVel(const UPoint& point, const UFloatScope& range);
    void CalcColorVelArray(const UPoint* p_points, int count, float* p_out, const UFloatScope& range);
    // The image interface's colour pixel percentage of the shape's fill
    // lines; a shape without fill lines gives 0 and false.
    bool CalcColorPixelPercent(const UGUID& img, UEllipse* p_ellipse, float& percent);
    bool CalcColorPixelPercent(const UGUID& img, int16_t left, int16_t top, int16_t right, int16_t bottom,
                               float& percent);
    bool CalcColorPixelPercent(const UGUID& img, UErose* p_erose, float& percent);
    bool CalcMeanGrayInErose(const UGUID& img, UErose* p_erose, float& mean);
    // A new array (delete[] by the caller) of the image's grey values: the
    // whole matrix of a volume image, else the part inside the image's
    // bounding rectangle. Null, with both sizes 0, without pixels.
    uint8_t* GetGrayImageData(const UGUID& img, int& width, int& height);

    // The maximum (mean) speed edge at count columns from x_pos[0] on, into
    // out. Edge kinds 1 and 2 pass as given, any other as 0; the rectangle
    // and the flag are the callers' and not read.
    void GetMaxPwVelPosi(const UGUID& img, const int16_t* x_pos, int16_t* out, int count, const URect& rect,
                         bool flag, int edge_kind);
    void GetMeanPwVelPosi(const UGUID& img, const int16_t* x_pos, int16_t* out, int count, const URect& rect,
                          bool flag, int edge_kind);
    void GetValidPwCyclePosInfo(const UGUID& img, int16_t first_x, int16_t last_x, int* start_pos, int* end_pos,
                                int count);
    void GetDImgVelAndTimeInfo(const UGUID& img, int& base_line, float& velocity_scale, float& time_scale);

private:
    void GetMaxSpeedAddr(const UGUID& img, int edge_kind, const int16_t* x_pos, int count, int16_t* arr);
    void GetMeanSpeedAddr(const UGUID& img, int edge_kind, const int16_t* x_pos, int count, int16_t* arr);
    using SpeedEdgeQuery = void (UMeasImgInterface::*)(UGUID, int, int, int, int, int, int16_t*);
    // The checks and the call both speed edges share.
    static void GetSpeedEdge(SpeedEdgeQuery query, const UGUID& img, int edge_kind, const int16_t* x_pos, int count,
                             int16_t* arr);
    static UMeasImgInterface* ImgInterface();

    // The display matrix of one image, fetched once per operation.
    // The image's matrix while it is read: given back to the image side
    // when the holder goes, whichever way the reading ends.
    struct Pixels
    {
        uint8_t* pMatrix = nullptr;
        uint16_t nWidth = 0;
        uint16_t nHeight = 0;
        const uint8_t* pGrayTable = nullptr;
        bool bReverse = false;
        UMeasImgInterface* pImage = nullptr;
        UGUID img;

        Pixels() = default;
        Pixels(const Pixels&) = delete;
        Pixels& operator=(const Pixels&) = delete;
        Pixels(Pixels&& other) noexcept;
        Pixels& operator=(Pixels&&) = delete;
        ~Pixels();
    };
    static Pixels FetchPixels(UMeasImgInterface* p_image, const UGUID& img);
    static int GetGrayVal(const Pixels& pixels, int x, int y);
    // The address of the pixel's 4 bytes; null outside or without a matrix.
    static const uint8_t* GetRamAddrofPoint(const Pixels& pixels, int x, int y);
    static float GetColorVelVal(const Pixels& pixels, int x, int y, const UFloatScope& range);
    static int GetColorVelDegree(const Pixels& pixels, int x, int y);
    static int GetSdVal(const Pixels& pixels, int x, int y);
    static float DecodeColorVel(int code, const UFloatScope& range);
    // Clears count values and hands each point of the line, at most count,
    // to put; the number of points handed.
    template <typename T, typename F> static int ForEachLinePoint(ULine* p_line, T* p_buffer, int count, F put);
    static bool PercentOfFillLines(const UGUID& img, UShape& shape, float& percent);

    UGUID m_imgId;
};
