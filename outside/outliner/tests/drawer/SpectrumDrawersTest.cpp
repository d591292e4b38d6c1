// The drawers of the spectrum mark and colour velocity rulers: the records
// they hand out as they are placed, their stored forms and loading them
// back.

#include "IOutlinerEventHandler.h"
#include "MRIntegralDrawerShapeInfo.h"
#include "MVPhtDrawerShapeInfo.h"
#include "RIDrawerShapeInfo.h"
#include "TimeDrawerShapeInfo.h"
#include "UDrawerAcceleration.h"
#include "UDrawerVelo.h"
#include "UDrawerVeloC.h"
#include "UDrawerVeloCProfile.h"
#include "UMRIntegralDrawer.h"
#include "UMVPhtDrawer.h"
#include "UMutilPointDrawer.h"
#include "UPersistMRIntegral.h"
#include "UPersistMVPHT.h"
#include "UPersistPWLine.h"
#include "UPersistPWVelo.h"
#include "UPersistPoints.h"
#include "UPersistVeloC.h"
#include "UPersistVeloCProfile.h"
#include "URIDrawer.h"
#include "UTimeDrawer.h"
#include "VeloCDrawerShapeInfo.h"
#include "VeloCProfileDrawerShapeInfo.h"
#include "VeloDrawerShapeInfo.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <typeinfo>
#include <vector>

namespace
{
// Counts the finish callbacks. One instance serves all the drawers of a test, so the number only
// grows and has to be compared with an earlier reading.
class SpectrumDrawerEvents : public IOutlinerEventHandler
{
public:
    int nFinished = 0;
    void OnOutlinerFinished(UOutliner*) override { ++nFinished; }
};

// Moves to each point before pressing there, as a user's mouse would. The records tested further
// down change on a move alone, so a press without its move would skip a step the drawers react to.
void SpectrumPlace(UOutliner& drawer, const std::vector<UPoint>& clicks)
{
    for (const UPoint& p : clicks)
    {
        drawer.OnMouseMove(p.GetX(), p.GetY());
        drawer.OnMouseLBDown(p.GetX(), p.GetY());
    }
}

// Copies the record's screen points into drawer points so that they compare with the clicks in one
// step. It trusts m_nPointNum for the array's length; a count of 0 gives an empty list and never
// touches the array.
std::vector<UPoint> SpectrumStored(const UShapePersistObject& record)
{
    std::vector<UPoint> points;
    for (int i = 0; i < record.m_nPointNum; ++i)
        points.emplace_back(record.m_pScreenPoints[i].x, record.m_pScreenPoints[i].y);
    return points;
}
} // namespace

TEST(SpectrumDrawersTest, EachDrawerStoresItsPointsInItsRecordKindAndLoadsThemBack)
{
    SpectrumDrawerEvents events;
    struct
    {
        // Runs twice for each case: once for the drawer that is clicked and once for the one that
        // is loaded. The result is a bare pointer that the caller has to own.
        std::function<UOutliner*()> make;
        std::vector<UPoint> clicks;
        // A type_info cannot be copied, so the case holds a reference; what typeid refers to lasts
        // until the program ends.
        const std::type_info& record;
    } cases[] = {
        {[&] { return new UDrawerVelo(&events, 1); }, {UPoint(30, 40)}, typeid(UPersistPWVelo)},
        {[&] { return new UTimeDrawer(&events); }, {UPoint(30, 40), UPoint(90, 40)}, typeid(UPersistPWLine)},
        {[&] { return new URIDrawer(&events); }, {UPoint(30, 40), UPoint(90, 70)}, typeid(UPersistPWLine)},
        {[&] { return new UMutilPointDrawer(&events, 3); },
         {UPoint(30, 40), UPoint(60, 50), UPoint(90, 70)},
         typeid(UPersistPoints)},
        {[&] { return new UDrawerAcceleration(&events); }, {UPoint(30, 40), UPoint(90, 70)}, typeid(UPersistPWLine)},
        {[&] { return new UMVPhtDrawer(&events); }, {UPoint(30, 40), UPoint(90, 70)}, typeid(UPersistMVPHT)},
        {[&] { return new UMRIntegralDrawer(&events, true, false); },
         {UPoint(30, 40), UPoint(90, 70)},
         typeid(UPersistMRIntegral)},
        {[&] { return new UDrawerVeloC(&events, nullptr); }, {UPoint(30, 40)}, typeid(UPersistVeloC)},
        {[&] { return new UDrawerVeloCProfile(&events, nullptr); },
         {UPoint(30, 40), UPoint(90, 70)},
         typeid(UPersistVeloCProfile)},
    };
    for (auto& c : cases)
    {
        std::unique_ptr<UOutliner> drawer(c.make());
        // Through a reference to the base class typeid gives the concrete type, so a failure names
        // the drawer of its case.
        const UOutliner& made = *drawer;
        SCOPED_TRACE(typeid(made).name());
        // The earlier cases have already raised the counter, so this drawer must add exactly one:
        // its last click finishes it, and the clicks before must not report a finish.
        const int n_finished = events.nFinished;
        SpectrumPlace(*drawer, c.clicks);
        EXPECT_TRUE(drawer->IsFinished());
        EXPECT_EQ(events.nFinished, n_finished + 1);
        // Save hands out a record the caller owns. It goes into a unique_ptr at once, so a failing
        // assertion further down still frees it.
        UShapePersistObject* p_record = nullptr;
        ASSERT_TRUE(drawer->Save(p_record));
        std::unique_ptr<UShapePersistObject> record(p_record);
        ASSERT_NE(record, nullptr);
        const UShapePersistObject& stored = *record;
        // Compares the exact class: a record of a class derived from the expected one would fail
        // too.
        EXPECT_EQ(typeid(stored), c.record);
        EXPECT_EQ(SpectrumStored(*record), c.clicks);

        // Made alike but never clicked, so the points and the finished state it shows can only
        // come from the record.
        std::unique_ptr<UOutliner> loaded(c.make());
        ASSERT_TRUE(loaded->Load(record.get()));
        EXPECT_TRUE(loaded->IsFinished());
        EXPECT_EQ(loaded->GetPoints(), c.clicks);
        // Too many points, or none, change nothing.
        UPersistPoints damaged;
        // One point more than was clicked: 2 for the single-point drawers, 4 for the three-point
        // drawer, whose own record kind this is.
        damaged.AllocPoints(int(c.clicks.size()) + 1);
        EXPECT_FALSE(loaded->Load(&damaged));
        EXPECT_FALSE(loaded->Load(nullptr));
        // The refused loads go to the drawer that already holds good points, so one that cleared
        // or overwrote them before failing would show here.
        EXPECT_EQ(loaded->GetPoints(), c.clicks);
    }
}

TEST(SpectrumDrawersTest, TheRecordsFollowThePlacingOfTheirPoints)
{
    SpectrumDrawerEvents events;
    // Velocity: no point before the mark moves.
    UDrawerVelo velo(&events, 0);
    // Owns the latest record. Each reset frees the one before, so a pointer cast from it must be
    // taken again after every reset.
    std::unique_ptr<DrawerShapeInfo> info(velo.GetDrawerShapeInfo());
    velo.OnMouseMove(25, 35);
    info.reset(velo.GetDrawerShapeInfo());
    ASSERT_NE(dynamic_cast<VeloDrawerShapeInfo*>(info.get())->m_pPoint, nullptr);
    EXPECT_EQ(*dynamic_cast<VeloDrawerShapeInfo*>(info.get())->m_pPoint, UPoint(25, 35));

    // Time: the span once the second point moves, with the drawer's cycles.
    UTimeDrawer time(&events);
    // Set before any point is placed; the record has to carry the 3 even while there is no
    // complete span.
    time.m_nHRCycle = 3;
    SpectrumPlace(time, {UPoint(10, 50)});
    info.reset(time.GetDrawerShapeInfo());
    auto* p_time = dynamic_cast<TimeDrawerShapeInfo*>(info.get());
    ASSERT_NE(p_time, nullptr);
    EXPECT_EQ(p_time->m_nHRCycle, 3);
    time.OnMouseMove(70, 50);
    info.reset(time.GetDrawerShapeInfo());
    p_time = dynamic_cast<TimeDrawerShapeInfo*>(info.get());
    ASSERT_NE(p_time->m_pTimeShape, nullptr);
    // The start comes from the click at (10, 50) and the end from the bare move to (70, 50), with
    // no second press.
    EXPECT_EQ(*p_time->m_pTimeShape, ULine(10, 50, 70, 50));

    // RI: the diastolic point is not placed until it moves.
    URIDrawer ri(&events);
    ri.OnMouseMove(15, 25);
    info.reset(ri.GetDrawerShapeInfo());
    auto* p_ri = dynamic_cast<RIDrawerShapeInfo*>(info.get());
    ASSERT_NE(p_ri, nullptr);
    EXPECT_EQ(p_ri->m_aPoints[0], UPoint(15, 25));
    EXPECT_EQ(p_ri->m_aPoints[1], UPoint(0, 0));

    // Pressure half-time: the first point alone, then the line.
    UMVPhtDrawer pht(&events);
    pht.OnMouseMove(40, 60);
    info.reset(pht.GetDrawerShapeInfo());
    auto* p_pht = dynamic_cast<MVPhtDrawerShapeInfo*>(info.get());
    ASSERT_NE(p_pht, nullptr);
    EXPECT_EQ(p_pht->m_pLine, nullptr);
    ASSERT_NE(p_pht->m_pFirstPoint, nullptr);
    // Presses the first point where the move had already shown it, then the second, so the record
    // switches from a lone point to a line.
    SpectrumPlace(pht, {UPoint(40, 60), UPoint(90, 100)});
    info.reset(pht.GetDrawerShapeInfo());
    p_pht = dynamic_cast<MVPhtDrawerShapeInfo*>(info.get());
    ASSERT_NE(p_pht->m_pLine, nullptr);
    EXPECT_EQ(*p_pht->m_pLine, ULine(40, 60, 90, 100));

    // Integral: both points the same until the second moves.
    UMRIntegralDrawer mr(&events, false, true);
    mr.OnMouseMove(40, 60);
    info.reset(mr.GetDrawerShapeInfo());
    auto* p_mr = dynamic_cast<MRIntegralDrawerShapeInfo*>(info.get());
    ASSERT_NE(p_mr, nullptr);
    EXPECT_EQ(p_mr->m_firstPoint, p_mr->m_secondPoint);

    // Colour mark: scan line, sample point and the rotated cursor angle.
    UDrawerVeloC colour(&events, nullptr);
    colour.OnMouseMove(50, 80);
    colour.SetScanLine(ULine(50, 0, 50, 80));
    // Turning by -30 reads back as 330, which is -30 + 360, so the angle does not stay negative;
    // the record below must give the same number.
    EXPECT_TRUE(colour.OnRotate(-30));
    EXPECT_EQ(colour.GetCursorAngle(), 330);
    info.reset(colour.GetDrawerShapeInfo());
    auto* p_colour = dynamic_cast<VeloCDrawerShapeInfo*>(info.get());
    ASSERT_NE(p_colour, nullptr);
    EXPECT_EQ(p_colour->m_point, UPoint(50, 80));
    EXPECT_EQ(p_colour->m_scanLine, ULine(50, 0, 50, 80));
    EXPECT_EQ(p_colour->m_nCursorAngle, 330);

    // Profile: the line, its scan line and the profile handed back.
    UDrawerVeloCProfile profile(&events, nullptr);
    SpectrumPlace(profile, {UPoint(10, 40), UPoint(50, 40)});
    // Given after both clicks have been made; the record still has to take it up beside the
    // profile line.
    profile.SetScanLine(ULine(30, 0, 30, 40));
    info.reset(profile.GetDrawerShapeInfo());
    auto* p_profile = dynamic_cast<VeloCProfileDrawerShapeInfo*>(info.get());
    ASSERT_NE(p_profile, nullptr);
    EXPECT_EQ(p_profile->m_profileLine, ULine(10, 40, 50, 40));
    EXPECT_EQ(p_profile->m_scanLine, ULine(30, 0, 30, 40));
    // The values must come back as they were given, not scaled to the rectangle they are drawn in.
    profile.DrawVelProfile({1.0F, 2.0F}, URect(0, 0, 20, 10));
    EXPECT_EQ(profile.GetVelProfile(), (std::vector<float>{1.0F, 2.0F}));
    // The colour mark above had only been moved when it turned; this drawer has had both its
    // clicks, so the turn is refused.
    EXPECT_FALSE(profile.OnRotate(10)) << "a finished profile keeps its angle";
}
