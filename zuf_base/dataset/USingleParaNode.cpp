#include "USingleParaNode.h"

#include "ParaNodeNumberText.h"
#include "ParaNodeWords.h"
#include "UException.h"

#include <cstring>

USingleParaNode::USingleParaNode(const char* name) : UNode(name)
{
}

USingleParaNode::USingleParaNode(const char* name, const char* value)
    : UNode(name), m_strValue(value == nullptr ? "" : value), m_strType(str_STRING)
{
}

USingleParaNode::USingleParaNode(const char* name, const char* p_value, const char* type) : UNode(name)
{
    ZUF_ASSERT(NULL!=p_value && NULL!=type);
    if (p_value != nullptr)
        m_strValue = p_value;
    if (type != nullptr)
        m_strType = type;
}

USingleParaNode::USingleParaNode(const char* name, int16_t value)
    : UNode(name), m_strValue(std::to_string(value)), m_strType(str_SHORT)
{
}

USingleParaNode::USingleParaNode(const char* name, int32_t value)
    : UNode(name), m_strValue(std::to_string(value)), m_strType(str_INT)
{
}

USingleParaNode::USingleParaNode(const char* name, float value)
    : UNode(name), m_strValue(para_number::FixedText(value)), m_strType(str_FLOAT)
{
}

USingleParaNode::USingleParaNode(const char* name, double value)
    : UNode(name), m_strValue(para_number::FixedText(value)), m_strType(str_DOUBLE)
{
}

USingleParaNode::USingleParaNode(const char* name, bool value)
    : UNode(name), m_strValue(value ? str_TRUE : str_FALSE), m_strType(str_BOOL)
{
}

USingleParaNode::USingleParaNode(const char* name, const unsigned char* p_value, int32_t n_length)
    : UNode(name), m_strType(str_BYTE)
{
    ZUF_ASSERT(NULL!=p_value && n_length>0);
    if (p_value != nullptr && n_length > 0)
        SetBytes(p_value, n_length);
}

USingleParaNode::USingleParaNode(const USingleParaNode& other)
    : UNode(other), m_strValue(other.m_strValue), m_strType(other.m_strType)
{
    SetBytes(other.m_buf, other.m_nLength);
}

USingleParaNode& USingleParaNode::operator=(const USingleParaNode& other)
{
    if (this == &other)
        return *this;
    UNode::operator=(other);
    m_strValue = other.m_strValue;
    m_strType = other.m_strType;
    SetBytes(other.m_buf, other.m_nLength);
    return *this;
}

USingleParaNode::~USingleParaNode()
{
    delete[] m_buf;
}

void USingleParaNode::SetBytes(const unsigned char* bytes, int32_t count)
{
    unsigned char* copy = nullptr;
    if (bytes != nullptr && count > 0)
    {
        copy = new unsigned char[static_cast<size_t>(count)];
        std::memcpy(copy, bytes, static_cast<size_t>(count));
    }
    delete[] m_buf;
    m_buf = copy;
    m_nLength = copy == nullptr ? 0 : count;
}

bool USingleParaNode::GetData(int16_t& value) const
{
    if (m_strType != str_SHORT)
        return false;
    value = static_cast<int16_t>(para_number::LeadingInt(m_strValue));
    return true;
}

bool USingleParaNode::GetData(int32_t& value) const
{
    if (m_strType != str_INT)
        return false;
    value = para_number::LeadingInt(m_strValue);
    return true;
}

bool USingleParaNode::GetData(float& value) const
{
    if (m_strType != str_FLOAT)
        return false;
    value = static_cast<float>(para_number::LeadingDouble(m_strValue));
    return true;
}

bool USingleParaNode::GetData(double& value) const
{
    if (m_strType != str_DOUBLE)
        return false;
    value = para_number::LeadingDouble(m_strValue);
    return true;
}

bool USingleParaNode::GetData(std::string& value) const
{
    if (m_strType != str_STRING)
        return false;
    value = m_strValue;
    return true;
}

bool USingleParaNode::GetData(bool& value) const
{
    if (m_strType != str_BOOL)
        return false;
    if (m_strValue == str_TRUE)
        value = true;
    else if (m_strValue == str_FALSE)
        value = false;
    else
        return false;
    return true;
}

bool USingleParaNode::GetData(char* buffer, int32_t capacity) const
{
    if (m_strType != str_STRING || buffer == nullptr || capacity < 0 ||
        static_cast<size_t>(capacity) < m_strValue.size() + 1)
        return false;
    std::memcpy(buffer, m_strValue.c_str(), m_strValue.size() + 1);
    return true;
}

bool USingleParaNode::GetData(unsigned char* buffer, int32_t capacity) const
{
    if (m_strType != str_BYTE || m_buf == nullptr || m_nLength <= 0 || buffer == nullptr || capacity < m_nLength)
        return false;
    std::memcpy(buffer, m_buf, static_cast<size_t>(m_nLength));
    return true;
}

void USingleParaNode::GetElement(std::string& name, std::string& value, std::string& type) const
{
    ZUF_ASSERT(0 != m_strType.compare(str_BYTE));
    name = m_strItem;
    value = m_strValue;
    type = m_strType;
}

void USingleParaNode::GetElement(std::string& name, const unsigned char*& bytes, int32_t& length,
                                 std::string& type) const
{
    ZUF_ASSERT(0 == m_strType.compare(str_BYTE) || NULL != m_buf || m_nLength >0);
    name = m_strItem;
    type = m_strType;
    bytes = m_buf;
    length = m_nLength;
}

bool USingleParaNode::ResetByteData(const unsigned char* bytes, int32_t count)
{
    if (m_strType != str_BYTE || bytes == nullptr)
        return false;
    SetBytes(bytes, count);
    return true;
}
