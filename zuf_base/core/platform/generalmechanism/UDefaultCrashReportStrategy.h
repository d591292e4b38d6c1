#pragma once

#include "UAbstractCrashReportStrategy.h"

// The strategy of programs without a GUI: shows nothing, presses "Shutdown"
// in the error report and cancels the export dialog. Internal to the library.
class UDefaultCrashReportStrategy : public UAbstractCrashReportStrategy
{
public:
    int RunErrorReport(UErrorReportDialog& dialog) override;
    bool RunExportDialog(UExportDialog& dialog) override;
};
