/*
 * Lets the user view and edit the findings of one thyroid nodule and move between nodules and
 * sides. The form's controls are mirrored in m_aIndex and m_vecFoci, and scoring, radar, reports
 * and saving read these mirrors, so they must be refreshed first after a change. Initial writes a
 * result into controls and mirrors alike; ReadIndices and ReadFoci go from the controls back to
 * the mirrors. A switch stores the current state in m_mapBackups, loads the new nodule and then
 * tells the other windows. Which sides and nodules exist is asked of the analysis object by
 * message each time.
 */
#include "UKeenThyroidMassWindowViewPanel.h"

#include "NLSTranslate.h"
#include "UCheckBox.h"
#include "UChildMessage.h"
#include "UDBInterface.h"
#include "UDBMeasManage.h"
#include "UEnvironmentConfig.h"
#include "UFormBuildTools.h"
#include "UGeneralImgIndicatorTouchPadBottomButton.h"
#include "UGroupBox.h"
#include "UID.h"
#include "UKeenThyroidDataHandler.h"
#include "UKeenThyroidMultiButtonsContainer.h"
#include "UKeenThyroidStandardPanel.h"
#include "ULabel.h"
#include "UMeasDataManager.h"
#include "UMeasKeenThyroidNoduleNoStr.h"
#include "UMeasKeenThyroidSideStr.h"
#include "UMeasOuterObjects.h"
#include "UMessage.h"
#include "URadioButton.h"
#include "UThyroidAnalysisItemV2.h"
#include "UTouchPadButton.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

namespace
{
using Panel = UKeenThyroidMassWindowViewPanel;

constexpr int kMailQueue = 32;
constexpr int kBarHeight = 100;
constexpr int kLevelPanelX = 740;
constexpr int kLevelPanelWidth = 799;
constexpr int kLevelPanelHeight = 300;
constexpr const char* kGroupBackground = "Touchpanel_Group_Background";

// The form's choices of each group in value order.
const std::vector<const char*> kChoiceNames[Panel::kGroupCount] = {
    {"CheckBoxcystic", "CheckBoxspongiform", "CheckBoxmixed", "CheckBoxsolid"},
    {"CheckBoxanechoic", "CheckBoxieoechoio", "CheckBoxhypoechoic", "CheckBoxvery"},
    {"CheckBoxwider", "CheckBoxtaller"},
    {"CheckBoxsmooth", "CheckBoxdefined", "CheckBoxlobulated", "CheckBoxextrathyroidal"}};
// The first value of each group: a choice's value is its index plus this.
constexpr int kFirstValue[Panel::kGroupCount] = {THYROID_CYSTIC, THYROID_ANECHOIC, THYROID_WIDER_THAN_TALL,
                                                 THYROID_SMOOTH};
// Box i stands for the value THYROID_NONE_COMET_TAIL + i, so this order is tied to the enum.
constexpr const char* kFociNames[4] = {"CheckBoxnone", "CheckBoxmacrocalc", "CheckBoxperipheral",
                                       "CheckBoxpunctate"};
// Composition, shape, echogenicity, margin, foci.
constexpr const char* kGroupNames[5] = {"GroupBoxComposition", "GruopBoxShape", "GruopBoxEchogenicity",
                                        "GruopBoxMargin", "GruopBoxEchogenicfoci"};
// Same order as kGroupNames, with shape second. The choice tables above have echogenicity second,
// so an index into one kind of array must not be used for the other.
constexpr const char* kGroupTitleNames[5] = {"Labelcomposition", "Labelshape", "Labelechogenicity", "Labelmargin",
                                             "Labelechogenic"};
// Captions longer than this wrap (caption show mode 1).
constexpr size_t kLongCaption = 20;

const char* Tr(const char* sz_key) { return NLSTranslate(const_cast<char*>(sz_key)); }

UKeenThyroidDataHandler* Handler() { return UKeenThyroidDataHandler::GetInstance(); }

// Guards the at() calls on the map, which would throw for a side that is not listed.
bool Listed(const Panel::NoduleMap* p_map, int n_side)
{
    return p_map != nullptr && p_map->count(n_side) != 0;
}

// The TI-RADS points of a choice index, by group; the foci by value.
int CompositionPoints(int n_index) { return n_index == 2 ? 1 : n_index == 3 ? 2 : 0; }
// Here the index is already the score; -1 for an unselected group scores 0, as in the other index
// functions.
int EchogenicityPoints(int n_index) { return n_index >= 0 && n_index <= 3 ? n_index : 0; }
int ShapePoints(int n_index) { return n_index == 1 ? 3 : 0; }
int MarginPoints(int n_index) { return n_index == 2 ? 2 : n_index == 3 ? 3 : 0; }
// Takes an enum value, unlike the functions above, which take an index. A value outside the four
// foci scores 0.
int FociPoints(int n_value)
{
    return n_value >= THYROID_NONE_COMET_TAIL && n_value <= THYROID_PUNCTATE_ECHOGENIC_FOCI ? n_value - 14 : 0;
}

// Turns the point sum into a level from 1 to 5: 0 and 1 give 1, 2 gives 2, 3 gives 3, 4 to 6 give
// 4, and 7 or more gives 5.
int LevelOfPoints(int n_points)
{
    if (n_points <= 1)
        return 1;
    if (n_points <= 3)
        return n_points;
    if (n_points <= 6)
        return 4;
    return 5;
}

QUAL_MASSNO_ENUM NoduleOf(int n_nodule) { return static_cast<QUAL_MASSNO_ENUM>(n_nodule); }
QUAL_POSITION_PROPERTY_ENUM PositionOf(int n_side) { return static_cast<QUAL_POSITION_PROPERTY_ENUM>(n_side); }
} // namespace

// Shared by all panels and read in the constructor, so a creator set later has no effect on a
// panel that already exists.
UMeasPresetPageTools::ViewCreator UKeenThyroidMassWindowViewPanel::m_pViewCreator = nullptr;

// The order matters: the view hook comes before TakeFormMembers, which looks the controls up by
// name, and that before Initial, which writes into them. The level panel is made after Initial, so
// code that can run earlier has to cope with m_pLevelPanel being null.
UKeenThyroidMassWindowViewPanel::UKeenThyroidMassWindowViewPanel(UObject* p_parent, int n_id, short n_x, short n_y,
                                                                 short n_width, short n_height)
    : UPanelCtrl(p_parent, n_id, n_x, n_y, n_width, n_height)
{
    UMeasPresetPageTools::RunViewHook(m_pViewCreator, this, "UKeenThyroidMassWindowViewPanel");
    TakeFormMembers();
    CreateChildMailQueue(kMailQueue);
    SetTransparent(false);
    for (UGroupBox* p_group : m_apGroups)
    {
        if (p_group == nullptr)
            continue;
        p_group->SetPasteImgName(kGroupBackground, STATE_MAX);
        p_group->SetTransparent(false);
        // Lets a selected choice be taken back, so a group with no selection is a normal state and
        // is held as index -1.
        p_group->SetRadioBtnCanbeCancel(true);
    }
    if (m_pTitle != nullptr)
        m_pTitle->SetCaption("");

    UKeenThyroidNodulAnalyseResult result;
    bool b_from_alg = false;
    Handler()->GetAnalysisResult(result, b_from_alg);
    Initial(result);

    // The level panel stands beside the shape group.
    UPoint shape_at(0, 0);
    // Index 1 is the shape group in kGroupNames. If the form lacks it, the level panel is placed
    // at height 0.
    if (m_apGroups[1] != nullptr)
        m_apGroups[1]->GetRelativePosi(shape_at);
    const short n_level_y = shape_at.GetY();
    m_pLevelPanel = new UKeenThyroidStandardPanel(this, s_nLevelPanelId, kLevelPanelX, n_level_y, kLevelPanelWidth,
                                                  kLevelPanelHeight);
    m_pLevelPanel->SetVisible(true);
    m_pLevelPanel->Show();

    RecreateBottomBtn();
    SendSyncMessage(s_nLayerId, s_nMsgLayerResultView, 0, 0);
    // The receiver gets the address of a local variable, so it may use the pointer only during the
    // call and has to copy what it wants to keep.
    SendSyncMessage(meas_outer::s_nThyroidAnalysisId, meas_outer::s_nMsgThyroidEditedResult, 0,
                    reinterpret_cast<intptr_t>(&result));
}

// The level panel and the bottom bar were made with this panel as parent, so they are deleted here
// while it still exists, and the pointers are cleared before the closing message goes out.
UKeenThyroidMassWindowViewPanel::~UKeenThyroidMassWindowViewPanel()
{
    delete m_pLevelPanel;
    m_pLevelPanel = nullptr;
    delete m_pBottomBar;
    m_pBottomBar = nullptr;
    SendSyncMessage(meas_outer::s_nThyroidAnalysisId, meas_outer::s_nMsgThyroidPanelClosed, 0, 0);
    m_mapBackups.clear();
}

// Must run only once per panel, because the choice lists are appended to and a second run would
// double them.
void UKeenThyroidMassWindowViewPanel::TakeFormMembers()
{
    using T = UFormBuildTools;
    // A null lookup result is stored as well: the position in the list is the choice's value, so
    // leaving a gap out would shift the ones after it. This is why the loops over the controls
    // test for null.
    for (int g = 0; g < kGroupCount; ++g)
        for (const char* sz_name : kChoiceNames[g])
            m_aChoices[g].push_back(T::As<URadioButton>(T::FindNamed(this, sz_name), sz_name));
    for (int i = 0; i < 4; ++i)
        m_apFoci[i] = T::As<UCheckBox>(T::FindNamed(this, kFociNames[i]), kFociNames[i]);
    for (int i = 0; i < 5; ++i)
    {
        m_apGroups[i] = T::As<UGroupBox>(T::FindNamed(this, kGroupNames[i]), kGroupNames[i]);
        m_apGroupTitles[i] = T::As<ULabel>(T::FindNamed(this, kGroupTitleNames[i]), kGroupTitleNames[i]);
    }
    m_pTitle = T::As<ULabel>(T::FindNamed(this, "Title"), "Title");
    m_pBtnConfirm = T::As<UTouchPadButton>(T::FindNamed(this, "BtnConfirm"), "BtnConfirm");
    m_pBtnCancel = T::As<UTouchPadButton>(T::FindNamed(this, "BtnCancel"), "BtnCancel");
}

// Gives null both for an index outside the group, such as -1, and for a control that is null on
// the form.
URadioButton* UKeenThyroidMassWindowViewPanel::GetChoice(Group e_group, int n_index) const
{
    const std::vector<URadioButton*>& choices = m_aChoices[e_group];
    return n_index >= 0 && static_cast<size_t>(n_index) < choices.size() ? choices[static_cast<size_t>(n_index)]
                                                                         : nullptr;
}

UCheckBox* UKeenThyroidMassWindowViewPanel::GetFociBox(int n_index) const
{
    return n_index >= 0 && n_index < 4 ? m_apFoci[n_index] : nullptr;
}

UGroupBox* UKeenThyroidMassWindowViewPanel::GetGroupBox(int n_index) const
{
    return n_index >= 0 && n_index < 5 ? m_apGroups[n_index] : nullptr;
}

// The answer carries a pointer to a map that the other object owns. It can be null, and callers
// ask again for each operation instead of keeping it.
const Panel::NoduleMap* UKeenThyroidMassWindowViewPanel::AskNoduleMap()
{
    const long long n_answer = SendSyncMessage(meas_outer::s_nThyroidAnalysisId, meas_outer::s_nMsgThyroidNoduleMap,
                                               meas_outer::s_nThyroidNoduleMapKind, 0);
    return reinterpret_cast<const NoduleMap*>(static_cast<intptr_t>(n_answer));
}

// Loads a result into the panel: side and nodule, the group indices, the foci and the controls. It
// does not touch the level panel, so callers that want a category shown set it themselves
// afterwards.
void UKeenThyroidMassWindowViewPanel::Initial(const UKeenThyroidNodulAnalyseResult& result)
{
    m_aIndex.fill(-1);
    m_vecFoci.clear();
    m_nSide = result.nLocation;
    m_nNodule = result.nNodule;

    // The bottom functions are usable only when there is somewhere to go.
    const NoduleMap* p_map = AskNoduleMap();
    const bool b_few_sides = p_map == nullptr || p_map->size() < 2;
    const bool b_few_nodules = !Listed(p_map, m_nSide) || p_map->at(m_nSide).size() < 2;
    // The flag is 1 when there is nowhere to go and 0 when the function can be used.
    SendSyncMessage(s_nUiCentreId, s_nMsgEnableFunc, b_few_sides ? 1 : 0, s_nSideFuncId);
    SendSyncMessage(s_nUiCentreId, s_nMsgEnableFunc, b_few_nodules ? 1 : 0, s_nNoduleFuncId);

    // The order has to match kChoiceNames and kFirstValue, as g indexes all of them.
    const int a_values[kGroupCount] = {result.eComposition, result.eEchogenicity, result.eShape, result.eMargin};
    for (int g = 0; g < kGroupCount; ++g)
    {
        // A value of THYROID_ANECHOIC + 2 gives index 2 in the echogenicity group. A value from
        // outside the group's range becomes -1, and the loop below then clears every button of the
        // group.
        const int n_index = a_values[g] - kFirstValue[g];
        const bool b_known = n_index >= 0 && static_cast<size_t>(n_index) < m_aChoices[g].size();
        m_aIndex[g] = b_known ? n_index : -1;
        for (size_t i = 0; i < m_aChoices[g].size(); ++i)
            if (URadioButton* p_choice = m_aChoices[g][i])
                p_choice->SetSelected(b_known && static_cast<int>(i) == n_index);
    }
    for (UCheckBox* p_box : m_apFoci)
        if (p_box != nullptr)
            p_box->SetChecked(false);
    for (THYROID_ANAYLSIS_VALUE e_focus : result.vecEchogenicFoci)
    {
        // Values outside the four boxes are dropped, so they enter neither the controls nor
        // m_vecFoci. A known value is kept even when its box is null.
        const int n_box = e_focus - THYROID_NONE_COMET_TAIL;
        if (n_box < 0 || n_box > 3)
            continue;
        if (m_apFoci[n_box] != nullptr)
            m_apFoci[n_box]->SetChecked(true);
        m_vecFoci.push_back(e_focus);
    }

    for (const std::vector<URadioButton*>& choices : m_aChoices)
        for (URadioButton* p_choice : choices)
        {
            if (p_choice == nullptr)
                continue;
            p_choice->SetTextFont("KeenThyroid_Text");
            const char* sz_caption = p_choice->GetCaption();
            if (sz_caption != nullptr && std::strlen(sz_caption) > kLongCaption)
                p_choice->SetCaptionShowMode(static_cast<UWidget::TextShowMode>(1));
        }
    for (UCheckBox* p_box : m_apFoci)
    {
        if (p_box == nullptr)
            continue;
        p_box->SetTextFont("KeenThyroid_Text");
        const char* sz_caption = p_box->GetCaption();
        if (sz_caption != nullptr && std::strlen(sz_caption) > kLongCaption)
            p_box->SetCaptionShowMode(static_cast<UWidget::TextShowMode>(1));
    }
    for (ULabel* p_title : m_apGroupTitles)
        if (p_title != nullptr)
            p_title->SetTextFont("KeenThyroid_Title_Text");
    // Comes after m_nSide and m_nNodule have been set, because the title is built from them.
    UpdateAnalyzeTitle();
}

// Builds the title from side, nodule number and view, for example the translated texts of
// Rt_Thyroid, Nodule and Sag#01 with the number 2 after Nodule. The view comes from the analysis
// object; an answer other than 1 or 2 adds nothing.
void UKeenThyroidMassWindowViewPanel::UpdateAnalyzeTitle()
{
    const long long n_view = SendSyncMessage(meas_outer::s_nThyroidAnalysisId, meas_outer::s_nMsgThyroidNoduleView,
                                             static_cast<short>(m_nSide), m_nNodule);
    std::string str_title;
    switch (m_nSide)
    {
    case 0: str_title = Tr("Lt_Thyroid"); break;
    case 1: str_title = Tr("Rt_Thyroid"); break;
    case 2: str_title = Tr("Isthmus"); break;
    default: break;
    }
    // -1 means that no nodule number is set, so the title then names the side without one.
    if (m_nNodule != -1)
        str_title += std::string(" ") + Tr("Nodule") + " " + std::to_string(m_nNodule);
    if (n_view == 1)
        str_title += std::string(" ") + Tr("Sag#01");
    else if (n_view == 2)
        str_title += std::string(" ") + Tr("XS#01");
    if (m_pTitle != nullptr)
        m_pTitle->SetCaption(str_title.c_str());
}

// Expects a fresh result: a group without a selection leaves its field as it was, and the foci are
// appended to those already there.
void UKeenThyroidMassWindowViewPanel::GetCurAnalysisItemValue(UKeenThyroidNodulAnalyseResult& result) const
{
    result.nLocation = m_nSide;
    result.nNodule = m_nNodule;
    THYROID_ANAYLSIS_VALUE* a_fields[kGroupCount] = {&result.eComposition, &result.eEchogenicity, &result.eShape,
                                                     &result.eMargin};
    for (int g = 0; g < kGroupCount; ++g)
        if (m_aIndex[g] >= 0)
            *a_fields[g] = static_cast<THYROID_ANAYLSIS_VALUE>(m_aIndex[g] + kFirstValue[g]);
    for (int n_focus : m_vecFoci)
        if (n_focus >= THYROID_NONE_COMET_TAIL && n_focus <= THYROID_PUNCTATE_ECHOGENIC_FOCI)
            result.vecEchogenicFoci.push_back(static_cast<THYROID_ANAYLSIS_VALUE>(n_focus));
    // The category is read from the level panel and not computed, so that panel has to be up to
    // date before this call.
    result.nCategory = m_pLevelPanel != nullptr ? m_pLevelPanel->GetSelectCategory() : -1;
}

// Each group is first set to -1, since its choice may have been taken back. The first selected
// button wins.
void UKeenThyroidMassWindowViewPanel::ReadIndices()
{
    for (int g = 0; g < kGroupCount; ++g)
    {
        m_aIndex[g] = -1;
        for (size_t i = 0; i < m_aChoices[g].size(); ++i)
            if (m_aChoices[g][i] != nullptr && m_aChoices[g][i]->GetSelected())
            {
                m_aIndex[g] = static_cast<int>(i);
                break;
            }
    }
}

// Lists the ticked boxes in box order, whatever the order in which they were ticked.
void UKeenThyroidMassWindowViewPanel::ReadFoci()
{
    m_vecFoci.clear();
    for (int i = 0; i < 4; ++i)
        if (m_apFoci[i] != nullptr && m_apFoci[i]->GetChecked())
            m_vecFoci.push_back(THYROID_NONE_COMET_TAIL + i);
}

void UKeenThyroidMassWindowViewPanel::ReportResult()
{
    UKeenThyroidNodulAnalyseResult result;
    GetCurAnalysisItemValue(result);
    SendSyncMessage(meas_outer::s_nThyroidAnalysisId, meas_outer::s_nMsgThyroidEditedResult, 0,
                    reinterpret_cast<intptr_t>(&result));
}

// The category is refreshed first because ReportResult reads it back from the level panel; the
// other way round, the report would carry the level from before the change.
void UKeenThyroidMassWindowViewPanel::AfterChoiceChange()
{
    RefreshDiagnosisCategory();
    RefreshRadiarFromCurPage();
    ReportResult();
}

// Reads back only the kind of control that changed, as the other mirror is still current. Buttons
// are told apart by their id.
void UKeenThyroidMassWindowViewPanel::HandleChildMessage(UChildMessage* p_mail)
{
    if (p_mail == nullptr)
        return;
    switch (p_mail->Message)
    {
    case s_nMailRadioGroup:
        ReadIndices();
        AfterChoiceChange();
        return;
    case s_nMailCheckBox:
        ReadFoci();
        AfterChoiceChange();
        return;
    case s_nMailButton:
        if (m_pBtnCancel != nullptr && p_mail->ChildId == m_pBtnCancel->GetId())
            OnCancel();
        else if (m_pBtnConfirm != nullptr && p_mail->ChildId == m_pBtnConfirm->GetId())
            OnOK();
        return;
    default:
        return;
    }
}

void UKeenThyroidMassWindowViewPanel::RefreshRadiarFromCurPage()
{
    // An unselected group gives a code of the group before it (or -1),
    // which the radar counts as unset.
    UKeenThyroidNodulAnalyseResult result;
    result.eComposition = static_cast<THYROID_ANAYLSIS_VALUE>(m_aIndex[kComposition]);
    result.eEchogenicity = static_cast<THYROID_ANAYLSIS_VALUE>(m_aIndex[kEchogenicity] + THYROID_ANECHOIC);
    result.eShape = static_cast<THYROID_ANAYLSIS_VALUE>(m_aIndex[kShape] + THYROID_WIDER_THAN_TALL);
    result.eMargin = static_cast<THYROID_ANAYLSIS_VALUE>(m_aIndex[kMargin] + THYROID_SMOOTH);
    // Side, nodule and category are left at their defaults here; the radar message carries only
    // the findings.
    for (int n_focus : m_vecFoci)
        result.vecEchogenicFoci.push_back(static_cast<THYROID_ANAYLSIS_VALUE>(n_focus));
    SendSyncMessage(s_nRadarWindowId, s_nMsgRadarUpdate, 0, reinterpret_cast<intptr_t>(&result));
}

// Computes the level from the current choices, if the display is switched on in the configuration.
// Solid (2), hypoechoic (2), taller (3) and smooth (0) make 7 points, which is level 5.
void UKeenThyroidMassWindowViewPanel::RefreshDiagnosisCategory()
{
    const char* sz_display = UEnvironmentConfig::GetInstance()->GetLocation("IsDisplayKeenThyroidTR", true);
    // A missing entry, 0 or a text that is no number counts as switched off, and the level panel
    // then keeps what it shows.
    if (sz_display == nullptr || std::atoi(sz_display) == 0 || m_pLevelPanel == nullptr)
        return;
    int n_points = CompositionPoints(m_aIndex[kComposition]) + EchogenicityPoints(m_aIndex[kEchogenicity]) +
                   ShapePoints(m_aIndex[kShape]) + MarginPoints(m_aIndex[kMargin]);
    if (!m_vecFoci.empty())
        n_points += FociPoints(m_vecFoci.back());
    m_pLevelPanel->UpdateCategory(LevelOfPoints(n_points));
}

// Stores or reads the state of one nodule, keyed by side and number. An entry has two slots, the
// edited result and the one fetched from the algorithm, and bMarker tells whether a slot is
// filled. When reading, the edited slot goes first. False means that there is no entry and none
// was to be created; result and b_edited are then unchanged.
bool UKeenThyroidMassWindowViewPanel::BackUpKeenThroidResult(bool b_store, int n_side, int n_nodule,
                                                            UKeenThyroidNodulAnalyseResult& result, bool& b_edited,
                                                            bool b_create)
{
    const std::pair<int, int> key(n_side, n_nodule);
    if (b_store)
    {
        Backup& backup = m_mapBackups[key];
        backup.edited = result;
        // Set on every store, even if the user changed nothing, so from then on this nodule is
        // read from its edited slot.
        backup.edited.bMarker = true;
        return true;
    }
    auto it = m_mapBackups.find(key);
    if (it == m_mapBackups.end())
    {
        if (!b_create)
            return false;
        it = m_mapBackups.emplace(key, Backup()).first;
    }
    Backup& backup = it->second;
    b_edited = backup.edited.bMarker;
    result = b_edited ? backup.edited : backup.fetched;
    if (result.bMarker)
        return true;
    // Neither slot is filled yet: the algorithm is asked once, and the marked copy answers later
    // reads.
    UKeenThyroidNodulAnalyseResult fetched;
    Handler()->GetResultFromAlgByLocationNoduler(fetched, n_side, n_nodule);
    fetched.bMarker = true;
    backup.fetched = fetched;
    result = fetched;
    return true;
}

// Has to run before m_nSide, m_nNodule or the mirrors change; otherwise the state would be stored
// under the wrong nodule or be lost.
void UKeenThyroidMassWindowViewPanel::KeepCurrentEdit()
{
    UKeenThyroidNodulAnalyseResult current;
    GetCurAnalysisItemValue(current);
    bool b_edited = false;
    BackUpKeenThroidResult(true, m_nSide, m_nNodule, current, b_edited, false);
}

// Looks for the result in three places: an existing backup, then the handler's analysis data, then
// the algorithm by way of a new backup entry. The first lookup must not create an entry, or the
// handler's data would never be reached.
void UKeenThyroidMassWindowViewPanel::ShowNodule(int n_nodule)
{
    m_nNodule = n_nodule;
    UKeenThyroidNodulAnalyseResult result;
    bool b_edited = false;
    bool b_restore_level = false;
    if (BackUpKeenThroidResult(false, m_nSide, m_nNodule, result, b_edited, false))
    {
        b_restore_level = b_edited;
    }
    else if (Handler()->HasAnalysisDataInNoduler(m_nSide, m_nNodule))
    {
        result.nLocation = m_nSide;
        result.nNodule = m_nNodule;
        Handler()->GetAnalysisValueOnUpdateNoduleIndex(result);
        b_restore_level = true;
    }
    else
    {
        BackUpKeenThroidResult(false, m_nSide, m_nNodule, result, b_edited, true);
        b_restore_level = b_edited;
    }
    // The sources may carry another side or number, and Initial takes both from the result, so
    // they are set again here.
    result.nLocation = m_nSide;
    result.nNodule = m_nNodule;
    // Clears the level of the nodule shown before. The category is put back only for an edited
    // result or for handler data, not for one fetched from the algorithm.
    if (m_pLevelPanel != nullptr)
        m_pLevelPanel->UpdateCategory(-1);
    Initial(result);
    if (b_restore_level && m_pLevelPanel != nullptr)
        m_pLevelPanel->UpdateCategory(result.nCategory);
}

// The array holds the nodule first and the side second, and the side is also passed plus one, so
// side 0 goes out as 1. The array is local to this call.
void UKeenThyroidMassWindowViewPanel::PublishNoduleShown()
{
    const int32_t a_shown[2] = {m_nNodule, m_nSide};
    PublishMessage(s_nMsgNoduleShown, static_cast<short>(m_nSide + 1), reinterpret_cast<intptr_t>(a_shown));
}

// The common end of a nodule or side switch; it works on the new mirrors, so Initial has to be
// done. The category comes before the report, which reads it.
void UKeenThyroidMassWindowViewPanel::FinishSwitch()
{
    RefreshDiagnosisCategory();
    RefreshRadiarFromCurPage();
    PublishNoduleShown();
    SendSyncMessage(s_nLayerId, s_nMsgLayerNoduleChanged, 0, 0);
    ReportResult();
}

// Asking for the nodule already shown does nothing, so it neither stores a backup nor sends
// messages.
void UKeenThyroidMassWindowViewPanel::UpdateNoduleIndex(int n_nodule)
{
    if (n_nodule == m_nNodule)
        return;
    KeepCurrentEdit();
    ShowNodule(n_nodule);
    FinishSwitch();
}

// Keeps the nodule number if that number has a backup on the new side; otherwise it goes to the
// lowest listed nodule there.
void UKeenThyroidMassWindowViewPanel::UpdateNoduleSide(int n_side)
{
    if (n_side == m_nSide)
        return;
    KeepCurrentEdit();
    // Changed only after KeepCurrentEdit, which stores under the old side, and before the lookups,
    // which need the new one.
    m_nSide = n_side;
    UKeenThyroidNodulAnalyseResult result;
    bool b_edited = false;
    if (BackUpKeenThroidResult(false, m_nSide, m_nNodule, result, b_edited, false))
    {
        result.nLocation = m_nSide;
        result.nNodule = m_nNodule;
        if (m_pLevelPanel != nullptr)
            m_pLevelPanel->UpdateCategory(-1);
        Initial(result);
        if (b_edited && m_pLevelPanel != nullptr)
            m_pLevelPanel->UpdateCategory(result.nCategory);
    }
    else
    {
        // The set is ordered, so its first element is the smallest number: {2, 5} shows nodule 2.
        const NoduleMap* p_map = AskNoduleMap();
        if (Listed(p_map, m_nSide) && !p_map->at(m_nSide).empty())
            ShowNodule(*p_map->at(m_nSide).begin());
    }
    FinishSwitch();
}

// WParam 9 asks for the current side, 2 goes to the next listed side and 3 to the previous one;
// other values are ignored.
bool UKeenThyroidMassWindowViewPanel::HandleSideMessage(UMessage* p_msg)
{
    const NoduleMap* p_map = AskNoduleMap();
    if (p_msg->WParam == 9)
    {
        p_msg->Result = m_nSide;
        return true;
    }
    if (p_msg->WParam != 2 && p_msg->WParam != 3)
        return true;
    if (p_map == nullptr || p_map->size() < 2)
        return true;
    int n_side = m_nSide;
    if (p_msg->WParam == 2)
    {
        // Sides run from 0 to 2 and unlisted ones are skipped, without wrapping round. With sides
        // 0 and 2 listed, 2 follows 0, and at the last side n_side stays as it is, so
        // UpdateNoduleSide returns at once.
        for (int s = m_nSide + 1; s < 3; ++s)
            if (Listed(p_map, s))
            {
                n_side = s;
                break;
            }
    }
    else
    {
        for (int s = m_nSide - 1; s >= 0; --s)
            if (Listed(p_map, s))
            {
                n_side = s;
                break;
            }
    }
    if (!Listed(p_map, n_side))
        return true;
    if (p_map->at(n_side).count(m_nNodule) != 0)
        p_msg->Result = n_side;
    UpdateNoduleSide(n_side);
    RecreateBottomBtn();
    return true;
}

// Returns false only if the current side is not listed; HandleSyncMessage then does not pass the
// message on. WParam 2 and 3 step through the nodules, 4 selects the number in LParam, and 9 asks
// for the current one.
bool UKeenThyroidMassWindowViewPanel::HandleNoduleMessage(UMessage* p_msg)
{
    const NoduleMap* p_map = AskNoduleMap();
    if (!Listed(p_map, m_nSide))
        return false;
    const std::set<int>& nodules = p_map->at(m_nSide);
    // With a single nodule there is nothing to switch to, so every request is answered with the
    // current number.
    if (nodules.size() <= 1)
    {
        p_msg->Result = m_nNodule;
        return true;
    }
    int n_nodule = m_nNodule;
    switch (p_msg->WParam)
    {
    case 2:
        // Numbers from 1 to 10 are searched and gaps are skipped: with {1, 3} the step from 1
        // leads to 3. At the end the number stays the same and UpdateNoduleIndex does nothing.
        for (int n = m_nNodule + 1; n <= 10; ++n)
            if (nodules.count(n) != 0)
            {
                n_nodule = n;
                break;
            }
        break;
    case 3:
        for (int n = m_nNodule - 1; n >= 1; --n)
            if (nodules.count(n) != 0)
            {
                n_nodule = n;
                break;
            }
        break;
    case 4:
        // A number the analysis object does not list is not switched to.
        if (nodules.count(static_cast<int>(p_msg->LParam)) != 0)
            n_nodule = static_cast<int>(p_msg->LParam);
        break;
    case 9:
        // An unset nodule is reported as 1, so the asker gets a usable number instead of -1.
        p_msg->Result = m_nNodule == -1 ? 1 : m_nNodule;
        return true;
    case 35:
        p_msg->Result = 0;
        return true;
    default:
        return true;
    }
    // The answer is set before the switch, which sends messages of its own.
    p_msg->Result = n_nodule;
    UpdateNoduleIndex(n_nodule);
    RecreateBottomBtn();
    return true;
}

void UKeenThyroidMassWindowViewPanel::HandleSyncMessage(UMessage* p_msg)
{
    switch (p_msg->Message)
    {
    case s_nMsgOK:
        OnOK();
        break;
    case s_nMsgCancel:
        OnCancel();
        break;
    case s_nMsgResultBuilt:
    case s_nMsgConfirmAgain:
        SaveDataAndUpdateFlag();
        UpdateAnalyzeTitle();
        break;
    case s_nMsgSave:
        // A hidden panel ignores the request, so its state is not written.
        if (IsVisible())
            SaveToDB();
        break;
    case s_nMsgSide:
        HandleSideMessage(p_msg);
        break;
    case s_nMsgNodule:
        if (!HandleNoduleMessage(p_msg))
            return;
        break;
    case s_nMsgRefresh:
    {
        UKeenThyroidNodulAnalyseResult result;
        bool b_from_alg = false;
        Handler()->GetAnalysisResult(result, b_from_alg);
        Initial(result);
        PublishNoduleShown();
        RecreateBottomBtn();
        SendSyncMessage(meas_outer::s_nThyroidAnalysisId, meas_outer::s_nMsgThyroidEditedResult, 0,
                        reinterpret_cast<intptr_t>(&result));
        break;
    }
    case s_nMsgReset:
        for (const std::vector<URadioButton*>& choices : m_aChoices)
            for (URadioButton* p_choice : choices)
                if (p_choice != nullptr)
                    p_choice->SetSelected(false);
        m_aIndex.fill(-1);
        for (UCheckBox* p_box : m_apFoci)
            if (p_box != nullptr)
                p_box->SetChecked(false);
        m_vecFoci.clear();
        // With everything cleared the sum is 0, so the level panel goes to level 1 if the display
        // is on.
        RefreshDiagnosisCategory();
        UpdateAnalyzeTitle();
        break;
    default:
        break;
    }
    // Passing the message on keeps the answer given above.
    const int64_t n_result = p_msg->Result;
    UWidget::HandleSyncMessage(p_msg);
    p_msg->Result = n_result;
}

// The hiding message goes out while the panel is still visible, and the radar window is always
// switched along with it.
void UKeenThyroidMassWindowViewPanel::SetVisible(bool b_visible)
{
    if (!b_visible)
        PublishMessage(s_nMsgHiding, 0, 0);
    SendSyncMessage(s_nRadarWindowId, s_nMsgRadarVisibility, b_visible ? 1 : 0, 0);
    UPanelCtrl::SetVisible(b_visible);
}

void UKeenThyroidMassWindowViewPanel::SaveDataAndUpdateFlag()
{
    SendSyncMessage(meas_outer::s_nThyroidAnalysisId, meas_outer::s_nMsgThyroidConfirmed, 1, 0);
}

// Saving comes before hiding and needs the current mirrors. Cancel takes the same path without the
// two save steps, so the layer hears of the closing either way.
void UKeenThyroidMassWindowViewPanel::Close(bool b_save)
{
    if (b_save)
    {
        SaveToDB();
        SaveDataAndUpdateFlag();
    }
    SetVisible(false);
    PublishMessage(s_nMsgHidden, 0, 0);
    PostMessage(s_nLayerId, s_nMsgLayerAnalysisClosed, 0, 0);
}

void UKeenThyroidMassWindowViewPanel::OnOK() { Close(true); }

void UKeenThyroidMassWindowViewPanel::OnCancel() { Close(false); }

// Writes the current state of the shown nodule only; backups of other nodules are not written
// here. Returns true only if every item was saved.
bool UKeenThyroidMassWindowViewPanel::SaveToDB()
{
    // A missing store is reported by the interface; nothing is written then.
    UDBInterface db(UMeasDataManager::Instance()->GetCurMeasDB());
    if (db.GetDataSource() == nullptr)
        return false;
    UKeenThyroidNodulAnalyseResult fetched;
    const long long n_answer =
        SendSyncMessage(meas_outer::s_nThyroidAnalysisId, meas_outer::s_nMsgThyroidFetchedResult, 0, 0);
    if (const auto* p_fetched =
            reinterpret_cast<const UKeenThyroidNodulAnalyseResult*>(static_cast<intptr_t>(n_answer)))
        fetched = *p_fetched;

    const QUAL_POSITION_PROPERTY_ENUM e_position = PositionOf(m_nSide);
    const QUAL_MASSNO_ENUM e_nodule = NoduleOf(m_nNodule);
    bool b_all = true;
    const auto save_single = [&](THYROID_ANAYLSIS_ITEM e_item, int n_value, int n_fetched) {
        // The compound assignment always evaluates the call, so a failed item does not keep the
        // later ones from being written. The last argument marks a value that differs from the
        // fetched one.
        b_all &= UThyroidAnalysisItemV2::SaveAnalysisItemFromDB(e_item, &db, e_position, e_nodule, n_value,
                                                                n_value != n_fetched);
    };
    const auto value_of = [this](Group e_group) {
        // An unselected group is passed on as -1; otherwise the index is turned back into its enum
        // value.
        return m_aIndex[e_group] >= 0 ? m_aIndex[e_group] + kFirstValue[e_group] : -1;
    };
    save_single(THYROID_ANAYLSIS_COMPOSITION, m_aIndex[kComposition], fetched.eComposition);
    save_single(THYROID_ANAYLSIS_ECHOGENICITY, value_of(kEchogenicity), fetched.eEchogenicity);
    save_single(THYROID_ANAYLSIS_SHAPE, value_of(kShape), fetched.eShape);
    save_single(THYROID_ANAYLSIS_MARGIN, value_of(kMargin), fetched.eMargin);

    std::vector<int> vec_fetched_foci(fetched.vecEchogenicFoci.begin(), fetched.vecEchogenicFoci.end());
    // The order of the foci counts in this comparison, not just which ones are present.
    const bool b_foci_edited = m_vecFoci != vec_fetched_foci;
    b_all &= UThyroidAnalysisItemV2::SaveAnalysisItemToDB(THYROID_ANAYLSIS_ECHOGENIC_FOCI, &db, e_position, e_nodule,
                                                          m_vecFoci, b_foci_edited);
    const int n_level = m_pLevelPanel != nullptr ? m_pLevelPanel->GetSelectCategory() : -1;
    b_all &= UThyroidAnalysisItemV2::SaveAnalysisItemFromDB(THYROID_ANAYLSIS_CATEGORY, &db, e_position, e_nodule,
                                                            n_level, true);
    SendSyncMessage(meas_outer::s_nThyroidAnalysisId, meas_outer::s_nMsgThyroidSaved, 0, 0);
    return b_all;
}

// Ignores both arguments and reads the nodule that is shown. It starts from the current choices,
// so an item the store does not give keeps its value on the panel.
void UKeenThyroidMassWindowViewPanel::UpDateFromDB(int, int)
{
    UDBInterface db(UMeasDataManager::Instance()->GetCurMeasDB());
    if (db.GetDataSource() == nullptr)
        return;
    UKeenThyroidNodulAnalyseResult shown;
    GetCurAnalysisItemValue(shown);
    const QUAL_POSITION_PROPERTY_ENUM e_position = PositionOf(m_nSide);
    const QUAL_MASSNO_ENUM e_nodule = NoduleOf(m_nNodule);
    const auto read_single = [&](THYROID_ANAYLSIS_ITEM e_item, THYROID_ANAYLSIS_VALUE& e_field) {
        int n_value = -1;
        bool b_mark = false;
        if (UThyroidAnalysisItemV2::GetAnalysisItemFromDB(e_item, &db, e_position, e_nodule, n_value, b_mark))
            e_field = static_cast<THYROID_ANAYLSIS_VALUE>(n_value);
    };
    read_single(THYROID_ANAYLSIS_COMPOSITION, shown.eComposition);
    read_single(THYROID_ANAYLSIS_ECHOGENICITY, shown.eEchogenicity);
    read_single(THYROID_ANAYLSIS_SHAPE, shown.eShape);
    read_single(THYROID_ANAYLSIS_MARGIN, shown.eMargin);
    std::vector<int> vec_foci;
    bool b_mark = false;
    if (UThyroidAnalysisItemV2::GetAnalysisItemFromDB(THYROID_ANAYLSIS_ECHOGENIC_FOCI, &db, e_position, e_nodule,
                                                      vec_foci, b_mark))
    {
        // Stored foci replace the shown ones as a whole; without clearing, both lists would be
        // merged.
        shown.vecEchogenicFoci.clear();
        for (int n_focus : vec_foci)
            shown.vecEchogenicFoci.push_back(static_cast<THYROID_ANAYLSIS_VALUE>(n_focus));
    }
    // Refreshes controls and mirrors in one go, after all items have been read.
    Initial(shown);
}

// Deletes the old bar and builds a new one, so a pointer to the bar or one of its buttons must not
// be kept across this call. It is called after a switch and after a refresh.
void UKeenThyroidMassWindowViewPanel::RecreateBottomBtn()
{
    delete m_pBottomBar;
    m_pBottomBar = nullptr;
    const int n_id = UID::GetInstance()->GetNewLocalID();
    m_pBottomBar = new UKeenThyroidMultiButtonsContainer(this, n_id, 0, static_cast<short>(GetHeight() - kBarHeight),
                                                         GetWidth(), kBarHeight);
    UID::GetInstance()->RegisterID(n_id, m_pBottomBar);
    m_pBottomBar->SetVisible(true);
    m_pBottomBar->Show();

    // Six columns with five gaps of 4 pixels, which are the 20 taken off. A width of 1544 gives a
    // = 254, with gaps at 254, 512 and so on; the remainder of the division, up to 5 pixels, stays
    // free at the right.
    const int a = (m_pBottomBar->GetWidth() - 20) / 6;
    for (int i = 1; i <= 5; ++i)
    {
        auto* p_gap = new UWidget(m_pBottomBar, 0, static_cast<short>(i * a + (i - 1) * 4), 0, 4, kBarHeight);
        p_gap->SetPasteImgName("TouchPanel_GapLine_Vertical", STATE_MAX);
        p_gap->SetTransparent(true);
        p_gap->SetForcePaintBackGround(true);
        p_gap->SetVisible(true);
        p_gap->Show();
    }
    const auto make_button = [this, a](short n_x, int n_func, const char* sz_caption, UParamToStr* p_formatter) {
        auto* p_button =
            new UGeneralImgIndicatorTouchPadBottomButton(m_pBottomBar, 0, n_x, 0, a, m_pBottomBar->GetHeight());
        // The function id ties the button to the side or nodule function that Initial enables or
        // disables. It is set, like the formatter, before InitParam.
        p_button->SetFuncId(n_func);
        p_button->SetCaption(Tr(sz_caption));
        p_button->SetParamToStr(p_formatter);
        p_button->SetForcePaintBackGround(false);
        p_button->InitParam();
        p_button->SetVisible(true);
        p_button->Show();
    };
    make_button(0, s_nSideFuncId, "Side_Thyroid", UMeasKeenThyroidSideStr::Instance());
    // Starts just behind the first gap, in the second column; the other four columns stay without
    // a button.
    make_button(static_cast<short>(a + 4), s_nNoduleFuncId, "Select Nodule", UMeasKeenThyroidNoduleNoStr::Instance());
}
