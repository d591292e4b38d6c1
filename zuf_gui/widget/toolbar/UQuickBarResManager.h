#pragma once

#include "UResManager.h"
#include "ZufGuiExport.h"

class QLBarResUserInfo;

// Arbitrates the quick bar (0x1001027): whenever its user changes, the bar
// is emptied and filled with the buttons of the new user's list, in order.
// No quick bar is made here; the messages reach whatever bar has that id.
class ZUF_GUI_EXPORT UQuickBarResManager : public UResManager
{
public:
    static constexpr int Id_QuickBarResManager = 0x1001028;
    static constexpr int Id_QuickBar = 0x1001027;

    UQuickBarResManager(UObject* parent, int id);
    ~UQuickBarResManager() override;

protected:
    void UserChanged() override;

private:
    void ReleaseToolBar();
    void ResetToolBar(const QLBarResUserInfo* record);
};
