/*
 * Gives command entries of the shadow menu a type number and class name of their own, leaving the
 * rest to the base entry.
 */
#pragma once

#include "UMenuCmdItem.h"
#include "ZufGuiExport.h"

// A command entry of the shadow's menu panel.
class ZUF_GUI_EXPORT UTouchpadPanelCmdItem : public UMenuCmdItem
{
public:
    // Differs from the 102 and 103 of the parameter and on/off entries.
    static constexpr int Type = 101;

    UTouchpadPanelCmdItem(UObject* parent, int id, long long itemId, bool flag, const char* icon,
                          UMenuItemFuncDel* del);
    ~UTouchpadPanelCmdItem() override;

    UTouchpadPanelCmdItem(const UTouchpadPanelCmdItem&) = delete;
    UTouchpadPanelCmdItem& operator=(const UTouchpadPanelCmdItem&) = delete;

    int GetType() const override { return Type; }
    const char* GetClassName() const override { return "UTouchpadPanelCmdItem"; }
};
