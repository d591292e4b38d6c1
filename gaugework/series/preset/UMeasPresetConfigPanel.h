#pragma once

#include "GaugeworkExport.h"
#include "UMeasPresetPageTools.h"
#include "UPanelCtrl.h"

#include <string>

class UAppPresetTopPage;
class UGeneralPresetTopPage;
class UMeasPresetDialogController;
class UPageCtrl;
class UReportPresetPage;
class UWidget;
struct UChildMessage;

// The panel of the measurement preset page: the "Measure", "Caliper" and
// "Report" tabs, the exam mode's name, and the export and import of the
// custom measurement data ("CPD" files) and the export of the standard
// definitions (engineers only). It saves what the tabs changed, commits
// and has the preset service write it; after a cancel it has the service
// reload.
class GAUGEWORK_EXPORT UMeasPresetConfigPanel : public UPanelCtrl
{
public:
    static UMeasPresetPageTools::ViewCreator m_pViewCreator;
    // Writes the standard measurement definitions of every application
    // region into a folder: the definition formatter unless a test sets another.
    using StdMeasDefWriter = void (*)(const char* sz_folder);
    static StdMeasDefWriter m_pStdMeasDefWriter;

    static constexpr int kMailQueueSize = 32;
    static constexpr const char* kEngineerRole = "Engineer";
    static constexpr const char* kCustomDataExtension = "CPD";

    UMeasPresetConfigPanel(UObject* p_parent, int n_id, short n_x, short n_y, short n_width, short n_height);
    ~UMeasPresetConfigPanel() override;
    UMeasPresetConfigPanel(const UMeasPresetConfigPanel&) = delete;
    UMeasPresetConfigPanel& operator=(const UMeasPresetConfigPanel&) = delete;

    // For the form builder.
    void SetPageCtrl(UPageCtrl* p_pages) { m_pPageCtrl = p_pages; }
    void SetExamModeLabel(UWidget* p_label) { m_pExamModeLabel = p_label; }
    void SetButtons(UWidget* p_export, UWidget* p_import, UWidget* p_export_std)
    {
        m_pExportCustomBtn = p_export;
        m_pImportCustomBtn = p_import;
        m_pExportStdMeasBtn = p_export_std;
    }

    void Init();
    bool IsDataChanged();
    void OnSave();
    void OnCancel();
    bool CanBeInActived();
    void OnChangeToBeActivedFailed();
    void RefreshAppPage();

    bool OnExportBtn(UChildMessage* p_msg);
    bool OnImportBtn(UChildMessage* p_msg);
    bool OnExportDefBtn(UChildMessage* p_msg);

    UPageCtrl* GetPageCtrl() const { return m_pPageCtrl; }
    UAppPresetTopPage* GetMeasureTopPage() const { return m_pMeasureTopPage; }
    UGeneralPresetTopPage* GetCaliperTopPage() const { return m_pCaliperTopPage; }
    UReportPresetPage* GetReportTopPage() const { return m_pReportTopPage; }
    UWidget* GetExamModeLabel() const { return m_pExamModeLabel; }
    UWidget* GetExportStdMeasButton() const { return m_pExportStdMeasBtn; }
    UMeasPresetDialogController* GetController() const { return m_pController; }

private:
    bool SaveData();
    bool GetFileFullPath(std::string& str_path, bool b_open, const char* sz_extension);
    bool IsRegionUsable() const;
    // Commits the current exam's store and has the preset service write.
    static void CommitAndWrite();
    static void ShowMessage(const char* sz_text, const char* sz_title);
    static void ShowWarning(const char* sz_text);

    UPageCtrl* m_pPageCtrl = nullptr;
    UGeneralPresetTopPage* m_pCaliperTopPage = nullptr;
    UAppPresetTopPage* m_pMeasureTopPage = nullptr;
    UReportPresetPage* m_pReportTopPage = nullptr;
    UWidget* m_pExamModeLabel = nullptr;
    UWidget* m_pExportCustomBtn = nullptr;
    UWidget* m_pImportCustomBtn = nullptr;
    UWidget* m_pExportStdMeasBtn = nullptr;
    UMeasPresetDialogController* m_pController = nullptr;
    // The tabs are taken by position once: after the Measure tab went, the
    // positions no longer name them.
    bool m_bPagesTaken = false;
};
