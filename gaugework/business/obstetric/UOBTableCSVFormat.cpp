#include "UOBTableCSVFormat.h"

#include "USDType.h"

#include <cstring>

namespace
{
// Indexed by SD type.
constexpr const char* kSDLabels[SD_TYPE_COUNT] = {
    "None", "\xA1\xC0" "1SD", "\xA1\xC0" "2SD", "3%~97%", "5%~95%", "10%~90%",
};

struct UnitLabelRow
{
    const char* szLabel;
    UnitType eUnit;
};

constexpr UnitLabelRow kUnits[] = {
    {"mm", 3002}, {"cm", 3001}, {"g", 8001}, {"kg", 8000}, {"cm2", 2002}, {"mm2", 2003}, {"", 13000},
};
} // namespace

const char* UOBTableCSVFormat::SDTypeLabel(int32_t n_sd_type)
{
    return IsValidSDType(n_sd_type) ? kSDLabels[n_sd_type] : nullptr;
}

int32_t UOBTableCSVFormat::SDTypeOfLabel(const char* sz_label)
{
    if (sz_label == nullptr)
        return -1;
    for (int32_t i = 0; i < SD_TYPE_COUNT; ++i)
    {
        if (std::strcmp(kSDLabels[i], sz_label) == 0)
            return i;
    }
    return -1;
}

const char* UOBTableCSVFormat::UnitLabel(UnitType e_unit)
{
    for (const UnitLabelRow& row : kUnits)
    {
        if (row.eUnit == e_unit)
            return row.szLabel;
    }
    return nullptr;
}

UnitType UOBTableCSVFormat::UnitOfLabel(const char* sz_label)
{
    if (sz_label == nullptr)
        return 0;
    for (const UnitLabelRow& row : kUnits)
    {
        if (std::strcmp(row.szLabel, sz_label) == 0)
            return row.eUnit;
    }
    return 0;
}
