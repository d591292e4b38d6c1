#pragma once

#include "GaugeworkExport.h"

#include <cstdint>

class UMeasCalcCalculator;
class UMeasControllerDataHandler;
class UObject;
class UPromptlyController;
struct UPromptlyControllerCreateInfo;

// Chooses the calculator of a calculation item and the data handler of a
// measurement, and builds prompt controllers. A value used on the stack.
class GAUGEWORK_EXPORT UDataCalcHandlerGenerator
{
public:
    // Asked whether the planes fetal-weight verifier applies.
    static constexpr int32_t s_nPlanesObjectId = 2485;
    static constexpr int32_t s_nMsgPlanesEnabled = 26123;

    // Null when the id is not a calculation item or the qualifier does not
    // hold exactly the item's categories; the parent may be null.
    UPromptlyController* CreatePromptlyController(UObject* p_parent, const UPromptlyControllerCreateInfo& info);
    // The caller owns the results.
    UMeasCalcCalculator* CreateCalculator(int32_t n_item_id);
    UMeasControllerDataHandler* CreateDataHandler(int32_t n_meas_id);
};
