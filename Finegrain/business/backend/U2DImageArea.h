#pragma once

#include "UChangeSet.h"
#include "UGUID.h"
#include "UGraphGroup.h"

#include <vector>

class UScanViewFinderManager;

// The screen area of one 2-D image on the back end's graph layer; it
// carries the finder managers that draw the sample frame over the image.
class U2DImageArea : public UGraphGroup {
public:
    U2DImageArea(UObject* parent, const UGUID& image);
    ~U2DImageArea() override;

    const char* GetClassName() const override { return "U2DImageArea"; }
    void OnChange(const UChangeSet& changesByImage, bool force);

    const std::vector<UScanViewFinderManager*>& GetManagers() const { return mManagers; }
    const UGUID& GetImage() const { return m_Image; }

private:
    UGUID m_Image;
    std::vector<UScanViewFinderManager*> mManagers;
};
