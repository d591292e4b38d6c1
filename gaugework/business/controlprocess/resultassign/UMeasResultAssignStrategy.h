#pragma once

#include "GaugeworkExport.h"
#include "UUnivMeasData.h"

#include <cstdint>
#include <vector>

class UBaseMeasController;
class UBaseMeasOpDef;

// Carries out an assignment: picks the controller's records that fit the
// target op, replaces the controller's stored rows by them and rebinds the
// controller to the target op. Strategies keep no state.
class GAUGEWORK_EXPORT UMeasResultAssignStrategy
{
public:
    virtual bool SaveResult(UBaseMeasController* p_controller, UBaseMeasOpDef* p_src, UBaseMeasOpDef* p_dst) = 0;
    virtual bool CanExecuteAssignAction(UBaseMeasController* p_controller, UBaseMeasOpDef* p_src,
                                        UBaseMeasOpDef* p_dst) = 0;
    virtual ~UMeasResultAssignStrategy() = default;

    // The simple assignment. False, with the controller, its records, its
    // op id and its stored rows unchanged, when nothing matched or the
    // store refused the new rows.
    bool SaveResult(UBaseMeasController* p_controller, UBaseMeasOpDef* p_src, UBaseMeasOpDef* p_dst, int32_t,
                    int32_t n_seq_index);
    bool CanExecuteAssignAction(UBaseMeasController* p_controller, UBaseMeasOpDef* p_src, UBaseMeasOpDef* p_dst,
                                int32_t n_seq_index);
    // Removes the stored rows of the controller's records and renumbers the
    // rows that stay, also in the live controllers that own them.
    static void UpdateRestData(UBaseMeasController* p_controller);

protected:
    void FetchMatchedResult(UBaseMeasController* p_controller, UBaseMeasOpDef* p_src, UBaseMeasOpDef* p_dst,
                            std::vector<UUnivMeasData>& vec_records, std::vector<UUnivMeasData>& vec_matched,
                            int32_t n_seq_index);
    void CheckVolFlowItem(std::vector<UUnivMeasData>& vec_records, UBaseMeasController* p_controller,
                          UBaseMeasOpDef* p_src);
    void CheckCardiacPWItem(std::vector<UUnivMeasData>& vec_records);
    bool IsCardiacPWItem(int32_t n_item_id);
    void CheckValidItem(std::vector<UUnivMeasData>& vec_records);
    void RemoveResultRows(UBaseMeasController* p_controller, std::vector<UUnivMeasData>& vec_records);

    // The delete, renumbering and save of an assignment run in one
    // transaction of the working database: true when this call opened it
    // (false without a store or inside a caller's transaction).
    static bool BeginAssignTransaction();
    // Commits (b_keep) or rolls back a transaction this assignment opened.
    static void FinishAssignTransaction(bool b_owned, bool b_keep);
    // Whether every valid record of the controller stands in the store
    // under the controller; true without a store.
    static bool AreRecordsStored(UBaseMeasController* p_controller);
    // Whether the controller is a plain step controller by its class name.
    static bool IsStepControllerClass(UBaseMeasController* p_controller);
    // Gives the relative controllers of a step controller the controller's
    // op id.
    static void AlignRelativeControllers(UBaseMeasController* p_controller);
    // Lets the controller recalculate its relative results and pass the
    // news up to its parent.
    static void RequestRelativeRecalculation(UBaseMeasController* p_controller);

private:
    // The controller's records, supplemented with volume-flow inputs and
    // mapped onto the target op; empty without controller or records.
    std::vector<UUnivMeasData> MatchedRecords(UBaseMeasController* p_controller, UBaseMeasOpDef* p_src,
                                              UBaseMeasOpDef* p_dst, int32_t n_seq_index);
};
