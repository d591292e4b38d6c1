#pragma once

// Widgets and creators the builder tests register by type name, and helpers
// that build descriptions and read ids.

#include "UAbstractWidgetCreator.h"
#include "UID.h"
#include "UNewWidgetInfo.h"
#include "UWidget.h"
#include "UWidgetBuildAndEditToolkit.h"
#include "UWidgetBuildFactory.h"
#include "UWidgetInfoTool.h"

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

// A widget that names its own type and describes its children with itself,
// so that gathering the root's parent gives the whole tree. A widget made
// with refuseApply answers false when it applies a description.
class BuildTestWidget : public UWidget
{
public:
    BuildTestWidget(UObject* parent, int id, short x, short y, short w, short h, std::string type, bool refuseApply)
        : UWidget(parent, id, x, y, w, h), m_Type(std::move(type)), m_bRefuseApply(refuseApply)
    {
    }
    UString GetWidgetType() override { return UString(m_Type.c_str()); }
    bool ApplyWidgetInfo(const UNewWidgetInfo& info, UWidgetInfoPreprocessToolBase* tool) override
    {
        ++m_Applied;
        UWidget::ApplyWidgetInfo(info, tool);
        return !m_bRefuseApply;
    }
    void GenerateWidgetInfo(UNewWidgetInfo& info) override
    {
        UWidget::GenerateWidgetInfo(info);
        UWidgetBuildAndEditToolkit::GetWidgetInfoTool()->GenerateChildListWidgetInfo(info, this);
    }

    std::string m_Type;
    bool m_bRefuseApply;
    int m_Applied = 0;
};

// Makes BuildTestWidgets of one type name and counts them.
class BuildTestCreator : public UAbstractWidgetCreator
{
public:
    BuildTestCreator(std::string type, bool refuseApply, int* made = nullptr)
        : m_Type(std::move(type)), m_bRefuseApply(refuseApply), m_pMade(made)
    {
    }
    UGraphObject* Create(UObject* parent, int id, short x, short y, short w, short h, UCtrlAbstractFactory*) override
    {
        if (m_pMade != nullptr)
            ++*m_pMade;
        return new BuildTestWidget(parent, id, x, y, w, h, m_Type, m_bRefuseApply);
    }
    std::string m_Type;
    bool m_bRefuseApply;
    int* m_pMade;
};

// Registers creators for the life of a test and takes them out again.
class ScopedBuildCreators
{
public:
    ScopedBuildCreators() = default;
    ScopedBuildCreators(const ScopedBuildCreators&) = delete;
    ScopedBuildCreators& operator=(const ScopedBuildCreators&) = delete;
    ~ScopedBuildCreators()
    {
        for (const std::string& name : m_Names)
            UWidgetBuildFactory::Instance()->UnRegisterWidgetCreator(UString(name.c_str()));
    }
    void Add(const std::string& type, bool refuseApply = false, int* made = nullptr)
    {
        UWidgetBuildFactory::Instance()->RegisterWidgetCreator(UString(type.c_str()),
                                                               new BuildTestCreator(type, refuseApply, made));
        m_Names.push_back(type);
    }

private:
    std::vector<std::string> m_Names;
};

inline UNewWidgetInfo BuildDesc(const std::string& type, int x, int y, int w, int h,
                                const std::vector<std::pair<std::string, std::string>>& pairs = {})
{
    UNewWidgetInfo info;
    info.m_globalProperties[UString("type")] = UString(type.c_str());
    char position[64];
    std::snprintf(position, sizeof(position), "%d %d %d %d", x, y, w, h);
    info.m_globalProperties[UString("position")] = UString(position);
    for (const auto& [key, value] : pairs)
        info.m_specialProperties.emplace_back(UString(key.c_str()), UString(value.c_str()));
    return info;
}

// The local id the registry hands out next; it is given back at once.
inline int NextFreeLocalId()
{
    UID* ids = UID::GetInstance();
    const int id = ids->GetNewLocalID();
    ids->RegisterID(id, nullptr);
    ids->ReleaseID(id, nullptr);
    return id;
}

// The description as one line per node, depth first, for readable diffs.
inline void DescribeTree(const UNewWidgetInfo& info, std::vector<std::string>& out, int depth = 0)
{
    std::string line(static_cast<size_t>(depth) * 2, ' ');
    for (const auto& [key, value] : info.m_globalProperties)
        line += std::string(key.CStr()) + "=" + value.CStr() + ";";
    line += " |";
    for (const auto& [key, value] : info.m_specialProperties)
        line += std::string(key.CStr()) + "=" + value.CStr() + ";";
    out.push_back(line);
    for (const UNewWidgetInfo& child : info.m_children)
        DescribeTree(child, out, depth + 1);
}
