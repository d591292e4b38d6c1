// The breast-mass result records: copies are equal and independent, moves
// take the lists and keep the numbers, assigning a record to itself keeps
// it, and a cleared result is a default one.

#include "UKeenBreastMassAnalyseResult.h"
#include "UKeenBreastMassAnalyseResultCompare.h"
#include "UKeenBreastMassAnalyseResultReconstruct.h"
#include "UKeenBreastPointFromAlg.h"

#include <gtest/gtest.h>

#include <utility>

namespace
{
UKeenBreastMassAnalyseResult FilledResult(int32_t n_seed)
{
    UKeenBreastMassAnalyseResult r;
    r.nSide = 2;
    r.nMassNo = 3 + n_seed;
    r.nShape = 22;
    r.nOrientation = 24;
    r.vecMargins = {26, 28, 30};
    r.nEchoPattern = 33;
    r.nPosteriorFeatures = 38;
    r.vecCalcifications = {100, 102};
    r.nVascularity = 104;
    r.bArchitecturalDistortion = true;
    r.bEdema = true;
    r.vecSkinChanges = {50 + n_seed};
    r.nElasticity = 61;
    r.nReserved4 = 7;
    r.nAssessmentCategory = 4;
    r.nLikelihood = 35;
    return r;
}

UKeenBreastMassAnalyseResultCompare FilledCompare(int32_t n_seed)
{
    UKeenBreastMassAnalyseResultCompare c;
    c.first = FilledResult(n_seed);
    c.second = FilledResult(n_seed + 1);
    c.second.nSide = 1;
    return c;
}

UKeenBreastMassAnalyseResultReconstruct FilledReconstruct(int32_t n_seed)
{
    UKeenBreastMassAnalyseResultReconstruct r;
    r.nSide = 1;
    r.nMassNo = 5 + n_seed;
    r.nShape = 21;
    r.nOrientation = 25;
    r.vecMargins = {27};
    r.nEchoPattern = 31;
    r.nPosteriorFeatures = 40;
    r.vecCalcifications = {101, 102, 100};
    r.bDuctChanges = true;
    r.vecSkinChanges = {51};
    r.nTail1 = 60;
    r.nTail4 = 9;
    return r;
}

UKeenBreastPointFromAlg FilledPoint(int32_t n_seed)
{
    UKeenBreastPointFromAlg p;
    for (int32_t i = 0; i < 5; ++i)
        p.arrWide[i] = 100000 * (i + 1) + n_seed;
    for (int32_t i = 0; i < 10; ++i)
        p.arrNarrow[i] = static_cast<int16_t>(-300 * i - n_seed);
    p.nLast = -7 - n_seed;
    return p;
}

// The record with its lists emptied: what a moved-from record must equal.
UKeenBreastMassAnalyseResult WithoutLists(UKeenBreastMassAnalyseResult r)
{
    r.vecMargins.clear();
    r.vecCalcifications.clear();
    r.vecSkinChanges.clear();
    return r;
}
UKeenBreastMassAnalyseResultCompare WithoutLists(UKeenBreastMassAnalyseResultCompare c)
{
    c.first = WithoutLists(c.first);
    c.second = WithoutLists(c.second);
    return c;
}
UKeenBreastMassAnalyseResultReconstruct WithoutLists(UKeenBreastMassAnalyseResultReconstruct r)
{
    r.vecMargins.clear();
    r.vecCalcifications.clear();
    r.vecSkinChanges.clear();
    return r;
}
// A point has no lists: a move copies it whole.
UKeenBreastPointFromAlg WithoutLists(UKeenBreastPointFromAlg p)
{
    return p;
}

enum class Op
{
    CopyConstruct,
    CopyAssign,
    MoveConstruct,
    MoveAssign,
    SelfCopy,
    SelfMove
};

// Runs one operation on a filled source over a target filled differently
// and checks target and source against what the operation must leave.
template <typename T, typename Make>
void CheckOp(Op op, Make make)
{
    const T original = make(0);
    T source = make(0);
    T target = make(5);
    ASSERT_NE(target, original);
    switch (op)
    {
    case Op::CopyConstruct:
    {
        T copy(source);
        EXPECT_EQ(copy, original);
        EXPECT_EQ(source, original);
        break;
    }
    case Op::CopyAssign:
        target = source;
        EXPECT_EQ(target, original);
        EXPECT_EQ(source, original);
        break;
    case Op::MoveConstruct:
    {
        T moved(std::move(source));
        EXPECT_EQ(moved, original);
        EXPECT_EQ(source, WithoutLists(original));
        break;
    }
    case Op::MoveAssign:
        target = std::move(source);
        EXPECT_EQ(target, original);
        EXPECT_EQ(source, WithoutLists(original));
        break;
    case Op::SelfCopy:
    {
        T& alias = source;
        source = alias;
        EXPECT_EQ(source, original);
        break;
    }
    case Op::SelfMove:
    {
        T& alias = source;
        source = std::move(alias);
        EXPECT_EQ(source, original);
        break;
    }
    }
}

const Op kAllOps[] = {Op::CopyConstruct, Op::CopyAssign, Op::MoveConstruct,
                      Op::MoveAssign,    Op::SelfCopy,   Op::SelfMove};
} // namespace

TEST(BreastMassRecordTest, CopyMoveAndSelfAssignmentOfEveryRecord)
{
    for (Op op : kAllOps)
    {
        SCOPED_TRACE(static_cast<int>(op));
        CheckOp<UKeenBreastMassAnalyseResult>(op, FilledResult);
        CheckOp<UKeenBreastMassAnalyseResultCompare>(op, FilledCompare);
        CheckOp<UKeenBreastMassAnalyseResultReconstruct>(op, FilledReconstruct);
        CheckOp<UKeenBreastPointFromAlg>(op, FilledPoint);
    }
}

// A copy shares nothing with its source.
TEST(BreastMassRecordTest, CopyListsAreIndependent)
{
    UKeenBreastMassAnalyseResult source = FilledResult(0);
    UKeenBreastMassAnalyseResult copy = source;
    copy.vecMargins.push_back(29);
    copy.vecSkinChanges.clear();
    EXPECT_EQ(source, FilledResult(0));
}

// A moved-from result keeps every number and flag; its lists are empty.
TEST(BreastMassRecordTest, MovedFromResultKeepsItsScalars)
{
    UKeenBreastMassAnalyseResult source = FilledResult(2);
    const UKeenBreastMassAnalyseResult moved = std::move(source);
    EXPECT_TRUE(source.vecMargins.empty());
    EXPECT_TRUE(source.vecCalcifications.empty());
    EXPECT_TRUE(source.vecSkinChanges.empty());
    EXPECT_EQ(source.nMassNo, 5);
    EXPECT_EQ(source.nLikelihood, 35);
    EXPECT_TRUE(source.bEdema);
    EXPECT_EQ(moved.vecCalcifications.size(), 2U);
}

// Defaults of the records; a cleared result equals a default one.
TEST(BreastMassRecordTest, DefaultsAndClear)
{
    const UKeenBreastMassAnalyseResult fresh;
    EXPECT_EQ(fresh.nShape, -1);
    EXPECT_EQ(fresh.nReserved7, -1);
    EXPECT_EQ(fresh.nLikelihood, 0);
    EXPECT_FALSE(fresh.bDuctChanges);
    UKeenBreastMassAnalyseResult cleared = FilledResult(1);
    cleared.Clear();
    EXPECT_EQ(cleared, fresh);

    const UKeenBreastMassAnalyseResultCompare pair;
    EXPECT_EQ(pair.first, fresh);
    EXPECT_EQ(pair.second, fresh);

    const UKeenBreastMassAnalyseResultReconstruct rebuilt;
    EXPECT_EQ(rebuilt.nTail4, -1);
    EXPECT_EQ(rebuilt.nSide, -1);
    EXPECT_FALSE(rebuilt.bEdema);
    EXPECT_TRUE(rebuilt.vecSkinChanges.empty());
}
