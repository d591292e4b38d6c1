// The shape records a saved ruler is rebuilt from, by ruler type, against a
// table typed apart from the code (tests/data/frmdata/ruler-shapes.tsv),
// with their construction values, the spline limits, the version switch
// and the dropping of rulers without a first shape.

#include "FrmDataSupport.h"
#include "UFoldLine.h"
#include "UPersistAutoEF.h"
#include "UPersistDistEdge.h"
#include "UPersistErose.h"
#include "UPersistPWSpline.h"
#include "UPersistSegment.h"
#include "UPersistSpline.h"

#include <array>
#include <fstream>
#include <sstream>

namespace
{
using ShapeSlots = std::array<UShapePersistObject*, UFrmRulerData::s_nShapeSlotNum>;

// One row of the table: a ruler type and the class names expected in slots 0 to 3, with "-" for a
// slot that stays empty.
struct ShapeRowExpected
{
    int32_t nType = 0;
    std::array<std::string, 4> classes;
};

// Reads the table as fields separated by white space and skips empty lines and lines starting with
// #. A row with too few names keeps empty strings, which match nothing ClassOf returns, so the
// comparison fails. A file that cannot be opened gives no rows, which the caller's row count
// catches.
std::vector<ShapeRowExpected> ExpectedShapeRows()
{
    std::ifstream in(frm_test::DataPath("ruler-shapes.tsv"));
    std::vector<ShapeRowExpected> rows;
    std::string line;
    while (std::getline(in, line))
    {
        if (line.empty() || line[0] == '#')
            continue;
        std::istringstream fields(line);
        ShapeRowExpected row;
        fields >> row.nType;
        for (std::string& str_class : row.classes)
            fields >> str_class;
        rows.push_back(row);
    }
    return rows;
}

// Turns a slot into text that can be compared with the table: "-" for an empty slot, the class
// name for a UPersistShape, and "?" for a record that is not one.
std::string ClassOf(const UShapePersistObject* p_shape)
{
    if (p_shape == nullptr)
        return "-";
    const auto* p_persist = dynamic_cast<const UPersistShape*>(p_shape);
    return p_persist != nullptr ? p_persist->GetClassName() : "?";
}

// Sets each slot to null after deleting it, so the array can go straight into the next LoadShape
// and an unfilled slot is recognised as null.
void FreeShapeSlots(ShapeSlots& slots)
{
    for (UShapePersistObject*& p_shape : slots)
    {
        delete p_shape;
        p_shape = nullptr;
    }
}

// A ruler group holding only a shape count.
std::unique_ptr<UGroupParaNode> RulerGroupWithCount(int32_t n_shape_count)
{
    // The count matters only to some ruler types. The tests vary it for 104 and 149, where it
    // decides about a second shape.
    auto group = std::make_unique<UGroupParaNode>("Measurement_Single_Ruler0");
    group->AddNode(new USingleParaNode("Measurement_Ruler_Shape_Count", n_shape_count));
    return group;
}

class FrmShapesTest : public frm_test::FrmDataFixture
{
};
} // namespace

// Runs LoadShape once per table row and compares the first four slots by class name. The table has
// no columns for the slots after that, so they must be null.
TEST_F(FrmShapesTest, EveryRulerTypeMakesTheShapesOfTheTable)
{
    const std::vector<ShapeRowExpected> rows = ExpectedShapeRows();
    // Without this check a missing or shortened table would let the loop pass with little or
    // nothing tested.
    ASSERT_EQ(rows.size(), 201u);
    for (const ShapeRowExpected& row : rows)
    {
        SCOPED_TRACE(row.nType);
        // A count of 2 makes the types that depend on it fill their second slot as well.
        auto group = RulerGroupWithCount(2);
        ShapeSlots slots{};
        UShapePersistObject* p_first =
            UFrmMeasDataVisitorTestAccess::LoadShape(*group, slots.data(), 8, row.nType, 5);
        // LoadShape returns the shape in slot 0, which is null for a type that makes none.
        EXPECT_EQ(p_first, slots[0]);
        for (size_t slot = 0; slot < 4; ++slot)
            EXPECT_EQ(ClassOf(slots[slot]), row.classes[slot]) << "slot " << slot;
        for (size_t slot = 4; slot < slots.size(); ++slot)
            EXPECT_EQ(slots[slot], nullptr) << "slot " << slot;
        // The version handed to LoadShape has to reach every shape made, not just the first.
        for (UShapePersistObject* p_shape : slots)
        {
            if (p_shape != nullptr)
            {
                EXPECT_EQ(p_shape->GetFrmVersion(), 5);
            }
        }
        FreeShapeSlots(slots);
    }
}

// Covers what the table cannot express, since its rows are checked with one count and one version
// only.
TEST_F(FrmShapesTest, CountAndVersionDependentShapes)
{
    struct Case
    {
        int32_t nType;
        int32_t nShapeCount;
        int32_t nVersion;
        const char* szSlot0;
        const char* szSlot1;
    };
    // Types 104 and 149 make a second erose shape from a count of 2 on, and a count of 0 still
    // gives the first. Types 34, 97 and 122 give a line for the older versions 3 or 4 and an auto
    // trace record for version 5. Types 7, 0, 189 and -1 make nothing.
    const Case cases[] = {
        {104, 1, 5, "UPersistErose", "-"},     {104, 2, 5, "UPersistErose", "UPersistErose"},
        {149, 1, 5, "UPersistErose", "-"},     {149, 3, 5, "UPersistErose", "UPersistErose"},
        {104, 0, 5, "UPersistErose", "-"},     {34, 0, 4, "UPersistLine", "-"},
        {34, 0, 5, "UPersistAutoTraceInfo", "-"}, {97, 0, 4, "UPersistLine", "-"},
        {97, 0, 5, "UPersistAutoTraceInfo", "-"}, {122, 0, 3, "UPersistLine", "-"},
        {122, 0, 5, "UPersistAutoTraceInfo", "-"}, {7, 2, 5, "-", "-"},
        {0, 2, 5, "-", "-"},                   {189, 2, 5, "-", "-"},
        {-1, 2, 5, "-", "-"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.nType) + " count " + std::to_string(c.nShapeCount) + " version " +
                     std::to_string(c.nVersion));
        auto group = RulerGroupWithCount(c.nShapeCount);
        ShapeSlots slots{};
        UFrmMeasDataVisitorTestAccess::LoadShape(*group, slots.data(), 8, c.nType, c.nVersion);
        EXPECT_EQ(ClassOf(slots[0]), c.szSlot0);
        EXPECT_EQ(ClassOf(slots[1]), c.szSlot1);
        // Types that make no shape leave slot 0 null, so there is no version to compare.
        if (slots[0] != nullptr)
        {
            EXPECT_EQ(slots[0]->GetFrmVersion(), c.nVersion);
        }
        FreeShapeSlots(slots);
    }
}

// Looks inside the created shapes, first without and then with stored spline limits, and finally
// at types built with fixed numbers.
TEST_F(FrmShapesTest, ConstructionValuesAndSplineLimits)
{
    ShapeSlots slots{};
    auto group = RulerGroupWithCount(0);
    // Without the spline groups: the defaults.
    UFrmMeasDataVisitorTestAccess::LoadShape(*group, slots.data(), 8, 30, 5);
    // Stops the test on a wrong class, because the static casts that follow are valid only for
    // this one.
    ASSERT_NE(dynamic_cast<UPersistSpline*>(slots[0]), nullptr);
    EXPECT_EQ(static_cast<UPersistSpline*>(slots[0])->GetLimit(), 12);
    EXPECT_FALSE(static_cast<UPersistSpline*>(slots[0])->GetFlag());
    FreeShapeSlots(slots);
    UFrmMeasDataVisitorTestAccess::LoadShape(*group, slots.data(), 8, 121, 5);
    ASSERT_NE(dynamic_cast<UPersistPWSpline*>(slots[0]), nullptr);
    EXPECT_EQ(static_cast<UPersistPWSpline*>(slots[0])->GetPwLimit(), 50);
    FreeShapeSlots(slots);

    // With them (holding only the limit, so the shapes' own reading stops
    // before it and the constructed limit shows).
    auto* p_spline = new UGroupParaNode("UPersistSpline0");
    // The limits are stored as 16-bit values, unlike the shape count, which is a 32-bit one.
    p_spline->AddNode(new USingleParaNode("limit", int16_t(20)));
    group->AddNode(p_spline);
    auto* p_pw = new UGroupParaNode("UPersistPWSpline0");
    p_pw->AddNode(new USingleParaNode("pw_limit", int16_t(70)));
    group->AddNode(p_pw);
    // The group now carries a limit, so the spline in slot 0 is built with 20 where the default
    // was 12. The 0 at the end of the group name is the slot number.
    UFrmMeasDataVisitorTestAccess::LoadShape(*group, slots.data(), 8, 40, 5);
    EXPECT_EQ(static_cast<UPersistSpline*>(slots[0])->GetLimit(), 20);
    EXPECT_EQ(ClassOf(slots[1]), "UPersistSegment");
    FreeShapeSlots(slots);
    UFrmMeasDataVisitorTestAccess::LoadShape(*group, slots.data(), 8, 33, 5);
    // 70 from the stored group replaces the default of 50.
    EXPECT_EQ(static_cast<UPersistPWSpline*>(slots[0])->GetPwLimit(), 70);
    FreeShapeSlots(slots);

    UFrmMeasDataVisitorTestAccess::LoadShape(*group, slots.data(), 8, 58, 5);
    EXPECT_EQ(static_cast<UPersistErose*>(slots[0])->GetValue0(), 10000);
    EXPECT_EQ(static_cast<UPersistErose*>(slots[0])->GetValue1(), 500);
    FreeShapeSlots(slots);
    // Another class than type 58, but built with the same two numbers.
    UFrmMeasDataVisitorTestAccess::LoadShape(*group, slots.data(), 8, 179, 5);
    EXPECT_EQ(static_cast<UPersistDistEdge*>(slots[0])->GetValue0(), 10000);
    EXPECT_EQ(static_cast<UPersistDistEdge*>(slots[0])->GetValue1(), 500);
    FreeShapeSlots(slots);
    UFrmMeasDataVisitorTestAccess::LoadShape(*group, slots.data(), 8, 102, 5);
    EXPECT_EQ(static_cast<UFoldLine*>(slots[0])->GetLineCount(), 5);
    EXPECT_EQ(ClassOf(slots[1]), "UPersistBLine");
    FreeShapeSlots(slots);
    // Fewer slots asked for than the type fills: only those are made.
    UFrmMeasDataVisitorTestAccess::LoadShape(*group, slots.data(), 2, 14, 5);
    EXPECT_EQ(ClassOf(slots[1]), "UPersistJoint");
    // Null here means LoadShape kept to the two slots it was given, as FreeShapeSlots had cleared
    // the whole array before.
    EXPECT_EQ(slots[2], nullptr);
    FreeShapeSlots(slots);
}

// Empty slots are skipped and do not count as failures, so saving no shapes at all answers true.
// One shape that cannot be saved turns the whole answer to false, even though others were written.
TEST_F(FrmShapesTest, SaveAnswersTheAndOfEveryPresentShape)
{
    UGroupParaNode group("r");
    ShapeSlots slots{};
    EXPECT_TRUE(UFrmMeasDataVisitorTestAccess::SaveShape(group, slots.data(), 8));
    EXPECT_TRUE(group.GetNodeList().empty());
    slots[0] = new UPersistBLine();
    slots[3] = new UPersistSegment();
    EXPECT_TRUE(UFrmMeasDataVisitorTestAccess::SaveShape(group, slots.data(), 8));
    ASSERT_EQ(group.GetNodeList().size(), 2u);
    EXPECT_EQ(group.GetNodeList()[0]->GetElementItem(), "UPersistBLine0");
    // The number is the slot and not the position in the list: the second node written comes from
    // slot 3. Reading can thus put a shape back where it was.
    EXPECT_EQ(group.GetNodeList()[1]->GetElementItem(), "UPersistSegment3");
    // The base record writes nothing and answers false.
    slots[5] = new UShapePersistObject();
    EXPECT_FALSE(UFrmMeasDataVisitorTestAccess::SaveShape(group, slots.data(), 8));
    FreeShapeSlots(slots);
}

// Saves five rulers and reads them back. Types 7 and 0 make no shape, so labels 11 and 13
// disappear, and 10, 12 and 14 remain in that order.
TEST_F(FrmShapesTest, RulerWithoutFirstShapeIsDroppedAndTheOthersKeepOrder)
{
    std::vector<UFrmRulerData*> rulers;
    const int32_t types[] = {1, 7, 5, 0, 130};
    for (int32_t k = 0; k < 5; ++k)
    {
        auto* p_ruler = new UFrmRulerData();
        // The label records the position in the input and so identifies a ruler after the others
        // are gone.
        p_ruler->m_nLabel = 10 + k;
        p_ruler->m_nRulerType = types[k];
        rulers.push_back(p_ruler);
    }
    // Type 130: an automatic EF outline with two segments, with points.
    rulers[4]->m_apShape[0] = new UPersistAutoEF();
    rulers[4]->m_apShape[1] = new UPersistSegment();
    rulers[4]->m_apShape[2] = new UPersistSegment();
    for (int slot = 0; slot < 3; ++slot)
    {
        UShapePersistObject* p_shape = rulers[4]->m_apShape[slot];
        // The slots get 3, 4 and 5 points, so outlines swapped between slots would show in the
        // counts.
        p_shape->AllocPoints(3 + slot);
        for (int p = 0; p < p_shape->m_nPointNum; ++p)
        {
            // Point 2 of slot 1 gets the screen position (7, -2), the image position (0.5, 101)
            // and 2.5 at index 4 of m_pBCoords. All of these have exact binary forms, so plain
            // equality holds after the round trip.
            p_shape->m_pScreenPoints[p] = {static_cast<int16_t>(p * 3 + slot), static_cast<int16_t>(-p)};
            p_shape->m_pImagePoints[p] = {0.25 * p, 100.0 + slot};
            p_shape->m_pBCoords[2 * p] = p + 0.5;
        }
    }
    UGroupParaNode group("Measurement_Ruler_Group");
    UFrmMeasDataVisitorTestAccess::SaveFrmRulerData(group, rulers);
    std::vector<UFrmRulerData*> read;
    // Dropping a ruler is not an error, so the load still answers true.
    EXPECT_TRUE(UFrmMeasDataVisitorTestAccess::LoadFrmRulerData(group, read, 5));
    ASSERT_EQ(read.size(), 3u);
    EXPECT_EQ(read[0]->m_nLabel, 10);
    EXPECT_EQ(read[1]->m_nLabel, 12);
    EXPECT_EQ(read[2]->m_nLabel, 14);
    for (int slot = 0; slot < 3; ++slot)
    {
        const UShapePersistObject* p_saved = rulers[4]->m_apShape[slot];
        // The third ruler read belongs to the fifth one saved, because two were dropped in
        // between.
        const UShapePersistObject* p_read = read[2]->m_apShape[slot];
        // Class and point count are asserted before any point is touched, since the loop reads
        // both shapes with the same index.
        ASSERT_EQ(ClassOf(p_read), ClassOf(p_saved));
        ASSERT_EQ(p_read->m_nPointNum, p_saved->m_nPointNum);
        for (int p = 0; p < p_read->m_nPointNum; ++p)
        {
            EXPECT_EQ(p_read->m_pScreenPoints[p].x, p_saved->m_pScreenPoints[p].x);
            EXPECT_EQ(p_read->m_pScreenPoints[p].y, p_saved->m_pScreenPoints[p].y);
            EXPECT_EQ(p_read->m_pImagePoints[p].y, p_saved->m_pImagePoints[p].y);
            // Two values are kept per point. Only the even positions were given values above, so
            // only those are compared.
            EXPECT_EQ(p_read->m_pBCoords[2 * p], p_saved->m_pBCoords[2 * p]);
        }
    }
    // Both lists hold plain pointers, and the rulers created by the load are also left for the
    // test to delete.
    for (UFrmRulerData* p_ruler : rulers)
        delete p_ruler;
    for (UFrmRulerData* p_ruler : read)
        delete p_ruler;
}
