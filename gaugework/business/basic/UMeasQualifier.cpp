#include "UMeasQualifier.h"

#include "UException.h"
#include "UMeasQualInfoWrapper.h"
#include "UStrLogItem.h"
#include "USysLog.h"

#include <set>

namespace
{
constexpr char kTermSeparator = ';';
constexpr char kValueSeparator = '=';

std::string BuildText(const std::map<UQualifierCategory, int>& values)
{
    std::string text;
    // The map iterates in category order, the order of the text form.
    for (const auto& [category, value] : values)
    {
        const char* key = UMeasQualInfoWrapper::GetQualValueKey(category, value);
        ZUF_ASSERT_MSG(key != nullptr, "qualifier value without key text");
        if (key == nullptr)
            continue;
        if (!text.empty())
            text += kTermSeparator;
        text += UMeasQualInfoWrapper::GetCategoryName(category);
        text += kValueSeparator;
        text += key;
    }
    return text;
}
} // namespace

UMeasQualifier::UMeasQualifier() : m_bChanged(false) {}

UMeasQualifier::UMeasQualifier(const char* text) : m_sText(text != nullptr ? text : ""), m_bChanged(false) {}

UMeasQualifier::UMeasQualifier(const std::string& text) : m_sText(text), m_bChanged(false) {}

void UMeasQualifier::SetQualifierString(const std::string& text)
{
    m_sText = text;
    m_bChanged = false;
}

bool UMeasQualifier::ParseQualifierString()
{
    std::map<UQualifierCategory, int> values;
    bool ok = true;
    size_t start = 0;
    while (ok && start <= m_sText.size())
    {
        size_t end = m_sText.find(kTermSeparator, start);
        if (end == std::string::npos)
            end = m_sText.size();
        const std::string term = m_sText.substr(start, end - start);
        start = end + 1;
        // No empty term is ever written; an empty text has no terms.
        if (term.empty())
            continue;
        const size_t equals = term.find(kValueSeparator);
        if (equals == std::string::npos)
        {
            ok = false;
            break;
        }
        const int category = UMeasQualInfoWrapper::GetCategoryByName(term.substr(0, equals));
        const int value = category < 0 ? -1 : UMeasQualInfoWrapper::GetQualValueByDesc(category, term.substr(equals + 1));
        const auto cat = static_cast<UQualifierCategory>(category);
        if (value == -1 || values.count(cat) != 0)
        {
            ok = false;
            break;
        }
        values[cat] = value;
    }
    if (!ok)
    {
        m_mapValues.clear();
        m_bChanged = true;
        return false;
    }
    m_mapValues = std::move(values);
    // Keep the text in the written form, whatever order it came in. A text
    // without terms stays marked, so that a writer rebuilds it.
    m_bChanged = m_mapValues.empty();
    m_sText = BuildText(m_mapValues);
    return true;
}

const std::string& UMeasQualifier::GetQualifier() const
{
    if (m_bChanged)
    {
        m_sText = BuildText(m_mapValues);
        m_bChanged = false;
    }
    return m_sText;
}

std::string UMeasQualifier::CreateQualifierString() const
{
    m_sText = BuildText(m_mapValues);
    m_bChanged = false;
    return m_sText;
}

bool UMeasQualifier::SetValueByCategory(UQualifierCategory category, int value)
{
    int first = 0, last = 0;
    const bool known = UMeasQualInfoWrapper::GetCategoryRange(category, first, last);
    ZUF_ASSERT_MSG(known, "qualifier category outside the table");
    if (!known)
        return false;
    if (value == -1)
    {
        if (m_mapValues.erase(category) != 0)
            m_bChanged = true;
        return true;
    }
    if (value < first || value > last || UMeasQualInfoWrapper::GetQualValueKey(category, value) == nullptr)
        return false;
    m_mapValues[category] = value;
    m_bChanged = true;
    return true;
}

int UMeasQualifier::GetValueByCategory(UQualifierCategory category) const
{
    auto it = m_mapValues.find(category);
    return it != m_mapValues.end() ? it->second : -1;
}

bool UMeasQualifier::HasCategory(UQualifierCategory category) const { return m_mapValues.count(category) != 0; }

bool UMeasQualifier::HasEqualCategorys(const std::vector<UQualifierCategory>& categories) const
{
    const std::set<UQualifierCategory> wanted(categories.begin(), categories.end());
    if (wanted.size() != m_mapValues.size())
        return false;
    for (UQualifierCategory category : wanted)
    {
        if (!HasCategory(category))
            return false;
    }
    return true;
}

void UMeasQualifier::Clear()
{
    m_mapValues.clear();
    m_bChanged = true;
}

void UMeasQualifier::SetPositionPropertyQualifier(int property)
{
    if (property == -1 && HasCategory(QUAL_POSITION))
        USysLog::Instance()->Warn("zuvavir.gaugework",
                                  UStrLogItem("qualifier %s loses its position property", GetQualifier().c_str()));
    SetValueByCategory(QUAL_POSITION_PROPERTY, property);
}

void UMeasQualifier::ComposeQualifiers(const std::vector<UQualifierCategory>& categories,
                                       std::vector<UMeasQualifier>& qualifiers)
{
    qualifiers.clear();
    if (categories.empty())
        return;
    std::vector<UMeasQualifier> combined(1);
    for (UQualifierCategory category : categories)
    {
        int first = 0, last = 0;
        if (!UMeasQualInfoWrapper::GetCategoryRange(category, first, last))
        {
            ZUF_ASSERT_MSG(false, "qualifier category outside the table");
            return;
        }
        std::vector<UMeasQualifier> next;
        for (const UMeasQualifier& partial : combined)
        {
            for (int value = first; value <= last; ++value)
            {
                UMeasQualifier q(partial);
                if (q.SetValueByCategory(category, value))
                    next.push_back(q);
            }
        }
        combined.swap(next);
    }
    for (const UMeasQualifier& q : combined)
        q.CreateQualifierString();
    qualifiers.swap(combined);
}

int UMeasQualifier::GetPositionPropertyByIndex(int position, int index)
{
    std::vector<int> properties;
    UMeasQualInfoWrapper::GetValiablePositionProperties(position, properties);
    if (properties.empty())
        return -1;
    const int n = static_cast<int>(properties.size());
    const int i = ((index % n) + n) % n;
    return properties[static_cast<size_t>(i)];
}

int UMeasQualifier::GetPositionPropertyIndex(int position, int property)
{
    std::vector<int> properties;
    UMeasQualInfoWrapper::GetValiablePositionProperties(position, properties);
    for (size_t i = 0; i < properties.size(); ++i)
    {
        if (properties[i] == property)
            return static_cast<int>(i);
    }
    return -1;
}

void UMeasQualifier::GetValiablePositionProperties(int position,
                                                    std::vector<QUAL_POSITION_PROPERTY_ENUM>& properties)
{
    std::vector<int> values;
    UMeasQualInfoWrapper::GetValiablePositionProperties(position, values);
    for (int value : values)
        properties.push_back(static_cast<QUAL_POSITION_PROPERTY_ENUM>(value));
}

float UMeasQualifier::ConvertShellValue(int n_shell)
{
    ZUF_ASSERT(n_shell <= QUAL_ELAS_SHELL_POS_95);
    return static_cast<float>(n_shell - 2) * 0.5f - 9.5f;
}
