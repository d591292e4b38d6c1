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

private:
    // The stored text under the item and the qualifier of the position
    // (taken as given) and nodule.
    static bool GetItemFromDB(THYROID_ANAYLSIS_ITEM e_item, UDBInterface* p_db,
                              QUAL_POSITION_PROPERTY_ENUM e_position, QUAL_MASSNO_ENUM e_nodule,
                              std::string& str_out);
    // The numbers of a stored text: pieces between ";" (empty ones
    // skipped), each read by leading-decimal conversion.
    static std::vector<int> ParserItemStrToValues(const std::string& str_text);
};
