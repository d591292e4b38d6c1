#pragma once

#include "UScanViewFinderManager.h"

// The program's sample frame finder: always shown, named "SampleFramePosi"
// and inactive; rebuilt when the finder (4714) or the geometry (4737) of
// its image changes.
class UScanViewFinderManagerFinegrain : public UScanViewFinderManager {
public:
    static constexpr int kChangeFinder = 4714;
    static constexpr int kChangeGeometry = 4737;

    using UScanViewFinderManager::UScanViewFinderManager;

    void OnChange(bool force, const UChangeSet& changesByImage) override;
    // Creates the finder (when it is to be shown) and lets it draw.
    void CreateFinder() override;
    void GetFinderInfo(bool& show, std::string& name, bool& active) override;
    bool IsFinderChanged(const Changes& changes) override { return Contains(changes, kChangeFinder); }
    bool IsGeometryChanged(const Changes& changes) override { return Contains(changes, kChangeGeometry); }
};
