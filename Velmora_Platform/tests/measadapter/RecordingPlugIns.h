/*
 * Turns calls on two measurement interfaces into lines of text, so that a test can compare what
 * arrived with what was passed in. A method builds its line with Call, which renders the arguments
 * through the ArgText overloads, and gives it with a fixed answer to the private Note, which
 * appends the line to a PlugInLog and hands the answer back. The log belongs to the caller and is
 * held by reference, so it must outlive the plug-ins, whose destructors still write to it.
 * Plug-ins sharing one log leave their lines in call order, without a mark of who wrote them.
 */
#pragma once

// Plug-ins that note every call with its arguments and answer values no
// default gives, and that count their own destruction.

#include "UMeasImgInterfaceImpAdapter.h"
#include "USRCMeasImgInterface.h"
#include "USWElaMeasImgInterface.h"

#include <cstdio>
#include <sstream>
#include <string>
#include <type_traits>
#include <vector>

namespace adapter_test
{
// One argument as text: identifiers by value, pointers and output
// references by address (so the same object must be passed on), numbers by
// value.
inline std::string ArgText(const UGUID& id)
{
    char buffer[UGUID::mStrBufSize] = {};
    id.GetString(buffer);
    return buffer;
}

// An identifier passed by pointer lands here too, so it is noted by address and not by its text,
// unlike one passed by reference.
template <typename T>
std::string ArgText(T* p)
{
    std::ostringstream out;
    // The cast to void makes the stream print an address for character pointers as well, which it
    // would otherwise read as text. Nothing is dereferenced, so a null pointer can be noted.
    out << static_cast<const void*>(p);
    return out.str();
}

// The condition takes enums and classes out of this overload; an argument of a new kind needs an
// overload of its own.
template <typename T>
std::enable_if_t<std::is_arithmetic_v<T>, std::string> ArgText(T value)
{
    std::ostringstream out;
    // The unary plus promotes narrow types to int, so an int8_t prints as a number and not as a
    // character; a bool prints as 1 or 0.
    out << +value;
    return out.str();
}

// "Name(a,b,...)": the note of one call.
template <typename... Args>
std::string Call(const char* sz_name, const Args&... args)
{
    // The fold adds a comma after each argument, the last included, from left to right: Call("F",
    // 3, true) gives "F(3,1,)" and Call("F") gives "F()". Expected texts are best built with Call
    // as well.
    std::string text = std::string(sz_name) + "(";
    ((text += ArgText(args) + ","), ...);
    return text + ")";
}

struct PlugInLog
{
    std::vector<std::string> vecCalls;
    // Raised by the plug-in destructors, so a test can tell whether an owner deleted its plug-in,
    // and that it did so once.
    int nDestroyed = 0;
};

// Answers of the recording plug-ins, none of them a default answer.
constexpr int kIntAnswer = 41;
// 2.5 is exact in binary, so a test may compare the answer for equality without a tolerance.
constexpr float kFloatAnswer = 2.5F;
const char* const kTypeName = "recorded type";

class RecordingSWEla : public USWElaMeasImgInterface
{
public:
    RecordingSWEla(UMeasImgInterfaceImpAdapter* p_adapter, PlugInLog& log)
        : USWElaMeasImgInterface(p_adapter), m_MasterId("0A0B0C0D-0000-0000-0000-00000000E1A0"), m_Log(log)
    {
    }
    ~RecordingSWEla() override { ++m_Log.nDestroyed; }

    // Public, so that a test can compare it with the answer. It differs from the identifier in
    // RecordingSRC in its last digits, which shows which plug-in answered.
    UGUID m_MasterId;

    UGUID GetMasterImgGUID() override { return Note(m_MasterId, Call("GetMasterImgGUID")); }
    int CineCurrentPos(const UGUID& img) override { return Note(kIntAnswer, Call("CineCurrentPos", img)); }
    bool IsElastoOn(const UGUID& img) override { return Note(true, Call("IsElastoOn", img)); }
    // The overload without an identifier notes "IsElastoOn()", the other one the name with the
    // identifier inside the brackets, so the log tells them apart.
    bool IsElastoOn() override { return Note(true, Call("IsElastoOn")); }
    int GetElastoType(const UGUID& img) override { return Note(kIntAnswer, Call("GetElastoType", img)); }
    int GetElastoType() override { return Note(kIntAnswer, Call("GetElastoType")); }
    void CalculateEIResult(const UShape* p_shape, const UGUID* p_img, const URect* p_rect, double& d_mean,
                           int& n_count, int* p_hist, int n_hist, double& d_sd, double& d_min, double& d_max,
                           int n_mode) override
    {
        // The 0 only satisfies Note and is dropped. The ampersands choose the pointer overload of
        // ArgText; without them the caller's output variables would be read, though they may not
        // be set yet. The outputs are left as they were.
        Note(0, Call("CalculateEIResult", p_shape, p_img, p_rect, &d_mean, &n_count, p_hist, n_hist, &d_sd, &d_min,
                     &d_max, n_mode));
    }
    void CalculateShellEIResult(const UShape* p_inner, const UShape* p_outer, const UGUID* p_img, const URect* p_rect,
                                double& d_mean, int& n_count, int* p_hist, int n_hist, double& d_sd, double& d_min,
                                double& d_max, int n_mode) override
    {
        Note(0, Call("CalculateShellEIResult", p_inner, p_outer, p_img, p_rect, &d_mean, &n_count, p_hist, n_hist,
                     &d_sd, &d_min, &d_max, n_mode));
    }
    void CalculateEIRatioResult(const UShape* p_shape, const UGUID* p_img, const URect* p_rect, int n_mode,
                                double& d_ratio, double& d_a, double& d_b, int& n_count) override
    {
        // The order follows this signature, where the mode stands before the outputs and not at
        // the end as in CalculateEIResult.
        Note(0, Call("CalculateEIRatioResult", p_shape, p_img, p_rect, n_mode, &d_ratio, &d_a, &d_b, &n_count));
    }
    void CalculateSTERLBResult(const UShape* p_shape, const UGUID* p_img, const URect* p_rect, int n_mode,
                               int& n_first, int& n_second) override
    {
        Note(0, Call("CalculateSTERLBResult", p_shape, p_img, p_rect, n_mode, &n_first, &n_second));
    }
    bool GetElastoImgParaForColorBar(const UGUID& img, int& n_min, int& n_max, uint32_t*& p_colours) override
    {
        // The address noted is that of the caller's pointer variable, not of a colour table. The
        // answer is true although no output is written, so a caller must not read the outputs on
        // the strength of it.
        return Note(true, Call("GetElastoImgParaForColorBar", img, &n_min, &n_max, &p_colours));
    }
    int GetSWEIElasType(const UGUID& img) override { return Note(kIntAnswer, Call("GetSWEIElasType", img)); }
    int GetSWEIElasType() override { return Note(kIntAnswer, Call("GetSWEIElasType")); }
    void GetSWElastoScale(const UGUID& img, float& f_min, float& f_max) override
    {
        Note(0, Call("GetSWElastoScale", img, &f_min, &f_max));
    }
    const char* GetSWElasTypeName() override { return Note(kTypeName, Call("GetSWElasTypeName")); }
    int GetSWElasUnitType() override { return Note(kIntAnswer, Call("GetSWElasUnitType")); }
    // Floats are noted with the stream's default six significant digits, so two values that differ
    // only beyond those give the same line.
    void NotifyAutoRimResult(float f_rim) override { Note(0, Call("NotifyAutoRimResult", f_rim)); }
    bool IsSWEIDualImageMode() override { return Note(true, Call("IsSWEIDualImageMode")); }
    bool IsElastoDualMode() override { return Note(true, Call("IsElastoDualMode")); }
    bool IsElastoDualModeVertical() override { return Note(true, Call("IsElastoDualModeVertical")); }
    bool IsElastoDualModeHorizontal() override { return Note(true, Call("IsElastoDualModeHorizontal")); }
    bool IsElasHQEOn() override { return Note(true, Call("IsElasHQEOn")); }
    bool IsSWEIQualityMapImage(const UGUID& img) override { return Note(true, Call("IsSWEIQualityMapImage", img)); }
    bool HasSTEQualityMapImage() override { return Note(true, Call("HasSTEQualityMapImage")); }
    bool IsElasSupportGeneralShadow() override { return Note(true, Call("IsElasSupportGeneralShadow")); }
    bool IsElasSupportMetric(int n_metric) override { return Note(true, Call("IsElasSupportMetric", n_metric)); }
    bool GetElastoRoiCenterPos(const UGUID& img, int16_t& x, int16_t& y) override
    {
        return Note(true, Call("GetElastoRoiCenterPos", img, &x, &y));
    }
    bool IsElastoCompareDualLive(const UGUID& img) override
    {
        return Note(true, Call("IsElastoCompareDualLive", img));
    }
    bool IsSTEHREOnOff(const UGUID* p_img) override { return Note(true, Call("IsSTEHREOnOff", p_img)); }
    void GetElasLSTData(const UGUID& img, UElasRptTableData& table) override
    {
        Note(0, Call("GetElasLSTData", img, &table));
    }
    bool GetSTQData(const UGUID& img, std::vector<UElasSpcMeasGroupData>& groups, bool b_all) override
    {
        return Note(true, Call("GetSTQData", img, &groups, b_all));
    }
    void NotifySTEQImgEnterMeas() override { Note(0, Call("NotifySTEQImgEnterMeas")); }
    // Note deduces int from the constant, so this builds only while ModeType accepts an int
    // without a cast.
    ElasModeForMeas::ModeType GetElasMode() override { return Note(kIntAnswer, Call("GetElasMode")); }
    ElasImgForMeas::ImgType GetElasImgType(const UGUID& img) override
    {
        return Note(kIntAnswer, Call("GetElasImgType", img));
    }
    bool GetBImgProjectionOfPoint(const UGUID& img, const UPoint* p_point, UPoint* p_projection) override
    {
        return Note(true, Call("GetBImgProjectionOfPoint", img, p_point, p_projection));
    }

private:
    template <typename T>
    T Note(T answer, std::string call)
    {
        // The text is a by-value parameter and can be moved into the log; the line is stored
        // before the caller gets its answer.
        m_Log.vecCalls.push_back(std::move(call));
        return answer;
    }

    PlugInLog& m_Log;
};

class RecordingSRC : public USRCMeasImgInterface
{
public:
    RecordingSRC(UMeasImgInterfaceImpAdapter* p_adapter, PlugInLog& log)
        : USRCMeasImgInterface(p_adapter), m_MasterId("0A0B0C0D-0000-0000-0000-0000000005C0"), m_Log(log)
    {
    }
    ~RecordingSRC() override { ++m_Log.nDestroyed; }

    UGUID m_MasterId;

    UGUID GetMasterImgGUID() override { return Note(m_MasterId, Call("GetMasterImgGUID")); }
    int CineCurrentPos(const UGUID& img) override { return Note(kIntAnswer, Call("CineCurrentPos", img)); }
    // A const method, which is why Note in this class is const too.
    float GetMMPerPixel() const override { return Note(kFloatAnswer, Call("GetMMPerPixel")); }
    bool ProcessForVessleDistance(const UGUID& img, uint32_t n_index, const UPoint* p_points,
                                  uint32_t n_points) override
    {
        return Note(true, Call("ProcessForVessleDistance", img, n_index, p_points, n_points));
    }
    bool ProcessForVessleDistanceSmooth(const UGUID& img, const UPoint* p_points, uint32_t n_points) override
    {
        return Note(true, Call("ProcessForVessleDistanceSmooth", img, p_points, n_points));
    }
    bool ProcessForVessleDensity(const UGUID& img, uint32_t n_index, uint32_t n_kind, const UPoint* p_points,
                                 uint32_t n_points) override
    {
        return Note(true, Call("ProcessForVessleDensity", img, n_index, n_kind, p_points, n_points));
    }
    bool ProcessForVessleDensityRatio(const UGUID& img, uint32_t n_index, uint32_t n_kind, uint32_t n_other,
                                      const UPoint* p_first, uint32_t n_first, const UPoint* p_second,
                                      uint32_t n_second) override
    {
        // Both point lists have the same types, so the compiler would accept them swapped; the
        // noted addresses and counts reveal it.
        return Note(true, Call("ProcessForVessleDensityRatio", img, n_index, n_kind, n_other, p_first, n_first,
                               p_second, n_second));
    }
    bool GetVesselDistanceResult(const UGUID& img, uint32_t n_index, uint32_t& n_a, uint32_t& n_b, int& n_c,
                                 uint32_t& n_d, uint32_t& n_e, int& n_f, uint32_t& n_g, std::tuple<float*, int>& curve,
                                 std::vector<std::tuple<float*, int>>& curves) override
    {
        return Note(true, Call("GetVesselDistanceResult", img, n_index, &n_a, &n_b, &n_c, &n_d, &n_e, &n_f, &n_g,
                               &curve, &curves));
    }
    bool GetVesselDensityResult(const UGUID& img, uint32_t n_index, float& f_density, float& f_area) override
    {
        return Note(true, Call("GetVesselDensityResult", img, n_index, &f_density, &f_area));
    }
    bool GetVesselDensityRatioResult(const UGUID& img, uint32_t n_index, float& f_a, float& f_b, float& f_c,
                                     float& f_d, float& f_e) override
    {
        // Five outputs of one type: only their addresses show that each was passed on in its own
        // place.
        return Note(true, Call("GetVesselDensityRatioResult", img, n_index, &f_a, &f_b, &f_c, &f_d, &f_e));
    }
    bool IsFramePosInPlayRange() override { return Note(true, Call("IsFramePosInPlayRange")); }

private:
    template <typename T>
    T Note(T answer, std::string call) const
    {
        // Allowed in a const method because m_Log is a reference: constness covers the plug-in,
        // not the log it refers to.
        m_Log.vecCalls.push_back(std::move(call));
        return answer;
    }

    PlugInLog& m_Log;
};
} // namespace adapter_test
