/*
 * Ties the form's combos, radio groups and check boxes to two structs in memory, m_ParamData and
 * m_AppParam, and moves these to and from the system preset provider through tag mappings. The
 * constructor loads the structs, Construct builds the form and then shows their values, the
 * message handlers write the user's choices back, and OnSave hands both structs to the provider. A
 * Ctrl number links the parts: it picks the widget, the choice table and the struct field. Unit
 * changes go another way, through the study database service, with m_bUnitChanged deciding whether
 * a save or a reload is still due.
 */
#include "UMeasPresetParamConfigPage.h"

#include "NLSTranslate.h"
#include "UCheckBox.h"
#include "UChildMessage.h"
#include "UComboBox.h"
#include "UException.h"
#include "UGroupBox.h"
#include "UMeasConfig.h"
#include "UMeasIdConvertAccessor.h"
#include "UMeasPresetInfoAccessor.h"
#include "UMeasStudyDBService.h"
#include "UMeasUnitPresetDlg.h"
#include "UPresetItemDef.h"
#include "UPresetModelUtil.h"
#include "USelectionPromptManager.h"
#include "USystemPresetProvider.h"
#include "UWidget.h"

#include <iterator>

UMeasPresetPageTools::ViewCreator UMeasPresetParamConfigPage::m_pViewCreator = nullptr;

namespace
{
using Page = UMeasPresetParamConfigPage;
using Choice = Page::Choice;

constexpr int kMsgCheckToggled = 0x1002001;
constexpr int kMsgRadioChanged = 0x1002002;

constexpr Choice kCursorTypes[] = {{0, "Symbol"}, {1, "Number"}};
constexpr Choice kCursorSizes[] = {{0, "Large"}, {1, "Medium"}, {2, "Small"}};
constexpr Choice kHeartBeats[] = {{1, "1"}, {2, "2"}, {3, "3"}, {4, "4"}, {5, "5"}, {6, "6"}, {7, "7"}, {8, "8"}};
constexpr Choice kFollicleMethods[] = {{1, "one dist"}, {2, "two dist"}, {3, "three dist"}};
constexpr Choice kUrineMethods[] = {{1, "Dietz"}, {2, "Haylen"}};
// The stored value is not the row: row 0 here stores 3 and row 2 stores 1. Rows can be reordered
// without changing the meaning of saved presets, but the numbers cannot.
constexpr Choice kVesselPositions[] = {{3, "Prox"}, {2, "Mid"}, {1, "Far#1"}, {4, "None"}, {5, "Max"}};
constexpr Choice kAortaPositions[] = {{3, "Prox"}, {6, "SupraRenal"}, {7, "Renal"}, {2, "Mid"},
                                      {1, "Far#1"}, {4, "None"},       {5, "Max"}};

// A half-open range over one choice array, so tables of different lengths can share one lookup
// array.
struct ChoiceTable
{
    const Choice* pBegin;
    const Choice* pEnd;
};
// N is deduced from the array, so adding a choice to a table needs no count to be updated.
template <size_t N>
constexpr ChoiceTable TableOf(const Choice (&entries)[N])
{
    return {entries, entries + N};
}

// The choices of each combo, in the order of the Ctrl enum.
const ChoiceTable kChoiceTables[Page::kComboCount] = {
    TableOf(kCursorTypes),     TableOf(kCursorSizes),     TableOf(kHeartBeats),
    TableOf(kFollicleMethods), TableOf(kUrineMethods),    TableOf(kVesselPositions),
    TableOf(kVesselPositions), TableOf(kVesselPositions), TableOf(kAortaPositions),
};

// The host's preset tag of a measurement preset object; -1 without a host.
int32_t HostTag(int32_t n_object)
{
    UMeasIdConvertAccessor* p_accessor = UMeasIdConvertAccessorMng::Instance()->GetAccessor();
    return p_accessor != nullptr ? p_accessor->ConvertMeasPresetId2External(static_cast<UMeasPresetObjectId>(n_object))
                                 : -1;
}

// The preset object receives the field's address, not a copy, so the struct must stay in place for
// as long as the object is in use.
void AddInt(UPresetObject* p_object, int n_tag, int32_t* p_field) { p_object->AddItem(n_tag, DB_INT, p_field, true, nullptr); }
void AddBool(UPresetObject* p_object, int n_tag, bool* p_field) { p_object->AddItem(n_tag, DB_BOOL, p_field, true, nullptr); }

char* Translated(const char* sz_text) { return NLSTranslate(const_cast<char*>(sz_text)); }
} // namespace

UMeasPresetParamConfigPage::UMeasPresetParamConfigPage(int n_page) : UAbstractPresetPage(n_page)
{
    // The struct is reset before it is mapped, so a field the provider leaves alone has its
    // initial value.
    m_ParamData = UMeasParamPreData();
    {
        UPresetObject object;
        MakeMapping(&object, &m_ParamData);
        USystemPresetProvider().GetPresetObject(&object);
    }
    {
        UPresetObject object;
        MakeMapping(&object, &m_AppParam);
        USystemPresetProvider().GetPresetObject(&object);
    }
    // The snapshot has to follow the load. Taken earlier, it would hold the initial values, and
    // OnSave would report a change the user never made.
    m_aLoadedValues = NotifiedValues();
}

UMeasPresetParamConfigPage::~UMeasPresetParamConfigPage() = default;

// One table of tag and field pairs serves loading, saving and the factory reset, so a pair altered
// here changes all three together. The tag identifies the stored value; moving a field to another
// tag would make it read a different preset.
void UMeasPresetParamConfigPage::MakeMapping(UPresetObject* p_object, UMeasParamPreData* p_data)
{
    if (p_object == nullptr || p_data == nullptr)
    {
        UException::Assert("p_object && p_data", "", __FILE__, __LINE__);
        return;
    }
    UMeasParamPreData& d = *p_data;
    AddInt(p_object, 1007, &d.nHeartBeatCount);
    AddBool(p_object, 1008, &d.bCursorLineShown);
    AddBool(p_object, 1009, &d.bEllipseCrossLineShown);
    AddInt(p_object, 1001, &d.nCursorType);
    AddInt(p_object, 1002, &d.nCursorSize);
    AddInt(p_object, 1003, &d.nValue1003);
    AddInt(p_object, 1004, &d.nValue1004);
    AddBool(p_object, 1014, &d.bContentAndRulerCoherent);
    AddInt(p_object, 1011, &d.nValue1011);
    AddInt(p_object, 1010, &d.nValue1010);
    AddInt(p_object, 1005, &d.nValue1005);
    AddInt(p_object, 1006, &d.nValue1006);
    AddInt(p_object, 1016, &d.nValue1016);
    AddInt(p_object, 1017, &d.nValue1017);
    AddInt(p_object, 1018, &d.nFollicleVolMethod);
    AddInt(p_object, 1019, &d.nLVMethod);
    AddInt(p_object, 1030, &d.nResidualUrineMethod);
    AddBool(p_object, 1012, &d.bValue1012);
    AddBool(p_object, 1013, &d.bValue1013);
    AddBool(p_object, 1026, &d.bPWVelocityABS);
    AddInt(p_object, 1031, &d.nICAPosition);
    AddInt(p_object, 1032, &d.nCCAPosition);
    AddInt(p_object, 1033, &d.nRenalArteryPosition);
    AddInt(p_object, 1034, &d.nAortaPosition);
}

void UMeasPresetParamConfigPage::MakeMapping(UPresetObject* p_object, UAppPresetParam* p_data)
{
    if (p_object == nullptr || p_data == nullptr)
    {
        UException::Assert("p_object && p_data", "", __FILE__, __LINE__);
        return;
    }
    // The ids 3 to 8 are internal and are converted on each call, unlike the fixed tags of the
    // other overload.
    AddInt(p_object, HostTag(3), &p_data->nFontSize);
    AddInt(p_object, HostTag(4), &p_data->nArrowSize);
    AddBool(p_object, HostTag(5), &p_data->bClearComment);
    AddBool(p_object, HostTag(6), &p_data->bClearBodyMark);
    AddBool(p_object, HostTag(7), &p_data->bVoiceCommentEnabled);
    AddBool(p_object, HostTag(8), &p_data->bImeAssociation);
}

// Entries come out in table order, so entry i is also row i of the combo. InitComboBox and
// OnListItemSelectedMsg both depend on that. A number outside the combos is reported and leaves
// the list empty.
void UMeasPresetParamConfigPage::GetPresetStridSet(int n_ctrl, ChoiceList& lst_out)
{
    lst_out.clear();
    if (n_ctrl < 0 || n_ctrl >= kComboCount)
    {
        UException::Assert("false", "", __FILE__, __LINE__);
        return;
    }
    const ChoiceTable& table = kChoiceTables[n_ctrl];
    for (const Choice* p = table.pBegin; p != table.pEnd; ++p)
        lst_out.emplace_back(p->nValue, Translated(p->szText));
}

void UMeasPresetParamConfigPage::SetWidget(Ctrl e_ctrl, UWidget* p_widget)
{
    if (e_ctrl < 0 || e_ctrl >= CTRL_COUNT)
        return;
    m_aWidgets[static_cast<size_t>(e_ctrl)] = p_widget;
}

// Null stands both for a number out of range and for a widget that was not set. Callers can pass
// the result straight to dynamic_cast, which keeps null as null.
UWidget* UMeasPresetParamConfigPage::GetWidget(Ctrl e_ctrl) const
{
    return e_ctrl >= 0 && e_ctrl < CTRL_COUNT ? m_aWidgets[static_cast<size_t>(e_ctrl)] : nullptr;
}

// The hook comes first because it builds the form, and InitCtrls last because it writes into the
// widgets the form has supplied by then.
void UMeasPresetParamConfigPage::Construct()
{
    UMeasPresetPageTools::RunViewHook(m_pViewCreator, this, "UMeasPresetParamConfigPage");
    UAbstractPage::Construct();
    for (Ctrl e_group : {CTRL_FONT_SIZE, CTRL_ARROW_SIZE})
        if (UWidget* p_group = GetWidget(e_group))
            p_group->SetBorderStyle(0, 0);
    InitCtrls();
}

// Returns the address of the field, so the same lookup serves reading in InitCtrls and writing in
// OnListItemSelectedMsg. Both dereference it without a test: each combo number below kComboCount
// needs a case here as well as an entry in kChoiceTables.
int32_t* UMeasPresetParamConfigPage::ComboField(int n_ctrl)
{
    switch (n_ctrl)
    {
    case CTRL_CURSOR_TYPE: return &m_ParamData.nCursorType;
    case CTRL_CURSOR_SIZE: return &m_ParamData.nCursorSize;
    case CTRL_HEART_BEAT: return &m_ParamData.nHeartBeatCount;
    case CTRL_FOLLICLE_METHOD: return &m_ParamData.nFollicleVolMethod;
    case CTRL_URINE_METHOD: return &m_ParamData.nResidualUrineMethod;
    case CTRL_ICA: return &m_ParamData.nICAPosition;
    case CTRL_CCA: return &m_ParamData.nCCAPosition;
    case CTRL_RENAL: return &m_ParamData.nRenalArteryPosition;
    case CTRL_AORTA: return &m_ParamData.nAortaPosition;
    default: return nullptr;
    }
}

// The fields are spread over both structs: the first four cases are in m_ParamData, the other four
// in m_AppParam. Callers dereference the result, so a new check box needs its case here.
bool* UMeasPresetParamConfigPage::CheckField(int n_ctrl)
{
    switch (n_ctrl)
    {
    case CTRL_SHOW_LINE: return &m_ParamData.bCursorLineShown;
    case CTRL_SHOW_ELLIPSE: return &m_ParamData.bEllipseCrossLineShown;
    case CTRL_COHERENT: return &m_ParamData.bContentAndRulerCoherent;
    case CTRL_VELOCITY_ABS: return &m_ParamData.bPWVelocityABS;
    case CTRL_CLEAR_COMMENT: return &m_AppParam.bClearComment;
    case CTRL_CLEAR_BODYMARK: return &m_AppParam.bClearBodyMark;
    case CTRL_VOICE_COMMENT: return &m_AppParam.bVoiceCommentEnabled;
    case CTRL_IME_ASSOCIATION: return &m_AppParam.bImeAssociation;
    default: return nullptr;
    }
}

// CTRL_COUNT means no match. It lies beyond the combo and check box ranges, so the range tests in
// the callers turn an unknown child away without a separate check.
int UMeasPresetParamConfigPage::CtrlOfChild(int n_child_id) const
{
    for (int i = 0; i < CTRL_COUNT; ++i)
        if (m_aWidgets[static_cast<size_t>(i)] != nullptr && m_aWidgets[static_cast<size_t>(i)]->GetId() == n_child_id)
            return i;
    return CTRL_COUNT;
}

// Copies the loaded values into the controls. A widget that is absent or of another class becomes
// null in the cast, and the Init helpers skip it, so the form need not contain every control.
void UMeasPresetParamConfigPage::InitCtrls()
{
    // The residual-urine combo stays empty: its group is never shown.
    for (int n_ctrl = 0; n_ctrl < kComboCount; ++n_ctrl)
        if (n_ctrl != CTRL_URINE_METHOD)
            InitComboBox(dynamic_cast<UComboBox*>(GetWidget(static_cast<Ctrl>(n_ctrl))), n_ctrl, *ComboField(n_ctrl));
    // This method number is already a radio position counted from 1, so it is passed without an
    // offset.
    InitRadioButton(dynamic_cast<UGroupBox*>(GetWidget(CTRL_LV_METHOD)), m_ParamData.nLVMethod);
    // Radio positions count from 1, sizes from 0.
    InitRadioButton(dynamic_cast<UGroupBox*>(GetWidget(CTRL_FONT_SIZE)), m_AppParam.nFontSize + 1);
    InitRadioButton(dynamic_cast<UGroupBox*>(GetWidget(CTRL_ARROW_SIZE)), m_AppParam.nArrowSize + 1);
    // The loop needs the check box numbers to be consecutive in the Ctrl enum, since every number
    // in between is looked up in CheckField.
    for (int n_ctrl = CTRL_SHOW_LINE; n_ctrl <= CTRL_IME_ASSOCIATION; ++n_ctrl)
        InitCheckBox(dynamic_cast<UCheckBox*>(GetWidget(static_cast<Ctrl>(n_ctrl))), *CheckField(n_ctrl));

    UMeasConfig* p_config = UMeasConfig::Instance();
    // Hiding affects only the widgets. The fields behind them keep their loaded values, and OnSave
    // still writes them.
    if (!p_config->IsPackAvailable("Gynecological Package"))
        HideForGood(CTRL_FOLLICLE_GROUP);
    if (!p_config->IsPackAvailable("Cardiac Package"))
        HideForGood(CTRL_LV_METHOD);
    HideForGood(CTRL_URINE_GROUP);
}

void UMeasPresetParamConfigPage::HideForGood(Ctrl e_ctrl)
{
    if (UWidget* p_widget = GetWidget(e_ctrl))
    {
        p_widget->SetCanBeVisible(false);
        p_widget->Hide();
    }
}

// Finds the row by stored value. For the aorta combo a value of 2 selects row 3, "Mid", after the
// rows for 3, 6 and 7. A value that is not in the table shows row 0, while the field itself is not
// corrected here.
void UMeasPresetParamConfigPage::InitComboBox(UComboBox* p_combo, int n_ctrl, int32_t n_value)
{
    if (p_combo == nullptr)
        return;
    p_combo->Clear();
    ChoiceList lst_choices;
    GetPresetStridSet(n_ctrl, lst_choices);
    int n_select = 0;
    for (size_t i = 0; i < lst_choices.size(); ++i)
    {
        p_combo->InsertString(lst_choices[i].second.c_str(), -1, lst_choices[i].first);
        if (lst_choices[i].first == n_value)
            n_select = static_cast<int>(i);
    }
    if (!lst_choices.empty())
        p_combo->SetCurSel(n_select);
}

void UMeasPresetParamConfigPage::InitCheckBox(UCheckBox* p_box, bool b_state)
{
    if (p_box != nullptr)
        p_box->SetChecked(b_state);
}

// A position outside 1 to the number of buttons leaves the group's selection as it was; with three
// buttons, a stored size of 5 gives position 6 and is ignored.
void UMeasPresetParamConfigPage::InitRadioButton(UGroupBox* p_group, int n_position)
{
    if (p_group != nullptr && n_position >= 1 && n_position <= p_group->GetRadioBtnNum())
        p_group->SetCurSel(n_position);
}

// WParam is the row, not the stored value, so the choice list is built again to translate it: row
// 1 of a vessel combo stores 2. A bad row still returns true, because the message did come from
// one of this page's combos.
bool UMeasPresetParamConfigPage::OnListItemSelectedMsg(UChildMessage* p_msg)
{
    if (p_msg == nullptr)
        return false;
    const int n_ctrl = CtrlOfChild(p_msg->ChildId);
    if (n_ctrl >= kComboCount)
        return false;
    ChoiceList lst_choices;
    GetPresetStridSet(n_ctrl, lst_choices);
    const int n_index = p_msg->WParam;
    // A position outside the list keeps the field as it is.
    if (n_index < 0 || n_index >= static_cast<int>(lst_choices.size()))
    {
        UException::Assert("n_index < (int)item_preset_val.size()", "", __FILE__, __LINE__);
        return true;
    }
    *ComboField(n_ctrl) = lst_choices[static_cast<size_t>(n_index)].first;
    return true;
}

// The new position is read from the group, not from the message. A selection below 1 means no
// button is chosen and keeps the previous method.
bool UMeasPresetParamConfigPage::OnRadioBeActivedMsg(UChildMessage* p_msg)
{
    auto* p_group = dynamic_cast<UGroupBox*>(GetWidget(CTRL_LV_METHOD));
    if (p_msg == nullptr || p_msg->Message != kMsgRadioChanged || p_group == nullptr ||
        p_msg->ChildId != p_group->GetId())
        return false;
    const int n_position = p_group->GetCurSel();
    if (n_position >= 1)
        m_ParamData.nLVMethod = n_position;
    return true;
}

// Undoes the offset applied in InitCtrls: position 3 is stored as size 2. The selection is read
// from the font group itself, so the sender's id plays no part.
bool UMeasPresetParamConfigPage::OnChildFontSize(UChildMessage* p_msg)
{
    auto* p_group = dynamic_cast<UGroupBox*>(GetWidget(CTRL_FONT_SIZE));
    if (p_msg == nullptr || p_msg->Message != kMsgRadioChanged || p_group == nullptr)
        return false;
    if (p_group->GetCurSel() >= 1)
        m_AppParam.nFontSize = p_group->GetCurSel() - 1;
    return true;
}

bool UMeasPresetParamConfigPage::OnChildArrowSize(UChildMessage* p_msg)
{
    auto* p_group = dynamic_cast<UGroupBox*>(GetWidget(CTRL_ARROW_SIZE));
    if (p_msg == nullptr || p_msg->Message != kMsgRadioChanged || p_group == nullptr)
        return false;
    if (p_group->GetCurSel() >= 1)
        m_AppParam.nArrowSize = p_group->GetCurSel() - 1;
    return true;
}

// Shared by the handlers of the individual boxes and by the general one. The state is taken from
// the box, and only if its id matches the sender; otherwise the field stays as it is and the
// result is false. The number passed in must have a case in CheckField.
bool UMeasPresetParamConfigPage::TakeCheckState(UChildMessage* p_msg, int n_ctrl)
{
    if (p_msg == nullptr || p_msg->Message != kMsgCheckToggled)
        return false;
    auto* p_box = dynamic_cast<UCheckBox*>(GetWidget(static_cast<Ctrl>(n_ctrl)));
    if (p_box == nullptr || p_box->GetId() != p_msg->ChildId)
        return false;
    *CheckField(n_ctrl) = p_box->GetChecked();
    return true;
}

bool UMeasPresetParamConfigPage::OnCheckBoxBeActivedMsg(UChildMessage* p_msg)
{
    if (p_msg == nullptr || p_msg->Message != kMsgCheckToggled)
        return false;
    // The intelligent-input box is read when the page saves.
    const int n_ctrl = CtrlOfChild(p_msg->ChildId);
    // The upper bound is exclusive to leave out the intelligent-input box; CTRL_COUNT, the answer
    // for an unknown child, fails the same test.
    if (n_ctrl < CTRL_SHOW_LINE || n_ctrl >= CTRL_IME_ASSOCIATION)
        return false;
    return TakeCheckState(p_msg, n_ctrl);
}

bool UMeasPresetParamConfigPage::OnChildInputImeAssociationCheck(UChildMessage*) { return true; }
bool UMeasPresetParamConfigPage::OnChildCommentClearParam(UChildMessage* p_msg)
{
    return TakeCheckState(p_msg, CTRL_CLEAR_COMMENT);
}
bool UMeasPresetParamConfigPage::OnChildBodyMarkClearParam(UChildMessage* p_msg)
{
    return TakeCheckState(p_msg, CTRL_CLEAR_BODYMARK);
}
bool UMeasPresetParamConfigPage::OnChildCommVoiceEnabled(UChildMessage* p_msg)
{
    return TakeCheckState(p_msg, CTRL_VOICE_COMMENT);
}
bool UMeasPresetParamConfigPage::OnChildShowLineBetweenPoints(UChildMessage* p_msg)
{
    return TakeCheckState(p_msg, CTRL_SHOW_LINE);
}
bool UMeasPresetParamConfigPage::OnChildShowEllipseCrossLine(UChildMessage* p_msg)
{
    return TakeCheckState(p_msg, CTRL_SHOW_ELLIPSE);
}
bool UMeasPresetParamConfigPage::OnChildSetResultWndAndRulerCoherent(UChildMessage* p_msg)
{
    return TakeCheckState(p_msg, CTRL_COHERENT);
}
bool UMeasPresetParamConfigPage::OnChildShowVelocityABS(UChildMessage* p_msg)
{
    return TakeCheckState(p_msg, CTRL_VELOCITY_ABS);
}

// The service gets the address of the dialog's region map and must fill it before InitDialog runs.
// The message has to be synchronous, as the dialog lives on this stack frame. The flag is only
// ever raised here, so opening the dialog again without a change does not cancel an earlier one.
bool UMeasPresetParamConfigPage::OnUnitSetting(UChildMessage*)
{
    UMeasUnitPresetDlg dlg(this);
    SendSyncMessage(UMeasStudyDBService::s_nObjectId, UMeasStudyDBService::MSG_ITEMS_BY_REGION, 0,
                    UPresetModelUtil::Address(dlg.GetRegionMap()));
    dlg.InitDialog();
    dlg.DoModal();
    if (dlg.IsUnitChanged())
        m_bUnitChanged = true;
    return true;
}

// The values whose change OnSave announces. Fields left out, such as the cursor type and size, are
// saved without a notification. A field added here also needs the array size raised in the return
// type and in m_aLoadedValues.
std::array<int32_t, 8> UMeasPresetParamConfigPage::NotifiedValues() const
{
    return {m_ParamData.nValue1016,     m_ParamData.nValue1017,   m_ParamData.nFollicleVolMethod,
            m_ParamData.nResidualUrineMethod, m_ParamData.nICAPosition, m_ParamData.nCCAPosition,
            m_ParamData.nRenalArteryPosition, m_ParamData.nAortaPosition};
}

// Both structs are handed to the provider before the change notification goes out, and unit
// definitions are saved last, through their own service.
void UMeasPresetParamConfigPage::OnSave()
{
    {
        UPresetObject object;
        MakeMapping(&object, &m_ParamData);
        USystemPresetProvider().SetPresetObject(&object);
    }
    // The box has to be read before the message and the mapping below, since both use the field.
    // Without the box, the loaded value is kept.
    if (auto* p_box = dynamic_cast<UCheckBox*>(GetWidget(CTRL_IME_ASSOCIATION)))
        m_AppParam.bImeAssociation = p_box->GetChecked();
    SendSyncMessage(kImeManagerId, kMsgSetImeIntelligent, 0, m_AppParam.bImeAssociation ? 1 : 0);
    {
        UPresetObject object;
        MakeMapping(&object, &m_AppParam);
        USystemPresetProvider().SetPresetObject(&object);
    }
    // Compares with the values read in the constructor: an ICA position changed from 3 to 2 is
    // announced, a new cursor size alone is not.
    if (NotifiedValues() != m_aLoadedValues)
        if (UMeasPresetInfoAccessor* p_accessor = UMeasPresetInfoAccessorMng::Instance()->GetAccessor())
            p_accessor->NotifyMeasParamChanged();
    if (m_bUnitChanged)
    {
        SendSyncMessage(UMeasStudyDBService::s_nObjectId, UMeasStudyDBService::MSG_SAVE_PRESETS, 0, 0LL);
        // With the flag cleared, PreDestroy will not reload the definitions that were just saved.
        m_bUnitChanged = false;
    }
}

// OnSave clears the flag, so a reload is sent only for unit changes still pending when the page
// closes. It goes out before the base class tears the page down.
void UMeasPresetParamConfigPage::PreDestroy()
{
    if (m_bUnitChanged)
    {
        // Units changed but never saved: the definitions in memory go back
        // to what the database holds.
        SendSyncMessage(UMeasStudyDBService::s_nObjectId, UMeasStudyDBService::MSG_RELOAD, 0, 0LL);
        m_bUnitChanged = false;
    }
    UAbstractPage::PreDestroy();
}

// Nothing is touched until the user confirms. Only m_ParamData is mapped, so the font and arrow
// sizes and the other m_AppParam settings are not part of the reset.
void UMeasPresetParamConfigPage::RestoreFactoryData()
{
    if (!ZufConfirmBox(Translated("This option will cover current data,are you sure continue?"), Translated("Confirm"),
                       Translated("Yes#01"), Translated("No#01")))
        return;
    UPresetObject object;
    MakeMapping(&object, &m_ParamData);
    USystemPresetProvider().LoadFactory(&object);
}
