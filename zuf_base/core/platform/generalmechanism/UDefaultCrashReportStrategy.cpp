/*
 * Answers for an absent user: Shutdown goes through Command like a real click, so the result is
 * set the same way.
 */
#include "UDefaultCrashReportStrategy.h"

#include "UErrorReportDialog.h"

int UDefaultCrashReportStrategy::RunErrorReport(UErrorReportDialog& dialog)
{
    dialog.Command(UErrorReportDialog::kShutdownButton);
    return dialog.Result();
}

bool UDefaultCrashReportStrategy::RunExportDialog(UExportDialog&)
{
    return false;
}
