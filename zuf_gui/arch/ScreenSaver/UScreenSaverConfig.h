#pragma once

#include "ZufGuiExport.h"

#include <string>

struct UChildMessage;

// The screen saver's settings page: the content folder the user chose
// (empty at first) and the preview request. One instance per process.
class ZUF_GUI_EXPORT UScreenSaverConfig
{
public:
    static constexpr int MSG_PREVIEW_SAVER = 0x1001106;
    static constexpr int MSG_PREVIEW_STARTED = 0x1001108;
    static constexpr int Id_Screen = 0x1001001;
    static constexpr int Id_PreviewHost = 0x1000016;
    static constexpr int Id_DirSelDialog = -3;

    static UScreenSaverConfig* Instance();

    UScreenSaverConfig() = default;
    UScreenSaverConfig(const UScreenSaverConfig&) = default;
    UScreenSaverConfig& operator=(const UScreenSaverConfig&) = default;

    // Lets the user choose the content folder in a folder dialog that
    // starts at the mail's lParam (the address of a C string, or 0): OK
    // with a folder makes it the content folder, anything else keeps it.
    void OnContentChose(UChildMessage* mail);
    // Asks the main screen for a preview of the content folder (wParam 1
    // and no text while none is chosen), then tells object 0x1000016.
    void OnPreview(UChildMessage* mail);

    const std::string& GetContentDir() const { return m_strContentDir; }
    void SetContentDir(const std::string& folder) { m_strContentDir = folder; }

private:
    std::string m_strContentDir;
};
