/*
 * Runs the settings page that lists the report templates and lets the user create, copy, edit,
 * delete them and pick the default. The page owns the templates in m_vecTemplates, and m_vecRowIds
 * links a list row to a template id, so code that adds or removes a template rebuilds the rows
 * through InitListView and then refreshes the buttons with SetBtnState. Clicks enter through
 * OnButtonCommand, whose handlers change the vector and set m_bDataChanged; OnSave later sends the
 * list and the default id to the study database service and deletes the folders of removed
 * templates. The designer handlers instead write exchange files, run an outside program, wait
 * until it is gone, read its template file back and ask the parent to save at once.
 */
#include "UReportPresetPage.h"

#include "NLSTranslate.h"
#include "UChildMessage.h"
#include "UDAGDataAccessor.h"
#include "UEMDefine.h"
#include "UEnvironmentConfig.h"
#include "UException.h"
#include "UExamModeDef.h"
#include "UFileUtil.h"
#include "UListCell.h"
#include "UListItem.h"
#include "UListView.h"
#include "UMaskFuncReqParam.h"
#include "UMeasDAG.h"
#include "UMeasDefManagerEx.h"
#include "UMeasDefXmlFormater.h"
#include "UMeasGUIDGenerator.h"
#include "UMeasIdConvertAccessor.h"
#include "UMeasIdGenerator.h"
#include "UMeasImgInterface.h"
#include "UMeasImgInterfaceMng.h"
#include "UMeasOptionManager.h"
#include "UMeasPackDefEx.h"
#include "UMeasPresetInfoAccessor.h"
#include "UMeasPresetMessages.h"
#include "UMeasStudyDBService.h"
#include "UMeasXmlReportMng.h"
#include "UMeasZuvavirAccessor.h"
#include "UPathTool.h"
#include "UPoint.h"
#include "UPresetModelUtil.h"
#include "UReportAnatomyInfoDlg.h"
#include "UReportItemInfo.h"
#include "UReportTemplate.h"
#include "UReportTemplateEditDlg.h"
#include "UReportelInnermsgLoopInfo.h"
#include "USelectionPromptManager.h"
#include "USpecialReportTemplateEditDlg.h"
#include "UStrLogItem.h"
#include "USysLog.h"
#include "USystemPresetProvider.h"
#include "UWidget.h"
#include "UWinMonitorProxy.h"
#include "UXMLWriter.h"
#include "UXmlDocument.h"
#include "UXmlElement.h"
#include "UZufGuiDataExchangeCenter.h"
#include "ZufWaitingDlg.h"

#include <spawn.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <thread>
#include <utility>

// POSIX leaves the declaration of this variable to the program. RunProcess passes it on so that
// the designer starts with the same environment as this program.
extern char** environ;

// Null until someone assigns a hook. Construct hands it to RunPageViewHook before InitUI reads the
// widget table.
UMeasPresetPageTools::ViewCreator UReportPresetPage::m_pViewCreator = nullptr;

namespace
{
using Kind = UReportItemInfo::RptItemType;

constexpr const char* kLogger = "zuvavir.gaugework";
constexpr int kMsgManagerId = 0x1000001;
constexpr int kMsgInnerLoop = 0x1001053;
constexpr int kUiCentreId = 0x1000002;
constexpr int kMsgMaskFuncs = 0x100101C;
constexpr int kMsgUnmaskFuncs = 0x100101D;
constexpr int kMailClicked = 0x1002004;
constexpr int kMailItemSelected = 0x100200A;
constexpr int kMailClickOnNothing = 0x1002014;
// Node types 60 to 62 are the report studies CloneCustomReportStudy accepts as a source. 62 is the
// custom kind, the only one OverwriteStudy takes out of the graph when a study loses it.
constexpr int kNodeRptStudyFirst = 60;
constexpr int kNodeRptStudyLast = 62;
constexpr int kNodeRptStudyCustom = 62;
constexpr int32_t kGeneralRegion = 1;
constexpr short kDefaultColumnWidth = 100;
// The name column is the list width less this inset, which covers the 100 of the first column and
// leaves 40 over. A list 640 wide gets columns of 100 and 500.
constexpr short kNameColumnInset = 140;
constexpr unsigned kDesignerPollMs = 1000;
constexpr int kGuidBufferSize = 256;
// The ids of the system preset objects the designer is told.
constexpr int32_t kPresetLogo = 0;
constexpr int32_t kPresetHospital = 1;
constexpr int32_t kPresetLanguage = 2;

// These ids are compared whole and case-sensitively with GetId(). They decide which buttons a
// template enables and which edit dialog it opens, so changing one here detaches the rules from
// templates already stored.
constexpr const char* kIMTId = "IMTReportTemplate";
constexpr const char* kIVFId = "IVFReportTemplate";
constexpr const char* kSEId = "SEReportTemplate";
constexpr const char* kLVAnalysisId = "LV Analysis";
constexpr const char* kTTQAId = "TTQA";
constexpr const char* kFluidId = "Fluid_Management";

std::string Tr(const char* sz_key) { return UPresetModelUtil::Translate(sz_key); }

UMeasDefManagerEx* Defs() { return UMeasDefManagerEx::GetInstance(); }

// A null template has no id and gives false, so callers can pass the result of
// GetCurReportTemplate unchecked. Building a std::string makes this a comparison of text, not of
// pointers.
bool HasId(const UReportTemplate* p_template, const char* sz_id)
{
    return p_template != nullptr && std::string(p_template->GetId()) == sz_id;
}

bool IsEMTemplate(const UReportTemplate* p_template)
{
    return p_template != nullptr && UEMDefine::IsEMRptTemplateId(p_template->GetId());
}

// The templates whose own editor is the small one.
bool IsSpecialTemplate(const UReportTemplate* p_template)
{
    return HasId(p_template, kIMTId) || HasId(p_template, kIVFId) || IsEMTemplate(p_template) ||
           HasId(p_template, kSEId);
}

// Takes a translation key, not finished text; the title and both button labels are translated here
// as well.
bool Confirm(const char* sz_text)
{
    return ZufConfirmBox(Tr(sz_text).c_str(), Tr("Confirm").c_str(), Tr("Yes#01").c_str(), Tr("No#01").c_str());
}

// A form that lacks one of the buttons leaves a null entry in the widget table, which is skipped
// here so that SetBtnState need not test each one.
void Enable(UWidget* p_widget, bool b_on)
{
    if (p_widget != nullptr)
        p_widget->SetEnable(b_on);
}

// Returns a temporary. Callers take c_str() inside the same full expression, which is as long as
// the text lives; keeping the pointer for a later statement would leave it dangling.
std::string DefaultMark() { return std::string(1, UReportPresetPage::kDefaultMark); }

std::string NewGuidText()
{
    // The zeroed buffer makes the result an empty string if the generator writes nothing.
    char sz_id[kGuidBufferSize] = {};
    UMeasGUIDGenerator::GenerateGUID(sz_id);
    return sz_id;
}

// Gives the part after the last slash: "/opt/tools/designer" becomes "designer", and a name
// without a slash comes back whole. RunDesigner and RunProcess use it to turn the configured path
// into the name that running processes are searched by.
std::string FileNameOf(const std::string& str_path)
{
    const size_t n_slash = str_path.rfind('/');
    return n_slash == std::string::npos ? str_path : str_path.substr(n_slash + 1);
}

// The folder is taken by value because ComposeDir extends its first argument in place; the
// caller's string stays as it was and can be joined again with another name.
std::string Join(std::string str_folder, const char* sz_first, const char* sz_second = "")
{
    UPathTool::ComposeDir(str_folder, sz_first, sz_second, "");
    return str_folder;
}

// A location of the environment configuration, empty when it is missing.
std::string Location(const char* sz_key)
{
    const char* sz_value = UEnvironmentConfig::GetInstance()->GetLocation(sz_key, true);
    return sz_value != nullptr ? sz_value : "";
}

// One "para" element with its single attribute.
void AddParam(UXmlDocument* p_doc, UXmlElement* p_root, const char* sz_name, const std::string& str_value)
{
    UXmlElement* p_para = p_doc->CreateElement("para");
    p_para->SetAttribute(sz_name, str_value.c_str());
    p_root->AppendChild(p_para);
}

// Turns the small internal object number into the tag the system preset provider is asked for.
// Without an accessor the tag is 0 and the lookup goes ahead with that.
int32_t PresetTag(int32_t n_object)
{
    UMeasIdConvertAccessor* p_convert = UMeasIdConvertAccessorMng::Instance()->GetAccessor();
    return p_convert != nullptr ? p_convert->ConvertMeasPresetId2External(static_cast<UMeasPresetObjectId>(n_object))
                                : 0;
}

std::string PresetText(int32_t n_object)
{
    std::string str_value;
    // Any size but 1 asks for the text object.
    unsigned n_size = static_cast<unsigned>(sizeof(std::string));
    if (!USystemPresetProvider().GetValueByTag(PresetTag(n_object), &str_value, &n_size))
        str_value.clear();
    // Empty both when the lookup failed and when the stored text is empty; callers cannot tell the
    // two apart.
    return str_value;
}

// The value and its byte size go to the provider together, so the type of n_value and n_size must
// stay in step. A failed lookup reads as 0, the same as a stored 0.
int32_t PresetInt(int32_t n_object)
{
    int32_t n_value = 0;
    unsigned n_size = sizeof(n_value);
    if (!USystemPresetProvider().GetValueByTag(PresetTag(n_object), &n_value, &n_size))
        n_value = 0;
    return n_value;
}

// The designer is an outside program: whatever its file says, the template
// keeps the id its folder is named by (an id of the file's own would name
// another folder, or a path outside the report folder, at the next save).
void KeepTemplateId(UReportTemplate* p_loaded, const std::string& str_id)
{
    if (str_id == p_loaded->GetId())
        return;
    // Logged before SetId, because afterwards GetId() would already return the new id and the
    // message would lose the one that was replaced.
    USysLog::Instance()->Warn(kLogger, UStrLogItem("report designer: template id \"%s\" replaced by \"%s\"",
                                                   p_loaded->GetId(), str_id.c_str()));
    p_loaded->SetId(str_id.c_str());
}

// Gives a custom report study the sub-items of another: the other's own
// sub-items move over, and the custom sub-studies the target loses leave
// the graph.
void OverwriteStudy(UMeasRptStudyDefCustom* p_target, UMeasRptStudyDefCustom* p_source)
{
    // Both child lists are copied out before either study is emptied, since the children can only
    // be reached by index while they are still attached.
    std::vector<UPersistDAGData*> vec_old;
    for (int32_t i = 0; i < p_target->GetChildsNum(); ++i)
        vec_old.push_back(p_target->GetChildData(i));
    std::vector<UPersistDAGData*> vec_new;
    for (int32_t i = 0; i < p_source->GetChildsNum(); ++i)
        vec_new.push_back(p_source->GetChildData(i));
    p_target->RemoveAllChilds(false);
    // Taken off the source first, so that removing the source later leaves
    // them alone.
    p_source->RemoveAllChilds(false);
    for (UPersistDAGData* p_child : vec_new)
        if (p_child != nullptr)
            p_target->AddChild(p_child);
    p_target->SetCaption(p_source->GetCaption());
    // Only custom sub-studies that did not come back with the new children are removed. If the
    // target had measurement A and custom study B and the source brings B and C, B stays; if the
    // source brings only C, B leaves the graph and A is merely detached.
    for (UPersistDAGData* p_child : vec_old)
        if (p_child != nullptr && p_child->GetNodeType() == kNodeRptStudyCustom &&
            std::find(vec_new.begin(), vec_new.end(), p_child) == vec_new.end())
            Defs()->RemoveCustomRptStudyDef(p_child->GetNodeId());
}
} // namespace

// The default sleeper blocks the calling thread for the given milliseconds. SetSleeper can replace
// it, which lets WaitForDesigners be run without real waiting.
UReportPresetPage::UReportPresetPage(int n_id)
    : UAbstractPage(n_id),
      m_Sleeper([](unsigned n_ms) { std::this_thread::sleep_for(std::chrono::milliseconds(n_ms)); })
{
    SubscribeMessage(kMsgPowerOff);
}

// Unsubscribing comes first so that no power-off message reaches a page whose templates are
// already deleted. The last call deals with a designer process that may still be recorded in
// m_nDesigner.
UReportPresetPage::~UReportPresetPage()
{
    UnSubscribeMessage(kMsgPowerOff);
    ClearTemplates();
    UReportelInnermsgLoopInfo::ReapChild(&m_nDesigner);
}

void UReportPresetPage::HandleSyncMessage(UMessage* p_msg)
{
    if (p_msg != nullptr && p_msg->Message == kMsgPowerOff)
    {
        // Only a note is taken here and the base class does not see the message. The designer
        // handlers read the flag once RunDesigner returns and then drop the designer's result
        // instead of loading and saving it. No code here sets it back to false.
        m_bPowerOffReceived = true;
        return;
    }
    UAbstractPage::HandleSyncMessage(p_msg);
}

// The order matters: the view hook has to run before InitUI, which looks up the list in the widget
// table to build the header, the rows and the button states.
void UReportPresetPage::Construct()
{
    UAbstractPage::Construct();
    UMeasPresetPageTools::RunPageViewHook(m_pViewCreator, this, "UReportPresetPage");
    InitUI();
}

void UReportPresetPage::SetWidget(Ctrl e_ctrl, UWidget* p_widget)
{
    // The range check guards the array index; a value outside the enumeration, CTRL_COUNT
    // included, is ignored here and gives null in GetWidget.
    if (e_ctrl >= 0 && e_ctrl < CTRL_COUNT)
        m_aWidgets[static_cast<size_t>(e_ctrl)] = p_widget;
}

UWidget* UReportPresetPage::GetWidget(Ctrl e_ctrl) const
{
    return e_ctrl >= 0 && e_ctrl < CTRL_COUNT ? m_aWidgets[static_cast<size_t>(e_ctrl)] : nullptr;
}

// Null when the widget is not set or is not a list view, which is why users of the list test the
// result first.
UListView* UReportPresetPage::GetTemplateList() const { return dynamic_cast<UListView*>(GetWidget(CTRL_LIST)); }

// An empty sleeper is ignored, so that WaitForDesigners always has something it can call.
void UReportPresetPage::SetSleeper(Sleeper sleeper)
{
    if (sleeper)
        m_Sleeper = std::move(sleeper);
}

// ---- the list ------------------------------------------------------------------

void UReportPresetPage::InitUI()
{
    // Sorting is off because rows are addressed by template position: InitListView and the
    // handlers that add a template pass an index of m_vecTemplates to MakeRowCurrent as the row
    // number.
    if (UListView* p_list = GetTemplateList())
        p_list->SetSortable(false, -1);
    CreateListHeader();
    LoadTemplates();
    SetBtnState();
}

// The page owns the templates, so a pointer obtained from GetCurReportTemplate is dead after this.
// LoadTemplates calls it on each reload, which is why code that lets messages run in between must
// look its template up again by id.
void UReportPresetPage::ClearTemplates()
{
    for (UReportTemplate* p_template : m_vecTemplates)
        delete p_template;
    m_vecTemplates.clear();
}

// Without an image interface the result is UGUID(0), which is then used as the exam mode like any
// other value.
UGUID UReportPresetPage::CurrentExamMode() const
{
    UMeasImgInterface* p_img = UMeasImgInterfaceMng::GetInstance()->GetImgInterface();
    return p_img != nullptr ? p_img->GetCurExamMode() : UGUID(0);
}

// The parent answers with the address of its own UGUID, so the value is copied out at once. No
// answer gives UGUID(0).
UGUID UReportPresetPage::PageExamMode()
{
    const auto* p_guid = UPresetModelUtil::Pointer<const UGUID>(RequestToParent(MSG_PRESET_GET_PAGE_CONTROLLER, 0, 0));
    return p_guid != nullptr ? *p_guid : UGUID(0);
}

// The service writes the path into the local string, which stays empty if nothing fills it;
// callers treat empty as a failure and stop. They append the template id directly, so the path
// must end with its separator.
std::string UReportPresetPage::ReportFolder() const
{
    std::string str_folder;
    UPresetModelUtil::Send(UMeasStudyDBService::s_nObjectId, UMeasStudyDBService::MSG_REPORT_PATH, 0, &str_folder);
    return str_folder;
}

void UReportPresetPage::RefershReportListView() { LoadTemplates(); }

void UReportPresetPage::LoadTemplates()
{
    // The old templates must go first, as the service's answer fills the same vector and
    // overwritten pointers would never be deleted. Changes not yet saved are lost with them.
    ClearTemplates();
    UPresetModelUtil::Send(UMeasStudyDBService::s_nObjectId, UMeasStudyDBService::MSG_GET_TEMPLATES, 0,
                           &m_vecTemplates);
    const UGUID exam_mode = CurrentExamMode();
    const auto* p_default = UPresetModelUtil::Pointer<const UReportTemplate>(UPresetModelUtil::Send(
        UMeasStudyDBService::s_nObjectId, UMeasStudyDBService::MSG_GET_TEMPLATE_REF_OF_EXAM, 0, &exam_mode));
    // Only the id is kept. The template behind p_default is a reference held by the service and is
    // not the page's to delete. With no default the id is empty and no row gets the mark.
    m_strDefaultTemplateId = p_default != nullptr ? p_default->GetId() : "";
    InitListView();
}

void UReportPresetPage::CreateListHeader()
{
    UListView* p_list = GetTemplateList();
    if (p_list == nullptr)
        return;
    // Two entries each in widths and titles, matching the count passed to CreateHeader. The order,
    // mark first and name second, is the one InsertReportTemplate creates its cells in.
    const short widths[] = {kDefaultColumnWidth, static_cast<short>(p_list->GetWidth() - kNameColumnInset)};
    std::string str_default = Tr("Default#02");
    std::string str_name = Tr("Report Template Name");
    char* titles[] = {str_default.data(), str_name.data()};
    p_list->CreateHeader(2, widths, titles);
}

void UReportPresetPage::InitListView()
{
    UListView* p_list = GetTemplateList();
    // Cleared together with the rows, because the item data of each row is an index into this
    // vector; leaving old ids in place would make new rows start at a wrong offset.
    m_vecRowIds.clear();
    if (p_list == nullptr)
        return;
    p_list->Clear();
    // Row 0 becomes current when no template carries the default id. With an empty list
    // MakeRowCurrent ignores the call.
    int n_default_row = 0;
    for (size_t i = 0; i < m_vecTemplates.size(); ++i)
    {
        const bool b_default = m_strDefaultTemplateId == m_vecTemplates[i]->GetId();
        InsertReportTemplate(m_vecTemplates[i], static_cast<int>(i), b_default);
        if (b_default)
            n_default_row = static_cast<int>(i);
    }
    p_list->UpdateList(-1);
    MakeRowCurrent(n_default_row, false);
}

void UReportPresetPage::InsertReportTemplate(UReportTemplate* p_template, int n_index, bool b_default)
{
    UListView* p_list = GetTemplateList();
    if (p_list == nullptr || p_template == nullptr)
        return;
    auto* p_row = new UListItem("");
    // Read before the id is appended, so it is the index that id is about to get: for the third
    // template the size is 2, the row stores 2 and the id lands in element 2. Swapping the two
    // lines would shift each row to the next template.
    p_row->SetData(static_cast<int64_t>(m_vecRowIds.size()));
    m_vecRowIds.emplace_back(p_template->GetId());
    (new UListCell(p_row))->SetText(b_default ? DefaultMark().c_str() : "");
    (new UListCell(p_row))->SetText(p_template->GetName().c_str());
    p_list->InsertItem(p_row, n_index);
}

void UReportPresetPage::MakeRowCurrent(int n_row, bool b_select)
{
    UListView* p_list = GetTemplateList();
    // Row 0 of an empty list fails this test too, so callers may pass a row without checking that
    // the list has any.
    if (p_list == nullptr || n_row < 0 || n_row >= p_list->GetCount())
        return;
    if (b_select)
        p_list->SetSelected(n_row, true);
    p_list->SetCurVisible(n_row, true);
}

// Goes from the selected row to its item data, from there to the id in m_vecRowIds and then to the
// template with that id. Going by id rather than by a stored pointer means a row can never lead to
// a deleted template. Null means no selection or no match.
UReportTemplate* UReportPresetPage::GetCurReportTemplate()
{
    UListView* p_list = GetTemplateList();
    const int n_row = p_list != nullptr ? p_list->GetCurSel() : -1;
    if (n_row < 0)
        return nullptr;
    const int64_t n_data = p_list->GetItemData(n_row);
    if (n_data < 0 || n_data >= static_cast<int64_t>(m_vecRowIds.size()))
        return nullptr;
    const std::string& str_id = m_vecRowIds[static_cast<size_t>(n_data)];
    for (UReportTemplate* p_template : m_vecTemplates)
        if (str_id == p_template->GetId())
            return p_template;
    return nullptr;
}

// Null when the default id is empty or belongs to no template in the list.
UReportTemplate* UReportPresetPage::GetDefaultReport()
{
    for (UReportTemplate* p_template : m_vecTemplates)
        if (m_strDefaultTemplateId == p_template->GetId())
            return p_template;
    return nullptr;
}

bool UReportPresetPage::IsFluidManagementTemplate(const UReportTemplate* p_template)
{
    return HasId(p_template, kFluidId);
}

// Templates that can be neither deleted nor copied. SetBtnState applies the rule by disabling the
// two buttons; the handlers do not test it again, so a new way to call them has to ask here first.
bool UReportPresetPage::IsProtectedTemplate(const UReportTemplate* p_template)
{
    return HasId(p_template, kIMTId) || HasId(p_template, kIVFId) || IsEMTemplate(p_template) ||
           HasId(p_template, kSEId) || HasId(p_template, kLVAnalysisId) || HasId(p_template, kTTQAId) ||
           IsFluidManagementTemplate(p_template);
}

// In these exam modes SetBtnState keeps the set-default button disabled.
bool UReportPresetPage::IsEMExamMode(const UGUID& exam_mode)
{
    return exam_mode == UExamModeDef::s_GUID_EM_FAST || exam_mode == UExamModeDef::s_GUID_EM_ABD ||
           exam_mode == UExamModeDef::s_GUID_EM_OB || exam_mode == UExamModeDef::s_GUID_EM_VASCULAR ||
           exam_mode == UExamModeDef::s_GUID_EM_SUPERFICIAL;
}

void UReportPresetPage::SetBtnState()
{
    // Hidden on each refresh, whatever the list holds. Creating and editing go through
    // CTRL_REPORTEL_NEW and CTRL_REPORTEL_EDIT instead.
    for (Ctrl e_hidden : {CTRL_NEW, CTRL_EDIT})
        if (UWidget* p_widget = GetWidget(e_hidden))
        {
            p_widget->Hide();
            p_widget->SetCanBeVisible(false);
        }
    UListView* p_list = GetTemplateList();
    const int n_rows = p_list != nullptr ? p_list->GetCount() : 0;
    if (n_rows < 1)
    {
        for (Ctrl e_ctrl : {CTRL_REPORTEL_EDIT, CTRL_DELETE, CTRL_SET_DEFAULT, CTRL_ANATOMY, CTRL_COPY})
            Enable(GetWidget(e_ctrl), false);
        return;
    }
    UReportTemplate* p_template = GetCurReportTemplate();
    // The conditions below put b_selected ahead of each use of p_template, and the short-circuit
    // keeps a null template from being dereferenced when no row is selected. Keep that order when
    // adding a test.
    const bool b_selected = p_template != nullptr;
    Enable(GetWidget(CTRL_REPORTEL_EDIT), b_selected && !IsFluidManagementTemplate(p_template));
    Enable(GetWidget(CTRL_DELETE), b_selected && !IsProtectedTemplate(p_template));
    Enable(GetWidget(CTRL_SET_DEFAULT),
           b_selected && m_strDefaultTemplateId != p_template->GetId() && !IsEMExamMode(PageExamMode()));
    // The button goes off when the list reaches kMaxTemplates, the same count at which
    // WarnWhenFull shows its message, so the last permitted template can still be added.
    Enable(GetWidget(CTRL_REPORTEL_NEW), n_rows < kMaxTemplates);
    // Anatomy groups are not offered for the general region, for templates showing the breast
    // analysis or for the IMT template. The last case is recognised by the translated display name
    // and not by an id, so it depends on the current language.
    Enable(GetWidget(CTRL_ANATOMY), b_selected && p_template->GetAppRegion() != kGeneralRegion &&
                                        !p_template->BreastAnalysisVisible() && !HasId(p_template, kIMTId) &&
                                        p_template->GetName() != Tr("Thyroid"));
    Enable(GetWidget(CTRL_COPY), n_rows < kMaxTemplates && b_selected && !IsProtectedTemplate(p_template));
}

// Called after a template was added, to tell the user why the new and copy buttons have just gone
// off.
void UReportPresetPage::WarnWhenFull()
{
    UListView* p_list = GetTemplateList();
    if (p_list != nullptr && p_list->GetCount() >= kMaxTemplates)
        ZufMessageBox(Tr("Maximum templates system can provide!").c_str(), Tr("Warning").c_str());
}

bool UReportPresetPage::OnListViewSelectChange(UChildMessage* p_msg)
{
    // A click on empty space counts as well, since it may leave the list without a selection and
    // the buttons depend on that. Any other message is reported as not handled.
    if (p_msg == nullptr || (p_msg->Message != kMailItemSelected && p_msg->Message != kMailClickOnNothing))
        return false;
    SetBtnState();
    return true;
}

bool UReportPresetPage::OnButtonCommand(UChildMessage* p_msg)
{
    if (p_msg == nullptr || p_msg->Message != kMailClicked)
        return false;
    // The designer run passes through an inner message loop, so clicks can arrive while a designer
    // handler is still on the stack. They are swallowed here; otherwise a second designer could
    // overwrite m_nDesigner, or a delete could change the list under the first handler.
    if (m_bInDesignerFlow)
        return true;
    const std::pair<Ctrl, void (UReportPresetPage::*)()> actions[] = {
        {CTRL_NEW, &UReportPresetPage::OnBtnNew},
        {CTRL_DELETE, &UReportPresetPage::OnBtnDelete},
        {CTRL_EDIT, &UReportPresetPage::OnBtnEdit},
        {CTRL_SET_DEFAULT, &UReportPresetPage::OnBtnSetDefault},
        {CTRL_ANATOMY, &UReportPresetPage::OnBtnAnatomyField},
        {CTRL_REPORTEL_NEW, &UReportPresetPage::OnBtnReportelNew},
        {CTRL_REPORTEL_EDIT, &UReportPresetPage::OnBtnReportelEdit},
        {CTRL_COPY, &UReportPresetPage::OnBtnCopy},
    };
    // The first widget whose id matches wins. A click from an unlisted button runs nothing but is
    // still reported as handled.
    for (const auto& [e_ctrl, action] : actions)
        if (UWidget* p_widget = GetWidget(e_ctrl); p_widget != nullptr && p_widget->GetId() == p_msg->ChildId)
        {
            (this->*action)();
            break;
        }
    return true;
}

// ---- the buttons ---------------------------------------------------------------

void UReportPresetPage::OnBtnNew()
{
    UReportTemplateEditDlg dlg(this, nullptr, CurrentExamMode(), &m_vecTemplates);
    if (dlg.DoModal() != UBaseDialog::RTN_ID_OK || dlg.GetReportTemplate() == nullptr)
        return;
    // The dialog's template is copied, because the dialog is gone at the end of this function
    // while the page needs an object of its own to delete later.
    m_vecTemplates.push_back(new UReportTemplate(*dlg.GetReportTemplate()));
    InitListView();
    MakeRowCurrent(static_cast<int>(m_vecTemplates.size()) - 1, false);
    WarnWhenFull();
    SetBtnState();
    m_bDataChanged = true;
}

void UReportPresetPage::OnBtnEdit()
{
    UReportTemplate* p_template = GetCurReportTemplate();
    UListView* p_list = GetTemplateList();
    const int n_row = p_list != nullptr ? p_list->GetCurSel() : -1;
    const UGUID exam_mode = CurrentExamMode();
    if (p_template == nullptr)
        return;
    if (IsSpecialTemplate(p_template))
    {
        USpecialReportTemplateEditDlg dlg(this, p_template);
        if (dlg.DoModal() != UBaseDialog::RTN_ID_OK || dlg.GetReportTemplate() == nullptr)
            return;
        // The small editor contributes just the images per row and the custom report template;
        // nothing else of the working copy is taken over.
        const UReportTemplate* p_work = dlg.GetReportTemplate();
        p_template->SetImageCountPerRow(p_work->GetImageNumPerRow());
        if (p_work->GetCustomReportTemplate() != p_template->GetCustomReportTemplate())
            p_template->SetCustomReportTemplate(p_work->GetCustomReportTemplate().c_str());
        m_bDataChanged = true;
        return;
    }
    UReportTemplateEditDlg dlg(this, p_template, exam_mode, &m_vecTemplates);
    if (dlg.DoModal() != UBaseDialog::RTN_ID_OK || dlg.GetReportTemplate() == nullptr)
        return;
    // The dialog edits a working copy, and its values are carried over one by one where they
    // differ. The template object itself stays the same, so its place in m_vecTemplates and its id
    // do not change.
    const UReportTemplate* p_work = dlg.GetReportTemplate();
    const int32_t n_work_study = p_work->GetRptStudyId();
    if (dlg.IsTemplateChanged())
    {
        p_template->SetImageCountPerRow(p_work->GetImageNumPerRow());
        if (p_work->GetPatInfoHeaderType() != p_template->GetPatInfoHeaderType())
        {
            p_template->SetPatInfoHeaderType(p_work->GetPatInfoHeaderType());
            p_template->SetAppRegion(p_work->GetAppRegion());
        }
        if (std::string(p_work->GetStoredName()) != p_template->GetStoredName())
        {
            p_template->SetName(p_work->GetStoredName());
            InitListView();
            // InitListView has rebuilt the rows and made the default one current, so the row read
            // before the dialog opened is made current again.
            MakeRowCurrent(n_row, false);
            SetBtnState();
        }
        if (p_work->GetObAnalysisFlags() != p_template->GetObAnalysisFlags() ||
            p_work->GetBreastAnalysisFlags() != p_template->GetBreastAnalysisFlags() ||
            p_work->GetPVFlags() != p_template->GetPVFlags())
        {
            p_template->SetObAnalysisFlags(p_work->GetObAnalysisFlags());
            p_template->SetBreastAnalysisFlags(p_work->GetBreastAnalysisFlags());
            p_template->SetPVFlags(p_work->GetPVFlags());
        }
        if (p_work->GetCustomReportTemplate() != p_template->GetCustomReportTemplate())
            p_template->SetCustomReportTemplate(p_work->GetCustomReportTemplate().c_str());
        if (dlg.IsStudyChanged())
        {
            // The template keeps its study id and only the content moves across. The two must be
            // different custom studies: with one and the same study, emptying the source would
            // empty the target too.
            auto* p_target =
                dynamic_cast<UMeasRptStudyDefCustom*>(Defs()->GetReportStudyDef(p_template->GetRptStudyId()));
            auto* p_source = dynamic_cast<UMeasRptStudyDefCustom*>(Defs()->GetReportStudyDef(n_work_study));
            if (p_target != nullptr && p_source != nullptr && p_target != p_source)
                OverwriteStudy(p_target, p_source);
            else
                UException::Assert("rpt_study", "", __FILE__, __LINE__);
        }
        m_bDataChanged = true;
    }
    // The dialog's working copy of the study is never the template's: left
    // in the graph it would be stored as a study nobody reports.
    if (n_work_study != p_template->GetRptStudyId())
        Defs()->RemoveCustomRptStudyDef(n_work_study);
}

void UReportPresetPage::OnBtnSetDefault()
{
    UReportTemplate* p_template = GetCurReportTemplate();
    UListView* p_list = GetTemplateList();
    if (p_template == nullptr || p_list == nullptr)
        return;
    m_strDefaultTemplateId = p_template->GetId();
    // The mark is rewritten in every row, which also clears the old one. The rows are not rebuilt,
    // so the selection survives, and the id is found through the item data just as in
    // GetCurReportTemplate.
    for (int i = 0; i < p_list->GetCount(); ++i)
    {
        const int64_t n_data = p_list->GetItemData(i);
        const bool b_default = n_data >= 0 && n_data < static_cast<int64_t>(m_vecRowIds.size()) &&
                               m_vecRowIds[static_cast<size_t>(n_data)] == m_strDefaultTemplateId;
        p_list->SetString(0, i, b_default ? DefaultMark().c_str() : "");
    }
    p_list->UpdateList(-1);
    SetBtnState();
    m_bDataChanged = true;
}

void UReportPresetPage::OnBtnDelete()
{
    if (!Confirm("Confirm To Delete?"))
        return;
    UListView* p_list = GetTemplateList();
    UReportTemplate* p_template = GetCurReportTemplate();
    if (p_list == nullptr || p_template == nullptr)
        return;
    int n_row = p_list->GetCurSel();
    // The template that inherits the default if the deleted one had it: row 0, or row 1 when row 0
    // itself goes. With a single row there is no row 1, the fallback stays empty and OnSave then
    // leaves the stored default untouched.
    const int n_fallback_row = n_row == 0 ? 1 : 0;
    std::string str_fallback;
    if (n_fallback_row < p_list->GetCount())
    {
        const int64_t n_data = p_list->GetItemData(n_fallback_row);
        if (n_data >= 0 && n_data < static_cast<int64_t>(m_vecRowIds.size()))
            str_fallback = m_vecRowIds[static_cast<size_t>(n_data)];
    }
    auto it = std::find(m_vecTemplates.begin(), m_vecTemplates.end(), p_template);
    if (m_strDefaultTemplateId == p_template->GetId())
        m_strDefaultTemplateId = str_fallback;
    // The id and the study are read before the template is deleted. The folder on disk stays until
    // OnSave works through this list, so the deletion is not final before the page is saved.
    m_vecDeletedTemplateIds.emplace_back(p_template->GetId());
    Defs()->RemoveCustomRptStudyDef(p_template->GetRptStudyId());
    if (it != m_vecTemplates.end())
        m_vecTemplates.erase(it);
    delete p_template;
    InitListView();
    // Deleting the last of four rows leaves n_row at 3 with 3 rows, so it drops to 2. Deleting the
    // only row gives -1, which the max below turns into 0 and MakeRowCurrent ignores on the empty
    // list.
    if (n_row >= p_list->GetCount())
        --n_row;
    MakeRowCurrent(std::max(n_row, 0), false);
    SetBtnState();
    m_bDataChanged = true;
}

void UReportPresetPage::OnBtnAnatomyField()
{
    UReportTemplate* p_template = GetCurReportTemplate();
    if (p_template == nullptr)
        return;
    UReportAnatomyInfoDlg dlg(this, 0, p_template);
    ZufLayoutInfo* p_layout = UZufGuiDataExchangeCenter::Instance()->GetZufLayoutInfo();
    const short n_screen_w = p_layout != nullptr ? p_layout->GetScreenWidth() : 0;
    const short n_screen_h = p_layout != nullptr ? p_layout->GetScreenHeight() : 0;
    // Screen coordinates: the dialog's own position counts from its parent.
    const int n_x = n_screen_w - dlg.GetWidth() - 10;
    // Puts the dialog at the lower right with margins of 10 and 46. On a 1920 by 1080 screen an
    // 800 by 600 dialog goes to 1110, 434. MoveBy takes an offset, so the current bounds are
    // subtracted: from a left edge of 100 it moves by 1010.
    const int n_y = n_screen_h - dlg.GetHeight() - 46;
    dlg.MoveBy(UPoint(static_cast<int16_t>(n_x - dlg.GetBoundRect().Left()),
                      static_cast<int16_t>(n_y - dlg.GetBoundRect().Top())));
    // The dialog stores the anatomy data itself on OK; the page only notes that something changed.
    if (dlg.DoModal() == UBaseDialog::RTN_ID_OK && dlg.IsModified())
        m_bDataChanged = true;
}

void UReportPresetPage::OnBtnCopy()
{
    UReportTemplate* p_source = GetCurReportTemplate();
    if (p_source == nullptr || !Confirm("Copy current report to a new one?"))
        return;
    const std::string str_folder = ReportFolder();
    if (str_folder.empty())
        return;
    // Held by a unique_ptr until it enters m_vecTemplates, so the early return below frees the
    // copy.
    auto p_copy = std::make_unique<UReportTemplate>(*p_source);
    p_copy->SetId(NewGuidText().c_str());
    const std::string str_base = p_source->GetName() + "-" + Tr("Copy#01");
    std::string str_name = str_base;
    // Tries the plain name first and then counts up. If the suffix translates to "Copy" and both
    // "Heart-Copy" and "Heart-Copy(1)" exist, the result is "Heart-Copy(2)". The loop ends because
    // the list is finite.
    for (int k = 0;;)
    {
        const bool b_taken = std::any_of(m_vecTemplates.begin(), m_vecTemplates.end(),
                                         [&](const UReportTemplate* p) { return p->GetName() == str_name; });
        if (!b_taken)
            break;
        str_name = str_base + "(" + std::to_string(++k) + ")";
    }
    p_copy->SetName(str_name.c_str());
    // Cloned before any folder is created, so a failure leaves nothing behind on disk.
    UMeasRptStudyDefCustom* p_clone = CloneCustomReportStudy(p_source->GetRptStudyId());
    if (p_clone == nullptr)
    {
        // Without a study of its own the copy would report the source's
        // items through the source's study: nothing is copied.
        UException::Assert("clone_study", "the template's report study cannot be cloned", __FILE__, __LINE__);
        return;
    }
    p_clone->SetCaption(str_name.c_str());
    p_clone->SetDataChanged(false);
    p_clone->SetChanged(false);
    p_copy->SetRptStudyId(p_clone->GetNodeId());
    const std::string str_copy_folder = str_folder + p_copy->GetId();
    UFileUtil().RecurBuildDir(str_copy_folder.c_str());
    UMeasXmlReportMng::GetInstance()->CopyDir(str_copy_folder, str_folder + p_source->GetId());
    // Needs the new id, which was set above, as the find items are stored under the template id.
    CopyAnatomyInfo(p_copy.get(), p_source);
    m_vecTemplates.push_back(p_copy.release());
    InitListView();
    MakeRowCurrent(static_cast<int>(m_vecTemplates.size()) - 1, false);
    WarnWhenFull();
    SetBtnState();
    m_bDataChanged = true;
}

// Builds a new custom study with the same caption and registers it before filling it. Plain
// measurements, calculations and standard studies are shared with the source, while nested custom
// studies are cloned by recursion, so editing one in the copy does not change the source. Null
// means the source is missing or not a report study, no id was free or the definition manager
// refused the clone.
UMeasRptStudyDefCustom* UReportPresetPage::CloneCustomReportStudy(int32_t n_study_id)
{
    UBaseMeasRptStudyDef* p_source = Defs()->GetReportStudyDef(n_study_id);
    if (p_source == nullptr || p_source->GetNodeType() < kNodeRptStudyFirst ||
        p_source->GetNodeType() > kNodeRptStudyLast)
        return nullptr;
    const int32_t n_id = UPresetModelUtil::NewUnusedDefinitionId(UMeasIdGenerator::ID_NS_REPORT_STUDY);
    if (n_id < 0)
        return nullptr;
    auto* p_clone = new UMeasRptStudyDefCustom(n_id, p_source->GetCaption(), false);
    // Until the manager accepts it the clone belongs to this function, so a refusal deletes it
    // here.
    if (!Defs()->AddCustomRptStudyDef(p_clone))
    {
        delete p_clone;
        return nullptr;
    }
    // Collected first: attaching nested clones changes the graph.
    std::vector<UMeasDAGNode*> vec_children;
    for (int32_t i = 0; i < p_source->GetSubItemCount(); ++i)
        if (auto* p_child = dynamic_cast<UMeasDAGNode*>(p_source->GetChildData(i)))
            vec_children.push_back(p_child);
    for (UMeasDAGNode* p_child : vec_children)
    {
        const int32_t n_kind = UReportItemInfo::GetItemType(p_child->GetNodeId());
        // The item type is a set of bits. An item with none of these three bits is skipped, as is
        // one the option manager filters out, so a clone can have fewer children than its source.
        if ((n_kind & (Kind::RPT_ITEM_MEAS | Kind::RPT_ITEM_CALC | Kind::RPT_ITEM_STUDY)) == 0 ||
            UMeasOptionManager::GetInstance()->IsReportItemBeFilter(p_child))
            continue;
        UPersistDAGData* p_add = p_child;
        // Both bits are required: a custom measurement is shared and a standard study is shared,
        // only a custom study gets its own clone. If that nested clone fails, the child is left
        // out and the rest goes on.
        if ((n_kind & Kind::RPT_ITEM_CUSTOM) != 0 && (n_kind & Kind::RPT_ITEM_STUDY) != 0)
            p_add = CloneCustomReportStudy(p_child->GetNodeId());
        if (p_add != nullptr)
            p_clone->AddChild(p_add);
    }
    p_clone->SetDataChanged(false);
    p_clone->SetChanged(false);
    return p_clone;
}

void UReportPresetPage::CopyAnatomyInfo(UReportTemplate* p_target, UReportTemplate* p_source)
{
    const auto* p_items = UPresetModelUtil::Pointer<const std::vector<UGUID>>(UPresetModelUtil::Send(
        UMeasStudyDBService::s_nObjectId, UMeasStudyDBService::MSG_GET_REPORT_FIND_ITEMS, 0, p_source->GetId()));
    // No answer means there is nothing to copy, and the target gets no entry.
    if (p_items == nullptr)
        return;
    // The answer points into the service's own map, which the setting
    // below changes.
    const std::vector<UGUID> vec_items = *p_items;
    const std::string str_id = p_target->GetId();
    // The pair holds addresses of the two locals, so both must stay alive until Send returns.
    UMeasStudyDBService::TemplateFindItems pair(&str_id, &vec_items);
    UPresetModelUtil::Send(UMeasStudyDBService::s_nObjectId, UMeasStudyDBService::MSG_SET_REPORT_FIND_ITEMS, 0, &pair);
}

void UReportPresetPage::OnSave()
{
    // A page that was never constructed has not loaded its templates, and sending the empty vector
    // would replace the stored list.
    if (!BeConstructed() || !m_bDataChanged)
        return;
    UPresetModelUtil::Send(UMeasStudyDBService::s_nObjectId, UMeasStudyDBService::MSG_SET_TEMPLATES, 0,
                           &m_vecTemplates);
    // With no default chosen, the one already stored for the exam mode is left as it is.
    if (!m_strDefaultTemplateId.empty())
    {
        const UGUID exam_mode = CurrentExamMode();
        std::string str_id = m_strDefaultTemplateId;
        UMeasStudyDBService::ExamTextPair pair(&exam_mode, &str_id);
        UPresetModelUtil::Send(UMeasStudyDBService::s_nObjectId, UMeasStudyDBService::MSG_SET_TEMPLATE_ID_OF_EXAM, 0,
                               &pair);
    }
    const std::string str_folder = ReportFolder();
    if (str_folder.empty())
        return;
    for (const std::string& str_id : m_vecDeletedTemplateIds)
    {
        // An empty id would make the path below the report folder itself, and the deletion would
        // take all templates with it.
        if (str_id.empty())
            continue;
        // A template's folder is one name inside the report folder: an id
        // from a damaged store that would name another folder deletes
        // nothing.
        if (str_id.find('/') != std::string::npos || str_id == "." || str_id == "..")
        {
            USysLog::Instance()->Warn(kLogger,
                                      UStrLogItem("report templates: folder of id \"%s\" not deleted", str_id.c_str()));
            continue;
        }
        UFileUtil().DelOneDir((str_folder + str_id).c_str(), nullptr, nullptr);
    }
}

// ---- the report designer -------------------------------------------------------

bool UReportPresetPage::WriteExchangeFiles(const std::string& str_temp, const std::string& str_folder,
                                           const std::string& str_id, const UReportTemplate* p_edited)
{
    UFileUtil files;
    files.RecurBuildDir(str_temp.c_str());
    std::string str_report_def;
    if (!UMeasDefXmlFormater::FormatReportDef(str_report_def))
    {
        USysLog::Instance()->Error(kLogger, UStrLogItem("report designer: the report definition file was not written"));
        return false;
    }
    // Custom definitions are optional. If they cannot be written the designer gets an empty path
    // and the run continues, unlike with the report definition above.
    std::string str_custom_def;
    if (!UMeasDefXmlFormater::FormatCustomMeasDef(str_custom_def))
        str_custom_def.clear();
    const std::string str_config = Join(str_temp, kTemplateFolder, kConfigFile);
    files.RecurBuildDir(Join(str_temp, kTemplateFolder).c_str());
    if (!UMeasXmlReportMng::GetInstance()->SaveReportConfigInfo(str_config))
    {
        USysLog::Instance()->Error(kLogger, UStrLogItem("report designer: %s was not written", str_config.c_str()));
        return false;
    }

    // Names are joined with a semicolon after each one, as in "A;B;". The name of the template
    // being edited is in the list as well.
    std::string str_names;
    for (const UReportTemplate* p_template : m_vecTemplates)
        str_names += p_template->GetName() + ";";
    // With regions 1 and 2 of which only 2 is usable, the first string becomes "2;" and the second
    // "1@name;2@name;" with the translated names. The second lists all regions, so the designer
    // can also name those that cannot be chosen.
    std::string str_usable;
    std::string str_all;
    UMeasOptionManager::AppRegionIterator it;
    while (it.Next())
    {
        const UMeasOptionManager::AppRegion& region = it.Current();
        if (UMeasOptionManager::GetInstance()->IsAppRegionUsable(region.nRegion))
            str_usable += std::to_string(region.nRegion) + ";";
        str_all += std::to_string(region.nRegion) + "@" + Tr(region.szName) + ";";
    }
    std::string str_logo = PresetText(kPresetLogo);
    // The preset uses the word "None" for a missing logo; the designer gets an empty value instead
    // of a file of that name.
    if (str_logo == "None")
        str_logo.clear();
    UMeasPresetInfoAccessor* p_presets = UMeasPresetInfoAccessorMng::Instance()->GetAccessor();

    UXMLWriter writer;
    std::unique_ptr<UXmlDocument> p_doc(writer.CreateDocument());
    UXmlElement* p_root = p_doc != nullptr ? p_doc->CreateElement("ZuvavirPara") : nullptr;
    if (p_root == nullptr)
        return false;
    AddParam(p_doc.get(), p_root, "DefaultMeasDef", str_report_def);
    AddParam(p_doc.get(), p_root, "CustomMeasDef", str_custom_def);
    AddParam(p_doc.get(), p_root, "ReportConfig", str_config);
    AddParam(p_doc.get(), p_root, "ReportTemplate", str_folder + str_id);
    AddParam(p_doc.get(), p_root, "Id", str_id);
    AddParam(p_doc.get(), p_root, "ReportTemplateName", p_edited != nullptr ? p_edited->GetName() : "");
    AddParam(p_doc.get(), p_root, "Logo", str_logo);
    AddParam(p_doc.get(), p_root, "HospitalName", PresetText(kPresetHospital));
    AddParam(p_doc.get(), p_root, "TemplateNameList", str_names);
    if (p_edited != nullptr && HasId(p_edited, kIMTId))
        AddParam(p_doc.get(), p_root, "IsAppRegionEditable", "false");
    AddParam(p_doc.get(), p_root, "AvailableAppRegionList", str_usable);
    AddParam(p_doc.get(), p_root, "AllAppRegionList", str_all);
    AddParam(p_doc.get(), p_root, "Language", std::to_string(PresetInt(kPresetLanguage)));
    // Only a new template is given a starting region, taken from the current exam mode, or 0
    // without an accessor.
    if (p_edited == nullptr)
        AddParam(p_doc.get(), p_root, "CurAppRegion",
                 std::to_string(p_presets != nullptr ? p_presets->GetAppRegion(CurrentExamMode()) : 0));
    AddParam(p_doc.get(), p_root, "TempDir", str_temp);
    const std::string str_param_file = Join(str_temp, kParamFile);
    // The root is attached only after all parameters are in it, and the short-circuit keeps a
    // document without a root from being written.
    if (!p_doc->AppendChild(p_root) || !writer.Write(p_doc.get(), str_param_file.c_str()))
    {
        USysLog::Instance()->Error(kLogger, UStrLogItem("report designer: %s was not written", str_param_file.c_str()));
        return false;
    }
    return true;
}

void UReportPresetPage::RunProcess(const std::string& str_program, const std::string& str_param_file)
{
    // The program and the parameter file go as two whole arguments: a
    // blank in either path must not split it.
    char* argv[] = {const_cast<char*>(str_program.c_str()), const_cast<char*>(str_param_file.c_str()), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The designer inherits none of this program's files.
    posix_spawn_file_actions_addclosefrom_np(&actions, 3);
    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    // The designer gets a session of its own, so signals sent to this program's terminal or
    // process group do not reach it.
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSID);
    pid_t n_pid = -1;
    // posix_spawn does not search PATH, so the program has to be given as a path. It returns the
    // error number itself, which is what gets logged, and n_pid is meaningful only when it returns
    // 0.
    const int n_rc = ::posix_spawn(&n_pid, str_program.c_str(), &actions, &attr, argv, environ);
    posix_spawnattr_destroy(&attr);
    posix_spawn_file_actions_destroy(&actions);
    if (n_rc != 0)
    {
        USysLog::Instance()->Error(kLogger,
                                   UStrLogItem("report designer %s not started: error %d", str_program.c_str(), n_rc));
        ZufMessageBox(Tr("Create Process failed.\n").c_str(), Tr("Warning").c_str());
        return;
    }
    // Stored before the loop object is built, since that object gets the address of this member
    // and works on the process recorded there.
    m_nDesigner = n_pid;
    UMaskFuncReqParam mask(this, nullptr, 0, true);
    // The masking brackets the inner loop: the request names this page, and the unmask message
    // after the loop names it again. Both locals, mask and loop, must outlive the messages that
    // carry their addresses.
    SendSyncMessage(kUiCentreId, kMsgMaskFuncs, 0, UPresetModelUtil::Address(&mask));
    UReportelInnermsgLoopInfo loop(FileNameOf(str_program), &m_nDesigner);
    SendSyncMessage(kMsgManagerId, kMsgInnerLoop, 0, UPresetModelUtil::Address(&loop));
    SendSyncMessage(kUiCentreId, kMsgUnmaskFuncs, 0, UPresetModelUtil::Address(this));
}

// Goes by program name and not by process id, so a designer that restarts itself under the same
// name still counts as running.
bool UReportPresetPage::IsProcessExist(const char* sz_name)
{
    return sz_name != nullptr && UReportelInnermsgLoopInfo::IsProgramRunning(sz_name);
}

void UReportPresetPage::WaitForDesigners(const std::string& str_name)
{
    ZufWaitingDlg waiting(Tr("Reportel ...").c_str(), Tr("Please wait...").c_str());
    for (;;)
    {
        // Must come before the check. A child that has ended but has not been waited for stays in
        // the process table, where a search by name could still find it and keep this loop going.
        UReportelInnermsgLoopInfo::ReapChild(&m_nDesigner);
        if (!IsProcessExist(str_name.c_str()))
            break;
        m_Sleeper(kDesignerPollMs);
    }
}

void UReportPresetPage::RunDesigner(const std::string& str_program, const std::string& str_param_file)
{
    // Sets the flag that makes OnButtonCommand swallow clicks and clears it in the destructor, so
    // it is reset on any way out of this function, an exception included.
    struct FlowMark
    {
        bool& bFlag;
        explicit FlowMark(bool& b_flag) : bFlag(b_flag) { bFlag = true; }
        ~FlowMark() { bFlag = false; }
    } mark(m_bInDesignerFlow);
    UMeasPresetInfoAccessor* p_presets = UMeasPresetInfoAccessorMng::Instance()->GetAccessor();
    UWinMonitorProxy::Instance()->Stop(true);
    if (p_presets != nullptr)
        p_presets->SetIgnoreShutDown(true);
    RunProcess(str_program, str_param_file);
    // Waits again after the inner loop has ended, until no process of that name is left, because
    // the callers read the designer's file next. After a failed start it ends at the first check
    // if no designer is running.
    WaitForDesigners(FileNameOf(str_program));
    if (p_presets != nullptr)
        p_presets->SetIgnoreShutDown(false);
    UWinMonitorProxy::Instance()->Start(true);
}

// OnSave does nothing unless the change flag is set, so it is raised before the parent is asked to
// save all pages. The refresh comes after the save so that it works on stored data, and the flag
// is cleared last because nothing is left to save.
void UReportPresetPage::AfterDesignerChange()
{
    m_bDataChanged = true;
    RequestToParent(MSG_PRESET_SAVE_ALL, 0, 0);
    RequestToParent(MSG_PRESET_REFRESH_APP_PAGE, 0, 0);
    m_bDataChanged = false;
}

void UReportPresetPage::OnBtnReportelNew()
{
    ZufWaitingDlg waiting(Tr("Reportel ...").c_str(), Tr("Please wait...").c_str());
    const std::string str_temp = Location(kTempFolderKey);
    const std::string str_program = Location(kProgramKey);
    if (str_temp.empty() || str_program.empty())
    {
        USysLog::Instance()->Error(kLogger, UStrLogItem("report designer: %s and %s must both be configured",
                                                        kTempFolderKey, kProgramKey));
        return;
    }
    const std::string str_folder = ReportFolder();
    if (str_folder.empty())
        return;
    const std::string str_id = NewGuidText();
    const std::string str_template_folder = str_folder + str_id;
    UFileUtil files;
    // The folder must exist before the designer starts, as its path goes into the parameter file.
    // If the exchange files fail it is removed again.
    files.RecurBuildDir(str_template_folder.c_str());
    if (!WriteExchangeFiles(str_temp, str_folder, str_id, nullptr))
    {
        files.DelOneDir(str_template_folder.c_str(), nullptr, nullptr);
        return;
    }
    RunDesigner(str_program, Join(str_temp, kParamFile));
    const std::string str_file = Join(str_template_folder, kTemplateFolder, kTemplateFile);
    if (m_bPowerOffReceived)
    {
        // The folder was created for this run alone, so the whole of it can go. The edit handler
        // deletes only the exchange file in this case, because its folder belongs to an existing
        // template.
        files.DelOneDir(str_template_folder.c_str(), nullptr, nullptr);
        return;
    }
    std::unique_ptr<UReportTemplate> p_loaded(UMeasXmlReportMng::GetInstance()->LoadOneReportTemplate(str_file));
    if (p_loaded == nullptr)
        return;
    KeepTemplateId(p_loaded.get(), str_id);
    // A template without a name is treated as abandoned: the study it refers to leaves the graph
    // and its folder is deleted.
    if (p_loaded->GetName().empty())
    {
        Defs()->RemoveCustomRptStudyDef(p_loaded->GetRptStudyId());
        files.DelOneDir(str_template_folder.c_str(), nullptr, nullptr);
        return;
    }
    m_vecTemplates.push_back(p_loaded.release());
    InitListView();
    // Here the row is also selected, so that SetBtnState finds a current template and enables its
    // buttons.
    MakeRowCurrent(static_cast<int>(m_vecTemplates.size()) - 1, true);
    SetBtnState();
    // The content is in memory by now and is stored through the service below, so the exchange
    // file is no longer needed.
    files.DelFile(str_file.c_str(), nullptr);
    AfterDesignerChange();
    WarnWhenFull();
}

void UReportPresetPage::OnBtnReportelEdit()
{
    UReportTemplate* p_template = GetCurReportTemplate();
    if (p_template == nullptr)
        return;
    ZufWaitingDlg waiting(Tr("Reportel ...").c_str(), Tr("Please wait...").c_str());
    const std::string str_temp = Location(kTempFolderKey);
    const std::string str_program = Location(kProgramKey);
    if (str_temp.empty() || str_program.empty())
    {
        USysLog::Instance()->Error(kLogger, UStrLogItem("report designer: %s and %s must both be configured",
                                                        kTempFolderKey, kProgramKey));
        return;
    }
    const std::string str_folder = ReportFolder();
    if (str_folder.empty())
        return;
    // Copied as text, because the template object may be deleted while the designer runs and the
    // id is what finds it again.
    const std::string str_id = p_template->GetId();
    const std::string str_template_folder = str_folder + str_id;
    const std::string str_file = Join(str_template_folder, kTemplateFolder, kTemplateFile);
    UFileUtil files;
    // The template is written out from memory first, so the designer also sees changes that were
    // not saved yet. The exchange files are tried only if that worked.
    if (!UMeasXmlReportMng::GetInstance()->SaveOneReportTemplate(p_template, str_file, true) ||
        !WriteExchangeFiles(str_temp, str_folder, str_id, p_template))
    {
        USysLog::Instance()->Error(kLogger,
                                   UStrLogItem("report designer: the files of %s were not written", str_id.c_str()));
        files.DelFile(str_file.c_str(), nullptr);
        return;
    }
    if (UMeasZuvavirAccessor* p_host = UMeasZuvavirAccessorMng::Instance()->GetAccessor())
        p_host->MoveTemplateForReportel(str_template_folder);
    RunDesigner(str_program, Join(str_temp, kParamFile));
    if (m_bPowerOffReceived)
    {
        files.DelFile(str_file.c_str(), nullptr);
        return;
    }
    // Looked up again: the list may have been reloaded while the designer
    // ran.
    p_template = nullptr;
    for (UReportTemplate* p_listed : m_vecTemplates)
        if (str_id == p_listed->GetId())
            p_template = p_listed;
    if (p_template == nullptr)
        return;
    std::unique_ptr<UReportTemplate> p_loaded(UMeasXmlReportMng::GetInstance()->LoadOneReportTemplate(str_file));
    // If nothing can be loaded, the template in the list stays as it was before the designer ran.
    if (p_loaded == nullptr)
        return;
    KeepTemplateId(p_loaded.get(), str_id);
    // Copied by value before Copy replaces the template's content, and put back afterwards. If the
    // list was empty, the one from the designer's file stays.
    const std::vector<std::string> vec_images = p_template->GetAnatomyImageList();
    // Has to happen before Copy: afterwards GetRptStudyId() would name the newly loaded study, and
    // that one would be removed instead of the old.
    Defs()->RemoveCustomRptStudyDef(p_template->GetRptStudyId());
    // Copying into the existing object keeps the pointer in m_vecTemplates valid and the template
    // at its place in the list.
    p_template->Copy(*p_loaded);
    if (!vec_images.empty())
        p_template->GetAnatomyImageList() = vec_images;
    p_loaded.reset();
    InitListView();
    SetBtnState();
    files.DelFile(str_file.c_str(), nullptr);
    AfterDesignerChange();
}
