// A ruler's stored geometry: saving and loading each record kind, binding
// to frames, following and flipping with the image, the valid region, and
// stored counts that cannot be right.

#include "RulerTestKit.h"

#include "MeasRecorder.h"
#include "UPersistEllipse.h"
#include "UPersistLine.h"
#include "UPersistPoints.h"
#include "UPersistSpline.h"

#include <functional>
#include <typeinfo>

namespace ruler_test
{
namespace
{
using GeometryRecordMaker = std::function<UShapePersistObject*()>;

// Reads m_nPointNum entries without looking at the array, so the record passed in must have that
// many screen points behind its count. A count of zero gives an empty vector. Returning UPoint
// values lets a whole shape be compared in one expectation.
std::vector<UPoint> GeometryPoints(const UShapePersistObject& record)
{
    std::vector<UPoint> points;
    for (int i = 0; i < record.m_nPointNum; ++i)
        points.emplace_back(record.m_pScreenPoints[i].x, record.m_pScreenPoints[i].y);
    return points;
}
} // namespace

// Holds one fixed shape in three forms: drawn by two clicks, stored in a record, and as the
// expected points. The coordinates in all three must stay equal, because the tests draw or load
// one form and compare it with another.
class RulerGeometryTest : public RulerTest
{
protected:
    // A line ruler placed from (20, 30) to (80, 70) and finished.
    TestLineRuler* DrawLine(UShapePersistObject* p_prototype = nullptr)
    {
        TestLineRuler* p_ruler = MakeRuler(nullptr, 2, p_prototype);
        Click(p_ruler, 20, 30);
        Click(p_ruler, 80, 70);
        return p_ruler;
    }
    // One record with those points, in the frame given.
    static std::unique_ptr<UShapePersistObject> LineRecord(int n_frame)
    {
        auto p_record = std::make_unique<UShapePersistObject>();
        // AllocPoints has to come first, since it provides the arrays that the next lines write
        // into. Only screen points and the frame are set here; the image coordinates in m_pBCoords
        // stay as the allocation left them.
        p_record->AllocPoints(2);
        p_record->m_pScreenPoints[0] = {20, 30};
        p_record->m_pScreenPoints[1] = {80, 70};
        p_record->m_nFrmNo = n_frame;
        return p_record;
    }
    static std::vector<UPoint> Line() { return {UPoint(20, 30), UPoint(80, 70)}; }
};

TEST_F(RulerGeometryTest, EachRecordKindRoundTripsThroughSaveAndLoad)
{
    // fnMake is a factory and not a ready record because each case needs three separate objects:
    // one to compare types with, one as prototype for the source ruler and one for the target.
    struct Case
    {
        const char* szName;
        GeometryRecordMaker fnMake;
        long long nView;
    };
    const std::vector<Case> cases = {
        {"plain on B", [] { return new UShapePersistObject(); }, 0},
        {"line on B", [] { return new UPersistLine(); }, 0},
        {"ellipse on colour", [] { return new UPersistEllipse(); }, 2},
        {"points on B", [] { return new UPersistPoints(); }, 0},
        {"spline on B", [] { return new UPersistSpline(12, true); }, 0},
        {"line on M", [] { return new UPersistLine(); }, 1},
        {"plain on Zuvavir", [] { return new UShapePersistObject(); }, 3},
    };
    // Binding is switched on before anything is drawn, so the finished shape takes frame 4. The
    // same 4 is then expected in the saved record and again in the ruler that loads it.
    Img().bCanBind = true;
    Img().nCurrentFrame = 4;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.szName);
        m_pView->nViewType = c.nView;
        std::unique_ptr<UShapePersistObject> p_kind(c.fnMake());
        // The typeid checks work on references to the base class, so they compare the dynamic
        // types. A ruler that saved a plain record for a line prototype would fail here even with
        // the right points.
        const UShapePersistObject& kind = *p_kind;
        TestLineRuler* p_source = DrawLine(c.fnMake());
        UShapePersistObject* records[1] = {};
        int n_count = 0;
        // Save fills the array and raises n_count from zero. The record it hands out belongs to
        // the caller, so it goes straight into a unique_ptr, after the count has shown that there
        // is one.
        p_source->Save(records, n_count, SAVE_FOR_RECORD);
        ASSERT_EQ(1, n_count);
        std::unique_ptr<UShapePersistObject> p_saved(records[0]);
        ASSERT_NE(nullptr, p_saved);
        const UShapePersistObject& saved = *p_saved;
        EXPECT_EQ(typeid(kind), typeid(saved));
        EXPECT_EQ(Line(), GeometryPoints(*p_saved));
        EXPECT_EQ(4, p_saved->m_nFrmNo);
        if (c.nView == 0 || c.nView == 2)
        {
            // The image's own coordinates (the fake maps them one to one).
            ASSERT_NE(nullptr, p_saved->m_pBCoords);
            // m_pBCoords is a flat list of x, y pairs, so two points take four doubles: (20, 30)
            // and (80, 70) are stored as 20, 30, 80, 70.
            EXPECT_EQ((std::vector<double>{20, 30, 80, 70}),
                      std::vector<double>(p_saved->m_pBCoords, p_saved->m_pBCoords + 4));
        }

        // The subscriber is created after the source ruler was drawn and saved, so the one message
        // expected below can come only from the target. It lives inside the loop, which gives each
        // case an empty list.
        meas_test::MeasSubscriber subscriber({5376});
        TestLineRuler* p_target = MakeRuler(nullptr, 2, c.fnMake());
        // Forget runs after the target is made and before it loads. The single entry expected in
        // vecSets is then the result that Load itself produced, without any clicks.
        m_controller.Forget();
        const UShapePersistObject* loaded[1] = {p_saved.get()};
        p_target->Load(loaded, 1, LOAD_FROM_STORED, 0);
        EXPECT_EQ(Line(), p_target->Drawer()->GetPoints());
        ASSERT_EQ(1u, m_controller.vecSets.size());
        EXPECT_EQ(std::vector<int32_t>{meas_test::LineTestCalculator::s_nLength}, m_controller.vecSets[0].Meanings());
        EXPECT_EQ(1u, subscriber.vecMessages.size());
        EXPECT_EQ(RULER_COLOR_INACTIVE, m_pPort->nColorType);
        ASSERT_NE(nullptr, p_target->GetPersistObjects()[0]);
        const UShapePersistObject& bound = *p_target->GetPersistObjects()[0];
        EXPECT_EQ(typeid(kind), typeid(bound));
        EXPECT_EQ(4, p_target->GetPersistObjects()[0]->m_nFrmNo);
        EXPECT_TRUE(p_target->IsPersistObjectsBound());
        delete p_target;
        delete p_source;
    }
}

TEST_F(RulerGeometryTest, AStillImageRulerBelongsToAllFramesAndShowsOnEach)
{
    Img().bCanBind = true;
    Img().nCurrentFrame = 4;
    // With nFrameBinding at 0 the drawn shape is stored as kAllFrames, although the current frame
    // is 4 and binding is possible.
    m_pView->nFrameBinding = 0;
    TestLineRuler* p_source = DrawLine();
    ASSERT_NE(nullptr, p_source->GetPersistObjects()[0]);
    EXPECT_EQ(UShapePersistObject::kAllFrames, p_source->GetPersistObjects()[0]->m_nFrmNo);
    UShapePersistObject* records[1] = {};
    int n_count = 0;
    p_source->Save(records, n_count, SAVE_FOR_RECORD);
    std::unique_ptr<UShapePersistObject> p_saved(records[0]);
    EXPECT_EQ(UShapePersistObject::kAllFrames, p_saved->m_nFrmNo);

    // From here the shown frame decides. The record for frame 4 must be visible on 4 and hidden on
    // 1, 2 and 9, while the all-frames record must be visible on all four.
    m_pView->nFrameBinding = 1;
    std::unique_ptr<UShapePersistObject> p_framed = LineRecord(4);
    for (int n_frame : {1, 2, 4, 9})
    {
        SCOPED_TRACE(n_frame);
        m_pView->nShownFrame = n_frame;
        for (const UShapePersistObject* p_record : {p_saved.get(), p_framed.get()})
        {
            TestLineRuler* p_target = MakeRuler();
            const UShapePersistObject* loaded[1] = {p_record};
            p_target->Load(loaded, 1, LOAD_FROM_STORED, 0);
            // The port is hidden first so that a visible port afterwards can only be the work of
            // DoImgFollow, not a state left over from making or loading the ruler.
            m_pPort->Hide();
            p_target->DoImgFollow();
            const bool b_every_frame = p_record == p_saved.get();
            EXPECT_EQ(b_every_frame || n_frame == 4, m_pPort->bVisible);
            delete p_target;
        }
    }
}

TEST_F(RulerGeometryTest, SavingKeepsOrReplacesTheStoredFrameByViewKind)
{
    // nStored is the frame number in the record that is loaded; nSaved is the one expected after
    // saving while the current frame is 9.
    struct Case
    {
        const char* szName;
        long long nView;
        int nStored;
        int nSaved;
    };
    // A stored 6 shows the difference between the views: types 0 and 2 save 6 again, types 1 and 3
    // replace it with the current 9, and type 5 saves -1. A stored -2 survives in types 0 and 1,
    // and a stored -1 becomes 9 in type 0.
    const std::vector<Case> cases = {
        {"B keeps a positive frame", 0, 6, 6},
        {"B keeps every frame", 0, -2, -2},
        {"B asks for an unbound one", 0, -1, 9},
        {"colour keeps a positive frame", 2, 6, 6},
        {"M takes the current frame", 1, 6, 9},
        {"M keeps every frame", 1, -2, -2},
        {"Zuvavir takes the current frame", 3, 6, 9},
        {"volume leaves the drawer's", 5, 6, -1},
    };
    Img().nCurrentFrame = 9;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.szName);
        m_pView->nViewType = c.nView;
        TestLineRuler* p_ruler = MakeRuler();
        std::unique_ptr<UShapePersistObject> p_record = LineRecord(c.nStored);
        const UShapePersistObject* loaded[1] = {p_record.get()};
        p_ruler->Load(loaded, 1, LOAD_FROM_STORED, 0);
        // Load must keep the stored number untouched in every view. Checking it here means that a
        // different number in the saved record was put there by Save.
        ASSERT_EQ(c.nStored, p_ruler->GetPersistObjects()[0]->m_nFrmNo);
        UShapePersistObject* records[1] = {};
        int n_count = 0;
        p_ruler->Save(records, n_count, SAVE_FOR_RECORD);
        std::unique_ptr<UShapePersistObject> p_saved(records[0]);
        EXPECT_EQ(c.nSaved, p_saved->m_nFrmNo);
        delete p_ruler;
    }
}

TEST_F(RulerGeometryTest, AHorizontalFlipReloadsTwoDimensionalViewsFromTheImage)
{
    struct Case
    {
        const char* szName;
        long long nView;
        std::vector<UPoint> vecAfter;
    };
    const std::vector<Case> cases = {
        // The image side now maps image x to 200 - x and y to 150 - y.
        {"B", 0, {UPoint(180, 120), UPoint(120, 80)}},
        {"colour", 2, {UPoint(180, 120), UPoint(120, 80)}},
        // Other views mirror the screen points about the axis.
        {"wide", 4, {UPoint(180, 30), UPoint(120, 70)}},
    };
    Img().bCanBind = true;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.szName);
        // The previous case left the mapping flipped. It has to be one to one again before the
        // next ruler is drawn, or the stored image coordinates would no longer equal the clicked
        // points.
        Img().dBScale = 1.0;
        Img().nBOffsetX = 0;
        Img().nBOffsetY = 0;
        m_pView->nViewType = c.nView;
        TestLineRuler* p_ruler = DrawLine();
        ASSERT_TRUE(p_ruler->IsPersistObjectsBound());
        // The mapping changes while the ruler still holds its old points. Reloading gives x = 200
        // - 20 = 180 and y = 150 - 30 = 120. Mirroring about x = 100 also gives 180 but leaves y
        // at 30, so the y values tell the two ways apart.
        Img().dBScale = -1.0;
        Img().nBOffsetX = 200;
        Img().nBOffsetY = 150;
        p_ruler->HRevert(100);
        EXPECT_EQ(c.vecAfter, p_ruler->Drawer()->GetPoints());
        delete p_ruler;
    }
}

TEST_F(RulerGeometryTest, MovesShiftTheStoredShapeAndReloadIt)
{
    Img().bCanBind = true;
    // In view type 4 a flip works on the screen points, so the expected values below follow from
    // the screen coordinates alone.
    m_pView->nViewType = 4;
    TestLineRuler* p_ruler = DrawLine();
    // The move adds to each point: (20, 30) becomes (25, 20) and (80, 70) becomes (85, 60).
    p_ruler->MoveBy(5, -10);
    EXPECT_EQ((std::vector<UPoint>{UPoint(25, 20), UPoint(85, 60)}), p_ruler->Drawer()->GetPoints());
    // A flip about y = 50 turns y into 100 - y, so 20 becomes 80 and 60 becomes 40, with x
    // unchanged. It starts from the moved points: if the stored shape had not moved, the first y
    // would come out as 70.
    p_ruler->VRevert(50);
    EXPECT_EQ((std::vector<UPoint>{UPoint(25, 80), UPoint(85, 40)}), p_ruler->Drawer()->GetPoints());
}

TEST_F(RulerGeometryTest, TheValidRegionMattersOnlyWhileTheImageIsZoomed)
{
    struct Case
    {
        const char* szName;
        bool bZoomed;
        URect region;
        bool bValid;
    };
    // The shape runs from (20, 30) to (80, 70). The first region holds none of it and still
    // passes, because the image is not zoomed. The last region holds the first point but not the
    // second, so a shape that is only partly inside counts as outside.
    const std::vector<Case> cases = {
        {"not zoomed, shape outside", false, URect(0, 0, 10, 10), true},
        {"zoomed, shape inside", true, URect(0, 0, 100, 100), true},
        {"zoomed, shape outside", true, URect(0, 0, 50, 50), false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.szName);
        Img().bZoomed = c.bZoomed;
        Img().imgRegion = c.region;
        TestLineRuler* p_ruler = MakeRuler();
        std::unique_ptr<UShapePersistObject> p_record = LineRecord(4);
        const UShapePersistObject* loaded[1] = {p_record.get()};
        p_ruler->Load(loaded, 1, LOAD_FROM_STORED, 0);
        EXPECT_EQ(c.bValid, p_ruler->IsInImgValidRegion());
        // The port is shown before following, so the hidden port expected for an invalid region is
        // the result of DoImgFollow, and in the valid cases the call must leave it visible.
        m_pPort->Show();
        p_ruler->DoImgFollow();
        EXPECT_EQ(c.bValid, m_pPort->bVisible);
        delete p_ruler;
    }
}

TEST_F(RulerGeometryTest, FollowingNeedsAGeometryBeyondTheOrigin)
{
    struct Case
    {
        const char* szName;
        std::vector<double> vecCoords;
        bool bFollows;
    };
    // The list holds x, y pairs. A value of 1e-7 still counts as zero, so the check has a
    // tolerance, while a single clear coordinate such as 5.0 is enough, even when the point comes
    // after one at the origin.
    const std::vector<Case> cases = {
        {"one point at the origin", {0.0, 0.0}, false},
        {"origin then a point", {0.0, 0.0, 3.0, 4.0}, true},
        {"origin twice", {0.0, 0.0, 0.0, 1e-7}, false},
        {"a point", {5.0, 0.0}, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.szName);
        TestLineRuler* p_ruler = MakeRuler();
        auto p_record = std::make_unique<UShapePersistObject>();
        p_record->AllocPoints(int(c.vecCoords.size() / 2));
        // Only the image coordinates are filled, as these are what the cases vary. AllocPoints was
        // given half the list's length because each point takes two doubles.
        std::copy(c.vecCoords.begin(), c.vecCoords.end(), p_record->m_pBCoords);
        const UShapePersistObject* loaded[1] = {p_record.get()};
        p_ruler->Load(loaded, 1, LOAD_FROM_STORED, 0);
        EXPECT_EQ(c.bFollows, p_ruler->IsSupportImgFollow(true));
        delete p_ruler;
    }
}

TEST_F(RulerGeometryTest, ShowingAVisibleRulerDoesNotCallTheController)
{
    TestLineRuler* p_ruler = MakeRuler();
    // A new ruler's port is already visible, so the first request to show changes nothing and must
    // not reach the controller. Hiding and then showing again are real changes and give one call
    // each.
    ASSERT_TRUE(m_pPort->bVisible);
    p_ruler->OnRulerVisible(true, false);
    EXPECT_EQ(0, m_controller.Count("Visible 1"));
    p_ruler->OnRulerVisible(false, false);
    EXPECT_EQ(1, m_controller.Count("Visible 0"));
    EXPECT_FALSE(m_pPort->bVisible);
    p_ruler->OnRulerVisible(true, false);
    EXPECT_EQ(1, m_controller.Count("Visible 1"));
    // The first label stays: setting 7 while 4 is in place has no effect. Setting 0 clears the
    // label, after which the getter answers -1 for no shadow.
    p_ruler->SetShadowLabel(4);
    p_ruler->SetShadowLabel(7);
    EXPECT_EQ(4, p_ruler->GetShadowLabel());
    p_ruler->SetShadowLabel(0);
    EXPECT_FALSE(p_ruler->HasShadowRuler());
    EXPECT_EQ(-1, p_ruler->GetShadowLabel());
}

TEST_F(RulerGeometryTest, StoredCountsThatCannotBeRightLoadNothing)
{
    // nCount is what Load is told, nPresent is how many leading slots really hold a record, and
    // szReport is the text of the one assertion expected.
    struct Case
    {
        const char* szName;
        int nCount;
        int nPresent;
        const char* szReport;
    };
    const std::vector<Case> cases = {
        {"negative", -1, 1, "n_count >= 0"},
        {"more than present", 2, 1, "n_count <= records present"},
        {"more than a frame holds", 9, 8, "n_count <= records present"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.szName);
        TestLineRuler* p_ruler = MakeRuler();
        std::vector<std::unique_ptr<UShapePersistObject>> owned;
        // The array must be at least as long as the largest nCount, which is 9. Slots beyond
        // nPresent stay null, so for a count of 2 with one record slot 1 is null, and Load can
        // notice it without reading past the end.
        const UShapePersistObject* records[9] = {};
        for (int i = 0; i < c.nPresent; ++i)
        {
            owned.push_back(LineRecord(3));
            records[i] = owned.back().get();
        }
        m_controller.Forget();
        p_ruler->Load(records, c.nCount, LOAD_FROM_STORED, 0);
        EXPECT_EQ(m_pAsserts->Reported(), std::vector<std::string>{c.szReport});
        // The report list is compared as a whole in each case, so it has to be emptied here or the
        // next case would find two entries.
        m_pAsserts->Clear();
        // One bad count rejects the whole load. Even the good records at the front must not reach
        // the drawer, the controller or the ruler's own list.
        EXPECT_TRUE(p_ruler->Drawer()->vecCalls.empty());
        EXPECT_TRUE(m_controller.vecSets.empty());
        EXPECT_EQ(nullptr, p_ruler->GetPersistObjects()[0]);
        delete p_ruler;
    }
}

TEST_F(RulerGeometryTest, ARecordWhosePointsDisagreeWithItsArraysIsSkipped)
{
    // A count with no screen points behind it: the drawer never reads it.
    TestLineRuler* p_ruler = MakeRuler();
    UShapePersistObject hollow;
    hollow.m_nPointNum = 40;
    const UShapePersistObject* loaded[1] = {&hollow};
    p_ruler->Load(loaded, 1, LOAD_FROM_STORED, 0);
    EXPECT_EQ(m_pAsserts->Reported(), std::vector<std::string>{"record points match their count"});
    m_pAsserts->Clear();
    EXPECT_TRUE(p_ruler->Drawer()->vecCalls.empty());

    // Point information is copied only from a record whose list is there.
    std::unique_ptr<UShapePersistObject> p_good = LineRecord(3);
    UShapePersistObject no_list;
    no_list.AllocPoints(3);
    delete[] no_list.m_pBCoords;
    // This record keeps its count of 3 and its screen points but loses its image coordinates. The
    // pointer is set to null so that the record does not go on pointing at freed memory.
    no_list.m_pBCoords = nullptr;
    UShapePersistObject target;
    target.AllocPoints(1);
    UShapePersistObject* dest[2] = {&target, &target};
    const UShapePersistObject* source[2] = {&no_list, p_good.get()};
    p_ruler->CopyPointInfoFromDataList(dest, source, 1);
    EXPECT_EQ(m_pAsserts->Reported(), std::vector<std::string>{"record points match their count"});
    m_pAsserts->Clear();
    // The refused copy must leave the destination as it was, with its own single point and not the
    // count of 3 from the source.
    EXPECT_EQ(1, target.m_nPointNum);
    // A longer source makes the destination room first.
    p_good->m_pBCoords[3] = 7.5;
    // Passing source + 1 makes the good record the first entry, so the broken one is not looked at
    // again. The frame number, 3, is copied together with the points.
    p_ruler->CopyPointInfoFromDataList(dest, source + 1, 1);
    ASSERT_EQ(2, target.m_nPointNum);
    EXPECT_EQ(7.5, target.m_pBCoords[3]);
    EXPECT_EQ(3, target.m_nFrmNo);
}

TEST_F(RulerGeometryTest, SeveralRecordsOnAOneDrawerRulerStayInsideItsArray)
{
    TestLineRuler* p_ruler = MakeRuler();
    std::unique_ptr<UShapePersistObject> p_first = LineRecord(3);
    std::unique_ptr<UShapePersistObject> p_second = LineRecord(5);
    const UShapePersistObject* loaded[2] = {p_first.get(), p_second.get()};
    // Binding 0 makes both loaded records, stored for frames 3 and 5, belong to all frames. The
    // loop below checks both entries, since the handling must cover the second record although the
    // ruler has just one drawer.
    m_pView->nFrameBinding = 0;
    p_ruler->Load(loaded, 2, LOAD_FROM_STORED, 0);
    ASSERT_EQ(2, p_ruler->GetPersistObjectCount());
    for (int i = 0; i < 2; ++i)
    {
        ASSERT_NE(nullptr, p_ruler->GetPersistObjects()[i]);
        EXPECT_EQ(UShapePersistObject::kAllFrames, p_ruler->GetPersistObjects()[i]->m_nFrmNo);
    }
    delete p_ruler;
}
TEST_F(RulerGeometryTest, AnglesOnFlippedImagesAreTurnedByQuadrant)
{
    struct Case
    {
        int nMode;
        int nAngle;
        int nRotation;
        int nResult;
    };
    // Two conditions matter: mode 180, and a rotation of 90 or 270. When exactly one holds, the
    // result is -2 times the angle, brought into 0 to 360: 30 gives 300, 200 gives 320. When
    // neither or both hold, 180 is added: 30 gives 120, and 300 gives 180 - 600 = -420, which is
    // 300.
    const std::vector<Case> cases = {
        {90, 30, 0, 90},     // other modes come back unchanged
        {180, 30, 0, 300},   // first quadrant: one of the two conditions
        {360, 30, 0, 120},   // neither
        {360, 30, 90, 300},  // sideways only
        {180, 100, 0, 160},  // second quadrant: one condition
        {360, 100, 0, 340},  // neither
        {180, 300, 270, 300}, // above 270: both
        {180, 200, 0, 320},  // third quadrant
    };
    TestLineRuler* p_ruler = MakeRuler();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.nMode) + " " + std::to_string(c.nAngle) + " " + std::to_string(c.nRotation));
        // One ruler serves all cases, so the rotation has to be read afresh on each call and not
        // kept from when the ruler was made.
        Img().nRotation = c.nRotation;
        EXPECT_EQ(c.nResult, p_ruler->CalcReverseAngle(c.nMode, c.nAngle));
    }
}
} // namespace ruler_test

