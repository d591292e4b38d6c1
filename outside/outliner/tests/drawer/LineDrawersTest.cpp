// The drawers of the calliper, line, cross, depth and point rulers: their
// records, their stored forms and what the rulers' shadows and hit tests
// ask of the drawer base.

#include "DepthDrawerShapeInfo.h"
#include "IOutlinerEventHandler.h"
#include "NTDrawerShapeInfo.h"
#include "PISADrawerShapeInfo.h"
#include "UAngleDrawer.h"
#include "UAreaCrossDrawer.h"
#include "UBLineDrawer.h"
#include "UCircleDrawer.h"
#include "UCrossDrawer.h"
#include "UDistCrossDrawer.h"
#include "UDistanceDrawer.h"
#include "UDrawerDepth.h"
#include "UDrawerPoints.h"
#include "UFacialAngleDrawer.h"
#include "UFoldLineDrawer.h"
#include "UNTBLineDrawer.h"
#include "UPISADrawer.h"
#include "UParallelDrawer.h"
#include "UPersistBLine.h"
#include "UPersistDistCross.h"
#include "UPersistLine.h"
#include "UPersistPISA.h"
#include "UPersistPoints.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

namespace
{
// Counts finishes and updates only; the other notifications are left to the base class.
class LineDrawerEvents : public IOutlinerEventHandler
{
public:
    int nFinished = 0;
    int nUpdated = 0;
    void OnOutlinerFinished(UOutliner*) override { ++nFinished; }
    void OnShapeUpdated(UOutliner*) override { ++nUpdated; }
};

// Each click comes after a move to the same place, as from a real mouse. The list may hold part of
// a shape, and a second call goes on where the first one stopped.
void LineDrawerPlace(UOutliner& drawer, const std::vector<UPoint>& clicks)
{
    for (const UPoint& p : clicks)
    {
        drawer.OnMouseMove(p.GetX(), p.GetY());
        drawer.OnMouseLBDown(p.GetX(), p.GetY());
    }
}

// Reads the record's raw array up to its own count, so a comparison with the result checks the
// number of points as well as their order.
std::vector<UPoint> StoredPoints(const UShapePersistObject& record)
{
    std::vector<UPoint> points;
    for (int i = 0; i < record.m_nPointNum; ++i)
        points.emplace_back(record.m_pScreenPoints[i].x, record.m_pScreenPoints[i].y);
    return points;
}
} // namespace

TEST(LineDrawersTest, TwoAnchorDrawersHandOutTheirLineAndStoreInTheirRecordKind)
{
    LineDrawerEvents events;
    // Pairs each drawer with the record class that Save must produce. The references stay valid
    // because type_info objects live as long as the program.
    struct
    {
        std::unique_ptr<UTwoAnchorDrawer> drawer;
        const std::type_info& record;
    } cases[] = {
        {std::make_unique<UDistanceDrawer>(&events), typeid(UPersistLine)},
        {std::make_unique<UBLineDrawer>(&events), typeid(UPersistBLine)},
        {std::make_unique<UNTBLineDrawer>(&events), typeid(UPersistBLine)},
        {std::make_unique<UPISADrawer>(&events), typeid(UPersistPISA)},
    };
    // Taken by reference, since a unique_ptr cannot be copied.
    for (auto& c : cases)
    {
        UTwoAnchorDrawer& drawer = *c.drawer;
        SCOPED_TRACE(typeid(drawer).name());
        ULine line;
        EXPECT_FALSE(drawer.GetLine(line));
        // A drawer without points still returns a record of its kind. Only the line in it is null,
        // so users of the record have to check the line and not just the record.
        std::unique_ptr<DrawerShapeInfo> before(drawer.GetDrawerShapeInfo());
        ASSERT_NE(dynamic_cast<TwoAnchorDrawerShapeInfo*>(before.get()), nullptr);
        EXPECT_EQ(static_cast<TwoAnchorDrawerShapeInfo*>(before.get())->m_pLine, nullptr);

        LineDrawerPlace(drawer, {UPoint(10, 20), UPoint(40, 60)});
        EXPECT_TRUE(drawer.IsFinished());
        ASSERT_TRUE(drawer.GetLine(line));
        EXPECT_EQ(line, ULine(10, 20, 40, 60));
        std::unique_ptr<DrawerShapeInfo> info(drawer.GetDrawerShapeInfo());
        auto* p_line_info = dynamic_cast<TwoAnchorDrawerShapeInfo*>(info.get());
        ASSERT_NE(p_line_info, nullptr);
        ASSERT_NE(p_line_info->m_pLine, nullptr);
        EXPECT_EQ(*p_line_info->m_pLine, ULine(10, 20, 40, 60));

        UShapePersistObject* p_record = nullptr;
        ASSERT_TRUE(drawer.Save(p_record));
        std::unique_ptr<UShapePersistObject> record(p_record);
        ASSERT_NE(record, nullptr);
        // On a reference to a polymorphic object typeid gives the class of the object itself, so
        // this tells the record kinds apart where the static type is the same for all.
        const UShapePersistObject& stored = *record;
        EXPECT_EQ(typeid(stored), c.record);
        EXPECT_EQ(StoredPoints(*record), (std::vector<UPoint>{UPoint(10, 20), UPoint(40, 60)}));

        // Loaded into a new drawer of the kind: the same complete line.
        drawer.SetToFirstState();
        // The reset empties the drawer, so the line read after Load can only come from the record.
        EXPECT_FALSE(drawer.GetLine(line));
        ASSERT_TRUE(drawer.Load(record.get()));
        EXPECT_TRUE(drawer.IsFinished());
        ASSERT_TRUE(drawer.GetLine(line));
        EXPECT_EQ(line, ULine(10, 20, 40, 60));
        // Damaged records change nothing.
        UPersistBLine three;
        // One point more than a line has. The refusal must come before anything is overwritten, as
        // the two loaded points are counted again afterwards.
        three.AllocPoints(3);
        EXPECT_FALSE(drawer.Load(&three));
        EXPECT_FALSE(drawer.Load(nullptr));
        EXPECT_EQ(drawer.GetPoints().size(), 2U);
    }
}

TEST(LineDrawersTest, TheFlowArrowTurnsWithTheAnchorKeyAndIsKept)
{
    LineDrawerEvents events;
    UPISADrawer drawer(&events);
    LineDrawerPlace(drawer, {UPoint(0, 0), UPoint(0, 30)});
    // Placing the points has already raised the count, so only the difference belongs to the
    // arrow.
    const int n_updates = events.nUpdated;
    std::vector<int> seen;
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_TRUE(drawer.OnChangeAnchor());
        seen.push_back(int(drawer.GetDirection()));
    }
    // The direction steps through three values and wraps: from 0 to 1, 2, back to 0 and on to 1.
    // Four steps therefore end one past the start, which makes a stored direction differ from that
    // of a new drawer.
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 0, 1}));
    EXPECT_EQ(events.nUpdated, n_updates + 4);
    std::unique_ptr<DrawerShapeInfo> info(drawer.GetDrawerShapeInfo());
    // A cast to a reference throws when the class is another one, so a wrong record kind fails the
    // test here without a null check.
    EXPECT_EQ(dynamic_cast<PISADrawerShapeInfo&>(*info).m_eDirection, UMeasDirection::ARROW_AWAY);

    UShapePersistObject* p_record = nullptr;
    ASSERT_TRUE(drawer.Save(p_record));
    std::unique_ptr<UShapePersistObject> record(p_record);
    UPISADrawer loaded(&events);
    ASSERT_TRUE(loaded.Load(record.get()));
    EXPECT_EQ(loaded.GetDirection(), UMeasDirection::ARROW_AWAY);
    // A direction no arrow has is read as the default.
    record->ResetAngle(9);
    ASSERT_TRUE(loaded.Load(record.get()));
    EXPECT_EQ(loaded.GetDirection(), UMeasDirection::ARROW_TOWARD);
}

TEST(LineDrawersTest, TheNTLineCarriesTheThicknessItWasGiven)
{
    // Works without an event handler: placing and finishing the line must not depend on one.
    UNTBLineDrawer drawer(nullptr);
    LineDrawerPlace(drawer, {UPoint(5, 5), UPoint(25, 5)});
    // Set after the line is finished, so the record has to take the value at the time it is asked
    // for. 2.5 is exact in a float, which allows the plain comparison.
    drawer.SetThickness(2.5F);
    std::unique_ptr<DrawerShapeInfo> info(drawer.GetDrawerShapeInfo());
    auto& nt = dynamic_cast<NTDrawerShapeInfo&>(*info);
    EXPECT_EQ(nt.m_fThickness, 2.5F);
    EXPECT_EQ(*nt.m_pLine, ULine(5, 5, 25, 5));
}

TEST(LineDrawersTest, CrossesPlaceTwoAxesAndAreValidOnceTheFirstIsALine)
{
    LineDrawerEvents events;
    // Both kinds of cross go through the same steps, as they share placing, validity and the
    // stored form.
    for (int n_kind = 0; n_kind < 2; ++n_kind)
    {
        std::unique_ptr<UCrossDrawer> drawer;
        if (n_kind == 0)
            drawer = std::make_unique<UDistCrossDrawer>(&events);
        else
            drawer = std::make_unique<UAreaCrossDrawer>(&events);
        EXPECT_FALSE(drawer->IsValidState());
        // Two clicks on one spot use up the first axis with a length of 0. The drawer has to be
        // reset before a real axis can be placed.
        LineDrawerPlace(*drawer, {UPoint(10, 10), UPoint(10, 10)});
        // A first axis of no length is no cross yet.
        EXPECT_FALSE(drawer->IsValidState());
        drawer->SetToFirstState();
        LineDrawerPlace(*drawer, {UPoint(10, 10), UPoint(50, 10)});
        EXPECT_TRUE(drawer->IsValidState());
        LineDrawerPlace(*drawer, {UPoint(30, 0), UPoint(30, 20)});
        EXPECT_TRUE(drawer->IsFinished());
        // The state is valid between the end of the first axis and the end of the second; a
        // finished cross no longer counts.
        EXPECT_FALSE(drawer->IsValidState());
        ULine axis;
        // Axes are counted from 0, so axis 1 is made of the third and fourth click, and 2 is
        // already out of range.
        ASSERT_TRUE(drawer->GetAxis(1, axis));
        EXPECT_EQ(axis, ULine(30, 0, 30, 20));
        EXPECT_FALSE(drawer->GetAxis(2, axis));

        UShapePersistObject* p_record = nullptr;
        ASSERT_TRUE(drawer->Save(p_record));
        std::unique_ptr<UShapePersistObject> record(p_record);
        ASSERT_NE(record, nullptr);
        const UShapePersistObject& stored = *record;
        EXPECT_EQ(typeid(stored), typeid(UPersistDistCross));
        EXPECT_EQ(record->m_nPointNum, 4);
        // The loading drawer is a distance cross in both rounds, so the four points of an area
        // cross are read by the other kind too.
        UDistCrossDrawer loaded(&events);
        ASSERT_TRUE(loaded.Load(record.get()));
        EXPECT_TRUE(loaded.IsFinished());
        EXPECT_EQ(loaded.GetPoints(), drawer->GetPoints());
    }
}

TEST(LineDrawersTest, TheDepthLineRunsFromTheTopOfTheRegionAndIsValidInsideIt)
{
    // The first byte is 7 and the language fills the other fifteen with zeros.
    unsigned char bytes[16] = {7};
    UDrawerDepth drawer(nullptr, UGUID(bytes));
    EXPECT_EQ(drawer.GetImageGuid(), UGUID(bytes));
    drawer.SetCanvasRegion(URect(0, 40, 300, 400));
    // A move alone is enough for a line. It drops straight from the region's top at y = 40 to the
    // cursor at y = 190, and x is the same at both ends.
    drawer.OnMouseMove(120, 190);
    std::unique_ptr<DrawerShapeInfo> info(drawer.GetDrawerShapeInfo());
    auto& depth = dynamic_cast<DepthDrawerShapeInfo&>(*info);
    EXPECT_TRUE(depth.m_bValid);
    EXPECT_EQ(*depth.m_pLine, ULine(120, 40, 120, 190));
    // Clicked: finished, stored as its one point.
    drawer.OnMouseLBDown(120, 190);
    EXPECT_TRUE(drawer.IsFinished());
    UShapePersistObject* p_record = nullptr;
    ASSERT_TRUE(drawer.Save(p_record));
    std::unique_ptr<UShapePersistObject> record(p_record);
    EXPECT_EQ(StoredPoints(*record), std::vector<UPoint>{UPoint(120, 190)});
    UDrawerDepth loaded(nullptr, UGUID(bytes));
    // The record holds only the clicked point, so the region that gives the line its upper end has
    // to be set on the new drawer again.
    loaded.SetCanvasRegion(URect(0, 40, 300, 400));
    ASSERT_TRUE(loaded.Load(record.get()));
    EXPECT_TRUE(loaded.IsFinished());
    // Outside its region (or without one) the line is not valid.
    UDrawerDepth outside(nullptr, UGUID(bytes));
    std::unique_ptr<DrawerShapeInfo> none(outside.GetDrawerShapeInfo());
    EXPECT_FALSE(dynamic_cast<DepthDrawerShapeInfo&>(*none).m_bValid);
}

TEST(LineDrawersTest, FivePointsCompleteTheSet)
{
    LineDrawerEvents events;
    UDrawerPoints drawer(&events);
    const std::vector<UPoint> points = {UPoint(1, 1), UPoint(2, 4), UPoint(3, 9), UPoint(4, 16), UPoint(5, 25)};
    // Stops one click short to show that the fifth point, and no earlier one, finishes the set.
    LineDrawerPlace(drawer, std::vector<UPoint>(points.begin(), points.begin() + 4));
    EXPECT_FALSE(drawer.IsFinished());
    LineDrawerPlace(drawer, {points[4]});
    EXPECT_TRUE(drawer.IsFinished());
    EXPECT_EQ(events.nFinished, 1);
    UShapePersistObject* p_record = nullptr;
    ASSERT_TRUE(drawer.Save(p_record));
    std::unique_ptr<UShapePersistObject> record(p_record);
    ASSERT_NE(record, nullptr);
    const UShapePersistObject& stored = *record;
    EXPECT_EQ(typeid(stored), typeid(UPersistPoints));
    EXPECT_EQ(StoredPoints(*record), points);
    UDrawerPoints loaded(&events);
    ASSERT_TRUE(loaded.Load(record.get()));
    EXPECT_TRUE(loaded.IsFinished());
    UPersistPoints six;
    // A point too many is refused even by a drawer that has just loaded a full set.
    six.AllocPoints(6);
    EXPECT_FALSE(loaded.Load(&six));
}

// Saved again into the record it came from, a shape keeps the frames the
// record names and stores its points anew.
TEST(LineDrawersTest, SavingIntoItsRecordKeepsTheFrames)
{
    LineDrawerEvents events;
    UDrawerPoints drawer(&events);
    const std::vector<UPoint> points = {UPoint(1, 1), UPoint(2, 4), UPoint(3, 9), UPoint(4, 16), UPoint(5, 25)};
    LineDrawerPlace(drawer, points);
    UPersistPoints kept;
    // Room for two points against the five of the drawer, so Save has to make the array anew and
    // cannot just copy into it.
    kept.AllocPoints(2);
    kept.m_nFrmNo = 12;
    kept.m_nFrmNo2 = UShapePersistObject::kAllFrames;
    // A pointer that is not null makes Save fill that record. It must come back unchanged, since
    // this one lives on the stack and nobody may delete or replace it.
    UShapePersistObject* p_record = &kept;
    ASSERT_TRUE(drawer.Save(p_record));
    EXPECT_EQ(p_record, &kept);
    EXPECT_EQ(StoredPoints(kept), points);
    EXPECT_EQ(kept.m_nFrmNo, 12);
    EXPECT_EQ(kept.m_nFrmNo2, UShapePersistObject::kAllFrames);
}

// The drawers that store their placed points as they stand: a record of one
// to all of their points loads (finished only with all of them) and saves
// back the same points; an empty record or one with a point too many is
// refused.
TEST(LineDrawersTest, StoredPointsLoadAndSaveBack)
{
    // The maker returns a raw pointer that the caller takes over. n_points is the number of points
    // at which a loaded drawer is finished.
    struct Kind
    {
        const char* name;
        std::function<UOutliner*(IOutlinerEventHandler*)> make;
        int n_points;
    };
    const std::vector<Kind> kinds = {
        {"angle", [](IOutlinerEventHandler* h) { return new UAngleDrawer(h); }, 3},
        {"circle", [](IOutlinerEventHandler* h) { return new UCircleDrawer(h); }, 2},
        {"cross", [](IOutlinerEventHandler* h) { return new UCrossDrawer(h); }, 4},
        {"points", [](IOutlinerEventHandler* h) { return new UDrawerPoints(h); }, 5},
        {"facial angle", [](IOutlinerEventHandler* h) { return new UFacialAngleDrawer(h, 4); }, 4},
        {"fold line", [](IOutlinerEventHandler* h) { return new UFoldLineDrawer(h, 3, false); }, 3},
        {"parallel", [](IOutlinerEventHandler* h) { return new UParallelDrawer(h, 3, false, false, false); }, 3},
    };
    LineDrawerEvents events;
    for (const Kind& kind : kinds)
    {
        SCOPED_TRACE(kind.name);
        // Runs from an empty record to one point too many. For the circle that is 0 to 3: 0 and 3
        // are refused, 1 loads unfinished and 2 loads finished.
        for (int n = 0; n <= kind.n_points + 1; ++n)
        {
            SCOPED_TRACE(n);
            std::vector<UPoint> points;
            // One record class serves all the kinds, so what decides here is the number of points.
            UPersistPoints record;
            record.AllocPoints(n);
            for (int i = 0; i < n; ++i)
            {
                // Gives (10, 20), (17, 23), (24, 32), (31, 47) and so on. No two are equal and no
                // three lie on a line, so a lost or swapped point shows in the comparison.
                points.emplace_back(int16_t(10 + 7 * i), int16_t(20 + 3 * i * i));
                record.m_pScreenPoints[i] = {points.back().GetX(), points.back().GetY()};
            }
            // A new drawer for each count, so no points of an earlier load can pass for those of
            // this one.
            std::unique_ptr<UOutliner> drawer(kind.make(&events));
            const bool fits = n >= 1 && n <= kind.n_points;
            ASSERT_EQ(drawer->Load(&record), fits);
            if (!fits)
                continue;
            EXPECT_EQ(drawer->IsFinished(), n == kind.n_points);
            EXPECT_EQ(drawer->GetPoints(), points);
            UShapePersistObject* p_saved = nullptr;
            // An unfinished shape can be saved too, and its record holds just the points placed so
            // far.
            ASSERT_TRUE(drawer->Save(p_saved));
            std::unique_ptr<UShapePersistObject> saved(p_saved);
            EXPECT_EQ(StoredPoints(*saved), points);
        }
    }
}

TEST(LineDrawersTest, HitTestShadowClearAndSimulatedCursor)
{
    UBLineDrawer drawer(nullptr);
    // Without points there is nothing to hit, even in a rectangle that covers the whole area used
    // here.
    EXPECT_FALSE(drawer.IsInRect(URect(0, 0, 100, 100)));
    LineDrawerPlace(drawer, {UPoint(10, 20), UPoint(40, 60)});
    EXPECT_TRUE(drawer.IsInRect(URect(0, 0, 100, 100)));
    // Half-open: an end on the right edge is outside.
    EXPECT_FALSE(drawer.IsInRect(URect(0, 0, 40, 100)));

    UBLineDrawer shadow(nullptr);
    // The copy is complete at once, without clicks: (10, 20) becomes (110, 15) and (40, 60)
    // becomes (140, 55).
    shadow.Shadow(&drawer, UPoint(100, -5));
    EXPECT_TRUE(shadow.IsFinished());
    ULine line;
    ASSERT_TRUE(shadow.GetLine(line));
    EXPECT_EQ(line, ULine(110, 15, 140, 55));

    shadow.ChangeColor(0x123456, -1);
    EXPECT_EQ(shadow.GetColor(), 0x123456U);
    // Clearing drops the points and erasing sets the hidden state, so both effects are checked: no
    // line is left and the drawer reports itself erased.
    shadow.ClearShapeInfo();
    shadow.EraseAll();
    EXPECT_TRUE(shadow.IsErased());
    EXPECT_FALSE(shadow.GetLine(line));
    EXPECT_FALSE(shadow.IsFinished());
    // The simulated cursor keeps a place and colour of its own and can be shown while the shape is
    // empty and erased.
    shadow.ShowSimulatedCursor(0xFF00, shadow.GetFirstStarMarkHandlerIndex(), UPoint(7, 8), true);
    EXPECT_TRUE(shadow.IsSimulatedCursorShown());
    EXPECT_EQ(shadow.GetSimulatedCursorPos(), UPoint(7, 8));
    EXPECT_EQ(shadow.GetSimulatedCursorColor(), 0xFF00U);
    // The next change shows the shape again.
    shadow.OnMouseMove(3, 3);
    EXPECT_FALSE(shadow.IsErased());
}
