/*
 * Writes one kept mass record to the measurement store, item by item, under the record's own side
 * and mass number. The edited mark of a choice or list is worked out against the baseline, the
 * result the window had loaded, and for some items also against the mark already stored, so that
 * mark must be read before its item is overwritten. A failed write turns the return value false
 * but does not stop the writes after it.
 */
#include "UKeenBreastMassRecord.h"

#include "UBreastAnalysisItemV2.h"
#include "UDBInterface.h"
#include "UKeenBreastMassFindings.h"

#include <algorithm>
#include <cstdlib>

namespace
{
std::vector<int> SortedUnique(std::vector<int> vec_values)
{
    std::sort(vec_values.begin(), vec_values.end());
    vec_values.erase(std::unique(vec_values.begin(), vec_values.end()), vec_values.end());
    return vec_values;
}

BREAST_ANAYLSIS_ITEM Item(int n_item) { return static_cast<BREAST_ANAYLSIS_ITEM>(n_item); }
} // namespace

UKeenBreastMassRecord::UKeenBreastMassRecord()
{
    result.nLikelihood = -1;
    baseline.nLikelihood = -1;
}

bool UKeenBreastMassRecord::Save(UDBInterface* p_db) const
{
    if (p_db == nullptr || p_db->GetDataSource() == nullptr)
        return false;
    using UB = UBreastAnalysisItemV2;
    const auto e_side = static_cast<QUAL_LOC_ENUM>(result.nSide);
    const auto e_mass = static_cast<QUAL_MASSNO_ENUM>(result.nMassNo);
    bool b_all_written = true;

    // A choice keeps the mark once the user made it, and gets it when it
    // no longer is what the window loaded.
    const auto stored_mark = [&](int n_item) {
        int n_value = -1;
        bool b_mark = false;
        return UB::GetAnalysisItemFromDB(Item(n_item), p_db, e_side, e_mass, n_value, b_mark) && b_mark;
    };
    const auto save_choice = [&](int n_item, int n_value, int n_loaded, bool b_keep_stored_mark) {
        // A shape loaded as 21 and now 22 is marked; saved again with 22 loaded, it keeps the mark
        // through the stored one. Category and vascularity pass false, so for them the comparison
        // alone decides.
        const bool b_mark = (b_keep_stored_mark && stored_mark(n_item)) || n_value != n_loaded;
        b_all_written &= UB::SaveAnalysisItemToDB(Item(n_item), p_db, e_side, e_mass, n_value, b_mark);
    };
    save_choice(9044, result.nShape, baseline.nShape, true);
    save_choice(9060, result.nAssessmentCategory, baseline.nAssessmentCategory, false);
    save_choice(9045, result.nOrientation, baseline.nOrientation, true);
    save_choice(9047, result.nEchoPattern, baseline.nEchoPattern, true);
    save_choice(9048, result.nPosteriorFeatures, baseline.nPosteriorFeatures, true);
    save_choice(9062, result.nVascularity, baseline.nVascularity, false);

    // "75%" is 75; a caption without a number is 0.
    const std::string str_number = strProbabilityText.substr(0, strProbabilityText.find('%'));
    b_all_written &= UB::SaveAnalysisItemToDB(Item(9063), p_db, e_side, e_mass, std::atoi(str_number.c_str()));

    const auto save_list = [&](int n_item, const std::vector<int>& vec_values, const std::vector<int>& vec_loaded) {
        // ValueListsDiffer compares place by place, so the chosen values are sorted first, as
        // MergeMultiValues returns its lists; otherwise {28, 27} against a loaded {27, 28} would
        // count as an edit.
        const std::vector<int> vec_sorted = SortedUnique(vec_values);
        std::vector<int> vec_stored;
        bool b_stored_mark = false;
        UB::GetAnalysisItemFromDB(Item(n_item), p_db, e_side, e_mass, vec_stored, b_stored_mark);
        const bool b_mark = b_stored_mark || ValueListsDiffer(vec_sorted, vec_loaded);
        b_all_written &= UB::SaveAnalysisItemToDB(Item(n_item), p_db, e_side, e_mass, vec_sorted, b_mark);
    };
    save_list(9046, result.vecMargins, baseline.vecMargins);
    save_list(9061, result.vecCalcifications, baseline.vecCalcifications);

    // A cleared feature of a left mass writes nothing: an older stored
    // value stays.
    const auto save_flag = [&](int n_item, bool b_set, int n_value) {
        if (b_set)
            b_all_written &= UB::SaveAnalysisItemToDB(Item(n_item), p_db, e_side, e_mass, n_value);
    };
    // The window and the touch panel take a feature as set only when its stored value is exactly
    // 48, 49 or 52.
    save_flag(9052, bArchitectural, 48);
    save_flag(9053, bDuct, 49);
    save_flag(9055, bEdema, 52);

    b_all_written &= UB::SaveAnalysisItemToDB(Item(9054), p_db, e_side, e_mass, SortedUnique(vecSkinChanges));
    // 0 and -1 both stand for no choice and are stored as -1.
    const int n_elasticity = (nElasticity != 0 && nElasticity != -1) ? nElasticity : -1;
    b_all_written &= UB::SaveAnalysisItemToDB(Item(9059), p_db, e_side, e_mass, n_elasticity);
    return b_all_written;
}
