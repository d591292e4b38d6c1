/*
 * Looks a node id up among the package definitions and shows its caption untranslated. Ids beyond
 * 32 bits are turned away first, because the cast for the lookup could otherwise land on the id of
 * another node.
 */
#include "UMeasLibToStr.h"

#include "UMeasParamTextTools.h"
#include "UMeasDAGNode.h"
#include "UMeasPackDefEx.h"
#include "UMeasDefManagerEx.h"

#include <cstdint>
#include <string>

char* UMeasLibToStr::Execute(long long value) const
{
    if (value < INT32_MIN || value > INT32_MAX)
        return meas_param_text::NewText("");
    // Only measurement packages (node types 1 and 2) have a caption here.
    const UMeasPackDefEx* p_meas_node = UMeasDefManagerEx::GetInstance()->GetPackDef(static_cast<int32_t>(value));
    if (p_meas_node == nullptr || (p_meas_node->GetNodeType() != MEAS_NODE_PACK_STD &&
                                   p_meas_node->GetNodeType() != MEAS_NODE_PACK_CUSTOM))
        return meas_param_text::NewText("");
    return meas_param_text::NewText(p_meas_node->GetCaption());
}
