#pragma once

// The result view (object 2476): owns and drives the result window and the
// graph result window, remembers where the user put the result window for
// each image layout and elastography dual mode (kept by the host's preset
// accessor), applies the windows' colours, and keeps the result-window
// preset values the host reads back through UMeasPresetInfoProxy.

#include "GaugeworkExport.h"
#include "UGraphGroup.h"
#include "UMeasPresetInfoProxy.h"
#include "UPoint.h"
#include "URect.h"
#include "UResultView.h"
#include "UResultWindowPresetValues.h"

#include <array>
#include <cstdint>
#include <map>

class UAssignedResultWindow;
class UGraphResultWindow;
class UMeasPresetInfoAccessor;

class GAUGEWORK_EXPORT UResultViewImp : public UGraphGroup, public UResultView, public UMeasPresetInfoProxy
{
public:
    static constexpr uint32_t s_nDefaultBackColour = 0x1E1E1E;
    // Position keys: result window and graph window, normal and in the
    // vertical and horizontal elastography dual modes.
    static constexpr int s_nKeyFirst = 200;
    static constexpr int s_nKeyCount = 6;

    UResultViewImp(UObject* p_parent, int n_id, int x, int y, bool b_back_app);
    ~UResultViewImp() override;

    const char* GetClassName() const override { return "UResultViewImp"; }
    void PopToTop() override;
    void HandleSyncMessage(UMessage* p_msg) override;
    void HandleSubscribedMessage(UMessage* p_msg) override;
    virtual UAssignedResultWindow* CreateResultWindow();
    virtual UGraphResultWindow* CreateGraphResultWindow();

    // The result view's operations.
    void CreateResultWindows() override { ShowWindows(); }
    void PopResultViewToTop() override { PopToTop(); }
    void PlaceResultWindow(UMessage* p_msg) override;
    void ClearAllResults() override;
    void OnCopyResult(UMessage* p_msg) override;
    void UpdateGraphWindowElastoMap(UMessage* p_msg) override;
    void SetResultWindowFlag(bool b_flag) override;
    void Refresh() override {}
    void UpdateLayoutPosition() override;
    void ResetPosition() override;
    void CollectGroupIds(std::vector<int32_t>& vec_ids, bool b_graph) override;
    void FlushPendingUpdate() override;
    void ShowWindows();

    // The preset values in force.
    uint32_t GetRstWinActiveColor() override { return m_Current.nActiveColor; }
    uint32_t GetRstWinInactiveColor() override { return m_Current.nInactiveColor; }
    bool GetRstWinAscFontSize(int32_t& n_size) override;
    bool GetRstWinExtFontSize(int32_t& n_size) override;
    bool GetRstWinRulerMarkerSize(int32_t& n_size) override;
    bool GetRstWinRowHeight(int32_t& n_height) override;
    int32_t GetRstWinFontSizeConfig() override { return m_Current.nFontSizeConfig; }

    // The layout kind of the images on screen: 0, 4, 5 or 8.
    static int ComputeLayoutKind();
    // The position key of a window kind (1 result window, else graph
    // window) in the present elastography dual mode.
    static int PositionKey(int n_window_kind);

    UAssignedResultWindow* GetResultWindow() const { return m_pResultWindow; }
    UGraphResultWindow* GetGraphResultWindow() const { return m_pGraphWindow; }
    bool IsBackApplication() const { return m_bBackApp; }
    int GetLayoutKind() const { return m_nLayoutKind; }
    const UPoint& GetCurrentPosition() const { return m_Position; }
    // The position kept under a key (200-205); null for another key.
    const UPoint* GetKeyPosition(int n_key) const;
    uint32_t GetBackColour() const { return m_nBackColour; }
    bool GetCineFlag() const { return m_bCine; }
    const UResultWindowPresetValues& GetCurrentPreset() const { return m_Current; }
    const UResultWindowPresetValues& GetBackupPreset() const { return m_Backup; }

private:
    UPoint ReadPosition(int n_key) const;
    void ReadPreset(UResultWindowPresetValues& record);
    URect ComputeMovingScope() const;
    void ApplyColours();
    // Makes the result window at the current position, with the colour when
    // one is given.
    void MakeResultWindow(const uint32_t* p_colour);
    void MoveWindowTo(const UPoint& point);
    void SavePosition(long long n_window_kind);
    void RestorePosition(const int32_t* p_record);

    UResultWindowPresetValues m_Current;
    UResultWindowPresetValues m_Backup;
    UAssignedResultWindow* m_pResultWindow = nullptr;
    UGraphResultWindow* m_pGraphWindow = nullptr;
    bool m_bBackApp;
    int m_nLayoutKind = 0;
    UPoint m_Position{0, 0};
    std::array<UPoint, s_nKeyCount> m_aKeyPositions{};
    UMeasPresetInfoAccessor* m_pAccessor;
    uint32_t m_nBackColour = s_nDefaultBackColour;
    bool m_bCine = false;
    std::map<int32_t, UPoint*> m_mapPositions;
};
