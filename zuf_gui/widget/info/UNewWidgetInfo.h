#pragma once

#include "UString.h"
#include "ZufGuiExport.h"

#include <map>
#include <utility>
#include <vector>

// The description of one widget and, through its children, of the tree below
// it. A built widget tree writes itself into such descriptions and is built
// again from them; pages and their layout editor exchange layouts this way.
// The global map identifies and places the widget ("type", "position",
// "ctrl_factory"); the special pairs hold what the widget applies to itself,
// in the order it applies them, and may hold a key more than once.
class ZUF_GUI_EXPORT UNewWidgetInfo
{
public:
    using Pair = std::pair<UString, UString>;

    UNewWidgetInfo() = default;
    UNewWidgetInfo(const UNewWidgetInfo& other) = default;
    UNewWidgetInfo& operator=(const UNewWidgetInfo& other);
    virtual ~UNewWidgetInfo();

    // Empties the children, the special pairs and the global map.
    void Init();
    // True when the global map holds anything.
    bool IsValid() const;

    // The type name; reported and "error value" when missing.
    UString GetWidgetType() const;
    // The position text; reported and "error value" when missing.
    UString GetPosition() const;
    // The control factory name, or an empty text.
    UString GetCtrlFactory() const;
    // The global value of the key, else the first special pair's value,
    // else an empty text.
    UString GetPropertyValue(const UString& key) const;
    // True when the first "is_leaf_widget" pair says "yes".
    bool IsLeafNode() const;

    void ReSetPosition(int x, int y, int width, int height);
    void ReSetWidgetType(const UString& type);

    std::vector<UNewWidgetInfo> m_children;
    std::vector<Pair> m_specialProperties;
    std::map<UString, UString> m_globalProperties;

private:
    // The global value of key; reported and "error value" when missing.
    UString RequiredGlobal(const char* key) const;
};
