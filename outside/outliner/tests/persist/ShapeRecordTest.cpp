// Every shape record writes its group for a slot and reads back exactly
// that; slots of one group keep apart.

#include "UFoldLine.h"
#include "UGroupParaNode.h"
#include "UPersistAutoEF.h"
#include "UPersistAutoTraceInfo.h"
#include "UPersistBLine.h"
#include "UPersistDistCross.h"
#include "UPersistDistEdge.h"
#include "UPersistDummy.h"
#include "UPersistEllipse.h"
#include "UPersistEndocardiumTrace.h"
#include "UPersistErose.h"
#include "UPersistFLC.h"
#include "UPersistIMT.h"
#include "UPersistJoint.h"
#include "UPersistKeenHRICircle.h"
#include "UPersistKeenPF.h"
#include "UPersistKeenTrace.h"
#include "UPersistLine.h"
#include "UPersistMRIntegral.h"
#include "UPersistMVPHT.h"
#include "UPersistPISA.h"
#include "UPersistPWErose.h"
#include "UPersistPWLine.h"
#include "UPersistPWSpline.h"
#include "UPersistPWVelo.h"
#include "UPersistParallel.h"
#include "UPersistPoints.h"
#include "UPersistRotatedLine.h"
#include "UPersistSegment.h"
#include "UPersistSpline.h"
#include "UPersistVeloC.h"
#include "UPersistVeloCProfile.h"
#include "USingleParaNode.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{
// One row of the table that the round-trip test walks. Each factory returns a fresh object from
// new that the caller owns; the test puts it straight into a unique_ptr.
struct RecordKind
{
    // Serves twice: it must equal what GetClassName returns, and with the slot number appended it
    // names the group that Save makes, so UPersistLine in slot 7 gives UPersistLine7.
    const char* szName;
    // Made with the construction values the shape reader uses, and with
    // other ones, so that reading must bring the written ones back.
    std::function<UPersistShape*()> makeAsRead;
    // Classes built without arguments have the same factory body twice; where there are arguments
    // the two differ, as with 10000 and 500 against 1 and 2 for UPersistErose.
    std::function<UPersistShape*()> makeOther;
};

// The table is a local static, built on the first call and alive until the program ends, so
// references to its rows stay valid. The round-trip test asserts the number of rows, so adding or
// dropping one means changing that count too.
const std::vector<RecordKind>& Kinds()
{
    static const std::vector<RecordKind> kinds = {
        {"UPersistBLine", [] { return new UPersistBLine(); }, [] { return new UPersistBLine(); }},
        {"UPersistLine", [] { return new UPersistLine(); }, [] { return new UPersistLine(); }},
        {"UPersistEllipse", [] { return new UPersistEllipse(); }, [] { return new UPersistEllipse(); }},
        {"UPersistErose", [] { return new UPersistErose(10000, 500); }, [] { return new UPersistErose(1, 2); }},
        {"UPersistPWLine", [] { return new UPersistPWLine(); }, [] { return new UPersistPWLine(); }},
        {"UPersistParallel", [] { return new UPersistParallel(); }, [] { return new UPersistParallel(); }},
        {"UPersistJoint", [] { return new UPersistJoint(); }, [] { return new UPersistJoint(); }},
        {"UPersistDistCross", [] { return new UPersistDistCross(); }, [] { return new UPersistDistCross(); }},
        {"UPersistPWVelo", [] { return new UPersistPWVelo(); }, [] { return new UPersistPWVelo(); }},
        {"UPersistVeloC", [] { return new UPersistVeloC(); }, [] { return new UPersistVeloC(); }},
        {"UPersistDummy", [] { return new UPersistDummy(); }, [] { return new UPersistDummy(); }},
        {"UPersistSpline", [] { return new UPersistSpline(12, false); }, [] { return new UPersistSpline(3, true); }},
        {"UPersistPWErose", [] { return new UPersistPWErose(10000, 500); }, [] { return new UPersistPWErose(7, 8); }},
        {"UPersistPWSpline", [] { return new UPersistPWSpline(50, false); },
         [] { return new UPersistPWSpline(-4, true); }},
        {"UPersistAutoTraceInfo", [] { return new UPersistAutoTraceInfo(); },
         [] { return new UPersistAutoTraceInfo(); }},
        {"UPersistMRIntegral", [] { return new UPersistMRIntegral(); }, [] { return new UPersistMRIntegral(); }},
        {"UPersistMVPHT", [] { return new UPersistMVPHT(); }, [] { return new UPersistMVPHT(); }},
        {"UPersistSegment", [] { return new UPersistSegment(); }, [] { return new UPersistSegment(); }},
        {"UPersistEndocardiumTrace", [] { return new UPersistEndocardiumTrace(); },
         [] { return new UPersistEndocardiumTrace(); }},
        {"UPersistPISA", [] { return new UPersistPISA(); }, [] { return new UPersistPISA(); }},
        {"UPersistIMT", [] { return new UPersistIMT(); }, [] { return new UPersistIMT(); }},
        {"UFoldLine", [] { return new UFoldLine(5); }, [] { return new UFoldLine(9); }},
        {"UPersistRotatedLine", [] { return new UPersistRotatedLine(); }, [] { return new UPersistRotatedLine(); }},
        {"UPersistDistEdge", [] { return new UPersistDistEdge(10000, 500); },
         [] { return new UPersistDistEdge(-70000, 3); }},
        {"UPersistPoints", [] { return new UPersistPoints(); }, [] { return new UPersistPoints(); }},
        {"UPersistAutoEF", [] { return new UPersistAutoEF(); }, [] { return new UPersistAutoEF(); }},
        {"UPersistVeloCProfile", [] { return new UPersistVeloCProfile(); },
         [] { return new UPersistVeloCProfile(); }},
        {"UPersistKeenPF", [] { return new UPersistKeenPF(); }, [] { return new UPersistKeenPF(); }},
        {"UPersistKeenTrace", [] { return new UPersistKeenTrace(); }, [] { return new UPersistKeenTrace(); }},
        {"UPersistKeenHRICircle", [] { return new UPersistKeenHRICircle(); },
         [] { return new UPersistKeenHRICircle(); }},
        {"UPersistFLC", [] { return new UPersistFLC(); }, [] { return new UPersistFLC(); }},
    };
    return kinds;
}

// Distinct values everywhere, shifted by a seed so two records differ.
void Fill(UShapePersistObject& record, int n_points, int seed)
{
    record.AllocPoints(n_points);
    for (int i = 0; i < n_points; ++i)
    {
        // With seed 11 and i = 3 the point is (20, -26). The seeds and counts used here stay well
        // inside 16 bits, so the casts change nothing.
        record.m_pScreenPoints[i] = UPersistScreenPoint{int16_t(seed + 3 * i), int16_t(-seed - 5 * i)};
        record.m_pVelTimePoints[i] = Vect2d{seed + i + 0.25, -seed * 1.5 - i};
        // A tiny fraction beside a very large magnitude: seed 11 and i = 1 give about 1.0000011
        // and 10999999999. Neither survives narrowing to float, so the exact comparison in
        // ExpectSame would notice lost precision.
        record.m_pImagePoints[i] = Vect2d{seed * 1e-7 + i, seed * 1e9 - i};
        // This array is flat, two entries a point. Seed 11 and i = 3 put 11.375 at index 6 and
        // -12.125 at index 7.
        record.m_pBCoords[2 * i] = seed + 0.125 * i;
        record.m_pBCoords[2 * i + 1] = -seed - 0.375 * i;
    }
    // Lies between -2 and 14 for the seeds used: 11 gives 9, 5 gives 3, and 18 gives -1, so a
    // negative frame number makes the round trip too.
    record.m_nFrmNo = seed % 17 - 2;
    record.m_nFrmNo2 = seed + 100;
    record.ResetAngle(seed * 3 - 90);
}

// Uses exact equality, floating-point values included, because a record must come back unchanged
// rather than close. It does not look at the class or the construction values; the round-trip test
// checks those itself.
void ExpectSame(const UPersistShape& written, const UPersistShape& read)
{
    // The loop indexes both records by the written count, so a shorter read record would be read
    // past its end. On a mismatch the assertion leaves this helper only; the calling test carries
    // on.
    ASSERT_EQ(written.m_nPointNum, read.m_nPointNum);
    for (int i = 0; i < written.m_nPointNum; ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(written.m_pScreenPoints[i].x, read.m_pScreenPoints[i].x);
        EXPECT_EQ(written.m_pScreenPoints[i].y, read.m_pScreenPoints[i].y);
        EXPECT_EQ(written.m_pVelTimePoints[i].x, read.m_pVelTimePoints[i].x);
        EXPECT_EQ(written.m_pVelTimePoints[i].y, read.m_pVelTimePoints[i].y);
        EXPECT_EQ(written.m_pImagePoints[i].x, read.m_pImagePoints[i].x);
        EXPECT_EQ(written.m_pImagePoints[i].y, read.m_pImagePoints[i].y);
        EXPECT_EQ(written.m_pBCoords[2 * i], read.m_pBCoords[2 * i]);
        EXPECT_EQ(written.m_pBCoords[2 * i + 1], read.m_pBCoords[2 * i + 1]);
    }
    EXPECT_EQ(written.m_nFrmNo, read.m_nFrmNo);
    EXPECT_EQ(written.m_nFrmNo2, read.m_nFrmNo2);
    EXPECT_EQ(written.GetAngle(), read.GetAngle());
}
} // namespace

// Runs 31 kinds times two slots times two versions, 124 round trips. A failed ASSERT in the body
// ends the whole test, while a failed EXPECT lets the remaining combinations run.
TEST(ShapeRecordTest, EveryKindReadsBackItsGroupAtEverySlotAndVersion)
{
    ASSERT_EQ(31u, Kinds().size());
    for (const RecordKind& kind : Kinds())
    {
        for (int slot : {0, 7})
        {
            for (int version : {4, 5})
            {
                SCOPED_TRACE(testing::Message() << kind.szName << " slot " << slot << " version " << version);
                // A new parent for each combination, so nothing saved in an earlier round can
                // satisfy a lookup or a load in this one.
                UGroupParaNode ruler("Measurement_Ruler0");
                std::unique_ptr<UPersistShape> written(kind.makeAsRead());
                EXPECT_STREQ(kind.szName, written->GetClassName());
                written->SetFrmVersion(version);
                Fill(*written, 4, 11 + slot);
                ASSERT_TRUE(written->Save(&ruler, slot));
                ASSERT_NE(nullptr, ruler.FindNode((std::string(kind.szName) + std::to_string(slot)).c_str()));

                // Left unfilled and made with the other construction values, so that a match below
                // has to come from what Load read.
                std::unique_ptr<UPersistShape> read(kind.makeOther());
                read->SetFrmVersion(version);
                ASSERT_TRUE(read->Load(&ruler, slot));
                ExpectSame(*written, *read);
                // The construction values come back as written.
                for (const char* leaf : {"value0", "value1", "limit", "pw_limit", "flag", "line_count"})
                    EXPECT_EQ(written->GetParam(leaf), read->GetParam(leaf)) << leaf;

                // A copy is a record of the same kind with the same content.
                std::unique_ptr<UShapePersistObject> copy(read->Clone());
                // Clone hands back the base type, but ExpectSame needs a UPersistShape. The cast
                // pointer is only a view; copy still owns the object.
                auto* same = dynamic_cast<UPersistShape*>(copy.get());
                ASSERT_NE(nullptr, same);
                EXPECT_STREQ(kind.szName, same->GetClassName());
                ExpectSame(*written, *same);
                // Another slot of the group was never written.
                EXPECT_FALSE(read->Load(&ruler, slot == 0 ? 1 : 0));
            }
        }
    }
}

// One parent holds several groups, told apart by class name and slot number together. Saving under
// a name that is already there must replace that group.
TEST(ShapeRecordTest, TwoSlotsInOneGroupKeepApartAndASlotSavedAgainIsReplaced)
{
    UGroupParaNode ruler("Measurement_Ruler3");
    UPersistErose first(10000, 500);
    Fill(first, 3, 1);
    UPersistErose second(10000, 500);
    Fill(second, 6, 2);
    ASSERT_TRUE(first.Save(&ruler, 0));
    ASSERT_TRUE(second.Save(&ruler, 1));
    // The same kind of record of another class in slot 0 is no neighbour's.
    UPersistPWErose other(1, 1);
    Fill(other, 2, 9);
    ASSERT_TRUE(other.Save(&ruler, 0));

    // One reader serves all the loads, going from 3 points to 6 and finally to 2, so each load has
    // to resize what the last one left.
    UPersistErose read(0, 0);
    ASSERT_TRUE(read.Load(&ruler, 0));
    ExpectSame(first, read);
    ASSERT_TRUE(read.Load(&ruler, 1));
    ExpectSame(second, read);

    Fill(first, 2, 40);
    ASSERT_TRUE(first.Save(&ruler, 0));
    std::vector<UNode*> groups;
    // A count of 1 shows that the second save did not leave the old group beside the new one,
    // which a lookup returning a single node could not tell.
    EXPECT_EQ(1, ruler.FindNode("UPersistErose0", groups));
    ASSERT_TRUE(read.Load(&ruler, 0));
    ExpectSame(first, read);
}

// Looks at the saved leaves directly, because a round trip would still pass if Save and Load
// agreed on some other leaf name.
TEST(ShapeRecordTest, TheSplineLimitsAreTheShortLeavesTheShapeReaderLooksFor)
{
    UGroupParaNode ruler("Measurement_Ruler0");
    UPersistSpline spline(12, false);
    UPersistPWSpline pw_spline(50, false);
    ASSERT_TRUE(spline.Save(&ruler, 0));
    ASSERT_TRUE(pw_spline.Save(&ruler, 0));
    struct
    {
        const char* group;
        const char* leaf;
        int16_t value;
    } cases[] = {{"UPersistSpline0", "limit", 12}, {"UPersistPWSpline0", "pw_limit", 50}};
    for (const auto& c : cases)
    {
        auto* group = dynamic_cast<UGroupParaNode*>(ruler.FindNode(c.group));
        ASSERT_NE(nullptr, group) << c.group;
        auto* leaf = dynamic_cast<USingleParaNode*>(group->FindNode(c.leaf));
        ASSERT_NE(nullptr, leaf) << c.leaf;
        // Starts at 0, which neither case expects, so a GetData that reports success without
        // writing is caught.
        int16_t value = 0;
        ASSERT_TRUE(leaf->GetData(value));
        EXPECT_EQ(c.value, value);
    }
    EXPECT_EQ(12, spline.GetLimit());
    EXPECT_EQ(50, pw_spline.GetPwLimit());
}

// The steps build on each other: read is reused throughout, and the zero points it has after the
// first load are what the later refusals must leave in place.
TEST(ShapeRecordTest, AnEmptyRecordAndDamagedGroups)
{
    UGroupParaNode ruler("Measurement_Ruler0");
    UPersistBLine empty;
    ASSERT_TRUE(empty.Save(&ruler, 2));
    UPersistBLine read;
    // Gives the reader 3 points and frame number 3 beforehand, so the checks below show that Load
    // cleared them.
    Fill(read, 3, 5);
    ASSERT_TRUE(read.Load(&ruler, 2));
    EXPECT_EQ(0, read.m_nPointNum);
    EXPECT_EQ(nullptr, read.m_pScreenPoints);
    EXPECT_EQ(-1, read.m_nFrmNo);

    EXPECT_FALSE(read.Save(nullptr, 0));
    EXPECT_FALSE(read.Load(nullptr, 0));

    // A point array that does not match the count is not taken, and the
    // record keeps what it had.
    UPersistBLine written;
    Fill(written, 3, 5);
    ASSERT_TRUE(written.Save(&ruler, 4));
    // Points into the tree under ruler, so the edits below change what the next Load sees.
    auto* group = dynamic_cast<UGroupParaNode*>(ruler.FindNode("UPersistBLine4"));
    ASSERT_NE(nullptr, group);
    ASSERT_TRUE(group->RemoveANode("screen_points"));
    // Three points of two 16-bit coordinates need 12 bytes; these 6 cover one and a half.
    const unsigned char short_array[] = {1, 2, 3, 4, 5, 6};
    group->AddNode(new USingleParaNode("screen_points", short_array, 6));
    EXPECT_FALSE(read.Load(&ruler, 4));
    EXPECT_EQ(0, read.m_nPointNum);

    // A count far beyond the arrays makes nothing.
    ASSERT_TRUE(group->RemoveANode("screen_points"));
    ASSERT_TRUE(group->RemoveANode("point_num"));
    // This is 2147483647, the largest int32_t, while the arrays left in the group were written for
    // 3 points.
    group->AddNode(new USingleParaNode("point_num", int32_t(0x7FFFFFFF)));
    EXPECT_FALSE(read.Load(&ruler, 4));
    EXPECT_EQ(0, read.m_nPointNum);

    // A count that is not a number, or a leaf where the group should be.
    ASSERT_TRUE(group->RemoveANode("point_num"));
    group->AddNode(new USingleParaNode("point_num", "three"));
    EXPECT_FALSE(read.Load(&ruler, 4));
    // The name fits slot 6 exactly, so finding it is not enough: Load must also see that the node
    // is no group.
    ruler.AddNode(new USingleParaNode("UPersistBLine6", int32_t(6)));
    EXPECT_FALSE(read.Load(&ruler, 6));
}
