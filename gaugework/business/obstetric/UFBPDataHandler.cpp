#include "UFBPDataHandler.h"

#include "NLSTranslate.h"
#include "UException.h"
#include "UUnitConverter.h"

namespace
{
// The signs "<=" and ">=" as the report fonts hold them. Each stands in a
// literal of its own so that a digit after it cannot join the escape.
#define FBP_LE "\x07"
#define FBP_GE "\x08"

struct ScoreNotes
{
    int32_t nItemId;
    const char* szZero;
    const char* szOther;
};

constexpr ScoreNotes kNotes[] = {
    {UFBPDataHandler::s_nAFId, "No AF or AF volume < 2x2cm", "One or more AF volume >2x2cm"},
    {UFBPDataHandler::s_nFHRId, FBP_LE "2 times,or Reactive FHR " FBP_LE "15bpm",
     "Reactive FHR" FBP_GE "15bpm,duration" FBP_GE "15s," FBP_GE "2 times"},
    {UFBPDataHandler::s_nFMId, "FM" FBP_LE "2 times", "FM" FBP_GE "3 times(Continuous movement is deemed to 1 time)"},
    {UFBPDataHandler::s_nFBMId, "No FBM or duration " FBP_LE "30s", "FBM" FBP_GE "1 times,duration " FBP_GE "30s"},
    {UFBPDataHandler::s_nFTId, "Limbs stretch,no bend,fingers loose", "Limbs and spine stretch-bend" FBP_GE "1 times"},
};

#undef FBP_LE
#undef FBP_GE

struct ItemLabel
{
    int32_t nItemId;
    const char* szLabel;
};

constexpr ItemLabel kLabels[] = {
    {UFBPDataHandler::s_nAFId, "AF"},          {UFBPDataHandler::s_nFHRId, "FHR"}, {UFBPDataHandler::s_nFMId, "FM"},
    {UFBPDataHandler::s_nFBMId, "FBM"},        {UFBPDataHandler::s_nFTId, "FT"},
    {UFBPDataHandler::s_nTotalScoreId, "Total Score"},
};

const char* Translate(const char* sz_text)
{
    // The translation only reads its key; the signature predates const.
    return NLSTranslate(const_cast<char*>(sz_text));
}

const char* ScoreNote(int32_t n_item_id, int32_t n_score)
{
    for (const ScoreNotes& notes : kNotes)
    {
        if (notes.nItemId == n_item_id)
            return Translate(n_score == 0 ? notes.szZero : notes.szOther);
    }
    return nullptr;
}
} // namespace

void UFBPDataHandler::GetFBPItemList(std::vector<int32_t>& vec_items)
{
    vec_items = {s_nFHRId, s_nFMId, s_nFBMId, s_nFTId, s_nAFId};
}

bool UFBPDataHandler::IsFBPItem(int32_t n_item_id)
{
    return n_item_id >= s_nAFId && n_item_id <= s_nFTId;
}

const char* UFBPDataHandler::GetFetusScoreString(int32_t n_item_id)
{
    for (const ItemLabel& label : kLabels)
    {
        if (label.nItemId == n_item_id)
            return Translate(label.szLabel);
    }
    return Translate("AF");
}

const char* UFBPDataHandler::GetNoteIdFormFBPGrade(int32_t n_item_id, int32_t n_score)
{
    if (n_item_id == s_nTotalScoreId)
        return GetFBPResultNoteID(n_score);
    const char* sz_note = ScoreNote(n_item_id, n_score);
    if (sz_note == nullptr)
        ZUF_ASSERT(false);
    return sz_note;
}

const char* UFBPDataHandler::GetAFNoteId(int32_t n_score) { return ScoreNote(s_nAFId, n_score); }
const char* UFBPDataHandler::GetFHRNoteId(int32_t n_score) { return ScoreNote(s_nFHRId, n_score); }
const char* UFBPDataHandler::GetFMNoteId(int32_t n_score) { return ScoreNote(s_nFMId, n_score); }
const char* UFBPDataHandler::GetFBMNoteId(int32_t n_score) { return ScoreNote(s_nFBMId, n_score); }
const char* UFBPDataHandler::GetFTNoteId(int32_t n_score) { return ScoreNote(s_nFTId, n_score); }

const char* UFBPDataHandler::GetFBPResultNoteID(int32_t n_total)
{
    // A total of 3 lies below the suspicious band (4 to 6): it carries the
    // high-risk note rather than the normal one.
    if (n_total <= 3)
        return Translate("Chronic asphyxia risk high");
    if (n_total <= 6)
        return Translate("Chronic asphyxia risk suspicious");
    return Translate("Normal,chronic asphyxia risk low");
}

int32_t UFBPDataHandler::GetAFGradeFromValue(float f_value, int32_t e_unit)
{
    const float f_mm = UUnitConverter::Convert(e_unit, f_value, 3002);
    if (f_mm < 9.995f)
        return 0;
    return f_mm < 20.05f ? 1 : 2;
}
