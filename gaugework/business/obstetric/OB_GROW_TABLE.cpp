/*
 * Turns SD types into the curve labels a growth curve stores and back again, the position of a
 * label in one shared table being its SD type.
 */
#include "OB_GROW_TABLE.h"

#include "USDType.h"

namespace
{
constexpr const char* kCurveLabels[SD_TYPE_COUNT] = {
    "none", "+1SD/-1SD", "+2SD/-2SD", "97%/3%", "95%/5%", "90%/10%",
};
} // namespace

const char* OB_GROW_TABLE::GetSDTypeLabel(int32_t n_sd_type)
{
    return IsValidSDType(n_sd_type) ? kCurveLabels[n_sd_type] : "";
}

void OB_GROW_TABLE::SetSDType(int32_t n_sd_type)
{
    m_strSDType = GetSDTypeLabel(n_sd_type);
}

int32_t OB_GROW_TABLE::GetSDType() const
{
    for (int32_t i = 0; i < SD_TYPE_COUNT; ++i)
    {
        if (m_strSDType == kCurveLabels[i])
            return i;
    }
    return -1;
}

// The author, the unit and the SD label stay as they are.
void OB_GROW_TABLE::ClearLists()
{
    vValues.clear();
    vGA.clear();
    vLow.clear();
    vHigh.clear();
}
