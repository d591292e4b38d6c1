#pragma once

#include "GaugeworkExport.h"
#include "UMeasDBAssignData.h"
#include "UMeasResultItem.h"
#include "UMeasResultItemProperty.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class UBaseMeasController;
class UBaseMeasOpDef;
class UMeasResultGroup;
class UStepController;

// The entry of result assignment and renaming. A finished result measured
// with a general tool (shown as a result group) is handed to an item of an
// application package, or given a name of the user's own. Every member is
// static; nothing is kept between calls.
class GAUGEWORK_EXPORT UMeasResultAssignControl
{
public:
    // Well-known objects.
    static constexpr int s_nMeasLayerId = 2469;
    static constexpr int s_nMeasManagerId = 2471;
    static constexpr int s_nResultWindowId = 2477;
    static constexpr int s_nStudyDBServiceId = 2478;
    // Messages.
    static constexpr int s_nMsgAutoCalcCopy = 26180;
    static constexpr int s_nMsgAssignVolFlow = 26611;
    static constexpr int s_nMsgAutoCalcController = 26306;
    static constexpr int s_nMsgAssignableGroup = 26311;
    static constexpr int s_nMsgTravelTree = 26157;
    static constexpr int s_nMsgRulerReadOnly = 26511;
    static constexpr int s_nMsgTemplateOfExam = 26400;
    static constexpr int s_nMsgAutoCalcRulersClear = 5444;
    static constexpr int s_nMsgResultGroup = 5421;
    static constexpr int s_nMsgResultRefresh = 5422;
    static constexpr int s_nMsgVolFlowReset = 5504;
    // Op ids: the automatic calculation, the marker of a renamed group and
    // of a renamed elastography ratio group.
    static constexpr int32_t s_nAutoCalcOpId = 101;
    static constexpr int32_t s_nRenamedOpId = -1;
    static constexpr int32_t s_nRenamedSWEIRatioOpId = -122;
    // Qualifier categories used by assignment and renaming.
    static constexpr int32_t s_nCategorySide = 1;
    static constexpr int32_t s_nCategoryWall = 3;
    static constexpr int32_t s_nCategoryAngle = 4;
    static constexpr int s_nCaptionSize = 32;

    UMeasResultAssignControl() = delete;

    static bool CanExecuteAssignAction(int32_t n_group_id, int32_t n_channel, const std::vector<UMeasResultItem>& results,
                                       UBaseMeasOpDef* p_src, UBaseMeasOpDef* p_dst);
    // False, with the results where they were, when nothing matched or the
    // store refused the new rows. The measurement wall is the same after
    // the call as before it.
    static bool SaveResult(int32_t n_group_id, int32_t n_channel, const std::vector<UMeasResultItem>& results,
                           UBaseMeasOpDef* p_src, UBaseMeasOpDef* p_dst,
                           const std::vector<UMeasResultItemProperty>& properties);
    static bool CanAssignToAutoCalc(int32_t n_dst_op_id);
    static bool SaveAutoCalcResult(int32_t n_dst_op_id);
    static void ChangeColor(int32_t n_group_id, int n_color);
    // Gives the group's results the user's text as name; true when at least
    // one result got its new name.
    static bool Rename(int32_t n_group_id, int32_t n_channel, const std::vector<UMeasResultItem>& results,
                       UBaseMeasOpDef* p_src, const std::string& str_text);

private:
    friend struct UMeasResultAssignControlTestAccess;

    // The controller to work on. A controller built only for this call is
    // handed to p_temporary, which the caller keeps until the action is
    // over; when a prepared copy is the answer, it is freed at once.
    static UBaseMeasController* GetController(int32_t n_group_id, int32_t n_channel,
                                              const std::vector<UMeasResultItem>& results, UBaseMeasOpDef* p_src,
                                              UBaseMeasOpDef* p_dst, bool b_prepare,
                                              std::unique_ptr<UStepController>& p_temporary);
    static UStepController* PrepareAutoCalcControllerCopy(UBaseMeasController* p_controller, UBaseMeasOpDef* p_src,
                                                          UBaseMeasOpDef* p_dst);
    static bool ShouldDrawMeanLine(UBaseMeasOpDef* p_src, UBaseMeasOpDef* p_dst);
    static UStepController* PrepareAssignStepControllerForVolFlow(int32_t n_group_id,
                                                                  UBaseMeasController* p_controller,
                                                                  UBaseMeasOpDef* p_src, UBaseMeasOpDef* p_dst);
    static void UpdateRestData(UBaseMeasController* p_controller);

    // Renaming; each Modify member answers how many results got a new name.
    static int32_t ModifyController(UBaseMeasController* p_controller, bool b_keep, const std::string& str_text);
    static int32_t ModifyMeasController(UBaseMeasController* p_controller, bool b_keep, const std::string& str_text);
    static int32_t ModifyGroupData(UMeasResultGroup& group, bool b_keep, const std::string& str_text);
    static int32_t ModifySWEIRatioGroupData(UMeasResultGroup& group, bool b_keep, const std::string& str_text);
    static bool NeedAddOldName(UBaseMeasOpDef* p_op);
    static void ComposeQualifierName(const UMeasResultItem& item, char* sz_side, char* sz_wall, char* sz_angle);
    static void SaveGroupData(const UMeasResultGroup& group);
    static bool ExtractResult(const UMeasResultItem& item, UMeasDBAssignData::Data& row);
    static bool ExtractResultData(const UMeasResultItem& item, UMeasDBAssignData::Data& row);

    static UBaseMeasOpDef* FindOp(int32_t n_op_id);
    static bool IsGeneralVolumeFlow(UBaseMeasOpDef* p_op);
};
