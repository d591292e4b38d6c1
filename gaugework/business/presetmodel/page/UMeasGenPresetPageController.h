#pragma once

#include "GaugeworkExport.h"
#include "UGUID.h"

#include <cstdint>
#include <vector>

class UMeasPackDefEx;
class UMeasStudyDefEx;
class UMeasStudyDefExCustom;
struct UChildMessage;

// The data side of the general preset page: the exam mode's general custom
// package, one study per view, each with its list of operations, its study
// order and its default operation. The lists are kept here and written into
// the studies by UpdateAllStudyItem.
class GAUGEWORK_EXPORT UMeasGenPresetPageController
{
public:
    enum Request : int32_t
    {
        REQ_SET_OP_LIST = 26444,
        REQ_GET_OP_LIST = 26445,
        REQ_GET_STUDY_ORDER = 26446,
        REQ_SET_STUDY_ORDER = 26447,
        REQ_SET_DEFAULT_OP = 26453,
        REQ_GET_DEFAULT_OP = 26464,
    };
    static constexpr int32_t s_nSlotCount = 4;
    // The standard general package whose studies name new general studies.
    static constexpr int32_t s_nStandardGeneralPack = 1;

    UMeasGenPresetPageController() = default;
    UMeasGenPresetPageController(const UMeasGenPresetPageController&) = default;
    UMeasGenPresetPageController& operator=(const UMeasGenPresetPageController&) = default;

    void InitialData(const UGUID& exam_mode);
    void UpdateAllStudyItem();
    bool ProcessRequest(UChildMessage* p_msg);

    int32_t GetGeneralPackId() const { return m_nGenPack; }
    const std::vector<int32_t>& GetOpList(int32_t n_slot) const { return m_arrOpList[n_slot]; }
    int32_t GetStudyOrder(int32_t n_slot) const { return m_arrStudyOrder[n_slot]; }
    int32_t GetDefaultOpId(int32_t n_slot) const { return m_arrDefaultOp[n_slot]; }

    // The slot of a view's values; -1 for a view without one (11 included).
    static int32_t ViewType2Index(int32_t n_view);

protected:
    int32_t CreatEmptyPackage(const UGUID& exam_mode);
    UMeasStudyDefExCustom* CreatStudy(int32_t n_id, int32_t n_view, const UGUID& exam_mode);
    void SetPack(UMeasPackDefEx* p_pack);
    void UpdateStudyItem(UMeasStudyDefEx* p_study, int32_t n_view);

private:
    UGUID m_ExamMode{0};
    int32_t m_nGenPack = -1;
    int32_t m_arrStudyOrder[s_nSlotCount] = {0, 0, 0, 0};
    int32_t m_arrDefaultOp[s_nSlotCount] = {0, 0, 0, 0};
    std::vector<int32_t> m_arrOpList[s_nSlotCount];
};
