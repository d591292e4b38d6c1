#pragma once

#include "ZufGuiExport.h"

#include <cstdint>

// One entrance of the main system menu: the function id of its item, what
// choosing it leads to (a user-interface id to request, or kToSuperMenu to
// take the super menu back) and the message id the item sends when chosen.
struct ZUF_GUI_EXPORT USubMenuEntrance
{
    static constexpr int32_t kToSuperMenu = -10;

    USubMenuEntrance();
    // The arguments come in the order the menu tables list them: function
    // id, trigger, target.
    USubMenuEntrance(int32_t funcId, int32_t trigger, int32_t target);

    int32_t mFuncId;
    int32_t mTarget;
    int32_t mTrigger;
};

static_assert(sizeof(USubMenuEntrance) == 12, "an entrance is three 32-bit values");
