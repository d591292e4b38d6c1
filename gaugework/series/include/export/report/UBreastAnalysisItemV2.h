#pragma once

// The breast lesion findings (BI-RADS lexicon items) that the analysis
// window stores per breast side and mass number in the exam's measurement
// store, and the names and value texts the report shows for them. A report
// row of a stored finding carries the id -(item x 1000 + side x 100 + mass).

#include "GaugeworkExport.h"
#include "UQualifierTypes.h"

#include <cstdint>
#include <string>
#include <vector>

class UDBInterface;

// Finding items (9030 to 9062), value codes (0 to 72, 100 to 105; -1 none)
// and report items (9100 to 9118). Codes are stored: never renumber.
enum BREAST_ANAYLSIS_ITEM : int32_t
{
    BREAST_ANAYLSIS_TISSUE_COMPOSITION = 9030,
    BREAST_ANAYLSIS_MARGIN = 9046,
    BREAST_ANAYLSIS_ASSESSMENT = 9060,
    BREAST_ANAYLSIS_CALCIFICATIONS = 9061,
};
enum BREAST_ANAYLSIS_VALUE : int32_t
{
    BREAST_ANAYLSIS_VALUE_UNSET = -1,
    BREAST_CATEGORY_4 = 67,
};
enum BREAST_ANALYSIS_RPTITEM : int32_t
{
    BREAST_RPT_RIGHT_BREAST = 9100,
    BREAST_RPT_LEFT_BREAST = 9101,
};

// The translated caption of a value code; a packed code (above 10000) is
// looked up by its upper half. Empty for a code without a caption.
GAUGEWORK_EXPORT std::string GetAnalysisItemValueName(BREAST_ANAYLSIS_VALUE e_value);
// The translated caption of a finding item; empty for any other code.
GAUGEWORK_EXPORT std::string GetAnalysisItemName(BREAST_ANAYLSIS_ITEM e_item);
// The translated caption of a report item; empty for any other code.
GAUGEWORK_EXPORT std::string GetAnalysisRptItemName(BREAST_ANALYSIS_RPTITEM e_item);

class GAUGEWORK_EXPORT UBreastAnalysisItemV2
{
public:
    UBreastAnalysisItemV2() = delete;

    // The stored list of the item on the side and mass (a mass outside
    // 1 to 12 is left out of the key), unchanged. False, out unchanged,
    // when nothing or an empty list is stored.
    static bool GetAnalysisItemFromDB(BREAST_ANAYLSIS_ITEM e_item, UDBInterface* p_db, QUAL_LOC_ENUM e_side,
                                      QUAL_MASSNO_ENUM e_mass, std::vector<int>& vec_out);

    // The name of a report row: a report item's caption for a positive id;
    // for a row id the mass caption of an assessment, the report item
    // caption of 9100 to 9116 and the finding caption otherwise.
    static std::string GetRptItemName(int n_id);
    // The value of a report row: a report item's caption for a positive id;
    // for a row id the captions of the stored values joined by ",", the
    // assessment's subcategories preceded by their category. Empty when
    // nothing is stored or there is no store.
    static std::string GetRptItemValue(int n_id, UDBInterface* p_db);
    // The captions of the codes joined by ",", empty captions keeping
    // their place.
    static std::string TransValuesToNameStr(const std::vector<int>& vec_values);

private:
    static bool GetItemFromDB(BREAST_ANAYLSIS_ITEM e_item, UDBInterface* p_db, QUAL_LOC_ENUM e_side,
                              QUAL_MASSNO_ENUM e_mass, std::string& str_out);
    static std::vector<int> ParserItemStrToValues(const std::string& str_text);
    static void ResloveTempBreastItemId(int n_id, int& n_item, int& n_side, int& n_mass);
};
