#pragma once

#include "ZufBaseExport.h"

#include <map>
#include <string>

// What the error report of the fatal path shows and how it answers, without
// any window: a GUI host draws the title, the texts and the buttons, runs the
// send timer and passes clicks, ticks and close requests in. Texts are
// translated and in the process code page.
class ZUF_BASE_EXPORT UErrorReportDialog
{
public:
    static constexpr int kMessageText = 1004;
    static constexpr int kErrorText = 1005;
    static constexpr int kShutdownButton = 1001;
    static constexpr int kSendButton = 1002;
    static constexpr int kExportButton = 1003;
    // The result of a dialog closed by "Shutdown" or Ctrl+Shift+click.
    static constexpr int kClosedResult = 8;
    static constexpr unsigned kSendTimerMs = 1200;
    // Ticks after which sending counts as done.
    static constexpr int kSendTicks = 60;

    UErrorReportDialog(const char* errorText, const char* crashFolder, const char* exportFolder);

    // Sets the translated texts, then asks for the screen capture into the
    // crash folder and packs the log export, as the report opens.
    void Open();

    const std::string& Title() const { return m_Title; }
    // The text of a control ("" for an unknown id).
    std::string Text(int id) const;
    bool IsEnabled(int id) const;

    // A button press. Every command first leaves a marker file
    // "RecordBreakdownInfo_DoException_WM_COMMAND_id:<id>.txt" in the crash
    // folder. True when the dialog closes (Result() then says how).
    bool Command(int id);
    // One tick of the send timer; nothing when it does not run.
    void TimerTick();
    bool IsTimerRunning() const { return m_bTimerRunning; }
    int SendCounter() const { return m_nSendCounter; }
    // A close request is swallowed: always false.
    bool CloseRequest() { return false; }
    // A left click; with Ctrl and Shift held it closes the dialog (true).
    bool LeftClick(bool ctrl, bool shift);
    // True for the message that the report answers as handled.
    bool HandlesMessage(unsigned message) const;

    int Result() const { return m_nResult; }

private:
    void Close(int result);
    void LeaveMarker(int id) const;
    void ExportToRemovableDisk();

    std::string m_ErrorText;
    std::string m_CrashFolder;
    std::string m_ExportFolder;
    std::string m_Title;
    std::map<int, std::string> m_Texts;
    std::map<int, bool> m_Enabled;
    bool m_bTimerRunning = false;
    int m_nSendCounter = 100;
    int m_nResult = 0;
};
