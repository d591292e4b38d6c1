#pragma once

#include "UObject.h"
#include "ZufGuiExport.h"

#include <cstdint>
#include <string>
#include <vector>

class UImage;
class UImgScreenSaver;

// What the host talks to when the screen saver starts, stops or is
// previewed and when the user changes its pictures: loads the pictures
// (the default picture of the location "ScreenSaverFile", or every picture
// file of a folder), shows the slide show on the topmost layer of the main
// screen and a plain saver on the second screen, and keeps the saver
// folder ("ScreenSaverBackDir") that holds the saver's own copy of the
// chosen pictures. Paths are separated by '/'. Main task only.
class ZUF_GUI_EXPORT UScreenSaverAgent : public UObject
{
public:
    // Published by the host: the saver folder is deleted.
    static constexpr int MSG_RESET_SAVER_DIR = 0x100008F;

    UScreenSaverAgent();
    ~UScreenSaverAgent() override;
    UScreenSaverAgent(const UScreenSaverAgent&) = delete;
    UScreenSaverAgent& operator=(const UScreenSaverAgent&) = delete;

    // A saver already shown is stopped first.
    void StartScreenSaver();
    void StartSaverPreview();
    void StopScreenSaver();
    void StopSaverPreview();

    void SetDefaultPic(bool useDefault);
    // The argument is the address of a C string (null changes nothing).
    void SetUserDefinePicDir(int64_t text);
    void DoSetPreviewDir(int64_t text);
    void DoResetPreviewDir();
    // Copies the previewed pictures into the saver folder, which becomes
    // the preview folder; nothing when both are the same folder.
    void DoOnPreviewOK(int64_t unused);
    void DoReset();

    void HandleSubscribedMessage(UMessage* msg) override;

    UImgScreenSaver* GetMainSaver() const { return m_pMainSaver; }
    UImgScreenSaver* GetSecondSaver() const { return m_pSecondSaver; }
    const std::vector<UImage*>& GetPictures() const { return m_Pictures; }
    const std::string& GetPreviewDir() const { return m_strPreviewDir; }
    const std::string& GetSaverDir() const { return m_strSaverDir; }
    const std::string& GetUserPicDir() const { return m_strUserPicDir; }
    bool IsDefaultPic() const { return m_bDefaultPic; }

private:
    friend class UScreenSaverAgentTestAccess;

    void DoShowScreenSaverImg(const std::string& folder);
    void GetDefPicImg();
    void GetPicImg(const std::string& folder);
    void ResetPic();
    // Copies the default picture into the saver folder.
    void CopyDefPic();
    void CreateSaverObj();
    void DeleteSaverObj();
    void Start();
    bool IsUserDefPicDirExist() const;
    void DeletePictures();

    // Owned; cleared by a saver deleted with its parent first.
    UImgScreenSaver* m_pMainSaver = nullptr;
    UImgScreenSaver* m_pSecondSaver = nullptr;
    std::vector<UImage*> m_Pictures;           // owned
    std::string m_strPreviewDir;
    std::string m_strSaverDir;
    std::string m_strUserPicDir;
    bool m_bDefaultPic = true;
};
