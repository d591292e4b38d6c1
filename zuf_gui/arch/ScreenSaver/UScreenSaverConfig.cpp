/*
 * Remembers the content folder picked in a modal dialog and passes it on by message when a preview
 * is requested.
 */
#include "UScreenSaverConfig.h"

#include "NLSTranslate.h"
#include "UBaseDialog.h"
#include "UChildMessage.h"
#include "UDirSelDialog.h"
#include "UObject.h"

#include <cstdint>

UScreenSaverConfig* UScreenSaverConfig::Instance()
{
    static UScreenSaverConfig instance;
    return &instance;
}

void UScreenSaverConfig::OnContentChose(UChildMessage* mail)
{
    const char* start =
        mail != nullptr ? reinterpret_cast<const char*>(static_cast<intptr_t>(mail->LParam)) : nullptr;
    UDirSelDialog dialog(Id_DirSelDialog, 0, 0, 640, 455, start, "CD");
    char title[] = "Select Directory";
    dialog.SetTitle(NLSTranslate(title));
    if (dialog.DoModal() != UBaseDialog::RTN_ID_OK)
        return;
    const char* chosen = dialog.GetDirPath();
    // The path is copied into the member while the dialog, which supplied it, still exists.
    if (chosen != nullptr && chosen[0] != '\0')
        m_strContentDir = chosen;
}

void UScreenSaverConfig::OnPreview(UChildMessage*)
{
    // This class is no UObject itself, so a temporary one sends the messages.
    UObject sender(nullptr, 0);
    const bool none = m_strContentDir.empty();
    // The address points into m_strContentDir, so a receiver that needs the text after the call
    // has to copy it.
    sender.SendSyncMessage(Id_Screen, MSG_PREVIEW_SAVER, none ? 1 : 0,
                           none ? 0 : static_cast<long long>(reinterpret_cast<intptr_t>(m_strContentDir.c_str())));
    sender.SendSyncMessage(Id_PreviewHost, MSG_PREVIEW_STARTED, 0, 0);
}
