#pragma once

#include "ZufGuiExport.h"

class UGraphObject;
class UNewWidgetInfo;

// Steers the building of a widget tree: it may refuse a description and
// give a substitute widget in its place, or a placeholder widget.
class ZUF_GUI_EXPORT UWidgetInfoPreprocessToolBase
{
public:
    // The child requests the default creators send to the parent; lParam
    // carries the description, the answer is the created UGraphObject*.
    static constexpr int REQ_SUBSTITUTE_WIDGET = 0x10020D6;
    static constexpr int REQ_PLACEHOLDER_WIDGET = 0x10020D7;

    virtual ~UWidgetInfoPreprocessToolBase();

    // Whether the description may be built unchanged; true here.
    virtual bool CanCreatWidget(const UNewWidgetInfo& info, UGraphObject* parent);
    // Asks the parent for a substitute widget (REQ_SUBSTITUTE_WIDGET).
    virtual UGraphObject* CreatSubstituteWidget(const UNewWidgetInfo& info, UGraphObject* parent);
    // Asks the parent for a placeholder widget (REQ_PLACEHOLDER_WIDGET).
    virtual UGraphObject* CreatPlacehoderWidget(const UNewWidgetInfo& info, UGraphObject* parent);

private:
    // A short-lived child of the parent sends the request, so that the
    // parent answers it as it answers its own children.
    static UGraphObject* AskParent(int request, const UNewWidgetInfo& info, UGraphObject* parent);
};
