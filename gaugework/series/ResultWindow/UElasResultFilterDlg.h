#pragma once

// The choice of the columns (A, Shell, A', Shell/A) and rows (Mean, Max,
// Min, SD) an elastography text group shows. OK sends the choice to the
// measurement's controller; for a custom measurement it also becomes the
// result-window and report display of each of its results, and the
// measurement presets are saved.

#include "GaugeworkExport.h"
#include "UBaseDialog.h"
#include "UMeasDefStructApp.h"
#include "UMeasPresetPageTools.h"

#include <array>
#include <cstdint>
#include <vector>

class UCheckBox;
class UWidget;
struct UChildMessage;

class GAUGEWORK_EXPORT UElasResultFilterDlg : public UBaseDialog
{
public:
    // The form builder the module start-up installs; without one the
    // dialog is reported and stays empty.
    static UMeasPresetPageTools::ViewCreator m_pViewCreator;

    static constexpr int s_nMsgOwnerOfGroup = 5484;
    static constexpr int s_nMsgSetDisplayInfo = 5485;
    static constexpr int s_nMsgGetDisplayInfo = 5486;
    static constexpr int s_nPresetServiceId = 2478;
    static constexpr int s_nMsgSavePresets = 26360;
    static constexpr int s_nMaxTop = 694;
    // The bits the dialog decides; the others pass through.
    static constexpr uint32_t s_nChoiceBits = 0xF0F;

    enum Box
    {
        BOX_MIN,
        BOX_MAX,
        BOX_MEAN,
        BOX_SD,
        BOX_A,
        BOX_A2,
        BOX_SHELL,
        BOX_SHELL_A,
        BOX_COUNT
    };

    UElasResultFilterDlg(UObject* p_parent, short x, short y, int n_op_id, int n_group_id);
    ~UElasResultFilterDlg() override;

    const char* GetClassName() const override { return "UElasResultFilterDlg"; }

    void InitFilter();
    void ApplyFilter();
    // The click handlers the form builder binds.
    bool OnOkClicked(UChildMessage* p_msg);
    bool OnCancelClicked(UChildMessage* p_msg);
    // A box the user toggled: the filter is changed from then on.
    bool OnBoxChanged(UChildMessage* p_msg);
    bool IsChanged() const { return m_bChanged; }

    // For the form builder.
    void SetWidgets(const std::array<UCheckBox*, BOX_COUNT>& a_boxes, UWidget* p_ok, UWidget* p_cancel);
    UCheckBox* GetBox(Box e_box) const { return m_apBoxes[static_cast<size_t>(e_box)]; }
    UWidget* GetOkButton() const { return m_pOk; }
    UWidget* GetCancelButton() const { return m_pCancel; }
    int GetOperationId() const { return m_nOpId; }
    int GetGroupId() const { return m_nGroupId; }
    const std::vector<UMeasDefStructApp::MeasResult>& Results() const { return m_vecResults; }

    // The flags with the dialog's bits taken from the boxes.
    uint32_t FlagsFromBoxes(uint32_t n_current) const;
    // The two display flags of a result of the output type (or, for other
    // types, of the item's unique name) under the flags.
    static void ApplyDisplayFlags(UMeasDefStructApp::MeasResult& result, const char* sz_unique_name,
                                  uint32_t n_flags);

private:
    uint32_t AskCurrentFlags();

    std::array<UCheckBox*, BOX_COUNT> m_apBoxes{};
    UWidget* m_pOk = nullptr;
    UWidget* m_pCancel = nullptr;
    int m_nOpId;
    int m_nGroupId;
    bool m_bChanged = false;
    std::vector<UMeasDefStructApp::MeasResult> m_vecResults;
};
