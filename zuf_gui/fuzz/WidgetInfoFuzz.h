#pragma once

// One fuzz input for widget descriptions. Each line of the bytes is one
// step: "P <text>" parses a position text, "S key=value" and "G key=value"
// add a special pair or a global entry to the current description, "C"
// closes the current description as a child of the root and starts the
// next. Whatever the bytes hold, nothing faults; a position that reads is
// written and read again to the same numbers; copies of the tree are
// independent and flatten to the same terminal descriptions; each
// description applied to a widget is gathered back, and what was gathered
// applies to a widget that gathers the same again; the tree builds into
// exactly the widgets whose descriptions can be built, which gather back
// to their descriptions' types and positions.
// Shared by the fuzz program and the test that replays its inputs.

#include "UNewWidgetInfo.h"
#include "UPoint.h"
#include "URect.h"
#include "UWidgetInfoConstants.h"
#include "UWidget.h"
#include "UAbstractWidgetCreator.h"
#include "UWidgetBuildAndEditToolkit.h"
#include "UWidgetBuildFactory.h"
#include "UWidgetBuildTool.h"
#include "UWidgetInfoTool.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <climits>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace widgetinfo_fuzz
{
inline void Require(bool ok, const char* what)
{
    if (ok)
        return;
    std::fprintf(stderr, "widget description property broken: %s\n", what);
    std::abort();
}

inline bool SameTree(const UNewWidgetInfo& a, const UNewWidgetInfo& b)
{
    if (a.m_globalProperties != b.m_globalProperties || a.m_specialProperties != b.m_specialProperties ||
        a.m_children.size() != b.m_children.size())
        return false;
    for (size_t i = 0; i < a.m_children.size(); ++i)
    {
        if (!SameTree(a.m_children[i], b.m_children[i]))
            return false;
    }
    return true;
}

inline void CheckPosition(const UWidgetInfoTool& tool, const std::string& text)
{
    UPoint point;
    int width = 0, height = 0;
    const bool read = tool.GetPositionValue(UString(text.c_str()), point, width, height);
    if (!read)
    {
        Require(width == 0 && height == 0, "sizes cleared on a failed read");
        return;
    }
    UPoint again;
    int width2 = 0, height2 = 0;
    Require(tool.GetPositionValue(tool.GeneratePosition(point, width, height), again, width2, height2),
            "a written position reads");
    Require(again == point && width2 == width && height2 == height, "a written position reads the same");
    URect rect;
    tool.GetPositionRect(UString(text.c_str()), rect);
}

// The description tree the input builds; each position read is checked.
inline UNewWidgetInfo ReadTree(const UWidgetInfoTool& tool, const std::uint8_t* data, std::size_t size)
{
    UNewWidgetInfo root;
    root.ReSetWidgetType(UString(UWidgetInfoConstants::T_WIDGET));
    UNewWidgetInfo current;
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    size_t start = 0;
    while (start <= bytes.size())
    {
        size_t end = bytes.find('\n', start);
        if (end == std::string::npos)
            end = bytes.size();
        // UString holds C texts: a zero byte ends the line's text.
        const std::string line = bytes.substr(start, end - start).c_str();
        start = end + 1;
        if (line.size() < 1)
            continue;
        const std::string rest = line.size() > 2 ? line.substr(2) : std::string();
        const size_t eq = rest.find('=');
        const UString key(rest.substr(0, eq).c_str());
        const UString value(eq == std::string::npos ? "" : rest.substr(eq + 1).c_str());
        switch (line[0])
        {
        case 'P':
            CheckPosition(tool, rest);
            current.m_globalProperties[UString(UWidgetInfoConstants::P_POSITION)] = UString(rest.c_str());
            break;
        case 'S':
            current.m_specialProperties.emplace_back(key, value);
            tool.SetSpecialProperties(current, key, value);
            break;
        case 'G':
            tool.SetGlobalProperties(current, key, value);
            break;
        case 'C':
            root.m_children.push_back(current);
            current.Init();
            if (root.m_children.size() % 3 == 0)
            {
                // Nest deeper now and then so that copies and flattening
                // walk more than one level.
                UNewWidgetInfo nested = root;
                root.Init();
                root.m_children.push_back(nested);
            }
            break;
        default:
            break;
        }
    }
    root.m_children.push_back(current);
    return root;
}

inline void CheckOneInput(const std::uint8_t* data, std::size_t size)
{
    const UWidgetInfoTool tool;
    const UNewWidgetInfo root = ReadTree(tool, data, size);

    UNewWidgetInfo copy(root);
    Require(SameTree(copy, root), "a copy equals its source");
    std::vector<UNewWidgetInfo> fromSource, fromCopy;
    tool.GenerateTerminalWidgetInfo(root, fromSource, {UString(UWidgetInfoConstants::T_WIDGET)});
    if (!copy.m_children.empty())
        copy.m_children.back().m_specialProperties.emplace_back(UString("x"), UString("y"));
    tool.GenerateTerminalWidgetInfo(root, fromCopy, {UString(UWidgetInfoConstants::T_WIDGET)});
    Require(fromSource.size() == fromCopy.size(), "changing a copy leaves the source");
    for (size_t i = 0; i < fromSource.size(); ++i)
    {
        Require(SameTree(fromSource[i], fromCopy[i]), "flattening is stable");
        Require(fromSource[i].IsValid(), "only described nodes are terminal");
    }
}
// Applies the description's special pairs to a fresh widget and gathers it;
// a second widget given what the first wrote, with its position, writes
// the same description again.
inline void CheckWidgetRoundTrip(const UNewWidgetInfo& info)
{
    UWidget first(nullptr, 0, 0, 0, 10, 10);
    first.ApplyWidgetInfo(info, nullptr);
    UNewWidgetInfo written;
    first.GenerateWidgetInfo(written);
    Require(written.m_globalProperties.count(UString(UWidgetInfoConstants::P_POSITION)) == 1, "a position is written");
    Require(written.m_globalProperties.count(UString(UWidgetInfoConstants::P_TYPE)) == 1, "a type is written");
    for (const UNewWidgetInfo::Pair& pair : written.m_specialProperties)
        Require(first.IsKeyNeedGatherProperty(pair.first), "only given keys are written");

    UNewWidgetInfo again = written;
    again.m_specialProperties.insert(
        again.m_specialProperties.begin(),
        UNewWidgetInfo::Pair(UString(UWidgetInfoConstants::P_POSITION), written.GetPosition()));
    UWidget second(nullptr, 0, 0, 0, 10, 10);
    second.ApplyWidgetInfo(again, nullptr);
    UNewWidgetInfo rewritten;
    second.GenerateWidgetInfo(rewritten);
    Require(SameTree(written, rewritten), "a written description applies to the same description");
}

// The widget side of one input: the root and every description under it
// are applied to widgets. Runs on the main task.
inline void CheckWidgetInput(const std::uint8_t* data, std::size_t size)
{
    const UWidgetInfoTool tool;
    const UNewWidgetInfo root = ReadTree(tool, data, size);
    std::vector<const UNewWidgetInfo*> pending{&root};
    while (!pending.empty())
    {
        const UNewWidgetInfo* info = pending.back();
        pending.pop_back();
        CheckWidgetRoundTrip(*info);
        for (const UNewWidgetInfo& child : info->m_children)
            pending.push_back(&child);
    }
}

// The type the builder side builds; descriptions of the plain widget type
// are renamed to it, every other type has no creator.
constexpr const char* kBuildType = "WidgetInfoFuzzBuilt";

// A built widget that names its type and describes its children with
// itself.
class BuiltWidget : public UWidget
{
public:
    using UWidget::UWidget;
    UString GetWidgetType() override { return UString(kBuildType); }
    void GenerateWidgetInfo(UNewWidgetInfo& info) override
    {
        UWidget::GenerateWidgetInfo(info);
        UWidgetBuildAndEditToolkit::GetWidgetInfoTool()->GenerateChildListWidgetInfo(info, this);
    }
};

class BuiltCreator : public UAbstractWidgetCreator
{
public:
    UGraphObject* Create(UObject* parent, int id, short x, short y, short w, short h, UCtrlAbstractFactory*) override
    {
        return new BuiltWidget(parent, id, x, y, w, h);
    }
};

// The tree as the builder side sees it: a missing or plain type becomes the
// built one, and a missing position the holder's whole area, so that the
// containers the input nests build too; other types and the positions the
// input gives stay as they are. A position among the special pairs would
// move the widget as it applies them (the description tests cover that),
// so it is left out here.
inline UNewWidgetInfo ForBuilding(const UNewWidgetInfo& info)
{
    UNewWidgetInfo out = info;
    out.m_children.clear();
    std::erase_if(out.m_specialProperties, [](const UNewWidgetInfo::Pair& pair) {
        return pair.first == UString(UWidgetInfoConstants::P_POSITION);
    });
    const UString typeKey(UWidgetInfoConstants::P_TYPE);
    const auto type = info.m_globalProperties.find(typeKey);
    if (type == info.m_globalProperties.end() || type->second == UString(UWidgetInfoConstants::T_WIDGET))
        out.m_globalProperties[typeKey] = UString(kBuildType);
    const UString positionKey(UWidgetInfoConstants::P_POSITION);
    if (info.m_globalProperties.count(positionKey) == 0)
        out.m_globalProperties[positionKey] = UString("0 0 100 100");
    for (const UNewWidgetInfo& child : info.m_children)
        out.m_children.push_back(ForBuilding(child));
    return out;
}

// The positions, depth first, of the descriptions that can be built: a
// creator for the type, a position that reads and sizes a view holds.
inline void BuildablePositions(const UWidgetInfoTool& tool, const UNewWidgetInfo& info, std::vector<std::string>& out)
{
    const auto type = info.m_globalProperties.find(UString(UWidgetInfoConstants::P_TYPE));
    const auto position = info.m_globalProperties.find(UString(UWidgetInfoConstants::P_POSITION));
    if (type == info.m_globalProperties.end() || position == info.m_globalProperties.end())
        return;
    UString trimmed = type->second;
    if (!(trimmed.Trim() == UString(kBuildType)))
        return;
    UPoint point;
    int width = 0, height = 0;
    if (!tool.GetPositionValue(position->second, point, width, height) || width < SHRT_MIN || width > SHRT_MAX ||
        height < SHRT_MIN || height > SHRT_MAX)
        return;
    out.emplace_back(tool.GeneratePosition(point, width, height).CStr());
    for (const UNewWidgetInfo& child : info.m_children)
        BuildablePositions(tool, child, out);
}

inline void GatheredPositions(const UNewWidgetInfo& info, std::vector<std::string>& out)
{
    Require(info.m_globalProperties.count(UString(UWidgetInfoConstants::P_TYPE)) == 1 &&
                info.m_globalProperties.at(UString(UWidgetInfoConstants::P_TYPE)) == UString(kBuildType),
            "only built widgets are gathered");
    out.emplace_back(info.GetPosition().CStr());
    for (const UNewWidgetInfo& child : info.m_children)
        GatheredPositions(child, out);
}

// Builds the input's tree under a holder widget and gathers it back. Runs
// on the main task; the creator is registered for the call only. Returns
// how many widgets were built.
inline size_t CheckBuildInput(const std::uint8_t* data, std::size_t size)
{
    const UWidgetInfoTool tool;
    const UNewWidgetInfo tree = ForBuilding(ReadTree(tool, data, size));
    UWidgetBuildFactory::Instance()->RegisterWidgetCreator(UString(kBuildType), new BuiltCreator);
    size_t built_count = 0;
    {
        UWidget holder(nullptr, 0, 0, 0, 100, 100);
        UWidgetBuildTool builder;
        UGraphObject* built = builder.CreatWidget(tree, &holder, nullptr);
        std::vector<std::string> expected;
        BuildablePositions(tool, tree, expected);
        Require((built != nullptr) == !expected.empty(), "the root builds when it can");
        UNewWidgetInfo gathered;
        tool.GenerateChildListWidgetInfo(gathered, &holder);
        std::vector<std::string> actual;
        for (const UNewWidgetInfo& child : gathered.m_children)
            GatheredPositions(child, actual);
        Require(actual == expected, "exactly the buildable descriptions are built, in order");
        built_count = actual.size();
    }
    UWidgetBuildFactory::Instance()->UnRegisterWidgetCreator(UString(kBuildType));
    return built_count;
}
} // namespace widgetinfo_fuzz
