#pragma once

#include "HaldenExport.h"
#include "UTouchPadBottomButton.h"
#include "URect.h"
#include "UString.h"

#include <cstdint>
#include <string>
#include <vector>

class UNewWidgetInfo;
class UTouchPadEditNullSwitchButton;
class UWidgetInfoPreprocessToolBase;

// A bottom-bar button split into two stacked rows by a gap line, each row
// a function of its own with its caption on the left and its value on the
// right; one row is current. Tapping the current row runs its function,
// tapping the other makes it current; the console encoder turns the
// current row's parameter, the console key and the matching multi-function
// button move to the next row. The rows come from the child descriptions
// of the button's own widget description. Every change of the current row
// publishes 0x10000CD with its function and, with a button-info id, asks
// the parent with 0x10020C5.
class HALDEN_EXPORT USwitchIndicatorTouchPadBottomButton : public UTouchPadBottomButton
{
public:
    struct USwitchInicatorBtnInfo
    {
        std::string caption;
        std::string paramText;
        bool enabled = true;
        bool usable = true;
        bool current = false;
        int32_t funcId = kNoFunction;
        int32_t subFuncId = kNoFunction;
        UString richText;
        UParamToStr* formatter = nullptr;
    };
    enum : int
    {
        REQ_INDEX_CHANGED = 0x10020C5,
    };
    static constexpr int kType = 145;
    static constexpr int kMargin = 24;
    static constexpr int kTouchExtension = 40;
    static constexpr unsigned kActiveColour = 0xEAEA;
    static constexpr unsigned kNormalColour = 0xCCCCCC;

    USwitchIndicatorTouchPadBottomButton(UObject* parent, int id, int x, int y, int width, int height);
    ~USwitchIndicatorTouchPadBottomButton() override;

    void HandleSyncMessage(UMessage* msg) override;
    int GetType() const override { return kType; }
    bool CanBeEdit() const override { return true; }
    // The parameter button's, then the rows from the child descriptions.
    bool ApplyWidgetInfo(const UNewWidgetInfo& info, UWidgetInfoPreprocessToolBase* tool) override;
    // Also 40 pixels above the top.
    bool CanReceiveMouseMove(short x, short y) override;
    void MouseLBDown(UMessage* msg) override;

protected:
    void CreateEditDelButton() override;

public:
    void ReleaseEditDelButton() override;
    void HandleRotationMessage(UMessage* msg) override;
    void HandleKeyDownMessage(UMessage* msg) override;
    // The rows start themselves.
    void InitParam() override {}
    void RefreshCurrentData() override;
    void CloseButtonPanel() override {}

    void Init(const std::vector<UNewWidgetInfo>& infos, UWidgetInfoPreprocessToolBase* tool);
    void Clear();
    std::vector<USwitchInicatorBtnInfo> GetBtnInfo() const { return m_Rows; }
    int GetCurIndex() const { return m_nCurIndex; }
    void SetButtonInfoId(const std::string& id) { m_strButtonInfoId = id; }
    void SetNeedCheckSubState(bool need) { m_bCheckSubState = need; }
    URect GetSubItemRect(int index) const;
    UPoint GetCaptionTextPosi(int index) const;
    UPoint GetParamTextPosi(int index) const;
    unsigned GetFontColor(int index) const;
    // Null unless the row is pressed.
    const char* GetSubItemPressImg(int index);
    UWidget* GetGapLine() const { return m_pGapLine; }
    int GetRowHeight() const { return m_nRowHeight; }
    int GetGapHeight() const { return m_nGapHeight; }
    const std::vector<UWidget*>& GetEditDelButtons() const { return m_EditDelButtons; }
    const std::vector<UTouchPadEditNullSwitchButton*>& GetEditPlaceHolders() const { return m_EditPlaceHolders; }

private:
    bool ValidIndex(int index) const { return index >= 0 && index < static_cast<int>(m_Rows.size()); }
    int CheckIndex(int index, bool& found) const;
    bool SetCurIndex(int index);
    void UpdateWidgetInfoData(const UNewWidgetInfo& info, USwitchInicatorBtnInfo* row);
    // The row's value asked again and formatted.
    void RenewParamText(USwitchInicatorBtnInfo& row);
    // Moves to the next row and tells of it.
    void MoveToNextRow();
    void PublishCurrent();
    bool IsTouchInUpperHalf(int x, int y) const;
    void ClickCurrentRow();

    std::vector<USwitchInicatorBtnInfo> m_Rows;
    int32_t m_nCurIndex = 0;
    int32_t m_nTopOffset = 0;
    int32_t m_nGapHeight = 0;
    int32_t m_nCaptionMargin = kMargin;
    int32_t m_nValueMargin = kMargin;
    int32_t m_nRowHeight = 0;
    int32_t m_nWidth = 0;
    std::vector<UWidget*> m_EditDelButtons;
    std::vector<UTouchPadEditNullSwitchButton*> m_EditPlaceHolders;
    std::string m_strButtonInfoId;
    bool m_bCheckSubState = true;
    int32_t m_nTouchExtension = kTouchExtension;
    UWidget* m_pGapLine = nullptr;
    // The rows' notices subscribed to, each once.
    std::vector<int32_t> m_RowNotices;
};
