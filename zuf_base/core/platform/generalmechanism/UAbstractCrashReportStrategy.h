#pragma once

#include "ZufBaseExport.h"

class UErrorReportDialog;
class UExportDialog;

// How the fatal path's dialogs reach the user. A GUI host installs its own
// strategy in UCrashReportPromptManager and shows the models' texts, buttons
// and send counter, feeding clicks and timer ticks back into them. Called on
// the thread that met the fatal error.
class ZUF_BASE_EXPORT UAbstractCrashReportStrategy
{
public:
    virtual ~UAbstractCrashReportStrategy();

    // Shows the opened error report until the model says it closes; returns
    // the model's result.
    virtual int RunErrorReport(UErrorReportDialog& dialog) = 0;
    // Shows the opened export dialog; true when it ended with OK.
    virtual bool RunExportDialog(UExportDialog& dialog) = 0;
};
