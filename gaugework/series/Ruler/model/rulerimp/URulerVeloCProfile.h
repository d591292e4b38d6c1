#pragma once

// A line across a vessel on a frozen colour image and the colour velocity
// profile along it, shown in a small graph inside the view. The scan line
// passes through the line's middle; the profile is worked out when the
// line is finished and when the ruler is loaded.

#include "ULine.h"
#include "URulerLineBase.h"

#include <cstdint>
#include <vector>

class UDrawerVeloCProfile;

class GAUGEWORK_EXPORT URulerVeloCProfile : public URulerLineBase
{
public:
    URulerVeloCProfile(UObject* p_parent, int n_id, const URulerInfo& info, URulerUIProxy* p_port);
    ~URulerVeloCProfile() override;

    void MouseMove(UMessage* p_msg) override;
    void MouseLBDown(UMessage* p_msg) override;
    void Load(const UShapePersistObject** pp_objects, int n_count, LoadFrom_What e_from, int n_value) override;
    void OnOutlinerFinished(UOutliner* p_drawer) override;

    UDrawerVeloCProfile* GetProfileDrawer() const { return m_pProfileDrawer; }

    // The line's angle (degrees, 16-bit) folded into -90 .. 90: 0 to 90
    // stays, 271 to 359 loses 360, every other value loses 180.
    static int16_t NormaliseLineAngle(int16_t n_angle);
    // The direction of the line from its start to its end against the
    // screen's x axis, counter-clockwise, 0 .. 359 degrees.
    static int16_t LineAngle(const ULine& line);
    // The velocity of each colour word (byte 1 of a pixel; 0 where the
    // image has no pixel) for the scale values p and q, divided by c. An
    // angle of 81 degrees or more gives the invalid marker for every pixel.
    static std::vector<float> DecodeProfile(const std::vector<int>& levels, float f_first, float f_second,
                                            float f_angle);

private:
    void ComputeVelProfile();

    UDrawerVeloCProfile* m_pProfileDrawer = nullptr;
};
