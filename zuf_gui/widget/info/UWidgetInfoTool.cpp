#include "UWidgetInfoTool.h"

#include "UException.h"
#include "UPoint.h"
#include "URect.h"
#include "UWidget.h"
#include "UWidgetInfoConstants.h"

#include <algorithm>
#include <limits>
#include <sstream>
#include <string>

UWidgetInfoTool::~UWidgetInfoTool() = default;

UString UWidgetInfoTool::IntToString(int n) const
{
    return UString(std::to_string(n).c_str());
}

UString UWidgetInfoTool::GeneratePosition(const UPoint& point, int width, int height) const
{
    return UString::Format("%d %d %d %d", static_cast<int>(point.GetX()), static_cast<int>(point.GetY()), width,
                           height);
}

bool UWidgetInfoTool::ParsePosition(const UString& text, int& x, int& y, int& width, int& height)
{
    std::istringstream in(std::string(text.CStr()));
    if (!(in >> x >> y >> width >> height))
    {
        ZUF_ASSERT(false);
        return false;
    }
    char c = 0;
    while (in.get(c))
    {
        if (c != ' ' && c != '\t')
        {
            ZUF_ASSERT(false);
            return false;
        }
    }
    return true;
}

bool UWidgetInfoTool::GetPositionValue(const UString& text, UPoint& point, int& width, int& height) const
{
    width = 0;
    height = 0;
    int x = 0, y = 0, w = 0, h = 0;
    if (!ParsePosition(text, x, y, w, h))
        return false;
    point.SetPoint(static_cast<int16_t>(x), static_cast<int16_t>(y));
    width = w;
    height = h;
    return true;
}

bool UWidgetInfoTool::GetPositionRect(const UString& text, URect& rect) const
{
    int x = 0, y = 0, w = 0, h = 0;
    if (!ParsePosition(text, x, y, w, h))
        return false;
    // The far edges must stay representable; a text that overflows them is
    // malformed like any other.
    const long long right = static_cast<long long>(x) + w;
    const long long bottom = static_cast<long long>(y) + h;
    constexpr long long lo = std::numeric_limits<int>::min();
    constexpr long long hi = std::numeric_limits<int>::max();
    if (right < lo || right > hi || bottom < lo || bottom > hi)
    {
        ZUF_ASSERT_MSG(false, "position edge out of range");
        return false;
    }
    rect.SetRect(x, y, static_cast<int>(right), static_cast<int>(bottom));
    return true;
}

void UWidgetInfoTool::SetGlobalProperties(UNewWidgetInfo& info, const UString& key, const UString& value) const
{
    info.m_globalProperties[key] = value;
}

void UWidgetInfoTool::SetSpecialProperties(UNewWidgetInfo& info, const UString& key, const UString& value) const
{
    for (UNewWidgetInfo::Pair& pair : info.m_specialProperties)
    {
        if (pair.first == key)
            pair.second = value;
    }
}

void UWidgetInfoTool::QueryWidgetInfoProperties(const UNewWidgetInfo& info, std::map<UString, UString>& values) const
{
    for (auto& entry : values)
    {
        const UString& key = entry.first;
        auto it = std::find_if(info.m_specialProperties.begin(), info.m_specialProperties.end(),
                               [&key](const UNewWidgetInfo::Pair& pair) { return pair.first == key; });
        if (it != info.m_specialProperties.end())
            entry.second = it->second;
    }
}

void UWidgetInfoTool::GenerateTerminalWidgetInfo(const UNewWidgetInfo& info, std::vector<UNewWidgetInfo>& out,
                                                 const std::vector<UString>& excludedTypes) const
{
    if (!info.m_children.empty() && !info.IsLeafNode())
    {
        for (const UNewWidgetInfo& child : info.m_children)
            GenerateTerminalWidgetInfo(child, out, excludedTypes);
        return;
    }
    if (info.m_globalProperties.empty())
        return;
    // Read without the missing-type report: a node without a type is simply
    // not one of the excluded ones.
    auto type = info.m_globalProperties.find(UString(UWidgetInfoConstants::P_TYPE));
    if (type != info.m_globalProperties.end() &&
        std::find(excludedTypes.begin(), excludedTypes.end(), type->second) != excludedTypes.end())
        return;
    out.push_back(info);
}

void UWidgetInfoTool::GenerateChildListWidgetInfo(UNewWidgetInfo& info, UGraphObject* object) const
{
    if (object == nullptr)
        return;
    object->AntiForEach(
        [](UObjectData* child, void* data) {
            // Only widgets know how to describe themselves.
            auto* widget = dynamic_cast<UWidget*>(child);
            if (widget == nullptr || !widget->IsGraphObject() || !widget->IsEditable())
                return;
            UNewWidgetInfo described;
            widget->GenerateWidgetInfo(described);
            if (!described.m_globalProperties.empty())
                static_cast<UNewWidgetInfo*>(data)->m_children.push_back(described);
        },
        &info);
}
