/*
 * Base for managers that own one finder: derived classes filter the changes, describe the finder
 * and create it, while Update drives its lifetime.
 */
#pragma once

#include "UChangeSet.h"

#include <string>
#include <vector>

class U2DImageArea;
class UGUID;
class UScanViewFinderBase;

// Decides from one image's changes whether its finder is shown and when it
// is rebuilt.
class UScanViewFinderManager {
public:
    using Changes = std::vector<UChangeRecord>;

    // Area and image are borrowed and must outlive the manager.
    UScanViewFinderManager(U2DImageArea* area, const UGUID* image) : m_pArea(area), m_pImage(image) {}
    // Destroys the finder's graphic, then the finder.
    virtual ~UScanViewFinderManager();
    // A copy would share m_pFinder and delete it twice.
    UScanViewFinderManager(const UScanViewFinderManager&) = delete;
    UScanViewFinderManager& operator=(const UScanViewFinderManager&) = delete;

    // Gets the changes of several images; the override picks its own.
    virtual void OnChange(bool force, const UChangeSet& changesByImage) = 0;
    virtual void CreateFinder() = 0;
    virtual void GetFinderInfo(bool& show, std::string& name, bool& active) = 0;
    // By default no change counts, so a derived class overrides just the tests it needs.
    virtual bool IsFinderChanged(const Changes& changes) { return (void)changes, false; }
    virtual bool IsRangeChanged(const Changes& changes) { return (void)changes, false; }
    virtual bool IsGeometryChanged(const Changes& changes) { return (void)changes, false; }
    virtual void Update(bool force, const Changes& changes);

    UScanViewFinderBase* GetFinder() const { return m_pFinder; }

protected:
    static bool Contains(const Changes& changes, int id);

    // Owned; null while no finder is shown.
    UScanViewFinderBase* m_pFinder = nullptr;
    U2DImageArea* m_pArea;
    const UGUID* m_pImage;
};
