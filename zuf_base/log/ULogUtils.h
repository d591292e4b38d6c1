#pragma once

#include "ZufBaseExport.h"

#include <string>

class UDate;

// Static services of the log folders: moving old dated log files from the
// fast log folder into the main one, reading the date a log file name
// starts with, and starting the outside log tools of the plug-in folder
// "./plugins/Tracebox" (the metrics summary tool and the packing tool).
// Locations come from the base library's own environment configuration.
class ZUF_BASE_EXPORT ULogUtils
{
public:
    // Reads "LOG_HOME" and "LOG_FAST_HOME"; when both name existing folders,
    // moves every file of the fast folder whose name holds a date more than
    // three days before today into the main folder.
    static void Rotate();

    // Fills `date` from the "YYYY-MM-DD" form at the start of `text`. Throws
    // std::out_of_range for a text too short and std::invalid_argument for a
    // part that is not a number (the date then stays as it was).
    static void GetDateFromString(UDate& date, const std::string& text);

    // The regular expression of the date in log file names.
    static std::string GetDatePattern();

    // Starts the metrics tool on the metrics logs of "SystemLogDir"; nothing
    // when that location is missing.
    static void UpdateMetrics();
    // Starts the packing tool.
    static void pack();

    // For tests: forgets the folders read by Rotate.
    static void ResetForTesting();

    static const std::string& LogHome() { return mLogHome; }
    static const std::string& LogFastHome() { return mLogFastHome; }

    ULogUtils() = delete;

private:
    static void MoveOldFiles();

    static std::string mLogHome;
    static std::string mLogFastHome;
};
