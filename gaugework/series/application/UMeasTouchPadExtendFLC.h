#pragma once

// The follicle page's extend: a live copy of the main screen's image area
// with a 330 x 330 magnifier that follows the finger, and the Keen FLC
// mode while the page is shown: measurement stays on, the measurement
// layer is in its FLC mode, the FLC result layout is shown by the
// measurement result view and an automatic detection is started once
// while no FLC ruler exists.

#include "GaugeworkExport.h"
#include "UMeasTouchPageExtend.h"
#include "UMeasWidgetInfoPreprocessToolInterface.h"
#include "UObject.h"
#include "UPoint.h"
#include "URect.h"

#include <cstdint>
#include <memory>

class UGLWidgetPictureInPicture;
class UWidget;

// The framework object part is a member: the page extend's HandleMessage
// answers whether it took the message and cannot share one function with
// the framework object's.
class GAUGEWORK_EXPORT UMeasTouchPadExtendFLC : public UMeasTouchPageExtend,
                                                public UMeasWidgetInfoPreprocessToolInterface
{
public:
    static constexpr int ID_MEAS_LAYER = 2469;
    static constexpr int ID_MEAS_MANAGER = 2471;
    static constexpr int ID_RESULT_VIEW_PROCESS = 2495;
    static constexpr int MSG_MEAS_ENTERED = 5430;
    static constexpr int MSG_MEAS_LEFT = 5373;
    static constexpr int MSG_PAGE_EVENT = 5418;
    static constexpr int MSG_FLC_NOTIFY = 5371;
    static constexpr int MSG_START_DETECTION = 5472;
    static constexpr int MSG_FLC_MODE = 26512;
    static constexpr int MSG_PREPARE_RESULT_VIEW = 26304;
    static constexpr int MSG_IS_MEASURING = 26120;
    static constexpr int MSG_START_MEAS = 26238;
    static constexpr int MSG_END_MEAS = 26118;
    static constexpr int MSG_RESULT_PAGE = -9999;
    static constexpr int RULER_TYPE_FLC = 182;
    static constexpr int MAGNIFIER_SIZE = 330;
    static constexpr int SYN_TIME = 40;
    static constexpr short LIVE_TOP = 90;
    static constexpr const char* LCD_LAYOUT_FILE = "ModeKeenFLC_LCD.xml";

    UMeasTouchPadExtendFLC();
    ~UMeasTouchPadExtendFLC() override;

    void Build(UGraphObject* parent) override;
    bool HasExitButton() override { return false; }
    bool OnExitButton() override { return true; }
    bool HandleMessage(UMessage* msg) override;
    void Appear() override;
    void Disappear() override;
    void OnRunning() override;
    void OnSuspend() override;
    void Reset() override;
    UMeasWidgetInfoPreprocessToolInterface* GetPreprocessInterface() override { return this; }

    void OnWidgetCreated(const UString& type, const UString& title, UGraphObject* widget) override;
    // Synchronous messages of the framework object part.
    void HandleSyncMessage(UMessage* msg);
    // The framework object part: its new global id, registered.
    UObject* GetObject() const { return m_pObject.get(); }

    // The live image took a gesture at the main-screen point: the
    // magnifier shows the area around it from the side away from the
    // finger.
    void FollowTouch(const UPoint& point);
    // The main screen's image area from the layout information.
    static URect ImageArea();

    UWidget* GetMagnifierBox() const { return m_pMagnifierBox; }
    UGLWidgetPictureInPicture* GetMagnifier() const { return m_pMagnifier; }
    UWidget* GetLiveBox() const { return m_pLiveBox; }
    int32_t GetMeasEvent() const { return m_nMeasEvent; }
    int32_t GetFLCMode() const { return m_nFLCMode; }
    bool IsPaused() const { return m_bPaused; }
    bool IsEnabled() const { return m_bEnabled; }
    bool IsDetectionStarted() const { return m_bDetectionStarted; }
    UGraphObject* GetDetectButton() const { return m_pDetectButton; }
    UGraphObject* GetSaveButton() const { return m_pSaveButton; }

private:
    long long PageEvent(short event, long long param);
    void EnterFLCMode();
    void LeaveFLCMode();
    void ShowResultLayout();
    void EnsureMeasurement();
    long long AskManager(int message);
    void SendToLayer(short w_param, long long l_param);

    UWidget* m_pMagnifierBox = nullptr;              // a child of the page
    UGLWidgetPictureInPicture* m_pMagnifier = nullptr; // a child of the box
    int32_t m_nMeasEvent = 0;
    int32_t m_nFLCMode = 0;
    bool m_bOwnRequest = false;
    bool m_bPaused = false;
    bool m_bEnabled = true;
    bool m_bDetectionStarted = false;
    UGraphObject* m_pDetectButton = nullptr; // not owned
    UGraphObject* m_pSaveButton = nullptr;   // not owned
    UWidget* m_pLiveBox = nullptr;           // a child of the page
    std::unique_ptr<UObject> m_pObject;
};
