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

private:
    // The controller's records, supplemented with volume-flow inputs and
    // mapped onto the target op; empty without controller or records.
    std::vector<UUnivMeasData> MatchedRecords(UBaseMeasController* p_controller, UBaseMeasOpDef* p_src,
                                              UBaseMeasOpDef* p_dst, int32_t n_seq_index);
};
