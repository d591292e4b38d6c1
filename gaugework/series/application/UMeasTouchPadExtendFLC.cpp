#include "UMeasTouchPadExtendFLC.h"

#include "UEnvironmentConfig.h"
#include "UFLCGLWidgetForSynMainScreenWithZoom.h"
#include "UGLWidgetPictureInPicture.h"
#include "UID.h"
#include "ULayoutInfoFile.h"
#include "UMeasImgInterface.h"
#include "UMeasImgInterfaceMng.h"
#include "UMeasPresetInfoAccessor.h"
#include "UMeasResultViewProcess.h"
#include "UMeasTouchPadPagesAssistant.h"
#include "UMessage.h"
#include "UPathTool.h"
#include "UString.h"
#include "UWidget.h"

#include <string>

namespace
{
constexpr const char* kDetectTitle = "Meas_FLC_Detect";
constexpr const char* kSaveTitle = "Meas_FLC_Save";
constexpr const char* kButtonType = "UCmdTouchPadButton";

bool Same(const UString& text, const char* sz_other)
{
    return std::string(text.CStr()) == sz_other;
}

// The extend's framework object: its synchronous messages go to the
// extend.
class ExtendObject : public UObject
{
public:
    explicit ExtendObject(UMeasTouchPadExtendFLC* p_owner) : UObject(nullptr, 0), m_pOwner(p_owner)
    {
        const int n_id = UID::GetInstance()->GetNewGlobalID();
        ResetId(n_id);
        UID::GetInstance()->RegisterID(n_id, this);
    }
    const char* GetClassName() const override { return "UMeasTouchPadExtendFLC"; }
    void HandleSyncMessage(UMessage* msg) override { m_pOwner->HandleSyncMessage(msg); }
    void DefaultSyncMessage(UMessage* msg) { UObject::HandleSyncMessage(msg); }

private:
    UMeasTouchPadExtendFLC* m_pOwner;
};
} // namespace

UMeasTouchPadExtendFLC::UMeasTouchPadExtendFLC() : m_pObject(std::make_unique<ExtendObject>(this)) {}

UMeasTouchPadExtendFLC::~UMeasTouchPadExtendFLC()
{
    m_pMagnifierBox = nullptr;
    m_pMagnifier = nullptr;
    m_pLiveBox = nullptr;
    m_pDetectButton = nullptr;
    m_pSaveButton = nullptr;
    m_nMeasEvent = 0;
    m_nFLCMode = 0;
    m_bOwnRequest = false;
    SetBuilt(false);
    m_pObject.reset();
}

URect UMeasTouchPadExtendFLC::ImageArea()
{
    ULayoutInfoFile* p_layout = ULayoutInfoFile::GetInstance();
    const int x = p_layout->GetKeyValue("IMAGE_AREA_POSI_X");
    const int y = p_layout->GetKeyValue("IMAGE_AREA_POSI_Y");
    const int w = p_layout->GetKeyValue("IMAGE_AREA_WIDTH");
    const int h = p_layout->GetKeyValue("IMAGE_AREA_HEIGHT");
    return URect(x, y - 22, x + w, y + h - 25);
}

void UMeasTouchPadExtendFLC::Build(UGraphObject* parent)
{
    const URect area = ImageArea();
    m_pLiveBox = new UWidget(parent, -1, 0, LIVE_TOP, static_cast<short>(area.Width()),
                             static_cast<short>(area.Height()));
    m_pLiveBox->SetMouseTransparent(true);
    m_pLiveBox->SetTransparentToParent(true);
    m_pLiveBox->SetCanBeVisible(true);
    m_pLiveBox->Show();
    auto* p_live = new UFLCGLWidgetForSynMainScreenWithZoom(m_pLiveBox, -1, 0, 0, m_pLiveBox->GetWidth(),
                                                            m_pLiveBox->GetHeight(), this);
    p_live->SetMouseTransparent(false);
    p_live->InitData(area, SYN_TIME);
    p_live->SetWorkState(true);
    p_live->Show();
    p_live->PopToTop();

    m_pMagnifierBox = new UWidget(parent, -1, 0, LIVE_TOP, MAGNIFIER_SIZE, MAGNIFIER_SIZE);
    m_pMagnifierBox->SetMouseTransparent(true);
    m_pMagnifierBox->SetTransparentToParent(true);
    m_pMagnifierBox->SetCanBeVisible(false);
    m_pMagnifierBox->Hide();
    ULayoutInfoFile* p_layout = ULayoutInfoFile::GetInstance();
    const int n_left = p_layout->GetKeyValue("IMAGE_AREA_POSI_X");
    const int n_top = p_layout->GetKeyValue("IMAGE_AREA_POSI_Y");
    m_pMagnifier = new UGLWidgetPictureInPicture(m_pMagnifierBox, -1, 0, 0, MAGNIFIER_SIZE, MAGNIFIER_SIZE);
    m_pMagnifier->SetMouseTransparent(true);
    m_pMagnifier->SetSynRect(URect(n_left, n_top, n_left + MAGNIFIER_SIZE, n_top + MAGNIFIER_SIZE));
    m_pMagnifier->SetSynTime(SYN_TIME);
    m_pMagnifier->SetWorkState(true);
    m_pMagnifier->Show();
    m_pMagnifier->PopToTop();

    if (m_pDetectButton != nullptr)
        m_pDetectButton->PopToTop();
    if (m_pSaveButton != nullptr)
        m_pSaveButton->PopToTop();
}

void UMeasTouchPadExtendFLC::FollowTouch(const UPoint& point)
{
    if (m_pMagnifierBox == nullptr || m_pMagnifier == nullptr || !IsBuilt())
        return;
    const URect area = ImageArea();
    const int px = point.GetX();
    const int py = point.GetY();
    const int n_half = MAGNIFIER_SIZE / 2;
    int n_left = px - n_half;
    int n_top = py - n_half;
    if (n_left < area.Left())
        n_left = area.Left();
    if (n_top < area.Top())
        n_top = area.Top();
    if (n_left + MAGNIFIER_SIZE > area.Right())
        n_left = area.Right() - MAGNIFIER_SIZE;
    if (n_top + MAGNIFIER_SIZE > area.Bottom())
        n_top = area.Bottom() - MAGNIFIER_SIZE;
    // The box keeps to the side away from the finger.
    const bool b_right_half = px > area.Left() + (area.Right() - area.Left()) / 2;
    m_pMagnifierBox->SetPosi(static_cast<short>(b_right_half ? 0 : area.Right() - MAGNIFIER_SIZE), LIVE_TOP);
    m_pMagnifier->SetSynRect(URect(n_left, n_top, n_left + MAGNIFIER_SIZE, n_top + MAGNIFIER_SIZE));
}

void UMeasTouchPadExtendFLC::OnWidgetCreated(const UString& type, const UString& title, UGraphObject* widget)
{
    UString str_type = type;
    str_type.Trim();
    if (widget == nullptr || !Same(str_type, kButtonType))
        return;
    if (Same(title, kDetectTitle))
        m_pDetectButton = widget;
    else if (Same(title, kSaveTitle))
        m_pSaveButton = widget;
}

bool UMeasTouchPadExtendFLC::HandleMessage(UMessage* msg)
{
    if (msg == nullptr)
        return false;
    switch (msg->Message)
    {
    case MSG_MEAS_ENTERED:
        if (!m_bOwnRequest)
            m_nMeasEvent = 1;
        return true;
    case MSG_MEAS_LEFT:
        if (!m_bOwnRequest)
        {
            m_nMeasEvent = 2;
            // Measurement and the layer's mode come back once the leaving
            // is over.
            if (m_nFLCMode == 1)
                m_pObject->PostMessage(m_pObject->GetId(), MSG_FLC_MODE, 0, 0);
        }
        return true;
    case MSG_PAGE_EVENT:
        msg->Result = PageEvent(msg->WParam, msg->LParam);
        return true;
    default:
        return false;
    }
}

long long UMeasTouchPadExtendFLC::PageEvent(short event, long long param)
{
    if (m_pMagnifierBox == nullptr || !IsBuilt())
        return 0;
    switch (event)
    {
    case 4:
        m_pMagnifierBox->SetCanBeVisible(true);
        m_pMagnifierBox->Show();
        break;
    case 5:
        m_pMagnifierBox->SetCanBeVisible(false);
        m_pMagnifierBox->Hide();
        break;
    case 6:
        return m_nMeasEvent != 1 && m_nFLCMode == 1 ? 1 : 0;
    case 7:
        if (PageEvent(6, 0) == 1 && param == 1)
        {
            ShowResultLayout();
        }
        else
        {
            UObject sender(nullptr, 0);
            sender.SendSyncMessage(ID_RESULT_VIEW_PROCESS, MSG_RESULT_PAGE, UMeasResultViewProcess::CMD_CLOSE_PAGE, 0);
        }
        break;
    case 8:
        EnterFLCMode();
        break;
    case 9:
        m_bEnabled = param == 1;
        break;
    case 10:
        if (param == RULER_TYPE_FLC)
            m_bDetectionStarted = false;
        break;
    case 11:
        m_bPaused = true;
        LeaveFLCMode();
        break;
    case 12:
        m_bPaused = false;
        break;
    default:
        break;
    }
    return 0;
}

long long UMeasTouchPadExtendFLC::AskManager(int message)
{
    UObject sender(nullptr, 0);
    return sender.SendSyncMessage(ID_MEAS_MANAGER, message, 0, 0);
}

void UMeasTouchPadExtendFLC::SendToLayer(short w_param, long long l_param)
{
    UObject sender(nullptr, 0);
    sender.SendSyncMessage(ID_MEAS_LAYER, MSG_FLC_MODE, w_param, l_param);
}

void UMeasTouchPadExtendFLC::ShowResultLayout()
{
    const char* sz_dir =
        UEnvironmentConfig::GetInstance()->GetLocation(UMeasTouchPadPagesAssistant::kPageDirKey, true);
    if (sz_dir == nullptr || *sz_dir == '\0')
        return;
    UObject sender(nullptr, 0);
    sender.SendSyncMessage(ID_MEAS_LAYER, MSG_PREPARE_RESULT_VIEW, 0, 0);
    UString str_path;
    UPathTool::CompsiteFullPathName(UString(sz_dir), UString(LCD_LAYOUT_FILE), str_path, 1024);
    UMeasResultViewProcess::PageRequest request{str_path.CStr(), true, nullptr};
    sender.SendSyncMessage(ID_RESULT_VIEW_PROCESS, MSG_RESULT_PAGE, UMeasResultViewProcess::CMD_OPEN_PAGE,
                           reinterpret_cast<long long>(&request));
}

void UMeasTouchPadExtendFLC::EnsureMeasurement()
{
    if (AskManager(MSG_IS_MEASURING) == 0)
    {
        m_bOwnRequest = true;
        AskManager(MSG_START_MEAS);
        m_bOwnRequest = false;
    }
    UObject sender(nullptr, 0);
    const bool b_no_ruler = sender.SendSyncMessage(ID_MEAS_LAYER, MSG_FLC_MODE, 1, 0) == 1;
    if (!b_no_ruler || m_bDetectionStarted)
        return;
    UMeasPresetInfoAccessor* p_preset = UMeasPresetInfoAccessorMng::Instance()->GetAccessor();
    if (p_preset == nullptr || (p_preset->GetKeenFLCSettingData() & 1) == 0)
        return;
    UMeasImgInterface* p_img = UMeasImgInterfaceMng::GetInstance()->GetImgInterface();
    if (p_img != nullptr && p_img->IsFromCineFile())
        return;
    m_bDetectionStarted = true;
    m_pObject->PostMessage(ID_MEAS_MANAGER, MSG_START_DETECTION, 0, 0);
}

void UMeasTouchPadExtendFLC::EnterFLCMode()
{
    m_pObject->PublishMessage(MSG_FLC_NOTIFY, 1, 0);
    if (m_bPaused || !m_bEnabled || m_nFLCMode == 1)
        return;
    UMeasImgInterface* p_img = UMeasImgInterfaceMng::GetInstance()->GetImgInterface();
    if (p_img == nullptr || !p_img->HasSupportedFLCImg())
        return;
    ShowResultLayout();
    if (m_nMeasEvent != 1)
        EnsureMeasurement();
    m_nFLCMode = 1;
    SendToLayer(0, 0);
}

void UMeasTouchPadExtendFLC::LeaveFLCMode()
{
    m_pObject->PublishMessage(MSG_FLC_NOTIFY, 0, 0);
    if (!IsBuilt() || m_nFLCMode == 2)
        return;
    UObject sender(nullptr, 0);
    sender.SendSyncMessage(ID_RESULT_VIEW_PROCESS, MSG_RESULT_PAGE, UMeasResultViewProcess::CMD_CLOSE_PAGE, 0);
    if (m_nMeasEvent != 1 && m_nFLCMode == 1)
    {
        m_nFLCMode = 2;
        if (AskManager(MSG_IS_MEASURING) != 0)
        {
            m_bOwnRequest = true;
            AskManager(MSG_END_MEAS);
            m_bOwnRequest = false;
        }
    }
    else
    {
        m_nFLCMode = 2;
    }
    SendToLayer(0, 1);
}

void UMeasTouchPadExtendFLC::Appear()
{
    EnterFLCMode();
}

void UMeasTouchPadExtendFLC::Disappear()
{
    LeaveFLCMode();
}

void UMeasTouchPadExtendFLC::OnRunning()
{
    if (IsBuilt())
        EnterFLCMode();
}

void UMeasTouchPadExtendFLC::OnSuspend()
{
    if (IsBuilt())
        LeaveFLCMode();
}

void UMeasTouchPadExtendFLC::Reset()
{
    LeaveFLCMode();
    m_pDetectButton = nullptr;
    m_pSaveButton = nullptr;
    m_pMagnifierBox = nullptr;
    m_pMagnifier = nullptr;
    m_pLiveBox = nullptr;
    m_nMeasEvent = 0;
    m_nFLCMode = 0;
    m_bOwnRequest = false;
    SetBuilt(false);
}

void UMeasTouchPadExtendFLC::HandleSyncMessage(UMessage* msg)
{
    if (msg->Message == MSG_FLC_MODE)
    {
        EnsureMeasurement();
        SendToLayer(0, 0);
        return;
    }
    static_cast<ExtendObject*>(m_pObject.get())->DefaultSyncMessage(msg);
}
