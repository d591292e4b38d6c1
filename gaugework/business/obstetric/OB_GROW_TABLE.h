#pragma once

#include "GaugeworkExport.h"
#include "UUnitConverter.h"

#include <cstdint>
#include <string>
#include <vector>

// A growth curve for the curve drawing of the report: the expected values
// over GA and, when the table has a spread, the lower and upper curves.
class GAUGEWORK_EXPORT OB_GROW_TABLE
{
public:
    // The curve label of an SD type ("none", "+1SD/-1SD", ...); the empty
    // text for a value outside 0..5.
    static const char* GetSDTypeLabel(int32_t n_sd_type);

    // Stores the curve label of the SD type.
    void SetSDType(int32_t n_sd_type);
    // The SD type of the stored label; -1 for any other text.
    int32_t GetSDType() const;
    // Stores a label as it is (a caller may name the curve it asks for).
    void SetSDTypeText(const std::string& str_label) { m_strSDType = str_label; }
    const std::string& GetSDTypeText() const { return m_strSDType; }
    void ClearLists();

    std::string strAuthorId;
    UnitType eUnit = 0;
    std::vector<float> vValues;
    std::vector<uint16_t> vGA; // days
    std::vector<float> vLow;
    std::vector<float> vHigh;

private:
    std::string m_strSDType;
};
