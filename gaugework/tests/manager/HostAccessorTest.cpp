// The host accessors: what their holders do with the accessors registered
// (run under ASan, so a freed accessor used again fails), and the defaults
// the measurement package relies on when a host overrides nothing.

#include "ManagerTestSupport.h"
#include "StubReportAccessor.h"
#include "UMeasPatientInfoDataDef.h"

#include <gtest/gtest.h>

#include <memory>
#include <typeinfo>

using namespace manager_test;

namespace
{
// Notes its own destruction; Answer touches the object, so a call on a
// freed one is caught by the address sanitiser.
template <class Base>
class Counted : public Base
{
public:
    explicit Counted(int* p_freed) : m_pFreed(p_freed) {}
    ~Counted() override { ++*m_pFreed; }
    int Answer() const { return m_nAnswer; }

private:
    int* m_pFreed;
    int m_nAnswer = 42;
};

template <class Holder>
class HolderTest : public ::testing::Test
{
protected:
    void TearDown() override { PutBackProcessState(); }
};

template <class H, class A>
struct HolderOf
{
    using Holder = H;
    using Accessor = A;
};
using Holders = ::testing::Types<HolderOf<UMeasPresetInfoAccessorMng, UMeasPresetInfoAccessor>,
                                 HolderOf<UMeasZuvavirAccessorMng, UMeasZuvavirAccessor>,
                                 HolderOf<UMeasIdConvertAccessorMng, UMeasIdConvertAccessor>>;
TYPED_TEST_SUITE(HolderTest, Holders);
} // namespace

TYPED_TEST(HolderTest, ReplacesFreesAndKeepsAsAsked)
{
    using Accessor = Counted<typename TypeParam::Accessor>;
    auto* p_holder = TypeParam::Holder::Instance();
    EXPECT_EQ(p_holder->GetAccessor(), nullptr);
    int n_freed_a = 0;
    int n_freed_b = 0;
    auto* p_a = new Accessor(&n_freed_a);
    auto* p_b = new Accessor(&n_freed_b);

    p_holder->RegisterAccessor(p_a);
    // The accessor held, registered again, stays alive and held.
    p_holder->RegisterAccessor(p_a);
    EXPECT_EQ(n_freed_a, 0);
    ASSERT_EQ(p_holder->GetAccessor(), p_a);
    EXPECT_EQ(static_cast<Accessor*>(p_holder->GetAccessor())->Answer(), 42);

    // Another one replaces it, which frees the old one.
    p_holder->RegisterAccessor(p_b);
    EXPECT_EQ(n_freed_a, 1);
    EXPECT_EQ(p_holder->GetAccessor(), p_b);

    // Null frees the held one and leaves the holder empty.
    p_holder->RegisterAccessor(nullptr);
    EXPECT_EQ(n_freed_b, 1);
    EXPECT_EQ(p_holder->GetAccessor(), nullptr);
    p_holder->RegisterAccessor(nullptr);
    EXPECT_EQ(n_freed_b, 1);
}

namespace
{
// The report application's accessor: it names its own unit tag and counts
// its destruction.
class TestReportAccessor : public StubReportAccessor
{
public:
    explicit TestReportAccessor(int* p_freed) : m_pFreed(p_freed) {}
    ~TestReportAccessor() override { ++*m_pFreed; }
    int32_t GetUnitSystemTag() override { return 7; }

private:
    int* m_pFreed;
};
} // namespace

TEST(ReportAccessorHolderTest, StoresWithoutEverFreeing)
{
    int n_freed_a = 0;
    int n_freed_b = 0;
    auto p_a = std::make_unique<TestReportAccessor>(&n_freed_a);
    auto p_b = std::make_unique<TestReportAccessor>(&n_freed_b);
    UMeasReportAccessorMng* p_holder = UMeasReportAccessorMng::Instance();
    EXPECT_EQ(p_holder->GetAccessor(), nullptr);
    p_holder->RegistorAccessor(p_a.get());
    p_holder->RegistorAccessor(p_b.get());
    EXPECT_EQ(n_freed_a, 0);
    EXPECT_EQ(p_holder->GetAccessor()->GetUnitSystemTag(), 7);
    p_holder->RegistorAccessor(nullptr);
    EXPECT_EQ(n_freed_b, 0);
    EXPECT_EQ(p_holder->GetAccessor(), nullptr);
}

TEST(HostAccessorDefaultsTest, AnswerWhatTheCallersRelyOn)
{
    UMeasPresetInfoAccessor preset;
    EXPECT_EQ(preset.GetMeasValueSavedMaxTimes(), 6);
    EXPECT_TRUE(preset.IsContentAndRulerCoherent());
    EXPECT_FALSE(preset.IsShowVelocityABS());
    EXPECT_EQ(preset.GetKeenVTIParam(), 0);
    EXPECT_EQ(preset.GetKeenFLCSettingData(), 0);
    EXPECT_EQ(preset.GetKeenPFMeasParamData(true), UKeenPFMeasParamData());
    EXPECT_EQ(preset.GetFixOBDAddr(), 0);
    int16_t n_width = 11;
    int16_t n_height = 12;
    preset.GetCPPROISize(3001, n_width, n_height);
    EXPECT_EQ(n_width, 11);
    EXPECT_EQ(n_height, 12);
    char first[16] = "x";
    char second[16] = "y";
    preset.ConstructDataTimeStrForVTIGraph(first, second, 15, 0, 0);
    EXPECT_STREQ(first, "x");
    EXPECT_STREQ(second, "y");

    UMeasZuvavirAccessor zuvavir;
    EXPECT_TRUE(zuvavir.IsMeasPackAvailable(21));
    EXPECT_FALSE(zuvavir.IsBackApp());
    EXPECT_EQ(zuvavir.GetFindDefByGuid(UGUID(0)), nullptr);
    EXPECT_EQ(zuvavir.GetCurrenUserRole(), "");
    UMeasPatientInfoDataDef info;
    info.m_nAge = 33;
    zuvavir.GetPatientInfo(1, 2, 3, &info);
    EXPECT_EQ(info.m_nAge, 33);

    UMeasIdConvertAccessor convert;
    int32_t n_id = 134;
    convert.ConvertMeasFuncId2External(n_id);
    EXPECT_EQ(n_id, 134);
    std::map<int32_t, int32_t> keys{{1, 106}};
    convert.ConvertTouchPadSoftKey2External(keys);
    EXPECT_EQ(keys.at(1), 106);
    EXPECT_EQ(convert.GetMeasFuncIdMenuStartIndex(), 0);
    EXPECT_FALSE(convert.IsSTEFuncId(5));
}

TEST(KeenPFMeasParamDataTest, StartsAllOnAndComparesEverySwitch)
{
    UKeenPFMeasParamData data;
    for (unsigned char c : data.m_aSwitch)
        EXPECT_EQ(c, 1);
    for (int i = 0; i < UKeenPFMeasParamData::s_nSwitchNum; ++i)
    {
        UKeenPFMeasParamData other;
        other.m_aSwitch[i] = 0;
        EXPECT_NE(other, data) << i;
    }
    data.Clear();
    for (unsigned char c : data.m_aSwitch)
        EXPECT_EQ(c, 0);
}
