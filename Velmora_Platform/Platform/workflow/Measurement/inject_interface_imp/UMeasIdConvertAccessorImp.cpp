/*
 * Converts function ids in place by scanning one table of pairs in either direction, after testing
 * for the one external id that the table leaves out. An id with no match stays as it was, so the
 * caller gets no sign of a miss. The soft key methods apply the same conversions to the values of
 * a map and leave its keys alone.
 */
#include "UMeasIdConvertAccessorImp.h"

#include <array>
#include <cstddef>
#include <utility>

namespace
{
struct FuncIdPair
{
    int32_t nMeas;
    int32_t nExternal;
};

// Function ids of the measurement package and of the programs, both ways.
constexpr std::array<FuncIdPair, 34> kFuncIds = {{
    {100, 1001249}, {101, 1001525}, {102, 1000799}, {103, 1000152}, {104, 1000800}, {105, 1000837},
    {107, 1000835}, {108, 1000836}, {109, 1001266}, {110, 1001615}, {111, 1001278}, {112, 1001277},
    {113, 1001433}, {114, 1001833}, {115, 1001778}, {116, 1000796}, {117, 1000797}, {118, 1000798},
    {119, 1000808}, {120, 1000812}, {121, 1000810}, {122, 1000809}, {123, 1000811}, {124, 1001847},
    {125, 1001848}, {126, 1001849}, {127, 1001850}, {128, 1001872}, {129, 1001873}, {130, 1001276},
    {131, 1001832}, {132, 1001862}, {133, 1001863}, {999, 1000160},
}};

// One external id is shared: it comes in as 134 and 106 goes out as it.
constexpr int32_t kSharedExternalId = 1000834;
constexpr int32_t kSharedMeasIdIn = 134;
constexpr int32_t kSharedMeasIdOut = 106;

// Window types of the programs for the package's row, panel, list entry and list.
constexpr std::array<int32_t, 4> kWidgetTypes = {155, 156, 158, 157};
constexpr int32_t kOtherWidgetType = 150;
} // namespace

UMeasIdConvertAccessorImp::~UMeasIdConvertAccessorImp() = default;

void UMeasIdConvertAccessorImp::ConvertExternalFuncId2Meas(int32_t& n_id)
{
    // Not a symmetric pair: 106 goes out as 1000834, but 1000834 comes back as 134. The table
    // holds none of these three, so 134 going out finds no match and stays 134.
    if (n_id == kSharedExternalId)
    {
        n_id = kSharedMeasIdIn;
        return;
    }
    for (const FuncIdPair& pair : kFuncIds)
    {
        if (pair.nExternal == n_id)
        {
            n_id = pair.nMeas;
            return;
        }
    }
}

void UMeasIdConvertAccessorImp::ConvertMeasFuncId2External(int32_t& n_id)
{
    if (n_id == kSharedMeasIdOut)
    {
        n_id = kSharedExternalId;
        return;
    }
    for (const FuncIdPair& pair : kFuncIds)
    {
        if (pair.nMeas == n_id)
        {
            n_id = pair.nExternal;
            return;
        }
    }
}

int32_t UMeasIdConvertAccessorImp::ConvertMeasWidgetType2External(UResultWindowType e_type)
{
    const auto n_type = static_cast<int32_t>(e_type);
    // The enum value is the index, so 0 gives 155 and 3 gives 157. The check comes before the cast
    // to size_t, which would turn a negative value into a huge index.
    if (n_type < 0 || n_type >= static_cast<int32_t>(kWidgetTypes.size()))
        return kOtherWidgetType;
    return kWidgetTypes[static_cast<std::size_t>(n_type)];
}

int32_t UMeasIdConvertAccessorImp::ConvertMeasPresetId2External(UMeasPresetObjectId)
{
    return -1;
}

void UMeasIdConvertAccessorImp::ConvertTouchMeasFuncId2External(UMultiButtonPackageSpec*)
{
}

void UMeasIdConvertAccessorImp::ConvertTouchPadSoftKey2External(std::map<int32_t, int32_t>& map_keys)
{
    for (auto& key : map_keys)
        ConvertMeasFuncId2External(key.second);
}

void UMeasIdConvertAccessorImp::ToggleTouchPadSoftKey2Meas(std::map<int32_t, int32_t>& map_keys)
{
    for (auto& key : map_keys)
        ConvertExternalFuncId2Meas(key.second);
}

// The range from 100000 to 199999 overlaps neither side of the table, whose package ids end at 999
// and whose external ids begin at 1000152.
int32_t UMeasIdConvertAccessorImp::GetMeasFuncIdMenuStartIndex()
{
    return 100000;
}

int32_t UMeasIdConvertAccessorImp::GetMeasFuncIdMenuEndIndex()
{
    return 199999;
}
