#include "UPresetStrategySupport.h"

#include "UPresetTableDef.h"

std::string PresetStrategySupport::KeyField(const UPresetTableDef* p_table, int n_type)
{
    const UPresetTableInstruct* p_instruct = p_table != nullptr ? p_table->GetInstruct(n_type) : nullptr;
    return p_instruct != nullptr ? p_instruct->GetKeyField() : std::string();
}
