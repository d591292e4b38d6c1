#pragma once

#include "UNewWidgetInfo.h"
#include "UString.h"
#include "ZufGuiExport.h"

#include <map>
#include <vector>

class UGraphObject;
class UPoint;
class URect;

// Stateless helpers over widget descriptions: position texts, property
// stores and flattening a description tree to its terminal widgets. Widgets
// reach the one instance through UWidgetBuildAndEditToolkit.
class ZUF_GUI_EXPORT UWidgetInfoTool
{
public:
    virtual ~UWidgetInfoTool();

    UString IntToString(int n) const;
    // "x y width height", joined by single blanks.
    UString GeneratePosition(const UPoint& point, int width, int height) const;
    // Parses a position text. width and height become 0 first; the point and
    // the sizes are stored only on success. A malformed text is reported and
    // gives false.
    bool GetPositionValue(const UString& text, UPoint& point, int& width, int& height) const;
    // Parses a position text into (x, y, x + width, y + height).
    bool GetPositionRect(const UString& text, URect& rect) const;

    void SetGlobalProperties(UNewWidgetInfo& info, const UString& key, const UString& value) const;
    // Replaces the value of every special pair with the key; adds none.
    void SetSpecialProperties(UNewWidgetInfo& info, const UString& key, const UString& value) const;
    // For each key already in values, takes the value of the first special
    // pair of info with that key; keys without such a pair keep their value.
    void QueryWidgetInfoProperties(const UNewWidgetInfo& info, std::map<UString, UString>& values) const;
    // Depth first: a non-leaf node with children is replaced by its children;
    // every other node with global properties is appended unless its type is
    // excluded. Nodes without global properties are dropped.
    void GenerateTerminalWidgetInfo(const UNewWidgetInfo& info, std::vector<UNewWidgetInfo>& out,
                                    const std::vector<UString>& excludedTypes) const;
    // Appends to the children of info the description of each editable
    // widget child of the object, from the last child to the first; a child
    // that describes itself with no global property is left out.
    void GenerateChildListWidgetInfo(UNewWidgetInfo& info, UGraphObject* object) const;

private:
    // The four numbers of a position text; false (after the report) when
    // the text is not four integers followed only by blanks and tabs.
    static bool ParsePosition(const UString& text, int& x, int& y, int& width, int& height);
};
