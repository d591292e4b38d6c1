#pragma once

// Decides where the TI-RADS findings of the current thyroid nodule come
// from (the image side's algorithm, the findings the analysis window stored,
// or both merged), computes the TI-RADS points and category, and writes
// the findings into a result group for the result window. The state of the
// analysis (current nodule, finished sections) belongs to the thyroid
// analysis object, asked by synchronous messages; while no object holds its
// id every answer is 0. Main task only.

#include "GaugeworkExport.h"
#include "UKeenThyroidNodulAnalyseResult.h"
#include "UThyroidAnalysisTypes.h"

#include <cstdint>
#include <map>
#include <string>
#include <tuple>
#include <vector>

class UMeasResultGroup;

// TI-RADS category 1 to 5; -1 none.
using DIAGNOSIS_CATEGORY = int32_t;

class GAUGEWORK_EXPORT UKeenThyroidDataHandler
{
public:
    // The thyroid analysis object and its messages.
    static constexpr int32_t s_nAnalysisObjectId = 2493;
    static constexpr int32_t s_nMsgFirstState = 26633;
    static constexpr int32_t s_nMsgSecondState = 26653;
    static constexpr int32_t s_nMsgThirdState = 26659;
    static constexpr int32_t s_nMsgFourthState = 26660;
    // lParam: a std::vector<int32_t>* filled with location, nodule and the
    // section just finished.
    static constexpr int32_t s_nMsgCurrentList = 26649;
    // wParam location, lParam nodule -> the nodule's section code.
    static constexpr int32_t s_nMsgSectionCode = 26650;
    // wParam 0, lParam location -> a SectionMap* or 0; wParam 1, lParam an
    // empty SectionMap*.
    static constexpr int32_t s_nMsgSectionMap = 26661;
    // lParam: a UKeenThyroidNodulAnalyseResult* just built.
    static constexpr int32_t s_nMsgResultBuilt = 26232;

    // Finished section codes by nodule number.
    using SectionMap = std::map<int, std::vector<int>>;

    static UKeenThyroidDataHandler* GetInstance();

    UKeenThyroidDataHandler(const UKeenThyroidDataHandler&) = delete;
    UKeenThyroidDataHandler& operator=(const UKeenThyroidDataHandler&) { return *this; }
    UKeenThyroidDataHandler& operator=(UKeenThyroidDataHandler&&) noexcept { return *this; }

    // The TI-RADS point total; -1 when no feature is set. The echogenic
    // foci count once, by the most suspicious (highest) code.
    int GetTotalScore(UKeenThyroidNodulAnalyseResult result);
    // The points of a code of the item; unchanged for a code of another
    // item.
    void GetFeatureScores(THYROID_ANAYLSIS_ITEM e_item, int n_code, int& n_points);
    DIAGNOSIS_CATEGORY GetDiagnosisCategory(int n_score);

    // The findings of the current nodule; the flag tells whether only the
    // algorithm gave them.
    void GetAnalysisResult(UKeenThyroidNodulAnalyseResult& result, bool& b_from_alg_only);
    // The findings of the record (or of the current nodule for null) as
    // text rows of the group.
    void AnalysisToResultWindow(UMeasResultGroup& group, const UKeenThyroidNodulAnalyseResult* p_result);
    // One text row: (text, result item code).
    void AddCommonResult(UMeasResultGroup& group, const std::tuple<std::string, int>& row, bool b_multiple);

    void GetResultFromAlgByLocationNoduler(UKeenThyroidNodulAnalyseResult& result, int n_location, int n_nodule);
    void GetResultFromAlgorithmBasedOnFinishedInfo(UKeenThyroidNodulAnalyseResult& result);
    void UpdateResultOnDeleteSectionFiles(int n_location, int n_nodule, UKeenThyroidNodulAnalyseResult& result);
    bool HasAnalysisDataInNoduler(int n_location, int n_nodule);
    bool HasOnlyAssessmentAnalysisDataInNoduler(int n_location, int n_nodule);
    void GetAnalysisValueOnUpdateNoduleIndex(UKeenThyroidNodulAnalyseResult& result);

    // Choice indexes of the analysis panel and the codes the store keeps.
    void GetAnalysisItemValue(THYROID_ANAYLSIS_ITEM e_item, THYROID_ANAYLSIS_VALUE& e_code, int n_index);
    void GetAnalysisItemValue(THYROID_ANAYLSIS_ITEM e_item, std::vector<THYROID_ANAYLSIS_VALUE>& vec_codes,
                              const std::vector<int>& vec_indexes);
    void GetAnalysisItemSaveDBValue(THYROID_ANAYLSIS_ITEM e_item, THYROID_ANAYLSIS_VALUE e_code, int& n_value);
    void GetAnalysisItemSaveDBValue(THYROID_ANAYLSIS_ITEM e_item, const std::vector<THYROID_ANAYLSIS_VALUE>& vec_codes,
                                    std::vector<int>& vec_values);
    // Saving goes through the analysis window; nothing to do here.
    void SaveToDBV2();

private:
    UKeenThyroidDataHandler() = default;
    ~UKeenThyroidDataHandler() = default;

    void GetResultFromAlg(UKeenThyroidNodulAnalyseResult& result, bool b_first_state);
    void GetResultFromAlgAndDB(UKeenThyroidNodulAnalyseResult& result, bool b_first_state);
    void GetResultFromDB(UKeenThyroidNodulAnalyseResult& result);
    int SelectSeriousResult(THYROID_ANAYLSIS_ITEM e_item, int n_stored, int n_alg, bool b_user_flag);
    // The algorithm's findings merged with the stored ones of the nodule
    // into out; out's location and nodule stay.
    void MergeWithStore(const UKeenThyroidNodulAnalyseResult& alg, int n_location, int n_nodule,
                        UKeenThyroidNodulAnalyseResult& out);
};
