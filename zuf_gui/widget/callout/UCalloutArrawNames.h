#pragma once

#include "Callout_Orientation.h"
#include "UString.h"
#include "ZufGuiExport.h"

class UImage;

// The arrow image names of a callout box, one per edge, made from a base
// name with "_Left", "_Right", "_Up" and "_Down".
class ZUF_GUI_EXPORT UCalloutArrawNames
{
public:
    void SetBaseName(const char* baseName);
    const UString& For(Callout_Orientation orientation) const;
    // The arrow image of an orientation from the icon library: none for 4
    // and 5, and for a value outside 0 to 5, which is reported as "false".
    const UImage* Load(Callout_Orientation orientation, bool nullWhenMissing) const;

private:
    UString m_LeftArrawName;
    UString m_RightArrawName;
    UString m_UpArrawName;
    UString m_DownArrawName;
};
