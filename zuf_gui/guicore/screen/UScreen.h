#pragma once

#include "UAbstractScreen.h"

class UCursorThread;
class UFocusResApplicant;
class UFocusResManager;

// The framework's concrete screen: it applies for the focus and mouse
// resources, picks its output device (a frame device over the display
// device of its number, else an adapter device over the host's buffer),
// makes the cursor, creates the three GUI layers and starts the cursor
// thread once the start-up picture is gone. The last one made is the
// process's main screen. The platform's screen view derives from it and
// supplies CaptureMouse and CaptureFocus.
class ZUF_GUI_EXPORT UScreen : public UAbstractScreen
{
public:
    enum : int
    {
        Id_FocusResManager = 0x1001008,
        MSG_FREE_MOUSE = 0x100100F,
        MSG_CAPTURE_MOUSE_BACK = 0x1001010,
        MSG_GET_FOCUS_OBJECT = 0x100105B,
        Id_CursorToolBarOwner = 0x1001018,
        PUB_STARTUP_HIDDEN = 0x1000018,
        MSG_CHAR = 0x1000003,
        MSG_TEXT = 0x100101E,
    };

    UScreen(UObject* parent, int id, short x, short y, short width, short height, int deviceNumber);
    ~UScreen() override;

    const char* GetClassName() const override { return "UScreen"; }
    void HandleSyncMessage(UMessage* msg) override;
    void HandleMessage(UMessage* msg) override;
    void SetOutputDevice(int deviceNumber) override;
    void CreateGUILayers() override;
    void ShowStartupBMP() override;
    void HideStartupBMP() override;

    virtual void FreeMouse(bool free);
    virtual void GenerateCursor(int deviceNumber);

    // Starts the cursor thread when the layout information asks for one.
    void CreateCursorThread();
    UCursorThread* GetCursorThread() const { return m_pCursorThread; }

protected:
    UCursorThread* m_pCursorThread = nullptr;
    UFocusResApplicant* m_pFocusApp = nullptr;
    UMouseResApplicant* m_pMouseApp2 = nullptr;

private:
    // Made here only when no focus manager exists yet.
    UFocusResManager* m_pFocusResManager = nullptr;
    // The pipe to the cursor thread is this screen's to delete.
    bool m_bOwnsCursorPipe = false;
};
