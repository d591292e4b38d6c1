#pragma once

// The measurements of an image as a file keeps them: the group "Measure"
// of the file's parameter tree, written from and read into the frame
// records (UFrmMeasData with its controller and ruler records and their
// result groups). Each level of the group has its own writer and reader;
// each answers a success flag whose make-up other readers rely on, so the
// flags are part of the format. While reading, stored results are brought
// up to date with the current definitions and patient, and records of
// older versions are converted.
//
// Reading belongs to the main task (the result update checks it and does
// nothing elsewhere); it is not reentrant.

#include "GaugeworkExport.h"

#include <cstdint>
#include <string>
#include <vector>

class UFrmControllerData;
class UFrmMeasData;
class UFrmNodeLookup;
class UFrmRulerData;
class UGroupParaNode;
class UMeasResultGroup;
class UMeasResultItem;
class UMeasValue;
class UShapePersistObject;
class UStepController;
struct UOBPercentData;

class GAUGEWORK_EXPORT UFrmMeasDataVisitor
{
public:
    // The version every writer writes, and what a file without one is read
    // as.
    static constexpr int32_t s_nFrmVersion = 5;
    static constexpr int s_nShapeSlotNum = 8;

    // Reads the "Measure" group of the parent into the record (appending
    // its controller records). False when there is no such group, or when
    // the measurement type or a part of the controller group could not be
    // read; the image path is handed down and not otherwise used.
    static bool ReadMeasFromFrm(UGroupParaNode* p_parent, UFrmMeasData& data, const char* sz_img_path);

    // Saves the measurements now on screen into the root group (nothing is
    // added when no controller record was made) and lets the manager go on
    // measuring; always true. The file type (1 frame, 2 cine) picks the
    // filters.
    static bool WriteToGroup(UGroupParaNode& root, int32_t n_file_type);
    // Reads the root's "Measure" group and rebuilds its measurements through
    // the manager, the layer and the automatic breast ruler; always true.
    static bool ReadFromGroup(UGroupParaNode& root, const char* sz_path, int32_t n_file_type);

    UFrmMeasDataVisitor() = delete;

private:
    friend class UFrmMeasDataVisitorTestAccess;

    // Saving and recovery.
    static void SaveMeas(UFrmMeasData& data, int32_t n_file_type);
    static void RecoverMeas(UFrmMeasData& data, int32_t n_file_type);
    // Null entries are taken out (the caller has nothing to save of them);
    // the rest are ordered: the controllers the result window does not show
    // by ascending group id, then the shown ones in the window's row order.
    static void SortControllers(std::vector<UStepController*>& vec_controllers);
    static bool CompareController(const UStepController* p_controller1, const UStepController* p_controller2);
    static void SaveControllerData(UStepController* p_controller, UFrmMeasData& data);
    // One record for all valid controllers of the controller's channel,
    // written with the first of them in the list.
    static void SaveVolFlowAssignControllerData(const std::vector<UStepController*>& vec_controllers,
                                                UStepController* p_controller, UFrmMeasData& data);

    // The levels of the group.
    static bool WriteMeasToFrm(UGroupParaNode* p_parent, UFrmMeasData& data);
    static bool SaveFrmControllerData(UGroupParaNode& group, const std::vector<UFrmControllerData*>& vec_controller);
    static bool LoadFrmControllerData(UGroupParaNode& group, std::vector<UFrmControllerData*>& vec_controller,
                                      const char* sz_img_path, int32_t n_version);
    static bool SaveFrmRulerData(UGroupParaNode& group, const std::vector<UFrmRulerData*>& vec_ruler);
    static bool LoadFrmRulerData(UGroupParaNode& group, std::vector<UFrmRulerData*>& vec_ruler,
                                 const char* sz_img_path, int32_t n_version);
    static bool SaveResultGroup(UGroupParaNode& node, UMeasResultGroup& result_group);
    static bool LoadResultGroup(UGroupParaNode* p_node, UMeasResultGroup& result_group, int32_t n_version);
    static bool SaveResultItem(UMeasResultItem& item, UGroupParaNode& row);
    static bool LoadResultItem(UMeasResultItem& item, UGroupParaNode* p_row);

    // The shapes of a ruler.
    static UShapePersistObject* LoadShape(UGroupParaNode& ruler_group, UShapePersistObject** pp_shapes,
                                          int n_slot_num, int32_t n_ruler_type, int32_t n_version);
    static bool SaveShape(UGroupParaNode& ruler_group, UShapePersistObject* const* pp_shapes, int n_slot_num,
                          int n_unused);

    // The conversions applied while reading.
    // The stored key of a user-defined item whose unique name changed since
    // it was saved gets a negative item id ("12_345" becomes "12_-345").
    static void CheckItemId(std::string& str_key, UFrmNodeLookup& row);
    static void UpdateResultItem(UMeasResultItem& item);
    static void UpdatePercentValue(UMeasValue* p_value, int32_t n_item_id, int32_t n_unit);
    // The percentile part after a computation that was made or not.
    static void StorePercent(UOBPercentData& percent, bool b_computed, float f_percent, int32_t n_sd_type);
    static void AddSWEICsGMetricResult(const UMeasResultItem& item, UMeasResultGroup& result_group);
    static void ConvertSWEIHistResultGroup(UMeasResultGroup& result_group, int32_t n_kind);
    static void CheckMeasIdForElasOp(UFrmControllerData& controller);

    // Pieces of the readers.
    static bool LoadOneController(UGroupParaNode& record, UFrmControllerData& controller, const char* sz_img_path);
    static void LoadFloatSegments(UGroupParaNode& group, UFrmControllerData& controller);
    static bool LoadOneRuler(UGroupParaNode& record, UFrmRulerData& ruler);
    static void SaveFloatSegments(UGroupParaNode& group, const UFrmControllerData& controller);
    static bool SaveOneRuler(UGroupParaNode& record, UFrmRulerData& ruler);
    // The elastography kind a version-1 strain histogram converts to.
    static int32_t HistConversionKind(const UFrmControllerData& controller);
};
