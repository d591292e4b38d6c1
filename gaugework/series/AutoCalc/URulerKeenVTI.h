#pragma once

// The automatic VTI overlay of one Zuvavir image: an automatic Zuvavir
// calculation that the registry makes while automatic VTI is on for the
// image. Readiness for the mouse is its editable state: its trace and
// mark canvases take the mouse exactly while it is ready.
//
// It keeps up to 20 consecutive valid cycles of the image side's list,
// newest first, draws their maximum-velocity trace with a start and an end
// line per cycle, lets the user correct trace and lines with the mouse, and
// publishes the cardiac results (peak and mean velocity, the gradients,
// VTI, heart rate, SVV, the LVOT diameter and the angle). It always works in
// the non-reversed orientation. While it exists the result window assigns
// no values; it tells the measurement command host when its graph and edit
// states change.

#include "URulerAutoCalc.h"

#include <array>
#include <cstdint>
#include <initializer_list>
#include <utility>
#include <vector>

class GAUGEWORK_EXPORT URulerKeenVTI : public URulerAutoCalc
{
public:
    // Cycles kept at most, and the records the image side may hand over.
    static constexpr int s_nMaxKeptCycles = 20;
    // Boundary lines drawn for at most this many cycles (two per cycle).
    static constexpr int s_nMaxDrawnCycles = MAX_AXIS_NUM / 2;
    static constexpr int s_nMsgSaveResults = 5424;
    static constexpr int s_nMsgAssignEnable = 26322;
    static constexpr int s_nMsgPowerOff = 0x100004F;

    // The published records, in order.
    static constexpr int32_t s_nItemVmax = 129966;
    static constexpr int32_t s_nItemVmean = 129973;
    static constexpr int32_t s_nItemPGmean = 129974;
    static constexpr int32_t s_nItemPGmax = 129975;
    static constexpr int32_t s_nItemVTI = 129967;
    static constexpr int32_t s_nItemHR = 129968;
    static constexpr int32_t s_nItemLVOTDiam = 110263;
    static constexpr int32_t s_nItemSV = 129970;
    static constexpr int32_t s_nItemCO = 129971;
    static constexpr int32_t s_nItemSI = 129976;
    static constexpr int32_t s_nItemCI = 129977;
    static constexpr int32_t s_nItemSVV = 131164;
    static constexpr int32_t s_nItemAngle = 100145;
    static constexpr int s_nRecordCount = 13;
    static constexpr int32_t s_nUnitCm = 3001;
    static constexpr const char* s_szLVOTDiamName = "CAR.LVOT.Diam";

    URulerKeenVTI(const UGUID& img, UMeasView* p_view);
    ~URulerKeenVTI() override;

    using URulerAutoCalc::CalculatePWParamResult;
    using URulerAutoCalc::GetTracePoints;
    using URulerAutoCalc::OnDImgAddedOrShowChanged;
    using URulerAutoCalc::OnDImgAutoCalcCycleChanged;
    using URulerAutoCalc::OnDImgAutoCalcOnOffChanged;
    using URulerAutoCalc::OnDImgFreezeStatusChanged;
    using URulerAutoCalc::OnDImgVRevChanged;

    void HandleSyncMessage(UMessage* p_msg) override;
    void OnMouseOut() override;
    void OnDImgVRevChanged(const UGUID& img) override;
    void OnDImgAutoCalcOnOffChanged(const UGUID& img) override;
    void OnDImgFreezeStatusChanged() override;
    void OnDImgAddedOrShowChanged(const UGUID& img) override;
    void SetReadyToRspMouseEvent(bool b_ready) override;
    bool IsValidDPeakPairValue() override;
    int GetTotalCycleLength() override;
    void InitAxisDrawerProp() override;
    void InitAutoCalcPWMark() override;
    void UpdateAutoCalcItem(bool b_publish) override;
    void ModifyAutoCalcDef(const UPWAutoTraceParameterData* p_param) override;
    bool GetDPeakPairValue() override;
    void StartAutoPWMark(bool b_calculate, bool b_draw) override;
    bool GetTracePoints(int16_t* p_xs, int16_t* p_ys, int n_unused) override;
    bool GetTracePoints(int16_t* p_xs, int16_t* p_max, int16_t* p_mean) override;
    void GetResult(const UAutoCalcDataSet& set) override;
    void FilterPVData(UPWAutoTraceParameterData& param) override;
    void FilterCardicData(UPWAutoTraceParameterData* p_param) override;
    void CalibrateCursorPos(int16_t x, int16_t y) override;
    bool IsMeetedMovingCriterion(int16_t x, int16_t y) override;
    bool CalibrateTrace(int16_t x, int16_t y, const UPoint* p_last) override;
    void CalcRsltFromModifiedSpeedEdge() override;
    void CalibratePeakPair(UMeasImgDef::DPeakPair* p_pairs) override;
    virtual void OnDImgAutoCalcCycleChanged();
    // The moved line's point of its cycle in the image side's list: the
    // start of kept cycle (index - 3) / 2 for an even line, else its end.
    void SetDPeakPair() override;
    // Averages the first min(kept, image cycles) cycles into the set.
    virtual void CalculatePWParamResult(const GeometryParam_Struct* p_cycles, UAutoCalcDataSet& set,
                                        const int16_t* p_xs, const int16_t* p_trace);
    // The drawers that are missing, not reversed.
    virtual void CreateAutoCalcDrawer();

    // Asks the automatic-calculation controller to store the results.
    void SaveKeenVTIResult();
    void SetRulerEditAbleMain(bool b_enable);
    void SetRulerEdit(bool b_edit);
    // Publishes the present records again while the cycles are valid.
    void UpdateRstWin();
    static bool IsInRange(int16_t x, const std::vector<UPoint>* p_ranges);
    // The summed lengths (last - first, no +1) of the averaged cycles.
    int GetRealTotalCycleLength();
    // The maximum trace over the kept cycles (negatives -1); false when it
    // holds no sample; the trace is cached.
    bool GetTracePoints(int16_t* p_xs, int16_t* p_trace);
    void DrawAutoPWMark(const int16_t* p_xs, const int16_t* p_trace);
    // Cycle geometry of the averaged cycles, then the averaging.
    void CalculateResult(const int16_t* p_xs, const int16_t* p_trace, UAutoCalcDataSet& set);
    // Cycle geometry of every kept cycle, then the SVV.
    void CalcSVVResult(const int16_t* p_xs, const int16_t* p_trace, UAutoCalcDataSet& set);
    void CalculateSVVResult(const GeometryParam_Struct* p_cycles, UAutoCalcDataSet& set, const int16_t* p_xs,
                            const int16_t* p_trace);
    // Clears the VTI switches but SVV and tells the command host.
    void InitCardicData(UPWAutoTraceParameterData* p_param);

    // What the overlay holds, for its neighbours.
    int GetKeptCycleCount() const { return m_nKeptCycles; }
    bool GetEditEnabled() const { return m_bEditEnabled; }
    bool GetSwitchesChanged() const { return m_bSwitchesChanged; }
    bool GetPowerOffSeen() const { return m_bPowerOffSeen; }
    const std::vector<UPoint>& GetCycleRanges() const { return m_vecCycleRanges; }

    // Where the data set keeps what it carries beyond the general values.
    // The signed means are the set's fPS (peak velocity), fTAMAX (mean
    // velocity) and fHR (heart rate).
    static float& Vmax(UAutoCalcDataSet& s) { return s.fCopyPS; }
    static float& Vmean(UAutoCalcDataSet& s) { return s.fCopyTAMAX; }
    static float& PGmean(UAutoCalcDataSet& s) { return s.fCopyMPG; }
    static float& PGmax(UAutoCalcDataSet& s) { return s.fCopyPPG; }
    static float& HR(UAutoCalcDataSet& s) { return s.fCopyHR; }
    static float& VTI(UAutoCalcDataSet& s) { return s.fCopyVTI; }
    static float& SV(UAutoCalcDataSet& s) { return s.afKeen[0]; }
    static float& SI(UAutoCalcDataSet& s) { return s.afKeen[1]; }
    static float& CI(UAutoCalcDataSet& s) { return s.afKeen[2]; }
    static float& CO(UAutoCalcDataSet& s) { return s.afKeen[3]; }
    static float& SVV(UAutoCalcDataSet& s) { return s.afKeen[4]; }

private:
    // The image cycle count as an index bound: 1 to the kept array's size.
    int UsedCycles() const;
    // The indexes the trace requests name: the newest kept cycle's first
    // sample and the last sample of the last used cycle.
    void TraceIndexes(int& n_first, int& n_last) const;
    // The start of a trace request into the arrays: the count, the x array
    // (from the oldest kept cycle's first sample) and the indexes; the
    // image to ask, none as TraceSource gives none.
    UMeasImgInterface* StartTraceRequest(int16_t* p_xs, std::initializer_list<const int16_t*> arrays, int& n_count,
                                         int& n_first, int& n_last);
    // Fills the x array and asks the image side for the maximum trace;
    // false without a cycle length.
    bool RequestTrace(int16_t* p_xs, int16_t* p_trace, int& n_count);
    // The geometry of kept cycles 0 to n_fill - 1 into n_records records.
    std::vector<GeometryParam_Struct> CycleGeometry(const int16_t* p_xs, const int16_t* p_trace, int n_records,
                                                    int n_fill, bool& b_any_valid);
    // One measurement of the kept cycles of a trace: what it was made
    // from, and a record per kept cycle.
    struct GeometryPass
    {
        bool bDone = false;
        bool bAnyValid = false;
        int nCount = 0;
        int nFirstX = 0;
        int nBase = 0;
        float fVScale = 0.0F;
        URect rect;
        // First position and sample count per kept cycle.
        std::vector<std::pair<int, int>> vecCycles;
        std::vector<int16_t> vecTrace;
        std::vector<GeometryParam_Struct> vecRecords;
        // Made from the trace (other's length), other's cycles and scales.
        bool Holds(const GeometryPass& other, const int16_t* p_trace) const;
    };
    void MeasureCycles(const int16_t* p_xs, GeometryPass& pass);
    float LVOTDiameter();
    void SendToCommandHost(int n_message, long long n_lparam);
    void SendAssignEnabled(bool b_enabled);

    int32_t m_nKeptCycles = 0;
    // List records before the kept ones: the valid ones past the newest 20.
    int32_t m_nListSkipped = 0;
    bool m_bEditEnabled = false;
    bool m_bSwitchesChanged = true;
    bool m_bPowerOffSeen = false;
    // Per kept cycle (newest first): x its first sample position, y its last.
    std::vector<UPoint> m_vecCycleRanges;
    // The last measurement of the cycles.
    GeometryPass m_pass;
};
