#pragma once

#include "UAbstractPage.h"
#include "ZufGuiExport.h"

// The base of the preset (settings) pages, which the preset dialogs tell
// to save or to drop their changes.
class ZUF_GUI_EXPORT UAbstractPresetPage : public UAbstractPage
{
public:
    explicit UAbstractPresetPage(int id) : UAbstractPage(id) {}
    ~UAbstractPresetPage() override;

    virtual void OnSave() {}
    virtual void OnCancel() {}
};
