#pragma once

#include "ZufGuiExport.h"

class UNewWidgetInfo;
class URect;
class UWidget;
class UWidgetEditSwitchInfo;

// The layout editor's rules for dropping one widget onto another (the two
// exchange places) and for adding a described widget in a widget's place,
// after the records of UWidgetEditSwitchInfoLib. The destination is the
// widget under the dragged item, the source the dragged widget.
//
// A type named in a can-switch list without a record of its own is the
// application's configuration error: it is skipped, and the next type of
// the list is tried.
class ZUF_GUI_EXPORT UWidgetEditSwitchTool
{
public:
    // The child request asking the destination's parent for the free region
    // a widget may grow into; lParam: a URegion the parent fills.
    static constexpr int REQ_FREE_REGION = 0x10020D2;

    virtual ~UWidgetEditSwitchTool();

    bool IsPlaceholderWidget(UWidget* widget);
    bool IsSubstituteWidget(UWidget* widget);
    // Same width and same height.
    bool CanBeDirectSwitch(UWidget* des, UWidget* src);
    bool CanBeSwitch(UWidget* des, UWidget* src);
    bool CanBeAdd(UWidget* des, const UNewWidgetInfo& info);
    bool GenerateAddWidgetInfo(UWidget* des, const UNewWidgetInfo& info, UNewWidgetInfo& out);
    bool GenerateSwitchWidgetInfo(UWidget* des, UWidget* src, UNewWidgetInfo& desOut, UNewWidgetInfo& srcOut);

private:
    static URect RectOf(UWidget* widget);
    static UWidgetEditSwitchInfo* RecordOf(const UNewWidgetInfo& info);
    static bool DirectContain(const URect& rect, const UNewWidgetInfo& info, UNewWidgetInfo& out);
    static bool TypeSwitchContain(const URect& rect, const UNewWidgetInfo& info, UNewWidgetInfo& out);
    static bool MergeSpaceContain(UWidget* des, const UNewWidgetInfo& info, UNewWidgetInfo& out);
    // Direct, else type-switch containment.
    static bool Contain(const URect& rect, const UNewWidgetInfo& info, UNewWidgetInfo& out);
    // Reports a destination that is a substitute or a placeholder.
    void CheckAddDestination(UWidget* des);
};
