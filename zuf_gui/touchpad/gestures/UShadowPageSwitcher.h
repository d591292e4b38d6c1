#pragma once

#include "ZufGuiExport.h"

class UImage;
class UPageSwitchAnimationMng;

// The client of the shadow's page switching: it offers the pictures beside
// the current one and acts on the result of a swipe. A new switcher hands
// itself to the page-switch manager (0x1001045), which owns it from then
// on. A picture pointer equal to GetPhyImagePtr stands for the live main
// screen; null stands for no page.
class ZUF_GUI_EXPORT UShadowPageSwitcher
{
public:
    UShadowPageSwitcher();
    // The handle object only; the copy is not handed to the manager.
    UShadowPageSwitcher(const UShadowPageSwitcher& other);
    UShadowPageSwitcher& operator=(const UShadowPageSwitcher& other);
    // A manager that still holds this switcher forgets it.
    virtual ~UShadowPageSwitcher();

    // The previous, current and next pictures; they stay the switcher's.
    // This one answers the demonstration pictures "C:\1.png" to "C:\3.png"
    // (through the drive-letter mapping), read once per process.
    virtual void GetImages(UImage** previous, UImage** current, UImage** next);
    // The swipe ended on the next page (1) or on the previous one (-1).
    virtual void OnSwitchPage(int direction) = 0;
    // Open the current image for real.
    virtual void OnOpenCurImage() = 0;
    // The shadow was left.
    virtual void OnExitShadow() = 0;

    void StopSwitch();
    void Update();
    void SetHandleObject(UPageSwitchAnimationMng* manager) { m_pObj = manager; }
    UPageSwitchAnimationMng* GetHandleObject() const { return m_pObj; }
    bool IsAppendMainScreenToFirst() const { return false; }
    bool IsAppendMainScreenToEnd() const { return false; }

    // The marker of the live main-screen picture, made on first use and
    // kept for the process.
    static UImage* GetPhyImagePtr();
    // For test programs: the demonstration pictures are read again.
    static void ResetForTesting();

protected:
    void StartSwith();

private:
    UImage* ParseImageFile(const char* path) const;

    UPageSwitchAnimationMng* m_pObj = nullptr;
};
