#pragma once

#include "GaugeworkExport.h"

#include <cstdint>
#include <string>
#include <vector>

class UBaseMeasItemDefEx;
class UBaseMeasOpDef;
class UMeasDAGNode;

// The predicates of the definition facade that are decided by one rule of
// the rule table (UMeasDefFacade.cpp): exact unique names, names built from
// a pattern, name fragments, fixed ids, other rules. Each entry becomes an
// enumerator of UMeasDefFacade::Rule and a static (id) -> bool predicate.
#define UMEAS_FACADE_RULES(X)                                                                                    \
    X(IsStrainOp) X(IsStrainStudyOp) X(IsStrainHistOp) X(IsStrainRatioSubOp) X(IsECompareRatioOp) X(IsElasOp)    \
    X(IsElasLSMOp) X(IsElasAppSTEOp) X(IsElasAppStrainOp) X(IsElasAppTextOp) X(IsElasAppSTERatioOp)              \
    X(IsElasAppRatioBOp) X(IsElasAppCalcItem) X(IsElasSupportExportOp) X(IsElasGeneralShadowOp)                  \
    X(IsElasRptStdStudyOrOp) X(IsSTERptStdStudyOrOp) X(IsOldElasRptStdStudyId) X(IsSWEIRACOp)                   \
    X(IsSWEIDirectionalRatioOp) X(IsSWElasItem) X(IsSWEIRACElasItem) X(IsSWElasRatioMeasItem)                   \
    X(IsSWEIRatioCalcItem) X(IsSWEIDirectCalcItem) X(IsHistOp) X(IsProfileOp) X(IsRulerShadowOp)               \
    X(IsVFDiamOp) X(IsVasAreaOp) X(IsCODiamOp) X(IsVolFlowSubOp) X(IsVasInstanceMeasOp) X(IsIcaCcaOp)          \
    X(IsIMTOp) X(IsRIMTItem) X(IsRIMTMaxArrayItem) X(IsRIMTROILengthItem) X(IsLVOp) X(IsLVLastOp)               \
    X(HasLVSpecialOrder) X(IsLVAutoEFOp) X(IsLVAutoEFCalcItemA2C) X(IsLVAutoEFCalcItemA4C) X(IsPsEdOp)          \
    X(IsDTraceAutoOp) X(IsSimpsionFakeCalcRst) X(IsSimpsionInterimRst) X(IsHCOp) X(IsACOp) X(IsAutoOBMeasurement) \
    X(IsAutoLineMeas) X(Is4DAutoMeasLineItem) X(IsAutoFHRItem) X(IsFHRItem) X(IsAutoHIPOp) X(IsAutoBladderStudy) \
    X(IsAutoXsBladder) X(IsAutoSagBladder) X(IsBrightness1Op) X(IsBrightness2Op) X(IsBrightnessCalcOp)          \
    X(IsHRILiverOp) X(IsHRIRenalOp) X(IsHRICalcOp) X(IsKeenHRIOp) X(IsCPPOp) X(IsCppEllipseOp) X(IsCppTraceOp)  \
    X(IsCppRectangleOp) X(IsCppCopyOp) X(IsKeenBreastOp) X(IsKeenThyroidOp) X(IsBreastMassNipDistOp) X(IsMassOp) \
    X(IsKeenCaliperOp) X(IsKeenCalcOp) X(IsKeenFLCMeasOp) X(IsKeenFLCDiam) X(IsKeenFLCVol) X(IsKeenFLCReportStudy) \
    X(IsKeenFollicleVol) X(IsIVFKeenFollicleItem) X(IsFollicleCalcOp) X(IsKeenPFOp) X(IsKeenPFRestOp)          \
    X(IsKeenPFBSDResult) X(IsKeenPFBNDCalcItem) X(IsKeenPFPVDResult) X(IsKeenPFPUAResult) X(IsKeenPFPVAResult)  \
    X(IsKeenPFRVAResult) X(IsKeenPFUTAResult) X(IsKeenPFUTASignResult) X(IsKeenPFCSDResult) X(IsKeenPFRSDResult) \
    X(IsPelvicURAOp) X(IsPelvicURAItem) X(IsManualPelvicURAItem) X(IsPelvicBSDResult) X(IsPelvicBNDCalcOp)      \
    X(IsPelvicBNDCalcItem) X(IsPelvicRvaOrAraOp) X(IsKeenPevlicCMPRTItem) X(IsCMPRReportStudy) X(IsKeenVTIItem) \
    X(IsKeenVTIHR) X(IsKeenVTIReportStudy) X(IsKeenIVCItem) X(IsKeenIVCReportStudy) X(IsKeenVolumeItem)         \
    X(IsKeenAntrumItem) X(IsKeenBLineReportStudy) X(IsKeenBLineDiagnosisSum) X(IsKeenBLineImgSum)               \
    X(IsKeenBLineDiag) X(IsKeenBLines) X(IsKeenBLinePercent) X(IsKeenBLine1R) X(IsKeenBLine2R) X(IsKeenBLine3R) \
    X(IsKeenBLine4R) X(IsKeenBLine5R) X(IsKeenBLine6R) X(IsKeenBLine1L) X(IsKeenBLine2L) X(IsKeenBLine3L)       \
    X(IsKeenBLine4L) X(IsKeenBLine5L) X(IsKeenBLine6L) X(IsAurelMSCQAMeasOp) X(IsAFItem) X(IsAFICalcItem)       \
    X(IsHCCCalcItem) X(IsACCCalcItem) X(IsNTItem) X(IsObITItem) X(IsZScoreMeasItem) X(IsQualifiedOBMeasItem)     \
    X(IsSpecialMeasItem) X(IsGenOpItem) X(IsChecklistOp)

// Static questions about definitions, by id, over the definition manager's
// graph. Most are decided by the definition's unique name through one rule
// table; the rest read the definition itself (ruler, parameters, results).
// An id the graph does not know answers false (-1, empty), never asserts.
// Main task only, as the manager.
class GAUGEWORK_EXPORT UMeasDefFacade
{
public:
    enum Rule : int32_t
    {
#define UMEAS_FACADE_ENUM(name) RULE_##name,
        UMEAS_FACADE_RULES(UMEAS_FACADE_ENUM)
#undef UMEAS_FACADE_ENUM
            RULE_COUNT
    };

    // Shear-wave elasticity kinds of GetSWEIMeasItemType.
    enum SWEIMeasItemType : int32_t
    {
        SWEI_E = 0,
        SWEI_CS = 1,
        SWEI_G = 2
    };

    // Whether rule e_rule holds for the definition n_id.
    static bool Matches(Rule e_rule, int32_t n_id);
    // The same for a definition the caller holds already (as the graph or
    // the manager hands it out for its id), without looking it up again;
    // null answers false.
    static bool Matches(Rule e_rule, UMeasDAGNode* p_node);
    // The predicate name of a rule ("IsStrainOp"), null outside the table.
    static const char* GetRuleName(Rule e_rule);

#define UMEAS_FACADE_PREDICATE(name)                                          \
    static bool name(int32_t n_id) { return Matches(RULE_##name, n_id); }     \
    static bool name(UMeasDAGNode* p_node) { return Matches(RULE_##name, p_node); }
    UMEAS_FACADE_RULES(UMEAS_FACADE_PREDICATE)
#undef UMEAS_FACADE_PREDICATE

    // The unique name of a definition, empty for an unknown id.
    static std::string GetUniqueName(int32_t n_id);
    static std::string GetUniqueNameById(int32_t n_id) { return GetUniqueName(n_id); }
    // Whether the id's unique name is one of the n_count names; false for a
    // null list, a count of 0 or less, or an id without a definition.
    static bool IsUniqueNameMatched(int32_t n_id, const char* const* names, int32_t n_count);
    static bool IsUniqueNameMatched(int32_t n_id, const char* sz_name);

    // The op's parameter 1 (its package region); -1 when the id is no op.
    static int32_t GetPackageIdFromOp(int32_t n_op_id);
    // Measure ops whose ruler (the context op's for a pseudo op) is of the
    // spectrum family; false for null and other ops.
    static bool IsSpectrumOp(const UBaseMeasOpDef* p_op);
    static bool IsSpectrumOp(int32_t n_op_id);
    // Measure ops whose ruler (as above) is of the automatic PW family.
    static bool IsPwMeas(int32_t n_op_id);
    // A study whose parameter 6 is present and 0.
    static bool IsNotExtendedStudy(int32_t n_id);
    static bool IsVolFlowStudy(const UBaseMeasOpDef* p_op);
    static bool IsVolFlowItem(const UBaseMeasItemDefEx* p_item);
    static bool IsVolFlowItem(int32_t n_id);
    // A calculation item one of whose variables is a patient information item.
    static bool CalcItemHasPatientInfo(int32_t n_id);

    // The successive LV ops from n_op_id to the end of its group of five,
    // those present in vec_study_ops, with each one's main result (output
    // type 15 for the group's last op, else 0; 0 when it has none).
    static bool GetLVSuccessiveId(int32_t n_op_id, const std::vector<int32_t>& vec_study_ops,
                                  std::vector<int32_t>& vec_ops, std::vector<int32_t>& vec_results);
    static bool GetSWEIMeasItemType(int32_t n_item_id, SWEIMeasItemType& e_type);
    static bool GetSWEIMeasItemType(int32_t n_item_id, int32_t& n_type);
    // The item of the given linked kind (SWEI_CS or SWEI_G) that belongs to
    // a shear-wave modulus item; false for an id that is no modulus item.
    static bool GetSWEILinkedItemId(int32_t n_modulus_id, SWEIMeasItemType e_kind, int32_t& n_linked_id);
    // The elastography ratio report studies and the strain ratio report
    // studies (the first two lists IsElasRptStdStudyOrOp knows).
    static bool IsElasRatioRptStudy(int32_t n_id);
    static bool IsStrainRatioRptStudy(int32_t n_id);
    static bool GetVelResult2InstanceOpId(int32_t n_item_id, int32_t& n_op_id);
    static bool GetVasInstanceOp2RefMethod(int32_t n_op_id, int32_t& n_ref_item, int32_t& n_old_method);
    // Report study of a mass or nodule -> its clock position item.
    static bool GetMassPositionId(int32_t n_rpt_study_id, int32_t& n_item_id);
    // Breast mass or thyroid nodule op -> its clock position item.
    static bool GetBreastOrThyroidMassPositionId(int32_t n_op_id, int32_t& n_item_id);
    // A mass (nodule) item and the ids of its dimension items.
    static bool IsMassMeasItem(int32_t n_item_id, std::vector<int32_t>& vec_sub_items);
    static bool IsNoduleMeasItem(int32_t n_item_id, std::vector<int32_t>& vec_sub_items);
    // The wall a Keen pelvic-floor UTA result is measured from (0 anterior,
    // 1 posterior); false for other ids.
    static bool GetKeenPFUTASourceWall(int32_t n_id, int32_t& n_wall);
    // The item a Keen pelvic-floor UTA result is derived from and stored
    // with; false for a result the table does not list.
    static bool GetKeenPFUTASourceItem(int32_t n_result_id, int32_t& n_source_id);
    // The ROI width of a volume-flow diameter op, in millimetres.
    static bool GetROIWidth(int32_t n_op_id, float& f_width);
};
