#pragma once

#include "ZufBaseExport.h"

#include <string>

// One attribute of a parameter-tree node: a name and its value.
class ZUF_BASE_EXPORT UNodeAttrPair
{
public:
    UNodeAttrPair() = default;
    UNodeAttrPair(std::string name, std::string value) : m_strName(std::move(name)), m_strValue(std::move(value)) {}

    const std::string& GetName() const { return m_strName; }
    const std::string& GetValue() const { return m_strValue; }
    void SetName(const std::string& name) { m_strName = name; }
    void SetValue(const std::string& value) { m_strValue = value; }

    bool operator==(const UNodeAttrPair& other) const = default;

private:
    std::string m_strName;
    std::string m_strValue;
};
