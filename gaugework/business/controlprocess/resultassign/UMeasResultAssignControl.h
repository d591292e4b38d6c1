#pragma once

#include "GaugeworkExport.h"
#include "UMeasResultItem.h"
#include "UMeasResultItemProperty.h"

#include <cstdint>
#include <string>
#include <vector>

class UBaseMeasController;
class UBaseMeasOpDef;
class UMeasDBAssignData;
class UMeasResultGroup;
class UStepController;

// Entry of result assignment: hands a finished general measurement over to
// an application op, or gives it a name of the user's own. No state; every
// member is static and works inside the caller's message handling.
class GAUGEWORK_EXPORT UMeasResultAssignControl
{
public:
    UMeasResultAssignControl() = delete;

    static bool CanExecuteAssignAction(int32_t n_group_id, int32_t n_channel,
                                       const std::vector<UMeasResultItem>& results, UBaseMeasOpDef* p_src_op,
                                       UBaseMeasOpDef* p_dst_op);
    // False when nothing could be assigned; the controller, its records and
    // its stored rows then stay as they were.
    static bool SaveResult(int32_t n_group_id, int32_t n_channel, const std::vector<UMeasResultItem>& results,
                           UBaseMeasOpDef* p_src_op, UBaseMeasOpDef* p_dst_op,
                           const std::vector<UMeasResultItemProperty>& properties);
    static bool CanAssignToAutoCalc(int32_t n_dst_op_id);
    static bool SaveAutoCalcResult(int32_t n_dst_op_id);
    static void ChangeColor(int32_t n_group_id, int n_color);
    // True when at least one result got the new name.
    static bool Rename(int32_t n_group_id, int32_t n_channel, const std::vector<UMeasResultItem>& results,
                       UBaseMeasOpDef* p_src_op, const std::string& str_text);
    // The group's controller is missing, or it is the auto-calculation
    // controller, or it has finished.
    static bool IsMeasCompleted(int32_t n_group_id);

    // Removes the stored rows of the controller's records and renumbers the
    // rows that stay, also in the live controllers that own them.
    static void UpdateRestData(UBaseMeasController* p_controller);

private:
    friend class UMeasResultAssignControlTestAccess;

    static UStepController* PrepareAutoCalcControllerCopy(UBaseMeasController* p_controller,
                                                          UBaseMeasOpDef* p_src_op, UBaseMeasOpDef* p_dst_op);
    static bool ShouldDrawMeanLine(UBaseMeasOpDef* p_src_op, UBaseMeasOpDef* p_dst_op);
    static UStepController* PrepareAssignStepControllerForVolFlow(int32_t n_group_id,
                                                                  UBaseMeasController* p_controller,
                                                                  UBaseMeasOpDef* p_src_op, UBaseMeasOpDef* p_dst_op);

    // Renaming.
    static bool ModifyController(UBaseMeasController* p_controller, bool b_keep_old_name, const std::string& str_text);
    static bool ModifyMeasController(UBaseMeasController* p_controller, bool b_keep_old_name,
                                     const std::string& str_text);
    static void ModifyGroupData(UMeasResultGroup& group, bool b_keep_old_name, const std::string& str_text);
    static void ModifySWEIRatioGroupData(UMeasResultGroup& group, bool b_keep_old_name, const std::string& str_text);
    static bool NeedAddOldName(UBaseMeasOpDef* p_op);
    static void ComposeQualifierName(const UMeasResultItem& item, char* sz_side, char* sz_wall, char* sz_angle);
    static void SaveGroupData(const UMeasResultGroup& group);
    static bool ExtractResult(const UMeasResultItem& item, UMeasDBAssignData& row);
    static bool ExtractResultData(const UMeasResultItem& item, UMeasDBAssignData& row);
};
