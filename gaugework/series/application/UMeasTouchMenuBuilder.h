#pragma once

#include "GaugeworkExport.h"
#include "UMeasTouchPageBuildInfo.h"
#include "UObject.h"

#include <cstdint>
#include <map>
#include <vector>

class UCascadingMenuData;
class UElemPackagetData;
class UMeasMainTouchPadPageAssistant;
class UTouchMeasItemPackageSpec;

// Drives the measurement pages of the touch panel: follows the measurement
// package's notices (top study started or refreshed, item begun or ended,
// jump, measurement left, ruler made, power-off), builds the package spec
// of the current study with its soft keys and page flags, opens the main
// measurement page through the pages manager with a shadow assistant that
// mirrors the soft menu, lights the key of the item being measured, and
// opens and closes the extra pages on request. The hosting program makes
// one, at object id 2484.
class GAUGEWORK_EXPORT UMeasTouchMenuBuilder : public UObject
{
public:
    using Path = std::vector<int32_t>;

    static constexpr int OBJECT_ID = 2484;
    static constexpr int MSG_TOP_STUDY = 5415;
    static constexpr int MSG_MEAS_LEFT = 5372;
    static constexpr int MSG_TOUCH_PAGE_EVENT = 5418;
    static constexpr int MSG_RULER_CREATED = 5419;
    static constexpr int MSG_BEGIN_END = 5451;
    static constexpr int MSG_JUMP = 5454;
    static constexpr int MSG_POWER_OFF = 0x100004F;
    static constexpr int MSG_SOFT_KEY_REFRESH = 26191;
    static constexpr int MSG_NEW_SOFT_KEYS = 26237;
    // The touch-page events (wParam of 5418) the builder itself acts on.
    static constexpr int EVENT_RESET = 2;
    static constexpr int EVENT_PAGE_REQUEST = 3;
    static constexpr int EVENT_PAGES_OPENING = 9;
    static constexpr int EVENT_RULER_CREATED = 10;

    UMeasTouchMenuBuilder(UObject* parent, int id);
    ~UMeasTouchMenuBuilder() override;
    UMeasTouchMenuBuilder(const UMeasTouchMenuBuilder&) = delete;
    UMeasTouchMenuBuilder& operator=(const UMeasTouchMenuBuilder&) = delete;

    void HandleSyncMessage(UMessage* msg) override;

    // Registers the main page's assistant with the pages manager unless it
    // is registered.
    void InitTouchPadPagesAssistant();
    // Opens the main measurement page for the spec; the flag is not used.
    void OpenMenu(UTouchMeasItemPackageSpec* spec, UCascadingMenuData* menu, bool refresh);
    void CloseMenu();
    void UpdateSoftKeys(const std::map<int32_t, int32_t>& keys);
    // The function id of the item at the head of the path; -1 without one
    // (a path shorter than two entries is reported).
    static int32_t GetFuncId(const Path& path);
    // Lights or darkens the key of the item at the head of the path.
    void HighlightItem(const Path& path, bool on);
    // The ids of the highlighted studies of the spec, innermost first.
    Path GetCurrHighlightStudy() const;
    static void LoopPackageItem2ExternalFuncId(UElemPackagetData* package);
    static void ConvertMenuSpecId2External(UCascadingMenuData* menu);

    // --- state, for the host and the tests ------------------------------
    UTouchMeasItemPackageSpec* GetPackageSpec() const { return m_pPackageSpec; }
    const Path& GetCurrentItemPath() const { return m_CurrentItemPath; }
    const Path& GetJumpPath() const { return m_JumpPath; }
    int32_t GetMainAssistantId() const { return m_nMainAssistantId; }
    UMeasMainTouchPadPageAssistant* GetMainAssistant() const { return m_pMainAssistant; }
    // Null for a kind without page.
    const UMeasTouchPageBuildInfo* GetBuildInfo(int32_t kind) const;

private:
    void OnTopStudy(short w_param, long long l_param);
    void OnMeasLeft();
    void OnPageRequest(long long l_param);
    void OnSoftKeyRefresh(long long l_param);
    void OnNewSoftKeys(long long l_param);
    // Offers the event to the open extra pages in ascending kind; a reset
    // closes them all, any other event stops at the first that takes it.
    void OfferToExtraPages(UMessage* event);
    void OfferToExtraPages(short w_param, long long l_param);
    void ShowSoftKeys(const std::map<int32_t, int32_t>& keys);

    UTouchMeasItemPackageSpec* m_pPackageSpec = nullptr;
    Path m_CurrentItemPath;
    Path m_JumpPath;
    int32_t m_nMainAssistantId = -1;
    UMeasMainTouchPadPageAssistant* m_pMainAssistant = nullptr;
    std::map<int32_t, UMeasTouchPageBuildInfo> m_ExtraPages;
};
