#pragma once

#include "UBufferHandler.h"
#include "URect.h"
#include "URectView.h"

#include <vector>

class UCopyRightCtrl;
class UCursor;
class UMouseResApplicant;
class UOutputDevice;
class UPatternManager;
class UPicture;
class URectTranslucentBg;
class URegion;

// The kinds of layer a screen may hand out.
enum ScreenLayerType : int
{
    Layer_App = 0,
    Layer_Sys = 1,
    Layer_Topmost = 2,
};

// The root of one tree of graphic objects: what every screen needs. The
// output device it paints into, the pattern manager with the off-screen
// canvas every repaint goes through, the cursor, the three GUI layers, the
// system dirty region with the lazy repaint the message loop drives, the
// routing of mouse and gesture messages handed to it, and the root of the
// keyboard focus. Main task only.
class ZUF_GUI_EXPORT UAbstractScreen : public URectView
{
public:
    enum : int
    {
        MSG_REPAINT_NOW = 0x1001006,
        MSG_REALLOCATE_MOUSE = 0x1001020,
        MSG_SET_CURSOR_POSI = 0x1001026,
        MSG_DISPATCH_MOUSE = 0x1001029,
        MSG_GET_CURSOR_POSI = 0x100102F,
        MSG_SHOW_STARTUP = 0x10010BB,
        MSG_DISPATCH_GESTURE = 0x1001139,
        MSG_PAINT_INTO_DEVICE = 0x1001004,
        MSG_COPY_PICTURE = 0x100101F,
        MSG_GET_CAPTURE_FLAG = 0x1001071,
        MSG_SET_UI_MASK = 0x1001072,
        TYPE_DIALOG = 13,
        TYPE_MESSAGE_DIALOG = 15,
        MSG_MASK_SCREEN = 0x1001002,
        MSG_UNMASK_SCREEN = 0x1001003,
        PUB_DIALOG_SHOWN = 0x100009B,
        PUB_DIALOG_HIDDEN = 0x100009C,
        PUB_REFRESH = 0x100003B,
        PUB_CURSOR_HANDED_BACK = 0x100008E,
        PUB_MOUSE_MOVED = 0x1000083,
        MSG_IS_MOUSE_FREE = 0x1000045,
        MSG_MOUSE_MOVE = 0x1001034,
        Id_MouseResManager = 0x100100A,
    };

    UAbstractScreen(UObject* parent, int id, short x, short y, short width, short height);
    ~UAbstractScreen() override;

    const char* GetClassName() const override { return "UAbstractScreen"; }
    bool IsScreen() const override { return true; }
    bool CanBeVisible() override { return true; }

    void HandleSyncMessage(UMessage* msg) override;
    void HandleSubscribedMessage(UMessage* msg) override;
    void HandleChildRequest(UChildMessage* request) override;
    // Paints what is dirty through the canvas into the output device and
    // hands it to the display; false when nothing was dirty.
    bool RepaintSystem() override;
    // Paints everything again, canvas included.
    void ForcibleRepaintSystem() override;
    UOutputDevice* GetDevice() override { return m_pOutputDevice; }
    UGraphObject* GetHabitat() override { return m_pHabitat; }
    void SetHabitat(UGraphObject* habitat) override;
    UCursor* GetCursor() override { return m_pCursor; }
    UPatternManager* GetPatternManager() override { return m_pPatternManager; }
    URegion* GetScreenRegion() override { return m_pScreenRegion; }
    void VisuallyHide() override;
    void ParentHide() override;
    void Paint(UPainter* painter) override;
    void ProcessCharMsg(UMessage* msg) override;
    URegion MergeSubTreeExposedRegion() override;
    void DoClippedByParent(URegion& r) override;
    void DoFastClippedByAbove(const URegion* parentExposed, URegion& r) override;
    void DoFastClipBelow(URegion& parentRegion) override;
    // Nothing lies below a screen.
    void DoClipBelow() override {}
    void OnReqTab(UChildMessage* request) override;
    void OnReqShiftTab(UChildMessage* request) override;
    void OnReqCaptureFocus(UChildMessage* request) override;

    virtual void ShowStartupBMP();
    virtual void HideStartupBMP();
    virtual void CaptureMouse() = 0;
    virtual void CaptureFocus() = 0;
    virtual UGraphObject* GetLayer(ScreenLayerType) { return nullptr; }
    virtual void SetMovingScope(int left, int top, int right, int bottom);
    virtual void ShowLocatedWidget() {}
    virtual void HideLocatedWidget() {}
    virtual void SetLocatedWidgetPos(int, int) {}
    virtual UPoint GetLocatedWidgetCenter() { return UPoint(0, 0); }
    virtual void SetLocatedWidgetMode(int) {}
    virtual void SetCanLocatedOthers(bool) {}
    virtual void CreateGUILayers() = 0;
    virtual void CreateAppLayer() {}
    virtual void SetOutputDevice(int) {}
    // True when nothing waits to be repainted.
    virtual bool IsValid();

    URegion* GetScreenRegion() const { return m_pScreenRegion; }
    UGraphObject* GetAppLayer() const { return m_pAppLayer; }
    UGraphObject* GetSysLayer() const { return m_pSysLayer; }
    UGraphObject* GetTopmostLayer() const { return m_pTopmostLayer; }
    const URect& GetMovingScope() const { return m_MovingScope; }
    bool GetMouseMoved() const { return m_bMouseMoved; }
    int GetMouseResManagerId() const { return m_MouseResManagerId; }
    void ShowCursor();
    void HideCursor();

    // Capture painting: every visible window, bottom up, painted completely
    // into the device, leaving out the object types of the UI mask list and
    // their direct children; the live screen is not touched.
    void PaintAllWindowsInto(UOutputDevice* device);
    // The translucent background under dialogs that do not fill the
    // screen: a dialog shown or hidden (published by the dialogs).
    void OnRectTranslucentShow(UGraphObject* view);
    void OnRectTranslucentHide(UGraphObject* view);
    // Whether a background exists afterwards.
    bool ShowTranslucentBg(UGraphObject* view);
    bool HideTranslucentBg();
    URectTranslucentBg* GetTranslucentBg() const { return m_pTranslucentBg; }
    int GetTranslucentShowCount() const { return m_nTranslucentShowCount; }
    // Called by the background when it is deleted.
    void ForgetTranslucentBg(URectTranslucentBg* bg);

    // The screen mask: a frozen picture of the whole screen (a buffer of the
    // screen's size) shown on top of the system layer, with its value-0
    // pixels (which a picture leaves transparent) turned into 0x00010101.
    // Masking again replaces the picture and reuses the pixels.
    void MaskScreen(const unsigned* pic_buf);
    void UnmaskScreen();
    UPicture* GetMaskPicture() const { return m_pMaskPic; }
    const unsigned* GetMaskPixels() const { return mMaskPicBuf; }

    // Count 0 clears the list; the types are copied.
    void SetUiMaskList(int count, const int* types);
    const std::vector<int>& GetUiMaskList() const { return m_UiMask; }
    // The output device's picture of the whole screen into a buffer of the
    // screen's size.
    void CopyPictureInto(unsigned int* buffer);

protected:
    void MouseReallocation(long long lParam);
    void CopyOutputToDisplay();
    void MoveCursorWhenMouseFree(int x, int y);

    UOutputDevice* m_pOutputDevice = nullptr;
    UPatternManager* m_pPatternManager = nullptr;
    URect* m_pScreenRect = nullptr;
    URegion* m_pScreenRegion = nullptr;
    UCursor* m_pCursor = nullptr;
    UObject* m_pMouseResManager = nullptr;
    UMouseResApplicant* m_pMouseApp = nullptr;
    int m_MouseResManagerId = 0;
    UGraphObject* m_pAppLayer = nullptr;
    UGraphObject* m_pSysLayer = nullptr;
    UGraphObject* m_pTopmostLayer = nullptr;
    bool m_bCapture = false;
    UCopyRightCtrl* m_pCopyRightCtrl = nullptr;
    UGraphObject* m_pHabitat = nullptr;
    URect m_MovingScope;
    bool m_bMouseMoved = true;
    std::vector<int> m_UiMask;
    URectTranslucentBg* m_pTranslucentBg = nullptr;
    int m_nTranslucentShowCount = 0;
    UPicture* m_pMaskPic = nullptr;    // a child of the system layer
    unsigned* mMaskPicBuf = nullptr;   // the pixels of m_MaskPicHandle, pinned
    UBufferHandler m_MaskPicHandle;

private:
    void DeleteMaskPicture();
    bool IsLargeDialog(UGraphObject* view) const;
    bool IsOnThisScreen(UGraphObject* view);
};
