#pragma once

#include "BriskBaseExport.h"

#include <string>

// The host's log-in dialog. The base does nothing: it chooses nobody.
class BRISK_BASE_EXPORT ULoginUI
{
public:
    virtual ~ULoginUI();
    // Shows the dialog and returns the chosen user name, only once the typed
    // password has passed IsPasswordValid; empty when cancelled.
    virtual std::string LoginUser();
    virtual void ShowAllUsers(bool show);
    virtual bool IsLoginDialogOn();

protected:
    bool IsPasswordValid(const char* name, const char* clear) const;
};
