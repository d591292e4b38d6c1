#pragma once

#include "UParamTouchPadButton.h"
#include "UString.h"
#include "ZufGuiExport.h"

#include <cstdint>
#include <vector>

class UColorChangableWidget;
class UColorMultChangableWidget;
class UFontDescriptor;
class UListItem;
class USelectableBtnTimer;
class UTouchpadPopupListView;

// A parameter button for a parameter of one of N values: the current
// value's text on a panel in its lower part with an unfold arrow; a tap
// opens a list of all values under the button, a tap on a row chooses
// that value (a UI event) and closes the list. An optional first row with
// a switch stands for a related sub function. The list closes by itself
// 4 s after the last touch on it, on a click elsewhere, and when the
// button moves or hides.
//
// The values come from the function's owner: the item's incoming message
// with wParam ((the item's wParam word << 8) | 18), for the value indexes
// 46, lParam the address of a wide flag the owner sets for 64-bit lists;
// the answer points at a count followed by that many values (32 or 64
// bits).
class ZUF_GUI_EXPORT UNChoose1Button : public UParamTouchPadButton
{
public:
    static constexpr int MSG_SELECT = 0x10000D1;
    static constexpr int MSG_ANY_CLICK = 0x1000060;
    static constexpr int MAIL_LIST_TOUCHED = 0x100103D;
    static constexpr int MAIL_ROW_CHOSEN = 0x100200A;
    static constexpr int kValueList = 18;
    static constexpr int kValueIndexList = 46;
    static constexpr unsigned kCloseTime = 4000000; // microseconds
    static constexpr int kNoSubFunc = -10;

    UNChoose1Button(UObject* parent, int id, int x, int y, int width, int height);
    ~UNChoose1Button() override;

    UNChoose1Button(const UNChoose1Button&) = delete;
    UNChoose1Button& operator=(const UNChoose1Button&) = delete;

    const char* GetClassName() const override { return "UNChoose1Button"; }
    void HandleChildMessage(UChildMessage* mail) override;
    void HandleSyncMessage(UMessage* msg) override;
    int GetType() const override { return 188; }
    void MoveBy(const UPoint& d) override;
    void Show() override;
    void Hide() override;
    bool CanBeEdit() const override { return true; }
    UString GetWidgetType() override;
    void MouseLBUp(UMessage* msg) override;
    void OnEnterEditMode() override;
    void OnExitEditMode() override;
    void SetEnable(bool enable) override;
    // The list stays open for clicks on the button, inside it, or on the
    // list's own objects.
    void OnAllMouseClickOperete(UMessage* msg) override;
    void InitParam() override;
    UPoint GetParamStrPosi() override;
    void SetParamStr(long long value) override;

protected:
    void SetWidgetProperty(const UString& key, const UString& value) override;

public:
    // --- operations the kinds override, in this order -------------------------------
    // A row of the open list (the switch row counted); outside the values
    // nothing happens.
    virtual void SetSelectItem(int row);
    virtual void OpenContainer();
    virtual void CloseContainer();
    virtual void SetSubFuncId(int funcId) { m_nSubFuncId = funcId; }
    // Not owned.
    virtual void SetSubParamToStr(UParamToStr* formatter) { m_pSubParamToStr = formatter; }
    virtual void CreateListView(short x, short y, short width, short height);
    // The switch row of the sub function; null without one.
    virtual UListItem* CreateListItem();

    // --- plain operations ----------------------------------------------------------------
    void AddItem(int value) { m_Values.push_back(value); }
    bool GetContainerOpen() const { return m_pList != nullptr; }
    // The list is going; the button forgets it.
    void ContainerDeleting();
    void AutoAdjustListPosi();
    // Values and value indexes asked of the owner again.
    void RefreshParamItem();
    UFontDescriptor* GetNChoose1Font() const { return m_pNChoose1Font; }
    const std::vector<int64_t>& GetValues() const { return m_Values; }
    const std::vector<int64_t>& GetValueIndexes() const { return m_ValueIndexes; }
    UTouchpadPopupListView* GetList() const { return m_pList; }
    USelectableBtnTimer* GetCloseTimer() const { return m_pTimer; }
    int GetSelectedRow() const { return m_nSelectedRow; }
    UColorMultChangableWidget* GetParamPanel() const { return m_pParamPanel; }
    UColorChangableWidget* GetUnfoldArrow() const { return m_pUnfoldArrow; }
    int GetSubFuncId() const { return m_nSubFuncId; }
    const UString& GetSubCaption() const { return m_SubCaption; }
    UListItem* GetExtraRow() const { return m_pExtraRow; }
    bool IsAskValueIndex() const { return m_bAskValueIndex; }

private:
    void InstallNChoose1Font(const char* name);
    // The owner's answer to one list request; none without an answer.
    std::vector<int64_t> AskList(int code);
    // The formatter's text of the value; empty (reported when the
    // formatter answers none) so that it never matches.
    std::string ValueText(int64_t value);
    void RestartCloseTimer();

    UFontDescriptor* m_pNChoose1Font = nullptr;
    std::vector<int64_t> m_Values;
    std::vector<int64_t> m_ValueIndexes;
    UTouchpadPopupListView* m_pList = nullptr;
    USelectableBtnTimer* m_pTimer = nullptr;
    int32_t m_nSelectedRow = 0;
    UColorMultChangableWidget* m_pParamPanel = nullptr;
    UColorChangableWidget* m_pUnfoldArrow = nullptr;
    int32_t m_nSubFuncId = kNoSubFunc;
    UParamToStr* m_pSubParamToStr = nullptr;
    UString m_SubCaption;
    UListItem* m_pExtraRow = nullptr;
    bool m_bAskValueIndex = false;
    bool m_bAnyClickSubscribed = false;
};
