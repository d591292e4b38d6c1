#pragma once

#include "UEditText.h"
#include "ZufGuiExport.h"

// The edit of a search field: a single-line edit that serves search
// widgets and installs the search delegate as its own.
class ZUF_GUI_EXPORT USearchEditText : public UEditText
{
public:
    USearchEditText(UObject* parent, int id, short x, short y, short width, short height,
                    UEditCtrlVerifier* verifier = nullptr);
    ~USearchEditText() override;
};
