#pragma once

#include "GaugeworkExport.h"

#include <cstdint>

class UGUID;
class ULine;
class UPoint;
struct UKeenFLCResult;

// The image side's automatic follicle service, which the image interface
// hands out (QueryFLCImgInterface) and takes back (RelFLCImgInterface). The
// measurement package declares it; each program brings the image side that
// implements it. The follicle result is the record that the follicle ruler
// shares with the service.
class GAUGEWORK_EXPORT UMeasImgInterface_FLC
{
public:
    UMeasImgInterface_FLC();
    UMeasImgInterface_FLC(const UMeasImgInterface_FLC& other);
    UMeasImgInterface_FLC& operator=(const UMeasImgInterface_FLC& other);
    virtual ~UMeasImgInterface_FLC();

    // Detects the follicles of the image into the result, at most the
    // number to show.
    virtual void DetectFollicles(const UGUID& image, UKeenFLCResult* p_result, int32_t n_show) = 0;
    virtual void ClearFollicleResult(UKeenFLCResult* p_result) = 0;
    // Applies the follicles of the result to the image.
    virtual int32_t ApplyResult(const UGUID& image, UKeenFLCResult* p_result) = 0;
    virtual bool IsOnFollicle(const UGUID& image, const UPoint& point) = 0;
    // 1 merge, 0 split.
    virtual int32_t GetLineAction(const UGUID& image, const ULine& line) = 0;
    virtual int32_t AddOrDeleteAt(const UGUID& image, const UPoint& point, UKeenFLCResult* p_result) = 0;
    virtual void MergeOrSplit(const UGUID& image, const ULine& line, UKeenFLCResult* p_result) = 0;
    virtual void EditOutline(const UGUID& image, int32_t n_follicle, const ULine& line, UKeenFLCResult* p_result,
                             bool b_flag) = 0;
    virtual void DeleteFollicle(const UGUID& image, int32_t n_follicle, UKeenFLCResult* p_result) = 0;
    virtual void PrepareLine(const UGUID& image, ULine* p_line) = 0;
    virtual int32_t PreparePoint(const UGUID& image, UPoint* p_point, void* p_context) = 0;
};
