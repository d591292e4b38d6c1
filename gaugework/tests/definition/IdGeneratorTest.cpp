// The definition id generator: the ranges of the name spaces, the counter
// that name spaces 9 to 12 share, exclusion inside and outside a range,
// exhaustion, and the GUID map.

#include "CaptureLogOutput.h"
#include "UBaseMeasItemDefEx.h"
#include "UBaseMeasOpDef.h"
#include "UMeasGlobalIdGenerator.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <vector>

namespace
{
using NS = UMeasIdGenerator::IdNameSpace;

// The arguments are the starts of four ranges: name space 6, the general one, name space 8, and
// the one that 9 to 12 share. The first id handed out is one above the start, so 1010000 yields
// 1010001. Name space 13 starts at 9000000, which is not passed in here.
UMeasGlobalIdGenerator MakeManagerGenerator() { return UMeasGlobalIdGenerator(1010000, 1100000, 10000000, 100000000); }

struct Step
{
    // Any value other than 'G' is run as an exclusion.
    char op;        // 'G' generate, 'X' exclude
    int32_t space;
    int32_t id;     // the id to exclude, or the id Generate must answer
};

struct Case
{
    const char* name;
    std::vector<Step> steps;
};

// Each case gets a fresh generator, so its ids count from the range starts, and the order of steps
// within a case matters. Excluding 1100500 in name space 5 makes 5 answer 1100501 and then 2
// answer 1100502, because both draw on the general counter.
const Case kCases[] = {
    {"first ids of every range",
     {{'G', 6, 1010001}, {'G', 0, 1100001}, {'G', 5, 1100002}, {'G', 7, 1100003}, {'G', 13, 9000001},
      {'G', 8, 10000001}, {'G', 9, 100000001}}},
    {"name spaces 9 to 12 share one counter",
     {{'G', 9, 100000001}, {'G', 10, 100000002}, {'G', 11, 100000003}, {'G', 12, 100000004}, {'G', 9, 100000005}}},
    {"name space 13 does not share the general counter",
     {{'G', 4, 1100001}, {'G', 13, 9000001}, {'G', 2, 1100002}, {'G', 13, 9000002}}},
    {"exclude inside the range raises the counter",
     {{'X', 5, 1100500}, {'G', 5, 1100501}, {'G', 2, 1100502}}},
    {"exclude below the counter changes nothing",
     {{'X', 5, 1100500}, {'X', 5, 1100100}, {'G', 5, 1100501}}},
    {"exclude below the range changes nothing",
     {{'X', 5, 1010005}, {'X', 9, 10000005}, {'G', 5, 1100001}, {'G', 9, 100000001}}},
    {"exclude above the range changes nothing",
     {{'X', 6, 1100005}, {'X', 5, 9000005}, {'X', 8, 100000005}, {'G', 6, 1010001}, {'G', 5, 1100001},
      {'G', 8, 10000001}}},
    {"generate then exclude the same id",
     {{'G', 11, 100000001}, {'X', 11, 100000001}, {'G', 11, 100000002}}},
};

TEST(IdGenerator, TableOfCases)
{
    for (const Case& c : kCases)
    {
        SCOPED_TRACE(c.name);
        UMeasGlobalIdGenerator gen = MakeManagerGenerator();
        for (const Step& s : c.steps)
        {
            if (s.op == 'G')
                EXPECT_EQ(gen.Generate(static_cast<NS>(s.space)), s.id) << "space " << s.space;
            else
                gen.Exclude(static_cast<NS>(s.space), s.id);
        }
    }
}

TEST(IdGenerator, UsedUpRangeFailsInsteadOfEnteringTheNext)
{
    struct Exhaust
    {
        int32_t space;
        int32_t last; // the last id of the range
        NS next_owner;
    };
    // The last range ends at n_max - 1, so c.last + 1 below reaches n_max at most and cannot
    // overflow.
    const int32_t n_max = std::numeric_limits<int32_t>::max();
    const Exhaust cases[] = {
        {6, 1099999, UMeasIdGenerator::ID_NS_0},
        {2, 8999999, UMeasIdGenerator::ID_NS_REPORT_STUDY},
        {13, 9999999, UMeasIdGenerator::ID_NS_PSEUDO_OP},
        {8, 99999999, UMeasIdGenerator::ID_NS_CUSTOM_MEAS_ITEM},
        {12, n_max - 1, UMeasIdGenerator::ID_NS_INVALID},
    };
    for (const Exhaust& c : cases)
    {
        SCOPED_TRACE(c.space);
        UMeasGlobalIdGenerator gen = MakeManagerGenerator();
        // Excluding the last id but one leaves a single id free without generating millions. For
        // name space 6, excluding 1099998 makes the next id 1099999, and the range is then used
        // up.
        gen.Exclude(static_cast<NS>(c.space), c.last - 1);
        EXPECT_EQ(gen.Generate(static_cast<NS>(c.space)), c.last);
        // Capture starts after the successful call, so the two counted asserts belong to the two
        // failing calls.
        ScopedCaptureLog log;
        EXPECT_EQ(gen.Generate(static_cast<NS>(c.space)), -1);
        // A second call checks that the failure is lasting: the counter does not slip into the
        // next range, and the assert is raised again.
        EXPECT_EQ(gen.Generate(static_cast<NS>(c.space)), -1);
        EXPECT_EQ(log.AssertCount(), 2);
        // The first id beyond belongs to the next range (or to none).
        EXPECT_EQ(gen.GetNameSpaceFromId(c.last + 1), c.next_owner);
    }
}

TEST(IdGenerator, UnknownNameSpaceIsReportedAndServedAsGeneral)
{
    UMeasGlobalIdGenerator gen = MakeManagerGenerator();
    ScopedCaptureLog log;
    EXPECT_EQ(gen.Generate(static_cast<NS>(14)), 1100001);
    // The second unknown name space gets 1100002, not 1100001, because both fall back on the same
    // general counter.
    EXPECT_EQ(gen.Generate(static_cast<NS>(-3)), 1100002);
    EXPECT_EQ(log.AssertCount(), 2);
}

TEST(IdGenerator, NameSpaceOfIds)
{
    const UMeasGlobalIdGenerator gen = MakeManagerGenerator();
    // The lookup goes by range alone, as no id has been generated here. General ids therefore
    // answer ID_NS_0, whichever general name space asked for them, and a range start such as
    // 1010000 belongs to its range although Generate begins one higher.
    const struct
    {
        int32_t id;
        NS space;
    } cases[] = {
        {-1, UMeasIdGenerator::ID_NS_INVALID},        {101, UMeasIdGenerator::ID_NS_INVALID},
        {1000000, UMeasIdGenerator::ID_NS_INVALID},   {1010000, UMeasIdGenerator::ID_NS_6},
        {1099999, UMeasIdGenerator::ID_NS_6},         {1100000, UMeasIdGenerator::ID_NS_0},
        {8999999, UMeasIdGenerator::ID_NS_0},         {9000000, UMeasIdGenerator::ID_NS_REPORT_STUDY},
        {10000000, UMeasIdGenerator::ID_NS_PSEUDO_OP}, {100000000, UMeasIdGenerator::ID_NS_CUSTOM_MEAS_ITEM},
    };
    for (const auto& c : cases)
        EXPECT_EQ(gen.GetNameSpaceFromId(c.id), c.space) << c.id;
}

TEST(IdGenerator, MinimalCustomIdAndGuidMap)
{
    UMeasGlobalIdGenerator gen = MakeManagerGenerator();
    // -1 means that no custom id has been seen yet.
    EXPECT_EQ(gen.GetMinimalCustomId(), -1);
    gen.Exclude(UMeasIdGenerator::ID_NS_PACK, 1200000); // not custom
    EXPECT_EQ(gen.GetMinimalCustomId(), -1);
    gen.Exclude(UMeasIdGenerator::ID_NS_CUSTOM_CALC_ITEM, 100000050);
    // The lower id comes second on purpose: it pulls the minimum down to 100000020 but leaves the
    // counter at 100000050, so the next id is 100000051.
    gen.Exclude(UMeasIdGenerator::ID_NS_CUSTOM_MEAS_ITEM, 100000020);
    EXPECT_EQ(gen.GetMinimalCustomId(), 100000020);
    EXPECT_EQ(gen.Generate(UMeasIdGenerator::ID_NS_CUSTOM_MEAS_OP), 100000051);
    EXPECT_EQ(gen.GetMinimalCustomId(), 100000020);

    gen.AddId2GuidMap(100000020, "{A}");
    // An empty GUID leaves no entry behind, so looking up id 7 gives null.
    gen.AddId2GuidMap(7, "");
    EXPECT_STREQ(gen.FindGuidFromId(100000020), "{A}");
    EXPECT_EQ(gen.FindGuidFromId(7), nullptr);
    EXPECT_EQ(gen.FindIdFromGuid("{A}"), 100000020);
    EXPECT_EQ(gen.FindIdFromGuid(nullptr), -1);
    // A change has to show in both directions: the old GUID must stop resolving and the new one
    // must lead to the same id.
    EXPECT_TRUE(gen.ChangeGuidById(100000020, "{B}"));
    EXPECT_EQ(gen.FindIdFromGuid("{A}"), -1);
    EXPECT_EQ(gen.FindIdFromGuid("{B}"), 100000020);
    // Changing an unknown id fails and must not add an entry, which the next lookup of "{C}"
    // confirms.
    EXPECT_FALSE(gen.ChangeGuidById(55, "{C}"));
    EXPECT_EQ(gen.FindIdFromGuid("{C}"), -1);
}
} // namespace

namespace
{
// Installs a generator for new definitions and puts the previous one back.
class ScopedDefinitionIds
{
public:
    // SetIdGenerator returns the generator it replaces, which is kept for the destructor. p_ids is
    // not owned and must outlive this object.
    explicit ScopedDefinitionIds(UMeasIdGenerator* p_ids) : m_pOld(UMeasDAGNode::SetIdGenerator(p_ids)) {}
    ~ScopedDefinitionIds() { UMeasDAGNode::SetIdGenerator(m_pOld); }
    // A copy would put the old generator back a second time, possibly over one installed since.
    ScopedDefinitionIds(const ScopedDefinitionIds&) = delete;
    ScopedDefinitionIds& operator=(const ScopedDefinitionIds&) = delete;

private:
    UMeasIdGenerator* m_pOld;
};
} // namespace

TEST(IdGenerator, NewDefinitionsExcludeTheirOwnIds)
{
    // Declared outside the inner block so that it outlives the scope that installs it and can
    // still be queried afterwards.
    UMeasGlobalIdGenerator gen = MakeManagerGenerator();
    {
        ScopedDefinitionIds scope(&gen);
        UMeasItemDefCustomEx item(100000007, "Item", 3001, 0);
        UMeasStudyDefExCustom study(1100040, 0, "Study", 2001);
        UMeasOpDef std_op(3001); // outside every range: nothing to exclude
    }
    // The item's id 100000007 raised the shared custom counter, so another custom name space
    // continues at 100000008.
    EXPECT_EQ(gen.Generate(UMeasIdGenerator::ID_NS_CUSTOM_CALC_OP), 100000008);
    EXPECT_EQ(gen.Generate(UMeasIdGenerator::ID_NS_STUDY), 1100041);
    // Without a generator installed nothing is excluded.
    UMeasItemDefCustomEx later(100000050, "Later", 3001, 0);
    // Had the later item been excluded, this would answer 100000051.
    EXPECT_EQ(gen.Generate(UMeasIdGenerator::ID_NS_CUSTOM_MEAS_ITEM), 100000009);
}
