#pragma once

#include "GaugeworkExport.h"
#include "UMeasMenuCreateInfo.h"
#include "UObject.h"

#include <cstdint>
#include <map>
#include <vector>

class UCascadingMenuData;
class UElemPackagetData;
class UMeasStartInfo;
class UMeasStudyDesc;
class UMenuResApplicant;
class UMultiButtonPackageSpec;
class UMultiButtonResApplicant;

// The measurement soft menu: rebuilds the menu of the top study whenever
// the package announces one, turns pressed entries into measurement
// requests to the measurement manager, lights the entry, short key and
// soft key of the item being measured and follows the study's jumps. The
// hosting program creates one, with the id the command menu items name.
class GAUGEWORK_EXPORT UMeasMenuManager : public UObject
{
public:
    static constexpr int s_nObjectId = 2474;

    UMeasMenuManager(UObject* p_parent, int n_id);
    ~UMeasMenuManager() override;
    UMeasMenuManager(const UMeasMenuManager&) = delete;
    UMeasMenuManager& operator=(const UMeasMenuManager&) = delete;

    void HandleSyncMessage(UMessage* p_msg) override;

    // The multi-button row of a soft-key layout (position -> parameter id);
    // an absent position keeps its place with the empty function 999.
    static UMultiButtonPackageSpec* CreateMultiSpec(const std::map<int32_t, int32_t>& map_keys);

    UCascadingMenuData* GetMenu() const { return m_pMenu; }

private:
    using Path = std::vector<int32_t>;

    void OpenMenu(const UMeasMenuCreateInfo& info);
    UCascadingMenuData* CreateMenuSpec(const UMeasMenuCreateInfo& info);
    void UpdateState();
    void HighlightItem(const Path& path, bool b_on);
    void ScrollTo(int32_t n_func_id, bool b_move_cursor);
    void OnChecked(bool b_flag, const Path& path);
    void OnBeginEnd(bool b_flag, const Path& path);
    void OnEnabled(bool b_flag, Path& path);
    void OnJump(const Path& path);
    void OnScrollRequest(int32_t n_func_id);
    void OnItemPressed(int n_message, int16_t n_wparam, int32_t n_func_id);
    void OnAngleChosen(int16_t n_wparam, int32_t n_func_id);
    void OnHRCycleChosen(int16_t n_wparam, int32_t n_func_id);
    void OnPositionChosen(int16_t n_wparam, int32_t n_func_id);
    void OnMeasLeft();
    void RequestStart(UMeasStartInfo& info, int32_t n_func_id);
    void UpdateMenuDesc(const UMeasStartInfo& info);
    void SetShortkeyHighlight(int32_t n_meas_id, bool b_on);
    void SetSoftkeyHighlight(int32_t n_meas_id, bool b_on);
    void OnMeasItemEvent(int32_t n_meas_id, bool b_begun);
    bool IsMeasuring();

    static int32_t GetFuncId(const Path& path);
    static int32_t GetMeasId(const Path& path);
    static int32_t GetAutoBladderFuncId(const Path& path);
    static int32_t KeyFuncIdOf(int32_t n_meas_id);
    static void SendSetOff(int32_t n_func_id, bool b_on);
    static void ConvertPackage(UElemPackagetData* p_package);

    bool m_bEnabled = true;
    UMenuResApplicant* m_pMenuApplicant = nullptr;
    UMeasMenuCreateInfo m_CreateInfo{-1, -1, static_cast<MEAS_VIEW_TYPE>(11), false};
    UMeasStudyDesc* m_pStudyDesc = nullptr;
    UCascadingMenuData* m_pMenu = nullptr;
    UMultiButtonResApplicant* m_pMultiButtonApplicant = nullptr;
    Path m_vecHighlightPath;
    Path m_vecJumpPath;
    int32_t m_nShortKeyMeasId = -1;
};
