#pragma once

#include "UObject.h"
#include "ZufGuiExport.h"

struct UGestureInfo;
class UAnimationProcessorForPageSwitch;
class UImage;
class UPageSwitcherAutoOpenInterrupt;
class URect;
class UShadowPageSwitcher;
class UWidget;

// Pages through images on the touch-panel shadow: a sideways swipe slides
// the previous or next picture in beside the current one (the live mirror
// of the main screen or a snapshot), and a completed swipe tells the
// switcher to switch and, after "SHADOW_OPEN_FILE_WATING_TIME", to open the
// new current image. Where there are no more pages a "ban" picture shows
// and the slide stops 300 pixels in. Its widgets stand in the second
// screen's layer 6. Made under 0x1001045, where switchers register (0x10010F3)
// and where the touch-panel resource manager and the shadow action manager
// open (0x10000A8) and exit (0x10000A9) the touch image.
class ZUF_GUI_EXPORT UPageSwitchAnimationMng : public UObject
{
public:
    static constexpr int ID_PAGE_SWITCH_MANAGER = 0x1001045;
    static constexpr int MSG_DIALOG_OPENS = 0x1000052;
    static constexpr int MSG_DIALOG_CLOSED = 0x1000053;
    static constexpr int MSG_SHADOW_ENTERED = 0x100009E;
    static constexpr int MSG_SHADOW_LEFT = 0x100009F;
    static constexpr int MSG_TOUCH_IMAGE_OPENED = 0x10000A0;
    static constexpr int MSG_TOUCH_IMAGE_EXITED = 0x10000A1;
    static constexpr int MSG_OPEN_TOUCH_IMAGE = 0x10000A8;
    static constexpr int MSG_EXIT_TOUCH_IMAGE = 0x10000A9;
    static constexpr int MSG_CLEAR = 0x10010F1;
    static constexpr int MSG_SET_SWITCHER = 0x10010F3;
    static constexpr int MSG_PAGING = 0x10010F4;

    // Direction states: which side of the current page is on stage.
    enum : int
    {
        PrevOnStage = -1,
        NoPrevPage = -2,
        NextOnStage = 1,
        NoNextPage = 2,
    };

    explicit UPageSwitchAnimationMng(UObject* parent, int id = ID_PAGE_SWITCH_MANAGER);
    ~UPageSwitchAnimationMng() override;
    UPageSwitchAnimationMng(const UPageSwitchAnimationMng&) = delete;
    UPageSwitchAnimationMng& operator=(const UPageSwitchAnimationMng&) = delete;

    void HandleSyncMessage(UMessage* msg) override;

    // One touch event of a swipe.
    void DoGesture(UGestureInfo* info);
    void NextPage();
    void PrevPage();
    // Takes the waiting picture away again.
    void StartSwith();
    // Shows the waiting picture over the shadow; swipes wait until
    // StartSwith.
    void StopSwitch();
    void OpenCurImage();
    // A fresh slide that ends at once where it starts.
    void Update();

    // The slide's hooks.
    void BeforeGestureBegin();
    void AfterAnimationEnd();
    void DoMove(int offset);

    void GestureStart();
    void BeginShadow() { m_bShadowBegun = true; }
    void EndShadow();
    UImage* ParseImageFile(const char* path) const;
    // The live mirror of the main screen (borrowed from the shadow).
    UWidget* CreatePhyWidget();
    void MoveUnit(UWidget* widget, const URect& from, const URect& to);
    // A switcher that goes while installed leaves the manager without one.
    void ForgetSwitcher(const UShadowPageSwitcher* switcher);

    UShadowPageSwitcher* GetSwitcher() const { return m_pSwithcer; }
    UAnimationProcessorForPageSwitch* GetProcessor() const { return m_pProcessor; }
    UPageSwitcherAutoOpenInterrupt* GetAutoOpenInterrupt() const { return m_pInterrupt; }
    UWidget* GetWaitingWidget() const { return m_pWaitingWidget; }
    UWidget* GetCurWidget() const { return m_pCurWidget; }
    UWidget* GetPreWidget() const { return m_pPreWidget; }
    UWidget* GetNextWidget() const { return m_pNextWidget; }
    UWidget* GetBanWidget() const { return m_pBanWidget; }
    int GetDirection() const { return m_nDirection; }
    bool IsStopped() const { return m_bStopped; }
    bool IsShadowBegun() const { return m_bShadowBegun; }
    int GetAreaWidth() const { return mAreaWidth; }
    int GetAreaHeight() const { return mAreaHeight; }

private:
    static bool CheckIsTrueImage(UWidget* widget);
    void ConstructWidget();
    void EndAllWidget();
    void DeleteImgWidget(UWidget*& widget);
    UWidget* CreateImageWidget(const UImage* picture);
    UWidget* CreateBanWidget(const char* what);
    void SwitchDirection(int offset);
    void DoGestureEnd();
    void SwitchPage();
    bool HasOnlyPhyNeedShow();
    void OpenTouchImage();
    void ExitTouchImage();
    void OnDialogOpens();
    void ReplaceProcessor(int critical);
    void ForgetMirror();

    int mAreaWidth;
    int mAreaHeight;
    bool m_bStopped = false;
    UWidget* m_pCurWidget = nullptr;
    UWidget* m_pPreWidget = nullptr;
    UWidget* m_pNextWidget = nullptr;
    UWidget* m_pBanWidget = nullptr;
    int m_nDirection = PrevOnStage;
    UShadowPageSwitcher* m_pSwithcer = nullptr;
    UPageSwitcherAutoOpenInterrupt* m_pInterrupt;
    UAnimationProcessorForPageSwitch* m_pProcessor = nullptr;
    UWidget* m_pWaitingWidget = nullptr;
    // The mirror as the page slots borrowed it last.
    UWidget* m_pPhyWidget = nullptr;
    bool m_bShadowBegun = false;
    bool m_bGestureInProgress = false;
};
