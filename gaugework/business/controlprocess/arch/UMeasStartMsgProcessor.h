#pragma once

#include "USubMeasMsgProcessor.h"

#include <cstdint>
#include <vector>

class UMeasShortkeyPair;
class UObjectData;
struct CustomizedStreamixMassMeas;

// The second link of the chain: turns the ways of starting a measurement
// (touch-panel soft key, keyboard short key, a generic measurement cloned
// into a custom item, the automatic fetal heart rate, the engineers'
// automatic test) into messages of the control tree. A short key starts
// only when its chain still fits the definitions and the current image.
class GAUGEWORK_EXPORT UMeasStartMsgProcessor : public USubMeasMsgProcessor
{
public:
    using USubMeasMsgProcessor::USubMeasMsgProcessor;

    bool OnMessage(UMessage* p_msg) override;

    // One row of the key index table: indexes first to last map to
    // function ids from the first function id on.
    struct UKeyIndexRange
    {
        int32_t nFirstIndex;
        int32_t nLastIndex;
        int32_t nFirstFuncId;
    };
    static const std::vector<UKeyIndexRange>& KeyIndexTable();
    // The function id of a key index; -1, reported, for an index the
    // table lacks.
    static int32_t GetFuncIdByIndex(int32_t n_index);

private:
    bool CanShortkeyStart();
    int32_t QueryMeasOpByFuncId(int32_t n_func_id, std::vector<UMeasShortkeyPair>& vec_rows);
    void StartMeasByShortKeyNew(const std::vector<UMeasShortkeyPair>& vec_rows);
    bool ParseAndCheckItems(const std::vector<UMeasShortkeyPair>& vec_rows, int32_t& n_pack_id, int32_t& n_view_type,
                            std::vector<int32_t>& vec_items);
    bool CheckPackage(int32_t n_pack_id);
    bool CheckTopStudy(int32_t n_pack_id, int32_t n_study_id);
    static int32_t GetViewType(int32_t n_pack_id, int32_t n_study_id);
    bool CheckViewType(int32_t n_view_type);
    static bool CheckOpItem(int32_t n_parent_id, int32_t n_id);
    bool CheckStartedOp(int32_t n_id);
    void StartMeasBySoftKey(UMessage* p_msg);
    void RunAutoTest(UMessage* p_msg);
    void TraceFromEmptyPackage();
    void OnAutoFetalHeartRate(bool b_refresh);
    // The automatic fetal-heart-rate controller of the tree, or null.
    UObjectData* FindFHRController();
    static int32_t CloneGenOp(const CustomizedStreamixMassMeas* p_record);
    void CloneAndStart(UMessage* p_msg);
};
