#pragma once

#include "ZufGuiExport.h"

class UGraphObject;

// The base of the generated form builders that dialogs and pages attach to
// their graphic object (which then owns the builder). A builder runs the
// handler it registered under a name, and may pair the widgets it built
// with those of another form of the same kind.
class ZUF_GUI_EXPORT UUIBuilder
{
public:
    UUIBuilder() = default;
    virtual ~UUIBuilder() = default;
    UUIBuilder(const UUIBuilder&) = delete;
    UUIBuilder& operator=(const UUIBuilder&) = delete;

    // True when a handler was registered under the name and ran.
    virtual bool DispatchByName(const char* name) = 0;
    // Sets each built widget's buddy to the corresponding widget of `buddy`;
    // builders that do not bind do nothing.
    virtual void BindBuddy(UGraphObject* buddy) = 0;
};
