/*
 * Keeps the report's state as maps from control id to text and enabled flag, and changes them in
 * answer to the host's calls. Open fills the texts and packs the export folder that the send and
 * export buttons later use. Send starts a counter that TimerTick advances to its end, while export
 * runs a second dialog through the installed strategy and then copies the folder. Closing stores
 * the result and stops the timer.
 */
#include "UErrorReportDialog.h"

#include "NLSTranslate.h"
#include "UAbstractCrashReportStrategy.h"
#include "UCrashReportPromptManager.h"
#include "UException.h"
#include "UExportDialog.h"
#include "URemovableDrives.h"

#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <unistd.h>

namespace
{
std::string Translate(const char* text)
{
    return NLSTranslate(const_cast<char*>(text));
}
} // namespace

UErrorReportDialog::UErrorReportDialog(const char* errorText, const char* crashFolder, const char* exportFolder)
    : m_ErrorText(errorText ? errorText : ""), m_CrashFolder(crashFolder ? crashFolder : ""),
      m_ExportFolder(exportFolder ? exportFolder : ""), m_Title("Error Report")
{
    // These untranslated texts stand until Open. The error text has no entry yet, so Text returns
    // an empty string for it.
    m_Texts[kMessageText] = "Unknown error";
    m_Texts[kShutdownButton] = "Shutdown";
    m_Texts[kSendButton] = "Send";
    m_Texts[kExportButton] = "Export to";
    for (int id : {kShutdownButton, kSendButton, kExportButton})
        m_Enabled[id] = true;
}

void UErrorReportDialog::Open()
{
    m_Title = Translate("Error Report");
    m_Texts[kMessageText] =
        Translate("System error!\nPlease export exception log and contact service engineer, then shutdown!");
    m_Texts[kErrorText] = m_ErrorText;
    m_Texts[kShutdownButton] = Translate("Shutdown");
    m_Texts[kSendButton] = Translate("Send(1 minute)");
    m_Texts[kExportButton] = Translate("UDisk");
    // The capture goes into the crash folder before the logs are packed into the export folder.
    UException::RecordBreakdownInfo(m_CrashFolder.c_str());
    UException::CompressBreakdownInfo(m_ExportFolder.c_str());
}

std::string UErrorReportDialog::Text(int id) const
{
    const auto found = m_Texts.find(id);
    return found == m_Texts.end() ? std::string() : found->second;
}

bool UErrorReportDialog::IsEnabled(int id) const
{
    const auto found = m_Enabled.find(id);
    return found != m_Enabled.end() && found->second;
}

bool UErrorReportDialog::Command(int id)
{
    LeaveMarker(id);
    switch (id)
    {
    case kShutdownButton:
        Close(kClosedResult);
        return true;
    case kSendButton:
        UException::SendBreakdownInfo(m_ExportFolder.c_str());
        // All three buttons stay off until TimerTick reaches its end. The flags are for the host
        // to honour: Command acts on an id whatever its flag says.
        for (int button : {kSendButton, kShutdownButton, kExportButton})
            m_Enabled[button] = false;
        m_nSendCounter = 0;
        m_bTimerRunning = true;
        return false;
    case kExportButton:
        ExportToRemovableDisk();
        return false;
    default:
        return false;
    }
}

void UErrorReportDialog::TimerTick()
{
    if (!m_bTimerRunning)
        return;
    char text[64];
    std::snprintf(text, sizeof(text), Translate("sending...%d").c_str(), m_nSendCounter);
    m_Texts[kSendButton] = text;
    // The first tick shows 0, so the 61st tick finds 60 and ends the sending. Shutdown and export
    // come back, while the send button stays disabled.
    if (m_nSendCounter == kSendTicks)
    {
        m_Texts[kSendButton] = Translate("Send Fineshed!");
        m_Enabled[kShutdownButton] = true;
        m_Enabled[kExportButton] = true;
        m_bTimerRunning = false;
    }
    ++m_nSendCounter;
}

bool UErrorReportDialog::LeftClick(bool ctrl, bool shift)
{
    if (!ctrl || !shift)
        return false;
    Close(kClosedResult);
    return true;
}

bool UErrorReportDialog::HandlesMessage(unsigned message) const
{
    // AutoRunMsg is 0 until one is set, so without the first test message 0 would count as
    // handled.
    return message != 0 && message == UException::AutoRunMsg();
}

void UErrorReportDialog::Close(int result)
{
    m_nResult = result;
    m_bTimerRunning = false;
}

void UErrorReportDialog::LeaveMarker(int id) const
{
    char path[600];
    std::snprintf(path, sizeof(path), "%s/RecordBreakdownInfo_DoException_WM_COMMAND_id:%d.txt", m_CrashFolder.c_str(),
                  id);
    const int fd = ::open(path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd >= 0)
        ::close(fd);
}

void UErrorReportDialog::ExportToRemovableDisk()
{
    UExportDialog dialog(m_ExportFolder.c_str(), URemovableDrives::MountPoints());
    dialog.Open();
    if (!UCrashReportPromptManager::Instance()->GetStrategy()->RunExportDialog(dialog))
        return;
    std::string folder = m_ExportFolder;
    // With a trailing slash filename() would be empty, and the files would land directly in the
    // drive's root instead of in a folder of their own.
    while (folder.size() > 1 && folder.back() == '/')
        folder.pop_back();
    namespace fs = std::filesystem;
    std::error_code ec;
    // Nothing already on the disk is replaced: the user copies a new export
    // next to older ones.
    const fs::path target = fs::path(dialog.Drive()) / fs::path(folder).filename();
    fs::copy(folder, target, fs::copy_options::recursive | fs::copy_options::skip_existing, ec);
    if (ec)
        UException::TraceInfo("export to %s failed: %s\n", target.c_str(), ec.message().c_str());
}
