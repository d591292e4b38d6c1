#pragma once

// One line of a hip or joint angle: a straight line through its joint
// position at a direction in whole degrees (0 along +x, counting toward
// the top of the screen). The line follows the cursor with its joint
// position and is placed with one click; turning the track ball turns it
// by a degree a step. The shape record holds the direction and whether
// the line has a position. Stored as a joint record of the joint position
// and one point along the line, with the direction as its angle.

#include "UOutliner.h"
#include "ULine.h"

#include <cstdint>

class OUTLINER_EXPORT UJointDrawer : public UOutliner
{
public:
    // Half the length of the drawn line, pixels.
    static constexpr int s_nHalfLength = 100;

    UJointDrawer(IOutlinerEventHandler* p_handler, int n_joint_number);

    int GetJointNumber() const { return m_nJointNumber; }
    // The direction the line starts with.
    void SetInitialAngle(int16_t n_angle);
    void SetAngleAndPosi(int16_t n_angle, const UPoint& position);
    int16_t GetAngle() const { return m_nAngle; }
    bool HasPosition() const { return !GetPoints().empty(); }
    // The joint position; (0, 0) before there is one.
    UPoint GetJointCursorPosi() const;
    // The line through the joint position at the direction.
    ULine GetXAxis() const;

    bool OnRotate(int n_amount) override;
    DrawerShapeInfo* GetDrawerShapeInfo() const override;
    bool Save(UShapePersistObject*& p_shape) const override;
    // False, and nothing changed, for a missing or damaged record.
    bool Load(const UShapePersistObject* p_shape) override;

private:
    int m_nJointNumber;
    int16_t m_nAngle = 0;
};
