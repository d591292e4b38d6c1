#pragma once

#include "BriskBaseExport.h"
#include "UGUID.h"

#include <map>
#include <string>

// Reads a product's exam-mode map: for exam modes the service may not hold,
// the exam mode to use in their place.
class BRISK_BASE_EXPORT UExamModeMapParse
{
public:
    virtual ~UExamModeMapParse();

    // The file is PRODUCTS_PATH + product + ExamModeMapForProduct. A missing
    // file leaves the map as it was (false); otherwise the map is refilled,
    // the first item of a key winning, and empty when the file gives no
    // document (false).
    bool ParseExamModeMap(const std::string& str_product, std::map<UGUID, UGUID>& map_exam_mode);
};
