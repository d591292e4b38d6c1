#pragma once

#include "ZufGuiExport.h"

class UGraphObject;
class UNewWidgetInfo;
class UWidgetInfoPreprocessToolBase;

// Turns a description tree into a widget tree through the widget build
// factory's creators. The widgets built are editable and not shown; the
// caller shows the root.
class ZUF_GUI_EXPORT UWidgetBuildTool
{
public:
    virtual ~UWidgetBuildTool();

    // The root of the built tree, or null. A description without a
    // readable position or without a creator for its type builds nothing
    // and keeps no id. A widget that does not apply its description stays
    // without children; a child that cannot be built is skipped.
    UGraphObject* CreatWidget(const UNewWidgetInfo& info, UGraphObject* parent, UWidgetInfoPreprocessToolBase* tool);
    // As CreatWidget for a "UEditablePanelCtrl" description; null for any
    // other type.
    UGraphObject* CreatEditablePanelCtrl(const UNewWidgetInfo& info, UGraphObject* parent,
                                         UWidgetInfoPreprocessToolBase* tool);
    UGraphObject* CreatEditableTouchPadPagesPanel(const UNewWidgetInfo& info, UGraphObject* parent,
                                                  UWidgetInfoPreprocessToolBase* tool);

private:
    // Makes the widget of one description, without its children.
    static UGraphObject* CreatOne(const UNewWidgetInfo& info, UGraphObject* parent);
};
