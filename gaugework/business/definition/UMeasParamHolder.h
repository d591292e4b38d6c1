#pragma once

#include "GaugeworkExport.h"

#include <cstdint>
#include <map>
#include <string>

// The numbered parameters (1 to 22) of a definition: an ordered map from
// parameter number to value. An unset parameter reads -1.
class GAUGEWORK_EXPORT UMeasParamHolder
{
public:
    static constexpr int32_t s_nMaxParam = 22;

    UMeasParamHolder() { ForgetValues(); }

    void set(int32_t n_key, int32_t n_value)
    {
        m_mapParams[n_key] = n_value;
        if (IsNumbered(n_key))
            m_aValues[n_key] = n_value;
    }
    int32_t get(int32_t n_key) const
    {
        if (IsNumbered(n_key))
            return m_aValues[n_key];
        auto it = m_mapParams.find(n_key);
        return it == m_mapParams.end() ? -1 : it->second;
    }
    bool has(int32_t n_key) const { return m_mapParams.count(n_key) != 0; }
    bool remove(int32_t n_key)
    {
        if (IsNumbered(n_key))
            m_aValues[n_key] = -1;
        return m_mapParams.erase(n_key) != 0;
    }
    void clear()
    {
        m_mapParams.clear();
        ForgetValues();
    }
    const std::map<int32_t, int32_t>& GetAll() const { return m_mapParams; }
    bool operator==(const UMeasParamHolder&) const = default;

    // Stored text: "key=value" terms joined by ";" in key order. Reading
    // skips malformed terms and keys outside 1 to 22.
    std::string ToText() const;
    void FromText(const std::string& str_text);

private:
    static bool IsNumbered(int32_t n_key) { return n_key >= 1 && n_key <= s_nMaxParam; }
    void ForgetValues()
    {
        for (int32_t& n_value : m_aValues)
            n_value = -1;
    }

    std::map<int32_t, int32_t> m_mapParams;
    // The numbered parameters' values as the map holds them (-1 for absent),
    // read without walking the map: definitions are asked for their
    // parameters on every menu build and every measurement.
    int32_t m_aValues[s_nMaxParam + 1];
};
