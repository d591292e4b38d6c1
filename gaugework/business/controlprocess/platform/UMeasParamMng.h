/*
 * Declares the settings object and the simple accessors around it. Values with a range or a side
 * effect go through setters in the source file, while plain switches and numbers are stored inline
 * without a check. Several fields belong together: the SD switch with its derived flag, the fetus
 * index with the fetus count, and the last CPP operation with its points. Code that changes one of
 * a pair has to keep the other in step. The reset functions differ in reach, from the qualifiers
 * alone to display settings and circle data.
 */
#pragma once

// The measurement parameters the user sets while measuring and every later
// measurement picks up (qualifier values, PW scope, shell and shadows, ...),
// and the filling of a qualifier from them. One instance per process, used
// on the main task only.

#include "GaugeworkExport.h"
#include "UHRICircleInfo.h"
#include "UMeasDefFacade.h"
#include "UMeasParamHolder.h"
#include "UMeasPresetRecords.h"
#include "UQualifierTypes.h"
#include "UResultWndFontSizeParam.h"

#include "UGUID.h"
#include "UPoint.h"

#include <array>
#include <cstdint>
#include <map>
#include <vector>

// Declared by name only, as pointers and references to them are all this header needs.
class UBaseMeasOpDef;
class UBaseMeasItemDefEx;
class UMeasDAGNode;
class UMeasQualifier;

using AUTO_RIM_METHOD_ENUM = int32_t;     // 1 trace, 2 ellipse
using QUAL_SECTION_ENUM = int32_t;        // mass direction, 0 none, 1 to 12 o'clock
using QUAL_FETUS_ENUM = int32_t;          // 1 to 15 = fetus A to O, -1 none
using QUAL_ELAS_SHELL_NUM = int32_t;      // 2 (-9.5 mm) to 40 (9.5 mm)
using QUAL_ELAS_METRIC_NUM = int32_t;     // 0 E, 1 Cs, 2 G, -1 not settled
using QUAL_ELAS_HQE_STATE_NUM = int32_t;  // 1 on, 2 off, -1 not set

// Outside code reaches the object through GetInstance, because the constructor is private. There
// is no locking around its creation or its fields.
class GAUGEWORK_EXPORT UMeasParamMng
{
public:
    // Sent to the measurement manager with the new fetus index as the last argument, only when the
    // index really changes.
    static constexpr int32_t s_nMsgFetusIndexChanged = 26184;
    // Sent to the measurement manager with 1 for on and 0 for off, only on a change.
    static constexpr int32_t s_nMsgResultWinState = 5361;
    static constexpr int32_t s_nUICenterId = 0x1000002;
    static constexpr int32_t s_nMsgLightFuncKey = 16781347;
    static constexpr int32_t s_nSDFuncKeyId = 1000805;
    // Answered by GetStrainCircleDiam for a key that has no diameter stored.
    static constexpr int32_t s_nDefaultCircleDiam = 15;

    // The class keeps ownership; callers must not delete the result, and the private destructor
    // prevents it.
    static UMeasParamMng* GetInstance();
    static void DelInstance();

    // Copying takes over the stored values, not the static instance pointer. The destructor is
    // private, so outside code cannot hold a copy as a local variable or a member.
    UMeasParamMng(const UMeasParamMng&) = default;
    UMeasParamMng& operator=(const UMeasParamMng&) = default;

    void Reset();
    void ResetMeasQualifier();
    void ResetForNewPatient();
    void OnExamModeChanged(const UGUID& exam_mode);
    void OnPresetReturn();

    // Qualifier values.
    void SetMeasSide(int n_value);
    int GetMeasSideQualifier() const { return m_nSideQualifier; }
    int GetSidePercent() const;
    void SetMeasDist(int n_value);
    int GetMeasDistQualifier() const { return m_nDistQualifier; }
    void SetMeasWall(int n_value);
    int GetMeasWallQualifier() const { return m_nWallQualifier; }
    int GetWallPercent() const;
    void SetMeasAngle(int n_value);
    int GetMeasAngleQualifier() const { return m_nAngleQualifier; }
    void SetPoleQualifier(int n_value);
    int GetPoleQualifier() const { return m_nPoleQualifier; }
    void SetMassDirection(int n_value);
    QUAL_SECTION_ENUM GetMassDirectionQualifier() const { return m_nMassDirection; }
    int GetMassDirectionPercent() const;
    void SetMassXYDirection(int n_x, int n_y);
    void GetMassXYDirection(int& n_x, int& n_y) const;
    // The values a lesion position is filed with, one record each and in
    // this order: the mass direction, its x and its y direction.
    std::array<int32_t, 3> GetMassPositionValues() const
    {
        return {static_cast<int32_t>(m_nMassDirection), m_nMassXDirection, m_nMassYDirection};
    }
    void SetOBFetusIndex(short n_index);
    short GetOBFetusIndex() const { return static_cast<short>(m_nFetusQualifier); }
    void ResetOBFetusIndex();
    QUAL_FETUS_ENUM GetFetusQualifier() const;
    int GetFetusPercent() const;
    // Answers the new count minus the old one.
    int SetFetusNum(short n_count);
    short GetFetusNum() const { return m_nFetusNum; }
    bool HasMultiFetus() const { return m_nFetusNum > 1; }
    // The two overloads write to different places: this one sets the single current property, the
    // other the default for one position. Filling a qualifier reads the per-position defaults, not
    // this value.
    void SetMeasPositionPropertyQualifier(int n_value);
    int GetMeasPositionPropertyQualifier() const { return m_nPositionPropertyQualifier; }
    void SetMeasPositionPropertyQualifier(int n_position, int n_property);
    int GetMeasPositionPropertyQualifier(int n_position) const;
    bool SetPositionPropertyByMeasId(int n_id, int n_property);
    bool GetPositionPropertyByMeasId(int n_id, int& n_property) const;
    void ResetPositionByMeasId(int n_id);

    // Qualifier filling: every category the definition uses gets its
    // current value. A null definition is reported and changes nothing.
    void QueryQualifierValue(const UBaseMeasOpDef* p_op, UMeasQualifier& qualifier) const;
    void QueryQualifierValue(const UBaseMeasItemDefEx* p_item, UMeasQualifier& qualifier) const;
    void QueryQualifierValueByMeasId(const UBaseMeasOpDef* p_op, UMeasQualifier& qualifier) const;
    void QueryQualifierValueByMeasId(const UBaseMeasOpDef* p_op, const UBaseMeasItemDefEx* p_item,
                                     UMeasQualifier& qualifier) const;
    // With b_with_position_property false, the position property already in the qualifier is left
    // untouched.
    void SetQualifierBasedCategories(std::vector<UQualifierCategory> vec_categories, UMeasQualifier& qualifier,
                                     bool b_with_position_property) const;

    // PW scope: 0 above, 1 below, 2 both.
    void SetPWScope(int n_scope);
    int GetPWScope() const { return m_nPWScope; }
    int GetPWScopePercent() const;
    // A new array {3, 0, 1, 2} (the count, then the values) the caller frees.
    void GetPWScopeSet(int*& p_set) const;
    static const char* GetPwScopeCaption(int n_type);
    void AdjustPWScopeOnEnterMeas();

    // Reset turns the state back on without sending the message this setter sends.
    void SetResultWinState(bool b_on);
    bool GetResultWinState() const { return m_bResultWinOn; }

    // Strain shell of the current exam mode.
    void SetStrainShellState(bool b_on);
    // Reading may add an entry for the current exam mode, as it may in GetStrainShellThick;
    // GetStrainShellValue is the const way to read the thickness.
    bool GetStrainShellState();
    void SetStrainShellThick(float f_thick);
    float GetStrainShellThick();
    float GetStrainShellValue() const;
    int GetShellThickPercent() const;
    QUAL_ELAS_SHELL_NUM GetShellQualifier() const;

    void SetStrainShadowState(bool b_on) { m_bStrainShadowOn = b_on; }
    bool GetStrainShadowState() const { return m_bStrainShadowOn; }
    void SetRulerShadowState(bool b_on) { m_bRulerShadowOn = b_on; }
    bool GetRulerShadowState() const { return m_bRulerShadowOn; }

    void SetAutoRimMethod(int n_method);
    AUTO_RIM_METHOD_ENUM GetAutoRimMethod() const { return m_nAutoRimMethod; }
    int GetAutoRimPercent() const;

    // Stored unchecked. -1 makes the next GetElasSWEIMetricType ask the image side again, while a
    // value outside -1 to 2 runs into its assertion.
    void SetElasMetricParam(QUAL_ELAS_METRIC_NUM e_metric) { m_nElasMetric = e_metric; }
    QUAL_ELAS_METRIC_NUM GetElasMetricParam() const { return m_nElasMetric; }
    // Settles a metric not yet known from the image side first.
    UMeasDefFacade::SWEIMeasItemType GetElasSWEIMetricType();
    void SetElasHQEParam(QUAL_ELAS_HQE_STATE_NUM e_state) { m_nElasHQE = e_state; }
    QUAL_ELAS_HQE_STATE_NUM GetElasHQEParam() const { return m_nElasHQE; }

    // The key is the caller's own number and, unlike the shell settings, has no link to the exam
    // mode.
    void SetStrainCircleDiam(short n_diameter, int n_key);
    short GetStrainCircleDiam(int n_key) const;

    void SetCreateRACControllerState(bool b_on) { m_bCreateRACController = b_on; }
    bool GetCreateRACControllerState() const { return m_bCreateRACController; }

    void SetFLCResultShowNum(int n_count);
    int GetFLCResultShowNum() const { return m_nFLCResultCount; }

    void SetHRCycle(int n_id, int n_cycles);
    int GetHRCycle(int n_id) const;
    void ClearHRCycleMap();

    void SetIsKeenVTI(bool b_keen) { m_bKeenVTI = b_keen; }
    bool GetIsKeenVTI() const { return m_bKeenVTI; }
    void SetVTICinDiam(float f_diam) { m_fVTICinDiam = f_diam; }
    float GetVTICinDiam() const { return m_fVTICinDiam; }
    void SetVTICinBSA(float f_bsa) { m_fVTICinBSA = f_bsa; }
    float GetVTICinBSA() const { return m_fVTICinBSA; }
    void SetVTIGraphData(std::vector<UVTIGraphData> vec_data);
    // Gives direct access to the stored vector, so changes by the caller stay. SetVTIGraphData
    // replaces the contents, which ends the validity of references to old elements.
    std::vector<UVTIGraphData>& GetVTIGraphData() { return m_vecVTIGraphData; }

    void SetSampleGateValue(float f_value) { m_fSampleGateValue = f_value; }
    float GetSampleGateValue() const { return m_fSampleGateValue; }
    void SetSampleGateIsOn(bool b_on) { m_bSampleGateOn = b_on; }
    bool IsSampleGateOn() const { return m_bSampleGateOn; }
    void SetCinIsOpen(bool b_open) { m_bCineOpen = b_open; }
    bool IsCinOpen() const { return m_bCineOpen; }
    void SetVistelleStat(bool b_state) { m_bVistelleState = b_state; }
    bool GetVistelleStat() const { return m_bVistelleState; }

    // Adds without looking for an existing entry, so each insert needs its own removal.
    void InsertToAssignedSet(int n_id) { m_vecAssigned.push_back(n_id); }
    void RemoveFromAssignedSet(int n_id);
    bool IsExistAssignedSet(int n_id) const;

    // SD display: the preset's switch, and whether an EDD from the BBT date
    // makes it worth showing.
    void SetSDDispFlag();
    void ChangeSDDispFlag();
    void RefreshSDDispFlag();
    // Lights or darkens the SD key after the SD display switch.
    void SetSDKeyStatus();
    // This is the derived flag, the switch combined with a usable EDD; GetSDDisplay answers the
    // bare switch. With the switch on and no EDD, this one is false and the other true.
    bool GetSDDispFlag() const { return m_bSDNeedDisplay; }
    bool GetSDDisplay() const { return m_bSDDisplay; }

    int GetStdGA() const;

    void SetRulerLineWidth(float f_width);
    float GetRulerLineWidth() const { return m_fRulerLineWidth; }
    void SetRulerRoundDiam(float f_diam);
    float GetRulerRoundDiam() const { return m_fRulerRoundDiam; }

    // Also forgets the points of the previous operation.
    void SetLastCPPOpId(int n_id);
    void ResetLastCPPOpId();
    int GetLastCPPOpId() const { return m_nLastCPPOpId; }
    // Replaces the points and leaves the operation id alone, so the id has to be set first.
    void SetLastCPPOpPoints(const std::vector<UPoint>& vec_points) { m_vecLastCPPPoints = vec_points; }
    // Hands out a copy, so later changes to the stored points do not reach the caller.
    std::vector<UPoint> GetLastCPPOpPoints() const { return m_vecLastCPPPoints; }
    bool HasValidLastCPPOpPoints() const;

    void SetBRatioCircleInfo(UHRICircleInfo info) { m_BRatioCircle = info; }
    UHRICircleInfo GetBRatioCirleInfo() const { return m_BRatioCircle; }
    void SetHRICircleInfo(UHRICircleInfo info) { m_HRICircle = info; }
    UHRICircleInfo GetHRICirleInfo() const { return m_HRICircle; }
    void SetLatestResultWndFontParam(UResultWndFontSizeParam param) { m_LatestFont = param; }
    UResultWndFontSizeParam GetLatestResultWndFontParam() const { return m_LatestFont; }

private:
    UMeasParamMng();
    ~UMeasParamMng() = default;

    void InitStrainShellParamkMap();
    // The only writer of m_bSDNeedDisplay after construction; it combines the need with the switch
    // as it stands at that moment.
    void SetSdNeedDispFlag(bool b_need);
    bool SetPWParameter(const UGUID& exam_mode, bool b_flag);
    void RecomputeSdNeedDisplay();
    UGUID CurrentExamMode() const;
    // The value category 7 takes for the current shell thickness.
    QUAL_ELAS_SHELL_NUM ShellValue() const;
    // p_def supplies categories and position. p_op supplies the property stored per measurement
    // and may be null, in which case no such property is used.
    void FillQualifier(const UMeasDAGNode* p_def, const UBaseMeasOpDef* p_op, UMeasQualifier& qualifier,
                       bool b_by_meas_id) const;
    static int PositionKeyOf(int n_id, bool& b_found);

    // Kept within 0 to 2 by SetPWScope; the percent calculation depends on that range.
    int m_nPWScope = 2;
    bool m_bResultWinOn = true;
    // Not updated by itself: a new switch value or a new EDD shows only after a recompute.
    bool m_bSDNeedDisplay = false;
    bool m_bSDDisplay = true;
    bool m_bStrainShadowOn = true;
    bool m_bRulerShadowOn = true;
    AUTO_RIM_METHOD_ENUM m_nAutoRimMethod = 1;
    bool m_bCreateRACController = false;
    // Not touched by ResetMeasQualifier, nor are the x and y directions below.
    int m_nMassDirection = 1;
    int m_nMassXDirection = 0;
    int m_nMassYDirection = 0;
    // Upper end of the wrap in SetOBFetusIndex and divisor in GetFetusPercent.
    short m_nFetusNum = 1;
    // Holds counts by id. An id without an entry is normal and reads as 0.
    UMeasParamHolder m_HRCycles;
    int m_nFetusQualifier = 1;
    int m_nSideQualifier = 2;
    int m_nDistQualifier = 3;
    int m_nWallQualifier = 2;
    // -1 until an angle is chosen, then 1 to 12.
    int m_nAngleQualifier = -1;
    int m_nPoleQualifier = 1;
    bool m_bVistelleState = false;
    float m_fSampleGateValue = 0.0F;
    bool m_bSampleGateOn = false;
    bool m_bCineOpen = false;
    std::vector<UVTIGraphData> m_vecVTIGraphData;
    float m_fVTICinDiam = -1.0F;
    float m_fVTICinBSA = -1.0F;
    // A vector in spite of the function names, so duplicates are kept.
    std::vector<int> m_vecAssigned;
    int m_nPositionPropertyQualifier = -1;
    // Property by position, used when no measurement of its own is asked for; refilled for
    // positions 1 to 32 at each qualifier reset.
    std::map<int, int> m_mapDefaultPositionProperty;
    // Property by measurement, under the key PositionKeyOf gives. It outlives a qualifier reset
    // and is emptied for a new patient.
    std::map<int, int> m_mapPositionPropertyByMeas;
    QUAL_ELAS_METRIC_NUM m_nElasMetric = -1;
    QUAL_ELAS_HQE_STATE_NUM m_nElasHQE = -1;
    // Thickness by exam mode, in millimetres from -9.5 to 9.5 as the shell enum expects. The
    // setter does not check the range; the conversions assert it.
    std::map<UGUID, float> m_mapShellThick;
    std::map<UGUID, int> m_mapShellState;
    std::map<int, short> m_mapStrainCircleDiam;
    bool m_bKeenVTI = false;
    int m_nFLCResultCount = 20;
    float m_fRulerLineWidth = 0.2F;
    float m_fRulerRoundDiam = 0.0F;
    UHRICircleInfo m_BRatioCircle;
    UHRICircleInfo m_HRICircle;
    // -1 when there is no last operation. The points below belong to this id and are dropped
    // whenever it is set or reset.
    int m_nLastCPPOpId = -1;
    std::vector<UPoint> m_vecLastCPPPoints;
    UResultWndFontSizeParam m_LatestFont;

    // Null before the first GetInstance and again after DelInstance.
    static UMeasParamMng* m_pInstance;
};
