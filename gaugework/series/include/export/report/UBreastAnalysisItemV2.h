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
class UMeasQualifier;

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
// The values an item offers, the leading -1 standing for "no value";
// empty for an item without a choice.
GAUGEWORK_EXPORT std::vector<BREAST_ANAYLSIS_VALUE> GetBreastAnaylsisItemAvaiableValues(BREAST_ANAYLSIS_ITEM e_item);

// Tags that choose an overload; their content is not used.
struct BreastAnalysisItem
{
};
struct BreastAnalysisItemList
{
};

// Item kinds: packed single (9044, 9045, 9047, 9048, 9060, 9062: one value
// x 65536 + edited mark), packed list (9046, 9061; the list 1 is "none"
// chosen by the user), plain list (9054) and plain single (the rest). A
// value list is stored as signed decimals joined by ";" under the item and
// the qualifier of side and mass (a mass outside 1 to 12 is left out of the
// key). A list whose text would exceed 1024 characters is refused whole
// (reported, false): a cut list would store other values.
class GAUGEWORK_EXPORT UBreastAnalysisItemV2
{
public:
    UBreastAnalysisItemV2() = delete;

    // 9044, 9045, 9047, 9048, 9060 and 9062: one value kept with its mark.
    static bool IsPackedSingleItem(int n_item);

    // The stored text; false (out unchanged) when nothing is stored. A
    // missing query interface is reported.
    static bool GetItemFromDB(BREAST_ANAYLSIS_ITEM e_item, UDBInterface* p_db, QUAL_LOC_ENUM e_side,
                              QUAL_MASSNO_ENUM e_mass, std::string& str_out);
    // The captions of the stored values joined by ","; always assigned
    // (empty when nothing is stored).
    static bool GetItemNameStrFromDB(BREAST_ANAYLSIS_ITEM e_item, UDBInterface* p_db, QUAL_LOC_ENUM e_side,
                                     QUAL_MASSNO_ENUM e_mass, std::string& str_out);
    // The stored list, unchanged. False, out unchanged, when nothing or an
    // empty list is stored.
    static bool GetAnalysisItemFromDB(BREAST_ANAYLSIS_ITEM e_item, UDBInterface* p_db, QUAL_LOC_ENUM e_side,
                                      QUAL_MASSNO_ENUM e_mass, std::vector<int>& vec_out);
    static bool GetAnalysisItemFromDB(BREAST_ANAYLSIS_ITEM e_item, UDBInterface* p_db, QUAL_LOC_ENUM e_side,
                                      QUAL_MASSNO_ENUM e_mass, std::vector<int>& vec_out, BreastAnalysisItemList);
    // Decoded: the values of a packed list appended with the mark of its
    // first element (the list 1 gives none and the mark), a plain list
    // appended unchanged, out untouched for any other item.
    static bool GetAnalysisItemFromDB(BREAST_ANAYLSIS_ITEM e_item, UDBInterface* p_db, QUAL_LOC_ENUM e_side,
                                      QUAL_MASSNO_ENUM e_mass, std::vector<int>& vec_out, bool& b_mark);
    // The first stored element, unchanged.
    static bool GetAnalysisItemFromDB(BREAST_ANAYLSIS_ITEM e_item, UDBInterface* p_db, QUAL_LOC_ENUM e_side,
                                      QUAL_MASSNO_ENUM e_mass, int& n_out, BreastAnalysisItem);
    // The first element decoded for a packed single item (65535 reads -1)
    // with its mark, as stored for the others; false for a packed list's
    // "none".
    static bool GetAnalysisItemFromDB(BREAST_ANAYLSIS_ITEM e_item, UDBInterface* p_db, QUAL_LOC_ENUM e_side,
                                      QUAL_MASSNO_ENUM e_mass, int& n_out, bool& b_mark);

    // Saves: an empty list removes the item.
    static bool SaveAnalysisItemToDB(BREAST_ANAYLSIS_ITEM e_item, UDBInterface* p_db, QUAL_LOC_ENUM e_side,
                                     QUAL_MASSNO_ENUM e_mass, std::vector<int> vec_values, bool b_mark);
    static bool SaveAnalysisItemToDB(BREAST_ANAYLSIS_ITEM e_item, UDBInterface* p_db, QUAL_LOC_ENUM e_side,
                                     QUAL_MASSNO_ENUM e_mass, std::vector<int> vec_values);
    static bool SaveAnalysisItemToDB(BREAST_ANAYLSIS_ITEM e_item, UDBInterface* p_db, QUAL_LOC_ENUM e_side,
                                     QUAL_MASSNO_ENUM e_mass, std::vector<int> vec_values, BreastAnalysisItemList);
    static bool SaveAnalysisItemToDB(BREAST_ANAYLSIS_ITEM e_item, UDBInterface* p_db, QUAL_LOC_ENUM e_side,
                                     QUAL_MASSNO_ENUM e_mass, int n_value, bool b_mark);
    static bool SaveAnalysisItemToDB(BREAST_ANAYLSIS_ITEM e_item, UDBInterface* p_db, QUAL_LOC_ENUM e_side,
                                     QUAL_MASSNO_ENUM e_mass, int n_value);
    static bool SaveAnalysisItemToDB(BREAST_ANAYLSIS_ITEM e_item, UDBInterface* p_db, QUAL_LOC_ENUM e_side,
                                     QUAL_MASSNO_ENUM e_mass, int n_value, BreastAnalysisItem);
    // Removes items 9044 to 9062 of the mass from the open exam's store.
    static bool ClearAllAnalysisItemFromDB(QUAL_LOC_ENUM e_side, QUAL_MASSNO_ENUM e_mass);

    // The name of a report row: a report item's caption for a positive id;
    // for a row id the mass caption of an assessment, the report item
    // caption of 9100 to 9116 and the finding caption otherwise.
    static std::string GetRptItemName(int n_id);
    static std::string GetRptItemNameFromDBItem(int n_item, int n_mass);
    // A row of a finding that is only present or absent.
    static bool IsCheckRptItem(int n_id);
    // The value of a report row: a report item's caption for a positive id;
    // for a row id the captions of the stored values joined by ",", the
    // assessment's subcategories preceded by their category. Empty when
    // nothing is stored or there is no store.
    static std::string GetRptItemValue(int n_id, UDBInterface* p_db);
    static std::string GetRptItemValueFromDBItem(int n_item, UDBInterface* p_db, UMeasQualifier* p_qualifier);
    // The captions of the codes joined by ",", empty captions keeping
    // their place.
    static std::string TransValuesToNameStr(const std::vector<int>& vec_values);

private:
    static std::vector<int> ParserItemStrToValues(const std::string& str_text);
    static void ResloveTempBreastItemId(int n_id, int& n_item, int& n_side, int& n_mass);
    // Stores the list as given.
    static bool SaveValues(BREAST_ANAYLSIS_ITEM e_item, UDBInterface* p_db, QUAL_LOC_ENUM e_side,
                           QUAL_MASSNO_ENUM e_mass, const std::vector<int>& vec_values);
};
