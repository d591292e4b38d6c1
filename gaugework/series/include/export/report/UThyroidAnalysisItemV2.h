#pragma once

// The thyroid nodule findings (TI-RADS lexicon items) that the analysis
// window stores per thyroid position and nodule number in the exam's
// measurement store. Every value is kept packed: value x 65536 + edited
// mark; the echogenic foci are a list, whose single element 1 stands for
// "no foci" chosen by the user. Positions 0, 1 and 2 (left, right,
// isthmus) are filed under the position properties 15, 14 and 30; other
// positions are used as given.

#include "GaugeworkExport.h"
#include "UQualifierTypes.h"
#include "UThyroidAnalysisTypes.h"

#include <cstdint>
#include <string>
#include <vector>

class UDBInterface;
class UMeasQualifier;

// The translated caption of a value code; a packed code (above 10000) is
// looked up by its upper half, and with the packed flag the code 1 stands
// for value 0 with the edited mark. Empty for a code without a caption.
GAUGEWORK_EXPORT std::string GetAnalysisItemValueName(THYROID_ANAYLSIS_VALUE e_value, bool b_packed);
// The translated caption of a finding item (9550 to 9554); empty otherwise.
GAUGEWORK_EXPORT std::string GetAnalysisItemName(THYROID_ANAYLSIS_ITEM e_item);
// The translated caption of a report item; empty otherwise.
GAUGEWORK_EXPORT std::string GetAnalysisRptItemName(THYROID_ANALYSIS_RPTITEM e_item);

class GAUGEWORK_EXPORT UThyroidAnalysisItemV2
{
public:
    UThyroidAnalysisItemV2() = delete;

    // The stored list, packed codes as stored. False, out unchanged, when
    // nothing or an empty list is stored.
    static bool GetAnalysisItemFromDB(THYROID_ANAYLSIS_ITEM e_item, UDBInterface* p_db,
                                      QUAL_POSITION_PROPERTY_ENUM e_position, QUAL_MASSNO_ENUM e_nodule,
                                      std::vector<int>& vec_out);
    // The stored list decoded: the values (upper 16 bits) appended to out
    // and the mark of the first element. The foci's "no foci" list gives an
    // emptied out and the mark set.
    static bool GetAnalysisItemFromDB(THYROID_ANAYLSIS_ITEM e_item, UDBInterface* p_db,
                                      QUAL_POSITION_PROPERTY_ENUM e_position, QUAL_MASSNO_ENUM e_nodule,
                                      std::vector<int>& vec_out, bool& b_mark);
    // The first stored element, still packed.
    static bool GetAnalysisItemFromDB(THYROID_ANAYLSIS_ITEM e_item, UDBInterface* p_db,
                                      QUAL_POSITION_PROPERTY_ENUM e_position, QUAL_MASSNO_ENUM e_nodule,
                                      int& n_out);
    // The first stored element decoded (65535 reads -1) with its mark;
    // false for the foci's "no foci" list.
    static bool GetAnalysisItemFromDB(THYROID_ANAYLSIS_ITEM e_item, UDBInterface* p_db,
                                      QUAL_POSITION_PROPERTY_ENUM e_position, QUAL_MASSNO_ENUM e_nodule,
                                      int& n_out, bool& b_mark);

    // The list saved with the mark: the foci's values packed (an empty
    // list with the mark becomes the "no foci" list 1), other items as
    // given; an empty list without the mark removes the item. A list whose
    // text would exceed 1024 characters is refused (reported, false).
    static bool SaveAnalysisItemToDB(THYROID_ANAYLSIS_ITEM e_item, UDBInterface* p_db,
                                     QUAL_POSITION_PROPERTY_ENUM e_position, QUAL_MASSNO_ENUM e_nodule,
                                     std::vector<int> vec_values, bool b_mark);
    // One value saved packed with the mark, whatever the item.
    static bool SaveAnalysisItemFromDB(THYROID_ANAYLSIS_ITEM e_item, UDBInterface* p_db,
                                       QUAL_POSITION_PROPERTY_ENUM e_position, QUAL_MASSNO_ENUM e_nodule, int n_value,
                                       bool b_mark);
    // Removes items 9550 to 9555 (the category with them) of the nodule
    // from the open exam's store.
    static bool ClearAllAnalysisItemFromDB(QUAL_POSITION_PROPERTY_ENUM e_position, QUAL_MASSNO_ENUM e_nodule);

    // The name of a report row: a report item's caption for a positive id;
    // for a row id -(item x 1000 + position x 100 + nodule) the report item
    // caption of 9501 to 9513 and the finding caption otherwise.
    static std::string GetRptItemName(int n_id);
    static std::string GetRptItemNameFromDBItem(int n_item);
    // The value of a report row: a report item's caption for a positive id;
    // for a row id the captions of the stored codes joined by ",". Empty when
    // nothing is stored or there is no store.
    static std::string GetRptItemValue(int n_id, UDBInterface* p_db);
    static std::string GetRptItemValueFromDBItem(int n_item, UDBInterface* p_db, UMeasQualifier* p_qualifier);
    // The captions of packed codes joined by ",".
    static std::string TransValuesToNameStr(const std::vector<int>& vec_values);

    // The stored text under the item and the qualifier of the position
    // (taken as given, not mapped) and nodule.
    static bool GetItemFromDB(THYROID_ANAYLSIS_ITEM e_item, UDBInterface* p_db,
                              QUAL_POSITION_PROPERTY_ENUM e_position, QUAL_MASSNO_ENUM e_nodule,
                              std::string& str_out);

private:
    // The numbers of a stored text: pieces between ";" (empty ones
    // skipped), each read by leading-decimal conversion.
    static std::vector<int> ParserItemStrToValues(const std::string& str_text);
};
