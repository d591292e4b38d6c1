#include "UResultViewImp.h"

#include "RudevUrudev.h"
#include "UAbstractScreen.h"
#include "UAssignedResultWindow.h"
#include "UEditMeasDataInfo.h"
#include "UException.h"
#include "UMeasDBAssignData.h"
#include "UGraphResultWindow.h"
#include "UMeasImgInterface.h"
#include "UMeasImgInterfaceMng.h"
#include "UMeasParamMng.h"
#include "UMeasPresetInfoAccessor.h"
#include "UMeasResultGroup.h"
#include "UMessage.h"
#include "UResultWindowMessages.h"
#include "UResultWndFontSizeParam.h"
#include "UZufGuiDataExchangeCenter.h"

#include <vector>

using namespace UResultWindowMessages;

namespace
{
bool Positive(int32_t n_value, int32_t& n_out)
{
    n_out = n_value;
    return n_value > 0;
}
} // namespace

UResultViewImp::UResultViewImp(UObject* p_parent, int n_id, int x, int y, bool b_back_app)
    : UGraphGroup(p_parent, n_id, x, y), m_bBackApp(b_back_app),
      m_pAccessor(UMeasPresetInfoAccessorMng::Instance()->GetAccessor())
{
    m_nLayoutKind = ComputeLayoutKind();
    m_Position = ReadPosition(m_nLayoutKind);
    for (int i = 0; i < s_nKeyCount; ++i)
        m_mapPositions[s_nKeyFirst + i] = &m_aKeyPositions[static_cast<size_t>(i)];
    for (auto& [n_key, p_point] : m_mapPositions)
        *p_point = ReadPosition(n_key);
    SubscribeMessage(s_nMsgPowerOff);
    SubscribeMessage(s_nMsgWindowGone);
    Show();
    ReadPreset(m_Current);
}

UResultViewImp::~UResultViewImp()
{
    UnSubscribeAll();
    if (m_pAccessor != nullptr)
        m_pAccessor->SetSavePresetInfoProxy(nullptr);
    m_pAccessor = nullptr;
    if (m_pResultWindow != nullptr)
    {
        SendSyncMessage(s_nResultWindowId, s_nMsgDestroyWindow, 0, 0);
        m_pResultWindow = nullptr;
    }
}

UPoint UResultViewImp::ReadPosition(int n_key) const
{
    if (m_pAccessor == nullptr)
        return UPoint(0, 0);
    UResultWindowPos pos;
    pos.ImageMode = n_key;
    m_pAccessor->GetResultWindowPosition(pos);
    return UPoint(static_cast<int16_t>(pos.Left), static_cast<int16_t>(pos.Top));
}

const UPoint* UResultViewImp::GetKeyPosition(int n_key) const
{
    auto it = m_mapPositions.find(n_key);
    return it != m_mapPositions.end() ? it->second : nullptr;
}

int UResultViewImp::ComputeLayoutKind()
{
    UMeasImgInterface* p_img_interface = UMeasImgInterfaceMng::GetInstance()->GetImgInterface();
    ZUF_ASSERT(p_img_interface);
    if (p_img_interface == nullptr)
        return 0;
    int n_first = 0, n_second = 0;
    p_img_interface->GetImgLayout(n_first, n_second);
    if (n_first == 1 && n_second == 1)
    {
        std::vector<UGUID> vec_imgs;
        p_img_interface->GetGlobalImgList(vec_imgs);
        if (vec_imgs.size() <= 1)
            return 0;
        const auto e_first = p_img_interface->GetImgType(vec_imgs.front());
        for (const UGUID& img : vec_imgs)
            if (p_img_interface->GetImgType(img) != e_first)
                return 5;
        return 4;
    }
    if (n_first == 1 && n_second == 2)
        return 4;
    if (n_first == 2 && n_second == 1)
        return 5;
    if (n_first == 2 && n_second == 2)
        return 8;
    return 0;
}

int UResultViewImp::PositionKey(int n_window_kind)
{
    UMeasImgInterface* p_img = UMeasImgInterfaceMng::GetInstance()->GetImgInterface();
    int n_first = 200;
    if (p_img != nullptr && p_img->IsElastoDualModeVertical())
        n_first = 202;
    else if (p_img != nullptr && p_img->IsElastoDualModeHorizontal())
        n_first = 203;
    // The graph window's key follows its window's: 201 after 200, and the
    // dual modes' graph keys two above theirs.
    if (n_window_kind == 1)
        return n_first;
    return n_first == 200 ? 201 : n_first + 2;
}

void UResultViewImp::ReadPreset(UResultWindowPresetValues& record)
{
    if (m_pAccessor == nullptr)
        return;
    m_pAccessor->SetSavePresetInfoProxy(nullptr);
    record.ReadFrom(*m_pAccessor);
    m_pAccessor->SetSavePresetInfoProxy(this);
}

bool UResultViewImp::GetRstWinAscFontSize(int32_t& n_size)
{
    return Positive(m_Current.nAscFontSize, n_size);
}

bool UResultViewImp::GetRstWinExtFontSize(int32_t& n_size)
{
    return Positive(m_Current.nExtFontSize, n_size);
}

bool UResultViewImp::GetRstWinRulerMarkerSize(int32_t& n_size)
{
    return Positive(m_Current.nRulerMarkerSize, n_size);
}

bool UResultViewImp::GetRstWinRowHeight(int32_t& n_height)
{
    return Positive(m_Current.nRowHeight, n_height);
}

void UResultViewImp::PopToTop()
{
    UGraphGroup::PopToTop();
}

URect UResultViewImp::ComputeMovingScope() const
{
    URect scope;
    if (UAbstractScreen* p_screen = RudevUrudev::GetScreen())
        scope = p_screen->GetBoundRect();
    if (m_pAccessor != nullptr)
        m_pAccessor->GetResultWindowScope(scope);
    if (scope.Width() == 0 || scope.Height() == 0)
    {
        const ZufLayoutInfo* p_layout = UZufGuiDataExchangeCenter::Instance()->GetZufLayoutInfo();
        scope = URect(scope.Left(), scope.Top(), p_layout->GetScreenWidth(), p_layout->GetScreenHeight());
    }
    return scope;
}

UAssignedResultWindow* UResultViewImp::CreateResultWindow()
{
    UAbstractScreen* p_screen = RudevUrudev::GetScreen();
    UObject* p_layer = p_screen != nullptr ? p_screen->GetSysLayer() : nullptr;
    m_pResultWindow = new UAssignedResultWindow(p_layer, m_Position.GetX(), m_Position.GetY());
    return m_pResultWindow;
}

UGraphResultWindow* UResultViewImp::CreateGraphResultWindow()
{
    m_pGraphWindow = new UGraphResultWindow(this);
    return m_pGraphWindow;
}

void UResultViewImp::MakeResultWindow(const uint32_t* p_colour)
{
    CreateResultWindow();
    m_pResultWindow->SetMovingScope(ComputeMovingScope());
    if (p_colour != nullptr)
        m_pResultWindow->SetBackGroundColor(static_cast<int>(*p_colour));
    m_pResultWindow->SetExpanded(m_bBackApp ? true : UMeasParamMng::GetInstance()->GetResultWinState());
    m_pResultWindow->Show();
}

void UResultViewImp::ShowWindows()
{
    if (m_pResultWindow == nullptr)
        MakeResultWindow(nullptr);
    if (m_pGraphWindow == nullptr)
    {
        CreateGraphResultWindow();
        m_pGraphWindow->SetCanBeVisible(true);
        m_pGraphWindow->Show();
    }
    ApplyColours();
}

void UResultViewImp::ApplyColours()
{
    if (m_bBackApp)
    {
        m_nBackColour = 0;
    }
    else
    {
        const int n_type = m_pAccessor != nullptr ? m_pAccessor->GetResultWindowBackColorType() : -1;
        m_nBackColour = n_type == 1 ? 0x232323 : n_type == 0 ? 0x000000 : s_nDefaultBackColour;
    }
    if (m_pResultWindow != nullptr)
        m_pResultWindow->SetBackGroundColor(static_cast<int>(m_nBackColour));
    else
        MakeResultWindow(&m_nBackColour);
    const bool b_new_graph = m_pGraphWindow == nullptr;
    if (b_new_graph)
        CreateGraphResultWindow();
    m_pGraphWindow->SetSubWindowColour(m_nBackColour);
    if (b_new_graph)
    {
        m_pGraphWindow->SetCanBeVisible(true);
        m_pGraphWindow->Show();
    }
}

void UResultViewImp::MoveWindowTo(const UPoint& point)
{
    m_pResultWindow->SetWidth(0);
    m_pResultWindow->SetHeight(0);
    m_pResultWindow->SetPosi(point.GetX(), point.GetY());
}

void UResultViewImp::UpdateLayoutPosition()
{
    const int n_kind = ComputeLayoutKind();
    if (n_kind == m_nLayoutKind)
        return;
    m_nLayoutKind = n_kind;
    m_Position = ReadPosition(n_kind);
    if (m_pResultWindow == nullptr)
        return;
    UPoint corner;
    m_pResultWindow->GetTopLeft(corner);
    if (corner.GetX() != m_Position.GetX() || corner.GetY() != m_Position.GetY())
        MoveWindowTo(m_Position);
}

void UResultViewImp::ResetPosition()
{
    if (m_pResultWindow == nullptr)
        return;
    m_Position = ReadPosition(m_nLayoutKind);
    MoveWindowTo(m_Position);
}

void UResultViewImp::ClearAllResults()
{
    if (m_pResultWindow == nullptr)
        return;
    m_pResultWindow->ClearGroups();
    m_pResultWindow->RequestUpdate();
    m_pResultWindow->UpdateWidget();
}

void UResultViewImp::OnCopyResult(UMessage* p_msg)
{
    if (p_msg == nullptr || p_msg->LParam == 0)
        return;
    if (p_msg->WParam != 0)
    {
        auto* p_target = reinterpret_cast<UMeasGraphResultGroup*>(p_msg->LParam);
        if (m_pGraphWindow == nullptr)
            return;
        for (int i = 0; i < UGraphResultWindow::s_nGroupCount; ++i)
            if (m_pGraphWindow->GetGroup(i).m_nGroupId == p_target->m_nGroupId)
            {
                *p_target = m_pGraphWindow->GetGroup(i);
                return;
            }
        return;
    }
    auto* p_target = reinterpret_cast<UMeasResultGroup*>(p_msg->LParam);
    if (m_pResultWindow == nullptr)
        return;
    for (const UMeasResultGroup& group : m_pResultWindow->GetGroups())
        if (group.m_nGroupId == p_target->m_nGroupId)
        {
            *p_target = group;
            return;
        }
}

void UResultViewImp::CollectGroupIds(std::vector<int32_t>& vec_ids, bool b_graph)
{
    if (b_graph)
    {
        if (m_pGraphWindow != nullptr)
            for (int i = 0; i < UGraphResultWindow::s_nGroupCount; ++i)
                vec_ids.push_back(m_pGraphWindow->GetGroup(i).m_nGroupId);
        return;
    }
    if (m_pResultWindow != nullptr)
        for (const UMeasResultGroup& group : m_pResultWindow->GetGroups())
            vec_ids.push_back(group.m_nGroupId);
}

void UResultViewImp::FlushPendingUpdate()
{
    if (m_pResultWindow != nullptr && m_pResultWindow->IsUpdatePending())
        m_pResultWindow->FlushUpdate();
}

void UResultViewImp::SetResultWindowFlag(bool b_flag)
{
    if (m_pResultWindow != nullptr)
        SendSyncMessage(s_nResultWindowId, s_nMsgAssignEnabled, 0, b_flag ? 1 : 0);
}

void UResultViewImp::UpdateGraphWindowElastoMap(UMessage* /*p_msg*/)
{
    if (m_pGraphWindow != nullptr)
        m_pGraphWindow->UpdateGraphElastoMap();
}

void UResultViewImp::PlaceResultWindow(UMessage* p_msg)
{
    if (p_msg != nullptr)
        RestorePosition(reinterpret_cast<const int32_t*>(p_msg->LParam));
}

void UResultViewImp::RestorePosition(const int32_t* p_record)
{
    if (m_pResultWindow == nullptr || p_record == nullptr)
        return;
    const auto x = static_cast<int16_t>(p_record[1]);
    const auto y = static_cast<int16_t>(p_record[2]);
    if (x == 0 && y == 0)
        return;
    m_nLayoutKind = p_record[0];
    if (x != m_Position.GetX() || y != m_Position.GetY())
    {
        m_Position = UPoint(x, y);
        MoveWindowTo(m_Position);
    }
}

void UResultViewImp::SavePosition(long long n_window_kind)
{
    if (m_bBackApp || m_pAccessor == nullptr)
        return;
    UMeasImgInterface* p_img = UMeasImgInterfaceMng::GetInstance()->GetImgInterface();
    UResultWindowPos record;
    if (p_img != nullptr && p_img->IsElastoOn() && n_window_kind > 0)
    {
        const int n_key = PositionKey(static_cast<int>(n_window_kind));
        const UPoint& point = *m_mapPositions[n_key];
        record.ImageMode = n_key;
        record.Left = point.GetX();
        record.Top = point.GetY();
    }
    else
    {
        record.ImageMode = m_nLayoutKind;
        record.Left = m_Position.GetX();
        record.Top = m_Position.GetY();
    }
    m_pAccessor->SetResultWindowPosition(record);
}

void UResultViewImp::HandleSubscribedMessage(UMessage* p_msg)
{
    HandleSyncMessage(p_msg);
}

void UResultViewImp::HandleSyncMessage(UMessage* p_msg)
{
    switch (p_msg->Message)
    {
    case s_nMsgWindowGone:
        m_pResultWindow = nullptr;
        return;
    case s_nMsgSetFetusIndex:
        if (m_pResultWindow != nullptr)
            m_pResultWindow->SetMissingFetusIndex(p_msg->WParam > 0, static_cast<int32_t>(p_msg->LParam));
        return;
    case s_nMsgFlush:
        if (m_pResultWindow != nullptr && (m_pResultWindow->IsUpdatePending() || p_msg->WParam != 0))
            m_pResultWindow->FlushUpdate();
        return;
    case s_nMsgLayoutChanged:
        UpdateLayoutPosition();
        return;
    case s_nMsgHideResults:
        if (m_pResultWindow == nullptr || p_msg->LParam == 0)
            return;
        if (p_msg->WParam == 2)
        {
            m_pResultWindow->HideAssignedResults(*reinterpret_cast<const std::vector<UMeasDBAssignData>*>(p_msg->LParam));
            return;
        }
        for (const UEditMeasDataInfo& record : *reinterpret_cast<const std::vector<UEditMeasDataInfo>*>(p_msg->LParam))
        {
            m_pResultWindow->HideEditedResult(record);
            m_pResultWindow->RequestUpdate();
        }
        return;
    case s_nMsgMovingScope:
        if (m_pResultWindow != nullptr)
            m_pResultWindow->SetMovingScope(ComputeMovingScope());
        return;
    case s_nMsgExpanded:
        if (m_pResultWindow != nullptr)
        {
            m_pResultWindow->SetExpanded(p_msg->WParam > 0);
            m_pResultWindow->UpdateWidget();
        }
        return;
    case s_nMsgGraphVisible:
        if (m_pGraphWindow != nullptr)
        {
            m_pGraphWindow->SetCanBeVisible(p_msg->WParam > 0);
            if (p_msg->WParam > 0)
                m_pGraphWindow->Show();
            else
                m_pGraphWindow->Hide();
        }
        return;
    case s_nMsgGraphClear:
        if (m_pGraphWindow != nullptr)
            m_pGraphWindow->DeleteSubWindows();
        return;
    case s_nMsgStorePosition:
    {
        const auto* p_posi = reinterpret_cast<const UPoint*>(p_msg->LParam);
        ZUF_ASSERT(p_posi);
        if (p_posi == nullptr)
            return;
        UMeasImgInterface* p_img = UMeasImgInterfaceMng::GetInstance()->GetImgInterface();
        if (p_img != nullptr && p_img->IsElastoOn() && p_msg->WParam > 0)
            *m_mapPositions[PositionKey(p_msg->WParam)] = *p_posi;
        else
            m_Position = *p_posi;
        return;
    }
    case s_nMsgCurrentPosition:
        p_msg->Result = reinterpret_cast<long long>(&m_Position);
        return;
    case s_nMsgRefreshPreset:
        if (p_msg->WParam == 0 && m_Backup.IsValidBackupOf(m_Current))
        {
            ReadPreset(m_Backup);
            m_Current.nActiveColor = m_Backup.nActiveColor;
            m_Current.nInactiveColor = m_Backup.nInactiveColor;
        }
        else
        {
            ReadPreset(m_Current);
            m_Backup = UResultWindowPresetValues::Empty();
        }
        return;
    case s_nMsgPreviewPreset:
        if (const auto* p_param = reinterpret_cast<const UResultWndFontSizeParam*>(p_msg->LParam))
        {
            // Every preview saves what is in force, so a restore goes back
            // one preview only.
            m_Backup = m_Current;
            m_Current.nFontSizeConfig = p_param->nConfig;
            m_Current.nAscFontSize = p_param->nAsciiSize;
            m_Current.nExtFontSize = p_param->nExtendedSize;
            m_Current.nRulerMarkerSize = p_param->nMarkerSize;
            m_Current.nRowHeight = p_param->nRowHeight;
        }
        else
        {
            if (m_Backup.IsValidBackupOf(m_Current))
                m_Current = m_Backup;
            m_Backup = UResultWindowPresetValues::Empty();
        }
        return;
    case s_nMsgLayoutKind:
        // A null target gets nothing and answers 0.
        p_msg->Result = 0;
        if (m_pResultWindow != nullptr && p_msg->LParam != 0)
        {
            *reinterpret_cast<int32_t*>(p_msg->LParam) = m_nLayoutKind;
            p_msg->Result = 1;
        }
        return;
    case s_nMsgBackColour:
        if (p_msg->WParam != 0)
        {
            m_nBackColour = static_cast<uint32_t>(p_msg->LParam);
            ApplyColours();
        }
        else
        {
            p_msg->Result = m_nBackColour;
        }
        return;
    case s_nMsgCineFlag:
        if (p_msg->WParam != 0)
            m_bCine = p_msg->LParam != 0;
        else
            p_msg->Result = m_bCine ? 1 : 0;
        return;
    case s_nMsgSavePosition:
        SavePosition(p_msg->LParam);
        return;
    case s_nMsgRestorePosition:
        RestorePosition(reinterpret_cast<const int32_t*>(p_msg->LParam));
        return;
    case s_nMsgReset:
        ClearAllResults();
        ApplyColours();
        SetResultWindowFlag(true);
        if (m_pGraphWindow != nullptr)
            m_pGraphWindow->DeleteSubWindows();
        return;
    case s_nMsgWindowRect:
        if (auto* p_rect = reinterpret_cast<URect*>(p_msg->LParam); p_rect != nullptr && m_pResultWindow != nullptr)
            *p_rect = m_pResultWindow->GetCanBeVisible() && m_pResultWindow->IsVisible() ? m_pResultWindow->GetBoundRect()
                                                                                      : URect(0, 0, 0, 0);
        return;
    case s_nMsgPowerOff:
        return;
    default:
        UGraphGroup::HandleSyncMessage(p_msg);
    }
}
