#pragma once

// The findings of one breast mass: the merge of the automatic analysis with
// what the exam's measurement store holds for the mass, the mass's stored
// size and clock position, and the rules shared by the mass window's
// widgets and its store writes. Item and value codes are those of the
// breast analysis lexicon (UBreastAnalysisItemV2).

#include "GaugeworkExport.h"
#include "UKeenBreastMassAnalyseResult.h"

#include <cstdint>
#include <string>
#include <vector>

class UComboBox;
class UDBMeasManage;

// A result as the analysis starts it: every int -1, lists empty, flags
// false, probability 0.
GAUGEWORK_EXPORT UKeenBreastMassAnalyseResult MakeEmptyMassResult();

// The analysis category is used only when the environment configuration's
// "NeedUseAlgorithmAssessCategory" reads as non-zero; otherwise it becomes
// -1.
GAUGEWORK_EXPORT void ApplyAlgorithmCategorySetting(UKeenBreastMassAnalyseResult& result);

// The analysis merged with the findings stored for (side, mass). An edited
// stored value wins; an unedited one competes with the analysis value by
// the item's rule. Without a store (reported) nothing is read and the
// result is what the analysis gives against nothing stored.
GAUGEWORK_EXPORT UKeenBreastMassAnalyseResult MergeFindings(const UKeenBreastMassAnalyseResult& analysis, int n_side,
                                                             int n_mass, bool b_use_analysis_lists);

// The values of both lists that belong to the item (margin 26..30,
// calcifications 100..102), sorted without duplicates; "Circumscribed"
// (26) stands alone.
GAUGEWORK_EXPORT std::vector<int> MergeMultiValues(int n_item, const std::vector<int>& vec_analysis,
                                                   const std::vector<int>& vec_stored);

// Refills the combo with one row per value (its caption, the value as row
// data) and selects the row of `n_current`, none when no row has it.
GAUGEWORK_EXPORT void FillValueCombo(UComboBox* p_combo, const std::vector<int>& vec_values, int n_current);

// [length, width, height] in mm as stored for the mass under its side; 0
// for a value without a stored record, and all 0 without a store.
GAUGEWORK_EXPORT std::vector<float> ReadMassSize(int n_side, int n_mass);
// The stored clock hour of the mass under its side, 0 when none.
GAUGEWORK_EXPORT int ReadMassPosition(int n_side, int n_mass);
// The value text of the item's last stored record whose qualifier text is
// the given one, read as a float; false, out untouched, when none matches.
GAUGEWORK_EXPORT bool ReadQualifiedValue(UDBMeasManage* p_store, int32_t n_item_id, float& f_out,
                                         const std::string& str_qualifier);

// The size label: length, height and width in cm with two decimals,
// "L x H x W (cm)".
GAUGEWORK_EXPORT std::string FormatMassSize(const std::vector<float>& vec_size_mm);
// The position label: the clock hour followed by ":00".
GAUGEWORK_EXPORT std::string FormatMassPosition(int n_hour);

// The two lists without their -1 entries differ in length or in any place.
GAUGEWORK_EXPORT bool ValueListsDiffer(const std::vector<int>& vec_a, const std::vector<int>& vec_b);

// The assessment combo's rows: "" (none), "0", "1", "2", "3", "4A", "4B",
// "4C", "5", "6". The row of a category, -1 for one without a row (67, the
// plain 4, shows as 4A); the category a row stands for; the text colour
// (0xRRGGBB) of a row, white for one out of range.
GAUGEWORK_EXPORT int AssessmentRowOfCategory(int n_category);
GAUGEWORK_EXPORT int CategoryOfAssessmentRow(int n_row);
GAUGEWORK_EXPORT uint32_t AssessmentRowColour(int n_row);

// The touch panel's category button of a category: 63..66 give 0..3, 67
// and 68 (4 and 4A) give 4, 69..72 give 5..8; -1 for any other.
GAUGEWORK_EXPORT int CategoryToButtonIndex(int n_category);

// The touch panel's title of a mass ("Left Mass" or "Right Mass"
// translated, the mass number, `str_gap`, the clock hour and ":00") and its
// size text (length, height and width in cm, " x " between, then "(cm)").
GAUGEWORK_EXPORT std::string FormatMassTitle(int n_side, int n_mass, const std::string& str_gap);
GAUGEWORK_EXPORT std::string FormatTouchMassSize(const std::vector<float>& vec_size_mm);
// The title with five spaces before the clock hour and the stored size.
GAUGEWORK_EXPORT void FormatMassTitleAndSize(int n_side, int n_mass, std::string& str_title, std::string& str_size);
