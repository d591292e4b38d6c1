#pragma once

#include "GaugeworkExport.h"

#include <cstdint>

class UBaseMeasOpDef;
class UMeasCompositeOpDef;

// Questions about ops that the menus ask: automatic PW rulers, studies
// worth opening, position and method choices.
class GAUGEWORK_EXPORT UMeasItemProperty
{
public:
    static bool IsAutoPwOp(int32_t n_op_id);
    // The op itself, or for a calculation or study any op below it.
    static bool HasAutoPwMeas(UBaseMeasOpDef* p_op);
    // A study with usable sub ops that is not marked closed.
    static bool IsStudyOp(int32_t n_op_id);
    static bool IsPositionMeas(int32_t n_op_id);
    // An abstract ruler with a method choice and at least two of its
    // rulers usable on the current image.
    static bool CanSelMethod(int32_t n_op_id);

private:
    static bool IsAutoPwMeas(const UBaseMeasOpDef* p_op);
    static bool HasAutoPwMeas(UMeasCompositeOpDef* p_op);
};
