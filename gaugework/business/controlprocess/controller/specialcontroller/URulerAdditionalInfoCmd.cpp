/*
 * Keeps ruler settings of mixed types in one map. The setters overwrite the entry under a key, and
 * the getters share GetValue, which matches the stored type exactly and never converts: after
 * SetInt with 5, GetFloat on that key fails.
 */
#include "URulerAdditionalInfoCmd.h"

URulerAdditionalInfoCmd::URulerAdditionalInfoCmd() = default;

URulerAdditionalInfoCmd::~URulerAdditionalInfoCmd() = default;

void URulerAdditionalInfoCmd::SetInt(const std::string& str_key, int32_t n_value)
{
    m_mapSettings[str_key] = n_value;
}

void URulerAdditionalInfoCmd::SetFloat(const std::string& str_key, float f_value)
{
    // A key that held an int becomes a float here, so GetInt no longer finds it.
    m_mapSettings[str_key] = f_value;
}

void URulerAdditionalInfoCmd::SetBool(const std::string& str_key, bool b_value)
{
    m_mapSettings[str_key] = b_value;
}

void URulerAdditionalInfoCmd::SetText(const std::string& str_key, const std::string& str_value)
{
    m_mapSettings[str_key] = str_value;
}

template <typename T>
bool URulerAdditionalInfoCmd::GetValue(const std::string& str_key, T& value) const
{
    auto it = m_mapSettings.find(str_key);
    if (it == m_mapSettings.end())
        return false;
    // get_if reports another type as null, where std::get would throw.
    const T* p_value = std::get_if<T>(&it->second);
    if (p_value == nullptr)
        return false;
    value = *p_value;
    return true;
}

bool URulerAdditionalInfoCmd::GetInt(const std::string& str_key, int32_t& n_value) const
{
    return GetValue(str_key, n_value);
}

bool URulerAdditionalInfoCmd::GetFloat(const std::string& str_key, float& f_value) const
{
    return GetValue(str_key, f_value);
}

bool URulerAdditionalInfoCmd::GetBool(const std::string& str_key, bool& b_value) const
{
    return GetValue(str_key, b_value);
}

bool URulerAdditionalInfoCmd::GetText(const std::string& str_key, std::string& str_value) const
{
    return GetValue(str_key, str_value);
}
