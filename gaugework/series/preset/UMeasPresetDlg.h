#pragma once

#include "GaugeworkExport.h"
#include "UAbstractPresetPage.h"
#include "UGUID.h"

#include <cstdint>
#include <string>
#include <vector>

class UMeasPresetConfigPanel;
struct UChildMessage;

// The measurement preset page of the current exam mode, for a preset-dialog
// host: it holds the configuration panel, tells the host whether it may be
// left, saves or drops the changes when the host's dialog ends, and
// answers its descendants' requests for the exam mode, an immediate save,
// a refresh of the package tab and additions to the default report.
class GAUGEWORK_EXPORT UMeasPresetDlg : public UAbstractPresetPage
{
public:
    static constexpr short kPanelWidth = 1660;
    static constexpr short kPanelHeight = 900;
    // Published whenever the page is asked to be left.
    static constexpr int kMsgPresetsMayHaveChanged = 5480;

    // The payload of an addition to the default report under a new report
    // study (wParam 1); wParam 0 carries the id list alone.
    struct NamedReportItems
    {
        std::string strName;
        std::vector<int32_t> vecIds;
    };

    explicit UMeasPresetDlg(int n_id);
    ~UMeasPresetDlg() override;
    UMeasPresetDlg(const UMeasPresetDlg&) = delete;
    UMeasPresetDlg& operator=(const UMeasPresetDlg&) = delete;

    void HandleChildRequest(UChildMessage* p_request) override;
    void Construct() override;
    bool CanBeInActived() override;
    void OnChangeToBeActivedFailed() override;
    void OnSave() override;
    void OnCancel() override;
    void Init();

    UMeasPresetConfigPanel* GetConfigPanel() const { return m_pConfigPanel; }
    const UGUID& GetExamMode() const { return m_guidExamMode; }

private:
    void AddReportItems(UChildMessage* p_request);

    UMeasPresetConfigPanel* m_pConfigPanel = nullptr;
    UGUID m_guidExamMode;
};
