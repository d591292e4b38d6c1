#pragma once

#include "UScanViewFinderBase.h"

class U2DScanPhysicalRange;
class UCoreParamTransform;
class UObject;
class UScanViewRegion;
class UScanViewRegionDecorateBuilder;

// Draws the sample frame's outline over one image into its own bit pattern:
// on every update the image's scan geometry is converted anew, a region of
// the image's shape is built and the decorator of the finder's name and
// state draws it.
class UScanViewFinder : public UScanViewFinderBase {
public:
    // Takes over range, transform, builder and clip transform (which may be
    // null: the frame is then not clipped).
    UScanViewFinder(UObject* parent, int x, int y, const UGUID& image, U2DScanPhysicalRange* range,
                    UCoreParamTransform* transform, const std::string& name, int active,
                    UScanViewRegionDecorateBuilder* builder, UCoreParamTransform* clipTransform);
    // Leaves the bit pattern to its parent.
    ~UScanViewFinder() override;

    void Update() override;
    // A new region of the image shape; null, with a report, for a shape
    // outside 0 to 4.
    virtual UScanViewRegion* CreateRegion(int shape, const UGUID& image);

    UScanViewRegion* GetRegion() const { return m_pRegion; }

private:
    U2DScanPhysicalRange* m_pRange;
    UCoreParamTransform* m_pTransform;
    UCoreParamTransform* m_pClipTransform;
    UScanViewRegionDecorateBuilder* m_pBuilder;
    UScanViewRegion* m_pRegion = nullptr;
};
