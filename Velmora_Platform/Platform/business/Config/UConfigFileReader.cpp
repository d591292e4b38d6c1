#include "UConfigFileReader.h"

#include "UException.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <locale.h>
#include <sstream>

namespace
{
constexpr char kUtf8ByteOrderMark[] = "\xEF\xBB\xBF";

// Copying a member out of the tree recurses once per level: a file nested
// deeper than any configuration is refused rather than let a lookup run
// out of stack.
constexpr int kMaxNesting = 256;

struct TooDeeplyNested
{
};

// The whole file, or nothing when it cannot be opened or read.
bool ReadWholeFile(const std::string& path, std::string& text)
{
    std::ifstream in(path, std::ios::in | std::ios::binary);
    if (!in.is_open())
        return false;
    std::ostringstream content;
    content << in.rdbuf();
    if (in.bad())
        return false;
    text = content.str();
    return true;
}

// The decimal number a text starts with, after white space: sign, digits,
// fraction and exponent, as a C program reads one; 0 when the text starts
// with none. Hexadecimal, "inf" and "nan" are no numbers here, and the
// process's locale does not change the decimal point.
double LeadingNumber(const std::string& text)
{
    const char* p = text.c_str();
    while (*p == ' ' || *p == '\t' || *p == '\n' || *p == '\r' || *p == '\v' || *p == '\f')
        ++p;
    const char* begin = p;
    if (*p == '+' || *p == '-')
        ++p;
    const char* digitsBegin = p;
    while (*p >= '0' && *p <= '9')
        ++p;
    bool anyDigit = p != digitsBegin;
    if (*p == '.')
    {
        ++p;
        const char* fraction = p;
        while (*p >= '0' && *p <= '9')
            ++p;
        anyDigit = anyDigit || p != fraction;
    }
    if (!anyDigit)
        return 0.0;
    if (*p == 'e' || *p == 'E')
    {
        const char* exponent = p + 1;
        if (*exponent == '+' || *exponent == '-')
            ++exponent;
        if (*exponent >= '0' && *exponent <= '9')
        {
            p = exponent;
            while (*p >= '0' && *p <= '9')
                ++p;
        }
    }
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
    const std::string number(begin, p);
    return strtod_l(number.c_str(), nullptr, cLocale);
}

// A member read as a number: numbers as they are, a string from its text,
// true 1; false, null, objects and arrays 0.
double AsDouble(const nlohmann::json& member)
{
    switch (member.type())
    {
    case nlohmann::json::value_t::number_integer:
        return static_cast<double>(member.get<int64_t>());
    case nlohmann::json::value_t::number_unsigned:
        return static_cast<double>(member.get<uint64_t>());
    case nlohmann::json::value_t::number_float:
        return member.get<double>();
    case nlohmann::json::value_t::string:
        return LeadingNumber(member.get_ref<const std::string&>());
    case nlohmann::json::value_t::boolean:
        return member.get<bool>() ? 1.0 : 0.0;
    default:
        return 0.0;
    }
}

// Toward zero, held within int's range.
int ToInt(double value)
{
    if (std::isnan(value))
        return 0;
    if (value >= static_cast<double>(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (value <= static_cast<double>(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}
} // namespace

UConfigFileReader::UConfigFileReader(const std::string& name) : m_Name(name), m_pRoot(nullptr)
{
    try
    {
        std::string text;
        if (!ReadWholeFile("/" + m_Name + ".json", text))
            return;
        if (text.compare(0, sizeof kUtf8ByteOrderMark - 1, kUtf8ByteOrderMark) == 0)
            text.erase(0, sizeof kUtf8ByteOrderMark - 1);
        auto refuseDeepNesting = [](int depth, nlohmann::json::parse_event_t, nlohmann::json&) {
            if (depth > kMaxNesting)
                throw TooDeeplyNested();
            return true;
        };
        auto root = nlohmann::json::parse(text, refuseDeepNesting, false);
        if (!root.is_discarded())
            m_pRoot = new nlohmann::json(std::move(root));
    }
    catch (const TooDeeplyNested&)
    {
    }
    catch (const std::exception&)
    {
        // Out of memory on a huge file: no root, as for any unusable file.
    }
}

UConfigFileReader::~UConfigFileReader()
{
    delete m_pRoot;
}

UConfigFileReader::JSONNode* UConfigFileReader::GetRoot() const
{
    return m_pRoot;
}

const UConfigFileReader::JSONNode* UConfigFileReader::FindMember(const std::string& key) const
{
    if (!m_pRoot->is_object())
        return nullptr;
    auto it = m_pRoot->find(key);
    return it == m_pRoot->end() ? nullptr : &*it;
}

bool UConfigFileReader::GetValue(const std::string& key, int& value)
{
    if (m_pRoot == nullptr)
        return false;
    if (const JSONNode* member = FindMember(key))
        value = ToInt(AsDouble(*member));
    return true;
}

bool UConfigFileReader::GetValue(const std::string& key, float& value)
{
    if (m_pRoot == nullptr)
        return false;
    // IEEE narrowing: beyond float's range gives an infinity.
    static_assert(std::numeric_limits<float>::is_iec559);
    if (const JSONNode* member = FindMember(key))
        value = static_cast<float>(AsDouble(*member));
    return true;
}

bool UConfigFileReader::GetValue(const std::string& key, std::string& value)
{
    if (m_pRoot == nullptr)
        return false;
    const JSONNode* member = FindMember(key);
    if (member == nullptr)
        return true;
    try
    {
        if (member->is_string())
            value = member->get_ref<const std::string&>();
        else if (member->is_number() || member->is_boolean())
            value = member->dump();
        else
            value.clear();
    }
    catch (const std::exception&)
    {
        return false;
    }
    return true;
}

bool UConfigFileReader::GetValue(const std::string& key, JSONNode* node)
{
    if (m_pRoot == nullptr)
        return false;
    const JSONNode* member = FindMember(key);
    if (member == nullptr)
        return true;
    ZUF_ASSERT(node != nullptr);
    if (node == nullptr)
        return true;
    try
    {
        if (member->is_object())
        {
            *node = *member;
        }
        else if (member->is_array())
        {
            JSONNode object = JSONNode::object();
            for (size_t i = 0; i < member->size(); ++i)
                object[std::to_string(i)] = (*member)[i];
            *node = std::move(object);
        }
        else
        {
            *node = JSONNode::object();
        }
    }
    catch (const std::exception&)
    {
        return false;
    }
    return true;
}
