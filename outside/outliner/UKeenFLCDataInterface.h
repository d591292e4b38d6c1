#pragma once

// What the follicle outline drawer asks of its host about the follicles of
// one image: the follicles and their patterns, colours and axes, the texts
// of the editing actions, the editing actions themselves and the hand-over
// of the follicles it built. Positions handed to callbacks are 1-based
// places in the host's follicle list; follicle numbers are the host's.

#include "OutlinerExport.h"
#include "ULine.h"
#include "UPoint.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class UKeenFLCShape;

class OUTLINER_EXPORT UKeenFLCDataInterface
{
public:
    // (position, number, point count, x, y, centre) -> the id of the
    // pattern made for the follicle (ignored where no pattern is made).
    using FollicleCallback =
        std::function<int(int, int32_t, int32_t, const int32_t*, const int32_t*, const UPoint&)>;
    // (long axis start, long axis end, short axis start, short axis end,
    // colour, number).
    using AxesCallback =
        std::function<void(const UPoint&, const UPoint&, const UPoint&, const UPoint&, uint32_t, int32_t)>;
    // (number, long axis, short axis).
    using FollicleAxesCallback = std::function<void(int32_t, const ULine&, const ULine&)>;

    UKeenFLCDataInterface() = default;
    UKeenFLCDataInterface(const UKeenFLCDataInterface&) = delete;
    UKeenFLCDataInterface& operator=(const UKeenFLCDataInterface&) = delete;
    virtual ~UKeenFLCDataInterface();

    virtual bool ReportFollicleOfPattern(int n_pattern, FollicleCallback callback) = 0;
    virtual bool CreateFolliclePatterns(FollicleCallback callback) = 0;
    virtual uint32_t GetFollicleColour(int n_index) = 0;
    virtual bool ReportFollicleAxes(AxesCallback callback) = 0;
    virtual int GetOperationMode() = 0;
    virtual void GetLineActionText(const ULine& line, std::string& text) = 0;
    virtual void GetPointActionText(int x, int y, std::string& text) = 0;
    virtual int ApplyPointAction(int x, int y, void* p_context) = 0;
    virtual void ApplyLineAction(const ULine& line) = 0;
    virtual int SetFollicleShapes(const UKeenFLCShape* p_shape) = 0;
    virtual void EditFollicleOutline(int n_pattern, const UPoint& first, const UPoint& second, bool b_flag) = 0;
    virtual bool GetFollicleCentre(int n_pattern, UPoint& centre) = 0;
    virtual int GetFollicleIndexOfPattern(int n_pattern) = 0;
    virtual int GetFollicleIndex(int32_t n_number) = 0;
    virtual int GetPatternOfFollicle(int32_t n_number) = 0;
    virtual void ForEachFollicleAxes(FollicleAxesCallback callback) = 0;
    virtual void ForFollicleAxesOfPattern(int n_pattern, FollicleAxesCallback callback) = 0;
    virtual void GetShapeValues(int32_t& n_first, int32_t& n_second) = 0;
    virtual bool IsSettingBit1() = 0;
    virtual int32_t PreparePointOnly(UPoint& point) = 0;
    virtual void TakeChangedFollicles(std::vector<int32_t>& numbers) = 0;
    virtual bool IsEngineerOptionOn() = 0;
    virtual bool GetFollicleAxes(int n_position, ULine& long_axis, ULine& short_axis) = 0;
    virtual void GetImageOrigin(int16_t& n_left, int16_t& n_top) = 0;
};
