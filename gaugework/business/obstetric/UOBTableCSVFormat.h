#pragma once

#include "GaugeworkExport.h"
#include "UUnitConverter.h"

#include <cstdint>

// The texts of the OB table file that its reader and its writer share: the
// header texts of the columns, the SD type labels and the unit labels.
// Texts are in the process code page: the plus-minus sign of the SD labels
// is the two bytes A1 C0, which other systems read these files with.
class GAUGEWORK_EXPORT UOBTableCSVFormat
{
public:
    static constexpr int32_t s_nColumnNum = 5;
    static constexpr int32_t s_nMaxRowNum = 320;

    static constexpr const char* s_szTableType = "Table Type";
    static constexpr const char* s_szAuthorName = "Author Name";
    static constexpr const char* s_szSDType = "SD Type";
    static constexpr const char* s_szValueUnit = "Meas Value Unit";
    static constexpr const char* s_szSDUnit = "SD Unit";
    static constexpr const char* s_szRowNum = "Row Num";
    static constexpr const char* s_szNo = "No.";
    static constexpr const char* s_szMeasValue = "Meas Value";
    static constexpr const char* s_szSDMinus = "SD(-)";
    static constexpr const char* s_szGA = "GA";
    static constexpr const char* s_szSDPlus = "SD(+)";
    static constexpr const char* s_szMin = "Min";
    static constexpr const char* s_szMax = "Max";
    static constexpr const char* s_szGATable = "GA";
    static constexpr const char* s_szFGTable = "FG";

    // The label of an SD type; null outside 0 to 5.
    static const char* SDTypeLabel(int32_t n_sd_type);
    // The SD type of a label (compared byte for byte); -1 for any other text.
    static int32_t SDTypeOfLabel(const char* sz_label);
    // The label of a unit; null for a unit the file has no label for.
    static const char* UnitLabel(UnitType e_unit);
    // The unit of a label; 0 for any other text.
    static UnitType UnitOfLabel(const char* sz_label);
};
