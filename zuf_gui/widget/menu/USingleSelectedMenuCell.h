#pragma once

#include "UMenuItemElem.h"
#include "UString.h"
#include "ZufGuiExport.h"

// One cell of a single-selection row: its skin and icon are found by base
// names to which the painter adds a state suffix.
class ZUF_GUI_EXPORT USingleSelectedMenuCell : public UMenuItemElem
{
public:
    USingleSelectedMenuCell(UObject* parent, int id, short x, short y, short width, short height);
    ~USingleSelectedMenuCell() override;

    int GetType() const override { return 41; }
    const char* GetClassName() const override { return "USingleSelectedMenuCell"; }

    const UString& GetImageBaseName() const { return mImageBaseName; }
    void SetImageBaseName(const UString& name) { mImageBaseName = name; }
    // Empty when the cell shows its caption instead of an icon.
    const UString& GetIconBaseName() const { return mIconBaseName; }
    void SetIconBaseName(const UString& name) { mIconBaseName = name; }

private:
    UString mImageBaseName;
    UString mIconBaseName;
};
