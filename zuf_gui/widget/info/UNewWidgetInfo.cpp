/*
 * Holds a widget description as a keyed global map, an ordered list of special pairs and child
 * descriptions held by value, so copying one copies the whole tree below it. Lookups return copies
 * and never add entries; only the ReSet methods write single global values. A missing type or
 * position is reported, while other missing values quietly come back empty.
 */
#include "UNewWidgetInfo.h"

#include "UException.h"
#include "UWidgetInfoConstants.h"

UNewWidgetInfo& UNewWidgetInfo::operator=(const UNewWidgetInfo& other)
{
    if (this == &other)
        return *this;
    // Copied first: other may be one of this description's own children.
    std::vector<UNewWidgetInfo> children = other.m_children;
    std::vector<Pair> special = other.m_specialProperties;
    std::map<UString, UString> global = other.m_globalProperties;
    // This frees the old children, and other may be among them, so other must not be read from
    // here on.
    m_children = std::move(children);
    m_specialProperties = std::move(special);
    m_globalProperties = std::move(global);
    return *this;
}

UNewWidgetInfo::~UNewWidgetInfo() = default;

void UNewWidgetInfo::Init()
{
    m_children.clear();
    m_specialProperties.clear();
    m_globalProperties.clear();
}

bool UNewWidgetInfo::IsValid() const
{
    // Says nothing about which keys exist: a map with only a control factory counts as valid, yet
    // GetWidgetType would still report.
    return !m_globalProperties.empty();
}

UString UNewWidgetInfo::RequiredGlobal(const char* key) const
{
    auto it = m_globalProperties.find(UString(key));
    if (it == m_globalProperties.end())
    {
        ZUF_ASSERT(false);
        return UString(UWidgetInfoConstants::P_ERROR);
    }
    return it->second;
}

UString UNewWidgetInfo::GetWidgetType() const
{
    return RequiredGlobal(UWidgetInfoConstants::P_TYPE);
}

UString UNewWidgetInfo::GetPosition() const
{
    return RequiredGlobal(UWidgetInfoConstants::P_POSITION);
}

UString UNewWidgetInfo::GetCtrlFactory() const
{
    auto it = m_globalProperties.find(UString(UWidgetInfoConstants::P_CTRL_FACTORY));
    return it == m_globalProperties.end() ? UString() : it->second;
}

UString UNewWidgetInfo::GetPropertyValue(const UString& key) const
{
    // The global map wins over the special pairs, and among repeated special keys the first wins:
    // pairs a=1 and a=2 give 1. An empty result can mean a missing key or an empty value.
    auto it = m_globalProperties.find(key);
    if (it != m_globalProperties.end())
        return it->second;
    for (const Pair& pair : m_specialProperties)
    {
        if (pair.first == key)
            return pair.second;
    }
    return UString();
}

bool UNewWidgetInfo::IsLeafNode() const
{
    for (const Pair& pair : m_specialProperties)
    {
        // The first matching pair settles it, so a "yes" after an earlier "no" does not count. The
        // global map is not consulted.
        if (pair.first == UWidgetInfoConstants::P_IS_LEAF_WIDGET)
            return pair.second == UWidgetInfoConstants::V_YES;
    }
    return false;
}

void UNewWidgetInfo::ReSetPosition(int x, int y, int width, int height)
{
    // Stored as four numbers parted by spaces, such as "10 20 300 40". The entry is created when
    // missing, which also makes an empty description valid.
    m_globalProperties[UString(UWidgetInfoConstants::P_POSITION)] = UString::Format("%d %d %d %d", x, y, width, height);
}

void UNewWidgetInfo::ReSetWidgetType(const UString& type)
{
    m_globalProperties[UString(UWidgetInfoConstants::P_TYPE)] = type;
}
