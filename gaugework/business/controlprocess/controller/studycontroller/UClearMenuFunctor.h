#pragma once

#include "GaugeworkExport.h"
#include "UTravelFunctor.h"

// Takes every study back to "nothing chosen": no current menu entry, no
// current controller, no current sub study, and no help text on screen.
class GAUGEWORK_EXPORT UClearMenuFunctor : public UTravelFunctor
{
public:
    UClearMenuFunctor() = default;
    UClearMenuFunctor(const UClearMenuFunctor&) = default;
    UClearMenuFunctor(UClearMenuFunctor&&) = default;
    UClearMenuFunctor& operator=(const UClearMenuFunctor&) = default;
    UClearMenuFunctor& operator=(UClearMenuFunctor&&) = default;
    ~UClearMenuFunctor() override;

    void Visit(UObjectData* p_node) override;
};
