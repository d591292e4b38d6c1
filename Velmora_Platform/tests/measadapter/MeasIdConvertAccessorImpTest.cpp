/*
 * Checks the conversion between measurement ids and external ids, for single ids, the values of
 * soft key maps and widget types. The accessor changes ids and maps in place, so ToMeas and
 * ToExternal wrap it to return the result, and an id it does not know passes through unchanged.
 */
#include "UMeasIdConvertAccessorImp.h"

#include <gtest/gtest.h>

#include <map>
#include <utility>
#include <vector>

namespace
{
// (measurement id, external id), as the programs and the package agreed.
const std::vector<std::pair<int32_t, int32_t>> kPairs = {
    {100, 1001249}, {101, 1001525}, {102, 1000799}, {103, 1000152}, {104, 1000800}, {105, 1000837},
    {107, 1000835}, {108, 1000836}, {109, 1001266}, {110, 1001615}, {111, 1001278}, {112, 1001277},
    {113, 1001433}, {114, 1001833}, {115, 1001778}, {116, 1000796}, {117, 1000797}, {118, 1000798},
    {119, 1000808}, {120, 1000812}, {121, 1000810}, {122, 1000809}, {123, 1000811}, {124, 1001847},
    {125, 1001848}, {126, 1001849}, {127, 1001850}, {128, 1001872}, {129, 1001873}, {130, 1001276},
    {131, 1001832}, {132, 1001862}, {133, 1001863}, {999, 1000160}};

int32_t ToMeas(int32_t n_id)
{
    UMeasIdConvertAccessorImp accessor;
    accessor.ConvertExternalFuncId2Meas(n_id);
    return n_id;
}

int32_t ToExternal(int32_t n_id)
{
    UMeasIdConvertAccessorImp accessor;
    accessor.ConvertMeasFuncId2External(n_id);
    return n_id;
}
} // namespace

TEST(MeasIdConvertAccessorImp, TableWorksBothWays)
{
    // The table holds only pairs that convert both ways, so 106 and 134 are absent and have a test
    // of their own. The size check catches a pair lost or added by accident.
    ASSERT_EQ(kPairs.size(), 34U);
    for (const auto& [n_meas, n_external] : kPairs)
    {
        EXPECT_EQ(ToExternal(n_meas), n_external) << n_meas;
        EXPECT_EQ(ToMeas(n_external), n_meas) << n_external;
    }
}

TEST(MeasIdConvertAccessorImp, SharedExternalIdAndUnknownIds)
{
    // External id 1000834 belongs to 106 on the way out but gives 134 on the way back, so a round
    // trip turns 106 into 134. Measurement id 134 itself has no external id.
    EXPECT_EQ(ToMeas(1000834), 134);
    EXPECT_EQ(ToExternal(106), 1000834);
    EXPECT_EQ(ToExternal(134), 134);
    EXPECT_EQ(ToMeas(106), 106);
    for (const int32_t n_unknown : {0, -1, 99, 135, 1000000, 1001250})
    {
        EXPECT_EQ(ToMeas(n_unknown), n_unknown);
        EXPECT_EQ(ToExternal(n_unknown), n_unknown);
    }
}

TEST(MeasIdConvertAccessorImp, SoftKeyMapsConvertTheirValuesOnly)
{
    UMeasIdConvertAccessorImp accessor;
    // Key 100 is also a convertible id, which shows that keys are left alone; its value 5 is
    // unknown and stays.
    std::map<int32_t, int32_t> keys = {{1, 100}, {2, 106}, {100, 5}};
    accessor.ConvertTouchPadSoftKey2External(keys);
    EXPECT_EQ(keys, (std::map<int32_t, int32_t>{{1, 1001249}, {2, 1000834}, {100, 5}}));
    accessor.ToggleTouchPadSoftKey2Meas(keys);
    EXPECT_EQ(keys, (std::map<int32_t, int32_t>{{1, 100}, {2, 134}, {100, 5}}));
}

TEST(MeasIdConvertAccessorImp, WidgetTypesPresetIdsAndMenuRange)
{
    UMeasIdConvertAccessorImp accessor;
    // Types 2 and 3 map crosswise, to 158 and 157, and types outside 0..3 fall back to 150.
    const std::vector<std::pair<int32_t, int32_t>> widget_types = {{0, 155}, {1, 156}, {2, 158},
                                                                   {3, 157}, {4, 150}, {-1, 150}};
    for (const auto& [n_type, n_external] : widget_types)
        EXPECT_EQ(accessor.ConvertMeasWidgetType2External(static_cast<UResultWindowType>(n_type)), n_external)
            << n_type;
    EXPECT_EQ(accessor.ConvertMeasPresetId2External(static_cast<UMeasPresetObjectId>(0)), -1);
    EXPECT_EQ(accessor.ConvertMeasPresetId2External(static_cast<UMeasPresetObjectId>(2)), -1);
    EXPECT_EQ(accessor.GetMeasFuncIdMenuStartIndex(), 100000);
    EXPECT_EQ(accessor.GetMeasFuncIdMenuEndIndex(), 199999);
    // A null argument has to be accepted; the test only needs the call to return.
    accessor.ConvertTouchMeasFuncId2External(nullptr);
}
