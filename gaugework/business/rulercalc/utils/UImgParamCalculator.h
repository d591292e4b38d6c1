#pragma once

// Values taken from the pixels and spectrum of one image for the result
// calculators. This half forwards the Zuvavir spectrum queries (velocity
// edges, valid cycles, scales) to the image interface; without an interface it reports "m_pMeasImgInterface" and
// leaves the outputs alone.

#include "GaugeworkExport.h"
#include "UGUID.h"
#include "URect.h"

#include <cstdint>

class UMeasImgInterface;

class GAUGEWORK_EXPORT UImgParamCalculator
{
public:
    explicit UImgParamCalculator(const UGUID& img) : m_imgId(img) {}

    const UGUID& GetImgId() const { return m_imgId; }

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

    UGUID m_imgId;
};
