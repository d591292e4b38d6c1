/*
 * Keeps the caller's text pointers in a map by choice, so each text must outlive the object.
 */
#include "UAddFormulaUIDesc.h"

void UAddFormulaUIDesc::AddUIDesc(UADD_UI_DESC_ENUM e_key, const char* sz_text)
{
    m_mapDesc.emplace(e_key, sz_text);
}

const char* UAddFormulaUIDesc::GetUIDescStr(UADD_UI_DESC_ENUM e_key) const
{
    auto it = m_mapDesc.find(e_key);
    return it != m_mapDesc.end() ? it->second : nullptr;
}
