#pragma once

#include "GaugeworkExport.h"
#include "UAbstractPage.h"
#include "UGUID.h"
#include "UMeasPresetPageTools.h"

#include <sys/types.h>

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class UButton;
class UListView;
class UMeasRptStudyDefCustom;
class UReportTemplate;
class UWidget;
struct UChildMessage;
struct UMessage;

// The "Report" tab of the measurement preset page: the report templates,
// the default of the current exam mode marked in column 0, and the buttons
// that make another template the default, copy, delete, edit its anatomy
// information, and create or edit a template in the outside report
// designer. The page works on copies of the service's templates and writes
// them back on save; every template has a folder of its own under the
// preset's report folder (a copy makes one, a deletion removes one on
// save).
class GAUGEWORK_EXPORT UReportPresetPage : public UAbstractPage
{
public:
    static UMeasPresetPageTools::ViewCreator m_pViewCreator;
    static constexpr int kMsgPowerOff = 0x100004F;
    // Additions stop at this many templates.
    static constexpr int kMaxTemplates = 50;
    // The one-character mark of the default template's row.
    static constexpr char kDefaultMark = 0x19;
    static constexpr const char* kParamFile = "ZuvavirPara.xml";
    static constexpr const char* kTempFolderKey = "TEMP_REPORT_PATH";
    static constexpr const char* kProgramKey = "REPORTEL_PATH";
    static constexpr const char* kTemplateFolder = "MeasReport";
    static constexpr const char* kTemplateFile = "MeasReport_nls.xml";
    static constexpr const char* kConfigFile = "reportconfig.xml";

    enum Ctrl : int
    {
        CTRL_LIST,           // "ReportTemplateList"
        CTRL_SET_DEFAULT,    // "BtnSetDefault"
        CTRL_REPORTEL_NEW,   // "BtnReportelNew"
        CTRL_COPY,           // "BtnCopy"
        CTRL_REPORTEL_EDIT,  // "BtnReportelEdit"
        CTRL_DELETE,         // "BtnDelete"
        CTRL_ANATOMY,        // "AnatomyFieldButton"
        CTRL_NEW,            // "BtnNew" (kept hidden)
        CTRL_EDIT,           // "BtnEdit" (kept hidden)
        CTRL_COUNT
    };

    // Waits between two looks for a running designer (milliseconds).
    using Sleeper = std::function<void(unsigned)>;

    explicit UReportPresetPage(int n_id);
    ~UReportPresetPage() override;
    UReportPresetPage(const UReportPresetPage&) = delete;
    UReportPresetPage& operator=(const UReportPresetPage&) = delete;

    void HandleSyncMessage(UMessage* p_msg) override;
    void Construct() override;

    // For the form builder.
    void SetWidget(Ctrl e_ctrl, UWidget* p_widget);
    UWidget* GetWidget(Ctrl e_ctrl) const;
    UListView* GetTemplateList() const;

    bool OnListViewSelectChange(UChildMessage* p_msg);
    bool OnButtonCommand(UChildMessage* p_msg);

    virtual bool IsDataChanged() { return m_bDataChanged; }
    // Runs only once the page was built and something changed.
    virtual void OnSave();
    // The exam mode's default template among the listed ones; none while
    // the list is not loaded or there is no default.
    virtual UReportTemplate* GetDefaultReport();
    virtual void RefershReportListView();

    const std::vector<UReportTemplate*>& GetTemplates() const { return m_vecTemplates; }
    const std::string& GetDefaultTemplateId() const { return m_strDefaultTemplateId; }
    const std::vector<std::string>& GetDeletedTemplateIds() const { return m_vecDeletedTemplateIds; }
    bool IsPowerOffReceived() const { return m_bPowerOffReceived; }
    // The wait between two looks for a running designer; the default
    // sleeps.
    void SetSleeper(Sleeper sleeper);

    // The id predicates of the templates the page will not delete or copy.
    static bool IsProtectedTemplate(const UReportTemplate* p_template);
    static bool IsFluidManagementTemplate(const UReportTemplate* p_template);
    static bool IsEMExamMode(const UGUID& exam_mode);

protected:
    bool m_bDataChanged = false;

private:
    friend class UReportPresetPageTestAccess;

    void InitUI();
    void LoadTemplates();
    void CreateListHeader();
    void InitListView();
    void InsertReportTemplate(UReportTemplate* p_template, int n_index, bool b_default);
    void SetBtnState();
    UReportTemplate* GetCurReportTemplate();
    void MakeRowCurrent(int n_row, bool b_select);
    void ClearTemplates();
    std::string ReportFolder() const;
    UGUID CurrentExamMode() const;
    UGUID PageExamMode();
    void WarnWhenFull();

    void OnBtnNew();
    void OnBtnEdit();
    void OnBtnSetDefault();
    void OnBtnDelete();
    void OnBtnAnatomyField();
    void OnBtnCopy();
    UMeasRptStudyDefCustom* CloneCustomReportStudy(int32_t n_study_id);
    void CopyAnatomyInfo(UReportTemplate* p_target, UReportTemplate* p_source);

    // The outside report designer.
    void OnBtnReportelNew();
    void OnBtnReportelEdit();
    // Writes the definition files and the parameter file; false when
    // something could not be written.
    bool WriteExchangeFiles(const std::string& str_temp, const std::string& str_folder, const std::string& str_id,
                            const UReportTemplate* p_edited);
    // Runs the designer to its end with the monitor and the shut-down
    // handling switched off meanwhile.
    void RunDesigner(const std::string& str_program, const std::string& str_param_file);
    void RunProcess(const std::string& str_program, const std::string& str_param_file);
    bool IsProcessExist(const char* sz_name);
    void WaitForDesigners(const std::string& str_name);
    void AfterDesignerChange();

    std::array<UWidget*, CTRL_COUNT> m_aWidgets{};
    std::vector<UReportTemplate*> m_vecTemplates;
    // The template id each row of the list shows, by the row's item data.
    std::vector<std::string> m_vecRowIds;
    std::string m_strDefaultTemplateId;
    std::vector<std::string> m_vecDeletedTemplateIds;
    bool m_bPowerOffReceived = false;
    // A designer flow is under way: the loop that waits for the designer
    // still delivers messages, so clicks must not start another flow or
    // change the list the flow works on.
    bool m_bInDesignerFlow = false;
    // The designer this page started, until it is reaped (-1: none).
    pid_t m_nDesigner = -1;
    Sleeper m_Sleeper;
};
