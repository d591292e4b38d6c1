#pragma once

#include "GaugeworkExport.h"

#include <cstdint>
#include <vector>

// The items of the fetal biophysical profile, their labels and the note a
// score of each carries in reports. Every text is translated; the notes hold
// the control bytes 0x07 and 0x08, which the report fonts draw as the signs
// "<=" and ">=".
class GAUGEWORK_EXPORT UFBPDataHandler
{
public:
    static constexpr int32_t s_nAFId = 8048;
    static constexpr int32_t s_nFHRId = 8049;
    static constexpr int32_t s_nFMId = 8050;
    static constexpr int32_t s_nFBMId = 8051;
    static constexpr int32_t s_nFTId = 8052;
    static constexpr int32_t s_nTotalScoreId = 8054;

    // The five scored items in report order: FHR, FM, FBM, FT, AF.
    static void GetFBPItemList(std::vector<int32_t>& vec_items);
    static bool IsFBPItem(int32_t n_item_id);
    static int32_t GetFBPTotalScoreId() { return s_nTotalScoreId; }
    // The label of an item; "AF" for an id not in the profile.
    static const char* GetFetusScoreString(int32_t n_item_id);

    // The note of an item's score (the total's for the total score); null
    // for any other item.
    static const char* GetNoteIdFormFBPGrade(int32_t n_item_id, int32_t n_score);
    static const char* GetAFNoteId(int32_t n_score);
    static const char* GetFHRNoteId(int32_t n_score);
    static const char* GetFMNoteId(int32_t n_score);
    static const char* GetFBMNoteId(int32_t n_score);
    static const char* GetFTNoteId(int32_t n_score);
    static const char* GetFBPResultNoteID(int32_t n_total);

    // The amniotic fluid grade of a pocket depth: 0 below 9.995 mm, 1 below
    // 20.05 mm, else 2.
    static int32_t GetAFGradeFromValue(float f_value, int32_t e_unit);
};
