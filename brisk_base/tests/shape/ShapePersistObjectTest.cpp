/*
 * Exercises a plain UShapePersistObject and one small subclass of it. AllocPoints sizes four point
 * arrays together with m_nPointNum, and the tests write through the public pointers, then check
 * what a later call kept, zeroed or copied. Frame numbers live apart from the points, so a new
 * allocation must leave them alone, while a copy must carry both. The last test reaches overridden
 * methods through a base pointer.
 */
#include "UShapePersistObject.h"

#include "UGroupParaNode.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
TEST(ShapePersistObjectTest, Defaults)
{
    UShapePersistObject shape;
    EXPECT_EQ(shape.m_nPointNum, 0);
    EXPECT_EQ(shape.m_pScreenPoints, nullptr);
    EXPECT_EQ(shape.m_pVelTimePoints, nullptr);
    EXPECT_EQ(shape.m_pImagePoints, nullptr);
    EXPECT_EQ(shape.m_pBCoords, nullptr);
    EXPECT_EQ(shape.m_nFrmNo, -1);
    EXPECT_EQ(shape.m_nFrmNo2, -1);
    EXPECT_EQ(shape.GetFrmVersion(), 5);
    shape.SetFrmVersion(3);
    EXPECT_EQ(shape.GetFrmVersion(), 3);
    // Holds only if Vect2d is exactly two doubles, with no padding, extra member or virtual table
    // pointer.
    EXPECT_EQ(sizeof(Vect2d), 2 * sizeof(double));
}

TEST(ShapePersistObjectTest, BaseSlotsDoNothing)
{
    UShapePersistObject shape;
    shape.AllocPoints(2);
    shape.m_pImagePoints[1] = Vect2d{1.5, -2.5};
    shape.m_pScreenPoints[0].x = 7;
    EXPECT_FALSE(shape.Save(nullptr, 0));
    EXPECT_FALSE(shape.Load(nullptr, 3));
    UGroupParaNode group;
    // A real node gives the same false as null did, so the result here does not come from a null
    // check.
    EXPECT_FALSE(shape.Save(&group, 0));
    EXPECT_FALSE(shape.Load(&group, 0));
    shape.PrepareData();
    shape.ResetAngle(true, true);
    // The 90 is not kept: GetAngle still gives 0, and the points written above are unchanged.
    shape.ResetAngle(90);
    EXPECT_EQ(shape.GetAngle(), 0);
    EXPECT_EQ(shape.m_nPointNum, 2);
    EXPECT_EQ(shape.m_pImagePoints[1].x, 1.5);
    EXPECT_EQ(shape.m_pImagePoints[1].y, -2.5);
    EXPECT_EQ(shape.m_pScreenPoints[0].x, 7);
}

// New points replace the old ones, zeroed; the record's frames stay.
TEST(ShapePersistObjectTest, AllocatingPointsKeepsTheFrames)
{
    UShapePersistObject shape;
    shape.m_nFrmNo = 7;
    shape.m_nFrmNo2 = UShapePersistObject::kAllFrames;
    shape.AllocPoints(2);
    // Index 1 exists both before and after the next allocation, so reading 0 there shows that old
    // contents are not carried over.
    shape.m_pScreenPoints[1] = UPersistScreenPoint{int16_t(3), int16_t(4)};
    shape.AllocPoints(3);
    EXPECT_EQ(shape.m_nPointNum, 3);
    EXPECT_EQ(shape.m_pScreenPoints[1].x, 0);
    EXPECT_EQ(shape.m_pScreenPoints[1].y, 0);
    EXPECT_EQ(shape.m_nFrmNo, 7);
    EXPECT_EQ(shape.m_nFrmNo2, UShapePersistObject::kAllFrames);
    // A count of zero leaves a null pointer rather than an empty array.
    shape.AllocPoints(0);
    EXPECT_EQ(shape.m_nPointNum, 0);
    EXPECT_EQ(shape.m_pScreenPoints, nullptr);
    EXPECT_EQ(shape.m_nFrmNo, 7);
}

TEST(ShapePersistObjectTest, CopiesOwnTheirPoints)
{
    UShapePersistObject shape;
    shape.AllocPoints(3);
    for (int i = 0; i < 3; ++i)
    {
        shape.m_pScreenPoints[i] = UPersistScreenPoint{int16_t(i), int16_t(-i)};
        shape.m_pVelTimePoints[i] = Vect2d{double(i), 2.0 * i};
        shape.m_pImagePoints[i] = Vect2d{3.0 * i, 4.0 * i};
        // Two doubles per point, interleaved: three points use indexes 0 to 5, and point 2 fills 4
        // and 5 with 10 and 12.
        shape.m_pBCoords[2 * i] = 5.0 * i;
        shape.m_pBCoords[2 * i + 1] = 6.0 * i;
    }
    shape.m_nFrmNo = -2;
    shape.m_nFrmNo2 = 4;
    shape.SetFrmVersion(4);

    std::unique_ptr<UShapePersistObject> clone(shape.Clone());
    UShapePersistObject assigned;
    // The target already holds one point, so the assignment has to replace an array of another
    // size.
    assigned.AllocPoints(1);
    assigned = shape;
    shape.FreePoints(); // the copies stay valid (ASan checks the reads)
    const UShapePersistObject* copies[] = {clone.get(), &assigned};
    for (const UShapePersistObject* copy : copies)
    {
        ASSERT_EQ(copy->m_nPointNum, 3);
        EXPECT_EQ(copy->m_nFrmNo, -2);
        EXPECT_EQ(copy->m_nFrmNo2, 4);
        EXPECT_EQ(copy->GetFrmVersion(), 4);
        for (int i = 0; i < 3; ++i)
        {
            EXPECT_EQ(copy->m_pScreenPoints[i].y, -i);
            EXPECT_EQ(copy->m_pVelTimePoints[i].y, 2.0 * i);
            EXPECT_EQ(copy->m_pImagePoints[i].x, 3.0 * i);
            EXPECT_EQ(copy->m_pBCoords[2 * i + 1], 6.0 * i);
        }
    }
    UShapePersistObject& same = assigned;
    assigned = same; // self-assignment keeps the points
    EXPECT_EQ(assigned.m_pImagePoints[2].y, 8.0);
}

TEST(ShapePersistObjectTest, DerivedShapesOverrideTheSlots)
{
    // A shape deleted through the base runs the derived destructor too.
    struct Derived : UShapePersistObject
    {
        explicit Derived(bool* gone) : gone(gone) {}
        ~Derived() override { *gone = true; }
        // Ignores the node and accepts slot 1 only; Load is not overridden and still returns the
        // base's false.
        bool Save(UGroupParaNode*, int slot) override { return slot == 1; }
        int GetAngle() const override { return 180; }
        // Points at a flag outside the object, so it can still be read after the delete.
        bool* gone;
    };
    bool gone = false;
    UShapePersistObject* shape = new Derived(&gone);
    shape->AllocPoints(4);
    EXPECT_TRUE(shape->Save(nullptr, 1));
    EXPECT_FALSE(shape->Load(nullptr, 1));
    EXPECT_EQ(shape->GetAngle(), 180);
    delete shape;
    EXPECT_TRUE(gone);
}
} // namespace
