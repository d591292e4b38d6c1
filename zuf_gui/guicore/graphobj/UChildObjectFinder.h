#pragma once

#include "UAbstractObjectFinder.h"
#include "ZufGuiExport.h"

// Finds an object in the subtrees of the handle objects: a handle object
// itself or any of its descendants, at any depth, is found; its parent and
// siblings are not.
class ZUF_GUI_EXPORT UChildObjectFinder : public UAbstractObjectFinder
{
public:
    // Handle objects are walked in the order added, null ones skipped. The
    // tree must not change during the call.
    bool FindTargetObject(UObject* target) override;
};
