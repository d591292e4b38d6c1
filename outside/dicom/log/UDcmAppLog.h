#pragma once

#include "DicomExport.h"

#include <mutex>
#include <string>

// The library's own log: one file a day, "DcmLog_YYYYMMDD.log", in the
// folder of the settings' [Log] section. A line is written when its level is
// at most the log's level (0 at start: errors only); without a folder nothing
// is written. Line ends inside a text become blanks, so a text from outside
// cannot forge lines. Safe to use from any thread; a line that finds no
// memory is dropped. The day's file is kept open from one line to the next,
// so that a process short of descriptors still says why.
class DICOM_EXPORT UDcmAppLog
{
public:
    static UDcmAppLog* GetInstance();

    void Output(int level, const char* format, ...) __attribute__((format(printf, 3, 4)));
    // Removes the log files of earlier days from the folder; other files
    // stay.
    void ClearOldLog();
    void SetLogLevel(int level);
    int GetLogLevel() const;

    // The folder of the files ("" none); set from the settings.
    void SetLogFolder(const std::string& folder);
    std::string GetLogFolder() const;
    // Today's file ("" without a folder).
    std::string GetLogFilePath() const;

    UDcmAppLog(const UDcmAppLog&) = delete;
    UDcmAppLog& operator=(const UDcmAppLog&) = delete;

private:
    UDcmAppLog() = default;
    ~UDcmAppLog();
    std::string FilePathLocked() const;
    void Write(int level, std::string text);

    mutable std::mutex m_Lock;
    int m_nLevel = 0;
    std::string m_strFolder;
    // The file open for the lines, and its path.
    int m_nFd = -1;
    std::string m_strOpenPath;
};
