#pragma once

#include "GaugeworkExport.h"
#include "UString.h"

class UGraphObject;

// Told of every widget the extra pages' layout files make, so that a page
// can keep the ones it drives.
class GAUGEWORK_EXPORT UMeasWidgetInfoPreprocessToolInterface
{
public:
    virtual ~UMeasWidgetInfoPreprocessToolInterface() = default;
    // The widget type as the file writes it, the widget's title and the
    // widget (null when none could be made).
    virtual void OnWidgetCreated(const UString& /*type*/, const UString& /*title*/, UGraphObject* /*widget*/) {}
};
