/*
 * Checks the static ruler table behind URulerLib for consistency with itself and with the lists
 * kept here. Abstract types are families that stand for several concrete rulers; each type's
 * record holds its caption, view mask, flags and outputs. The tests walk either a range of type
 * numbers or all the records, and compare the answers of the static lookups with the record
 * fields. Expected assertions are counted through a ScopedCaptureLog.
 */
#include "CaptureLogOutput.h"
#include "URulerLib.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace
{
// The abstract families as the callers list them.
const std::set<int> kAbstract = {44,  45,  46,  47,  48,  49,  50,  63,  65,  66,  67,  68,  84,
                                 85,  86,  90,  92,  94,  96,  106, 108, 109, 110, 111, 118, 128,
                                 136, 144, 145, 150, 152, 163, 193, 194, 195};

// Every type the ruler factory or the calculator factory builds.
const std::vector<int> kBuilt = {1,   2,   3,   4,   5,   6,   8,   9,   10,  11,  12,  13,  14,  15,  16,
                                 18,  19,  20,  21,  24,  29,  30,  31,  32,  33,  34,  35,  37,  39,  40,
                                 43,  58,  59,  60,  61,  62,  64,  75,  76,  81,  82,  83,  87,  91,  93,
                                 97,  98,  100, 101, 102, 103, 104, 105, 107, 112, 113, 114, 115, 116, 117,
                                 119, 120, 121, 122, 123, 124, 125, 126, 127, 130, 131, 132, 133, 134, 135,
                                 138, 139, 140, 141, 142, 143, 149, 151, 153, 154, 155, 156, 157, 158, 164,
                                 165, 166, 179, 182, 188};
} // namespace

TEST(RulerLib, EveryAbstractFamilyListsOnlyConcreteMembers)
{
    // The range deliberately includes numbers without a record; for those the family queries must
    // answer false and an empty list.
    for (int type = 0; type < 300; ++type)
    {
        EXPECT_EQ(URulerLib::IsAbstractRulerType(type), kAbstract.count(type) == 1) << type;
        const std::vector<RULER_TYPE> members = URulerLib::GetConerectListOfAbstract(type);
        if (kAbstract.count(type) == 0)
        {
            EXPECT_TRUE(members.empty()) << type;
            continue;
        }
        EXPECT_FALSE(members.empty()) << type;
        // A set drops repeats, so equal sizes mean that no member is listed twice.
        EXPECT_EQ(std::set<RULER_TYPE>(members.begin(), members.end()).size(), members.size()) << type;
        for (RULER_TYPE member : members)
        {
            // Families don't nest, so a caller can use the members directly without expanding them
            // again.
            EXPECT_FALSE(URulerLib::IsAbstractRulerType(member)) << type << " lists " << member;
            EXPECT_TRUE(URulerLib::IsSubRulerOfAbstractRuler(member, type)) << type << " " << member;
            const URulerProperty* record = URulerLib::GetRulerProperty(member);
            ASSERT_NE(record, nullptr) << member;
            // The family serves every view its members serve.
            const URulerProperty* family = URulerLib::GetRulerProperty(type);
            ASSERT_NE(family, nullptr) << type;
            // The AND equals the member's mask only if the family has all of its bits: family
            // 0b111 covers member 0b101, while family 0b011 leaves 0b001 and fails.
            EXPECT_EQ(family->GetViewMask() & record->GetViewMask(), record->GetViewMask()) << type;
        }
    }
    // The list is seeded with a 7 to prove that this overload empties it even when the type is not
    // a family.
    std::vector<RULER_TYPE> list{RULER_TYPE(7)};
    URulerLib::GetConerectListOfAbstract(1, list);
    EXPECT_TRUE(list.empty());
    URulerLib::GetConerectListOfAbstract(RULER_ABSTRACT_SPECTRUM_MARK, list);
    EXPECT_EQ(list, (std::vector<RULER_TYPE>{RULER_TYPE(32), RULER_TYPE(33), RULER_TYPE(34)}));
    EXPECT_FALSE(URulerLib::IsSubRulerOfAbstractRuler(5, 45));
    // A concrete type doesn't count as a member of itself.
    EXPECT_FALSE(URulerLib::IsSubRulerOfAbstractRuler(5, 5));
}

TEST(RulerLib, EveryRecordIsWellFormed)
{
    std::set<int> seen;
    for (const URulerProperty& p : URulerLib::GetAllRulerProperties())
    {
        EXPECT_TRUE(seen.insert(p.GetRulerType()).second) << "twice: " << p.GetRulerType();
        EXPECT_NE(p.GetRulerType(), RULER_NONE);
        // View masks lie within the view types 0 to 10 and name at least one.
        EXPECT_NE(p.GetViewMask(), 0u) << p.GetRulerType();
        // Shifting by UNDEF_MEAS_VIEW and subtracting 1 sets one bit for each real view type; bits
        // left after masking those out would belong to no view.
        EXPECT_EQ(p.GetViewMask() & ~((1u << UNDEF_MEAS_VIEW) - 1), 0u) << p.GetRulerType();
        ASSERT_NE(p.GetCaption(), nullptr);
        EXPECT_NE(p.GetCaption()[0], '\0') << p.GetRulerType();
        EXPECT_EQ(p.IsAbstract(), URulerLib::IsAbstractRulerType(p.GetRulerType()));
        // The merge flag in the record and the answer of IsSupportMerge must agree, so a change to
        // either the flag or the refused list has to be matched in the other.
        EXPECT_EQ((p.GetFlags() & URulerProperty::PROPERTY_SUPPORT_MERGE) != 0,
                  URulerLib::IsSupportMerge(p.GetRulerType()))
            << p.GetRulerType();
        std::set<int> meanings;
        for (const URulerOutput& out : p.GetOutputs())
        {
            // Units are looked up by ruler type and meaning, so a meaning listed twice would make
            // the answer ambiguous.
            EXPECT_TRUE(meanings.insert(out.eMeaning).second) << p.GetRulerType() << " meaning " << out.eMeaning;
            EXPECT_NE(UUnitConverter::GetUnitMap(out.eUnit), nullptr) << p.GetRulerType();
        }
    }
    // The loop above checks the records that exist; these two check the other direction, that no
    // type in use lacks one. A lookup without a record asserts and returns null.
    for (int type : kBuilt)
        EXPECT_EQ(seen.count(type), 1u) << "no record for " << type;
    for (int type : kAbstract)
        EXPECT_EQ(seen.count(type), 1u) << "no record for " << type;
}

// Captions are compared letter by letter, so spelling and case matter. They are not unique: 44, 90
// and 106 all read "Area", so a caption can't identify a type.
TEST(RulerLib, CaptionsTheCallersRelyOn)
{
    const std::pair<int, const char*> cases[] = {
        {1, "Dist(B)"},      {24, "PS/ED"},       {43, "2 PT"},     {44, "Area"},      {90, "Area"},
        {106, "Area"},       {25, "Input"},       {28, "Key In"},   {88, "ECG#01"},    {89, "Key In"},
        {99, "Key In"},      {160, "ChekcList"},  {161, "ChekcList"}, {162, "ChekcList"}, {188, "Round"},
        {22, "Key In"},      {41, "Key In"},      {107, "Semi-Auto"}, {115, "Auto"},     {21, "Depth Measure#2"},
        {133, "Color Vel Profile"}, {166, "KeenFHR"}, {100, "Joint_Alpha"}, {138, "RULER_KEenPF_C1"}};
    for (const auto& [type, caption] : cases)
    {
        const URulerProperty* p = URulerLib::GetRulerProperty(type);
        ASSERT_NE(p, nullptr) << type;
        EXPECT_STREQ(p->GetCaption(), caption) << type;
        EXPECT_EQ(p->GetRulerType(), type);
    }
}

TEST(RulerLib, UnknownTypesAreReported)
{
    ScopedCaptureLog capture;
    for (int type : {0, 7, 17, 189, -1})
        EXPECT_EQ(URulerLib::GetRulerProperty(type), nullptr) << type;
    EXPECT_EQ(capture.AssertCount("false"), 5);
    EXPECT_EQ(URulerLib::GetUnitTypeOfRulerOutput(7, 10), 0);
    // The count is still 5: asking for the unit of an unknown type gives 0 without a further
    // assertion, unlike GetRulerProperty.
    EXPECT_EQ(capture.AssertCount(), 5);
}

TEST(RulerLib, MergingFollowsTheBViewAndTheRefusedList)
{
    EXPECT_EQ(URulerLib::m_sNotSupportMerge.size(), 28u);
    // Merging needs a B view and absence from the refused list, but a type without a record, such
    // as 7, counts as mergeable.
    const std::pair<int, bool> cases[] = {
        {1, true},   {5, true},  {44, true}, {7, true},   // no record: mergeable
        {21, false}, {25, false}, {179, false}, {90, false}, // refused by the list
        {8, false},  {18, false}, {20, false}, {32, false}}; // never on a B view
    for (const auto& [type, merge] : cases)
        EXPECT_EQ(URulerLib::IsSupportMerge(type), merge) << type;
}

// Runs over every record, so a new ruler that depends on the colour image must be added to this
// condition.
TEST(RulerLib, ColourOnlyRulers)
{
    for (const URulerProperty& p : URulerLib::GetAllRulerProperties())
    {
        const bool colourOnly = p.GetRulerType() == 20 || p.GetRulerType() == 133 || p.GetRulerType() == 109;
        EXPECT_EQ(URulerLib::IsDependedOnCImageView(p.GetRulerType()), colourOnly) << p.GetRulerType();
    }
    EXPECT_FALSE(URulerLib::IsDependedOnCImageView(7));
}

TEST(RulerLib, ViewMatchingAndOutputs)
{
    const URulerProperty* line = URulerLib::GetRulerProperty(1);
    ASSERT_NE(line, nullptr);
    EXPECT_TRUE(line->IsMatchWith(MEAS_VIEW_B));
    EXPECT_FALSE(line->IsMatchWith(MEAS_VIEW_D));
    // The vessel quality-analysis view (10) takes the line, ellipse, trace
    // and circle rulers its analysis measures with, and the families that
    // hold them; other two-dimensional rulers stay off it.
    const auto qaView = static_cast<MEAS_VIEW_TYPE>(10);
    for (int type : {1, 5, 6, 188, 44, 45, 195})
    {
        ASSERT_NE(URulerLib::GetRulerProperty(type), nullptr) << type;
        EXPECT_TRUE(URulerLib::GetRulerProperty(type)->IsMatchWith(qaView)) << type;
    }
    for (int type : {2, 3, 8, 12, 40})
    {
        ASSERT_NE(URulerLib::GetRulerProperty(type), nullptr) << type;
        EXPECT_FALSE(URulerLib::GetRulerProperty(type)->IsMatchWith(qaView)) << type;
    }
    {
        ScopedCaptureLog capture;
        // UNDEF_MEAS_VIEW is the exclusive upper bound, not a view. It and -1 each give false plus
        // one assertion.
        EXPECT_FALSE(line->IsMatchWith(UNDEF_MEAS_VIEW));
        EXPECT_FALSE(line->IsMatchWith(-1));
        EXPECT_EQ(capture.AssertCount("e_meas_view_type >= MEAS_VIEW_B && e_meas_view_type < UNDEF_MEAS_VIEW"), 2);
    }
    EXPECT_EQ(URulerLib::GetUnitTypeOfRulerOutput(5, 10), 2003);
    EXPECT_EQ(URulerLib::GetUnitTypeOfRulerOutput(1, 15), 3002);
    // A meaning the ruler doesn't have gives 0, the same answer as for an unknown type.
    EXPECT_EQ(URulerLib::GetUnitTypeOfRulerOutput(5, 99), 0);
    // A family has outputs of its own, so the unit can be asked for before a concrete member is
    // chosen.
    EXPECT_EQ(URulerLib::GetUnitTypeOfRulerOutput(44, 10), 2003);

    for (int type : {34, 97, 122})
        EXPECT_TRUE(URulerLib::GetRulerProperty(type)->IsPwAutoTraceRuler()) << type;
    EXPECT_FALSE(URulerLib::GetRulerProperty(32)->IsPwAutoTraceRuler());
}

TEST(RulerLib, AutomaticRulersAndTheirStandardRulers)
{
    // The expected first column, in table order; it must grow together with m_nAutoRulerNum, which
    // bounds the loop.
    const int first[] = {90, 106, 91, 107, 92, 94, 96, 93, 95};
    for (int i = 0; i < URulerLib::m_nAutoRulerNum; ++i)
    {
        EXPECT_EQ(URulerLib::m_sAutoRuler2StdRuler[i][0], first[i]);
        const int standard = URulerLib::m_sAutoRuler2StdRuler[i][1];
        EXPECT_NE(URulerLib::GetRulerProperty(standard), nullptr) << standard;
        // An automatic ruler stands in for a standard one of the same kind.
        EXPECT_EQ(URulerLib::IsAbstractRulerType(first[i]), URulerLib::IsAbstractRulerType(standard)) << first[i];
    }
}
