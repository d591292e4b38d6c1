#pragma once

#include "ZufBaseExport.h"

#include <chrono>
#include <cstddef>
#include <cstdio>
#include <functional>
#include <mutex>
#include <string>

// One daily log file. Every sink that writes to the same file shares one
// UDailyLogFile, so the file has one handle and one buffer and whole lines
// are appended under one lock: lines of different sinks never interleave.
//
// The file of a day is named after the configured name with "_" and the
// local date inserted before the extension ("Velmora_Log.log" becomes
// "Velmora_Log_2024-05-01.log"). A line stamped at or after the next local
// midnight switches to the file of that line's date, so every file holds
// the lines of its own date only. Files are opened in append mode and old
// files are never deleted.
class ZUF_BASE_EXPORT UDailyLogFile
{
public:
    using TimePoint = std::chrono::system_clock::time_point;
    // Tells the current time; the file opened by Open is the file of its day.
    using Clock = std::function<TimePoint()>;

    // baseName is the configured path of the file; a null clock reads the
    // system clock.
    explicit UDailyLogFile(std::string baseName, Clock clock = nullptr);
    ~UDailyLogFile();
    UDailyLogFile(const UDailyLogFile&) = delete;
    UDailyLogFile& operator=(const UDailyLogFile&) = delete;

    // Opens (appending) the file of the clock's current day, creating missing
    // folders. False when it cannot, with the reason in LastError.
    bool Open();
    // Appends one formatted line stamped lineTime, switching files first when
    // the stamp lies at or after the next midnight. False when the file cannot
    // be opened or written, with the reason in LastError.
    bool Write(TimePoint lineTime, const char* data, std::size_t size);
    // Pushes buffered lines to the file; false on a write error.
    bool Flush();
    // Flushes and closes the file; the next Write opens it again.
    void Close();

    // Path of the file now open (empty when none).
    std::string CurrentFileName() const;
    std::string LastError() const;

    // baseName with "_YYYY-MM-DD" inserted before its extension. A name
    // without extension (no dot in its last component, or only a leading
    // dot) gets the date at its end.
    static std::string DatedFileName(const std::string& baseName, int year, int month, int day);

private:
    bool OpenForLocked(TimePoint when);
    void CloseLocked();

    mutable std::mutex m_Lock;
    const std::string m_BaseName;
    const Clock m_Clock;
    std::FILE* m_pFile = nullptr;
    std::string m_FileName;
    TimePoint m_NextMidnight;
    std::string m_LastError;
};
