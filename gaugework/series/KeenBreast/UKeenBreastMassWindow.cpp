/*
 * Shows and edits the findings of one breast mass at a time and writes the findings of the visited
 * masses on confirmation. A load merges analysis and store, fills the widgets and keeps the result
 * in m_displayed, against which edits are later detected. Switching mass or side first stores the
 * widgets as a record in m_vecRecords, then restores the target's record or loads it afresh.
 * Messages from the service and the touch panel, and mail from the combos, all end in these same
 * paths. Close saves if asked, and only afterwards drops the records.
 */
#include "UKeenBreastMassWindow.h"

#include "NLSTranslate.h"
#include "RudevUrudev.h"
#include "UBreastAnalysisItemV2.h"
#include "UButton.h"
#include "UChildMessage.h"
#include "UCmdTouchPadButton.h"
#include "UComboBox.h"
#include "UDBInterface.h"
#include "UDBMeasManage.h"
#include "UKeenBreastMassComboBox.h"
#include "UKeenBreastMassFindings.h"
#include "UKeenBreastMassInfoPanel.h"
#include "UKeenBreastMassTouchPanel.h"
#include "UKeenBreastMassWindowBG.h"
#include "UKeenBreastMassWindowPage1.h"
#include "UKeenBreastMassWindowPage2.h"
#include "ULabel.h"
#include "USysLayer.h"
#include "ULayoutInfoFile.h"
#include "UMeasDataManager.h"
#include "UMeasIdConvertAccessor.h"
#include "UMeasImgInterface.h"
#include "UMeasImgInterfaceMng.h"
#include "UMail.h"
#include "UMessage.h"
#include "UException.h"
#include "UObject.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace
{
constexpr int kMsgFirstMass = 26649;
// The touch panel declares the same numbers as MSG_MASS_LISTS and MSG_SET_FUNC_DISABLE; a change
// has to be made in both places.
constexpr int kMsgMassLists = 26661;
constexpr int kMsgModeA = 26633;
constexpr int kMsgModeB = 26653;
constexpr int kMsgModeC = 26659;
constexpr int kMsgModeD = 26660;
constexpr int kMsgMassFlags = 26665;
constexpr int kMsgShownFindings = 26232;
constexpr int kMsgSetFuncDisable = 16781346;
constexpr int kPubMassKey = 26656;
constexpr int kPubSide = 26635;
constexpr int kPubMassNumber = 26636;
constexpr int kPubSideSwitch = 5365;
constexpr int kPubClosed = 5550;
constexpr int kSubDetachMirror = 5541;
constexpr int kMsgLayerClose = 26228;
constexpr int kReqFindingChanged = 5540;
constexpr int kFuncRight = 149;
constexpr int kFuncLeft = 150;
constexpr int kFuncArchitectural = 151;
constexpr int kFuncDuct = 152;
constexpr int kFuncEdema = 153;

BREAST_ANAYLSIS_ITEM Item(int n_item) { return static_cast<BREAST_ANAYLSIS_ITEM>(n_item); }

std::vector<int> ItemValues(int n_item)
{
    std::vector<int> vec;
    for (BREAST_ANAYLSIS_VALUE e : GetBreastAnaylsisItemAvaiableValues(Item(n_item)))
        vec.push_back(e);
    return vec;
}

// Function ids go through the accessor before they reach a button or the UI centre. With no
// accessor the internal id is used unchanged, so 149 stays 149.
int ExternalFuncId(int n_id)
{
    int32_t n_external = n_id;
    if (UMeasIdConvertAccessor* p_convert = UMeasIdConvertAccessorMng::Instance()->GetAccessor())
        p_convert->ConvertMeasFuncId2External(n_external);
    return n_external;
}

// A null button is passed over, which lets callers hand in page buttons without checking them. The
// selection is set last, after the function id and InitParam.
void SetButton(UCmdTouchPadButton* p_button, int n_func, bool b_selected)
{
    if (p_button == nullptr)
        return;
    p_button->SetFuncId(ExternalFuncId(n_func));
    p_button->InitParam();
    p_button->SetSelected(b_selected);
}

void SortUnique(std::vector<int>& vec)
{
    std::sort(vec.begin(), vec.end());
    vec.erase(std::unique(vec.begin(), vec.end()), vec.end());
}

void SetLabelText(ULabel* p_label, const std::string& str_text)
{
    if (p_label != nullptr)
        p_label->SetCaption(str_text.c_str());
}

// Constructing a std::string from a null pointer is undefined, so a missing widget and a missing
// caption both become the empty text here.
std::string CaptionOf(UWidget* p_widget)
{
    const char* sz = p_widget != nullptr ? p_widget->GetCaption() : nullptr;
    return sz != nullptr ? sz : "";
}

UObject* SystemLayer() { return RudevUrudev::GetSysLayer(); }

// Without a layout file each key reads as 0, and the window is then created at position 0 with
// size 0.
int LayoutKey(const char* sz_key)
{
    ULayoutInfoFile* p_layout = ULayoutInfoFile::GetInstance();
    return p_layout != nullptr ? p_layout->GetKeyValue(sz_key) : 0;
}
} // namespace

// Shared by all windows of this class. It has to be set before a window is constructed, because
// the constructor is where it is called; while it is null that step is skipped.
UMeasPresetPageTools::ViewCreator UKeenBreastMassWindow::m_pViewCreator = nullptr;

UKeenBreastMassWindow::UKeenBreastMassWindow(UObject* p_touch_panel_parent)
    : UWidget(SystemLayer(), ID_WINDOW,
              static_cast<short>(LayoutKey("IMAGE_LIST_POSI_X")), static_cast<short>(LayoutKey("IMAGE_LIST_POSI_Y")),
              static_cast<short>(LayoutKey("IMAGE_LIST_WIDTH")), static_cast<short>(LayoutKey("IMAGE_LIST_HEIGHT")))
{
    // Gives m_displayed a defined empty state before the first load, since FinishLoad carries the
    // associated features over from it.
    m_displayed = MakeEmptyMassResult();
    if (m_pViewCreator != nullptr)
        m_pViewCreator(this);
    CreateChildMailQueue(8);
    // The service names the mass to show first; no answer, or one without
    // a side and a mass, leaves the window without a mass.
    std::vector<int> vec_first;
    // The address of the local vector travels in LParam, and the code after the call reads what
    // the receiver put there, so this has to be a synchronous send.
    SendSyncMessage(ID_BREAST_ANALYSIS, kMsgFirstMass, 0, reinterpret_cast<intptr_t>(&vec_first));
    // An answer of {2, 3} opens mass 3 of side 2. A side other than 1 or 2, or a mass number below
    // 1, is taken as no mass.
    if (vec_first.size() >= 2 && (vec_first[0] == 1 || vec_first[0] == 2) && vec_first[1] >= 1)
    {
        m_bHasMass = true;
        // The initial pair is what LoadCurrentMass and its loaders read; SwitchMass and SwitchSide
        // move m_nSide, m_nMass and m_nFocusMass and leave the initial pair alone.
        m_nInitialSide = m_nSide = vec_first[0];
        m_nInitialMass = m_nMass = m_nFocusMass = vec_first[1];
    }
    LoadCurrentMass();
    SubscribeMessage(kSubDetachMirror);
}

UKeenBreastMassWindow::~UKeenBreastMassWindow()
{
    // The window owns both panels. A mirror detached through kSubDetachMirror has already left
    // m_pMirror null, and deleting a null pointer does nothing.
    delete m_pInfoPanel;
    delete m_pMirror;
    UnSubscribeMessage(kSubDetachMirror);
}

UKeenBreastMassWindow::SideMap UKeenBreastMassWindow::AskSideMap()
{
    // The reply is the address of a map, carried as an integer. The map is copied before
    // returning, so callers can keep iterators into their own copy while sending further messages.
    // A zero reply becomes an empty map.
    const auto* p_map = reinterpret_cast<const SideMap*>(
        static_cast<intptr_t>(SendSyncMessage(ID_BREAST_ANALYSIS, kMsgMassLists, 1, 0)));
    return p_map != nullptr ? *p_map : SideMap();
}

// The analysis alone, before any stored value is considered. Without an image interface the result
// stays empty. The category setting is applied last because it may turn the category the analysis
// gave into -1.
UKeenBreastMassAnalyseResult UKeenBreastMassWindow::AnalysisResult(int n_side, int n_mass)
{
    UKeenBreastMassAnalyseResult result = MakeEmptyMassResult();
    std::map<int, std::vector<int>> map_masses;
    // WParam 0 with a side in LParam asks about that one side, whereas AskSideMap sends WParam 1
    // for all sides.
    if (const auto* p_map = reinterpret_cast<const std::map<int, std::vector<int>>*>(
            static_cast<intptr_t>(SendSyncMessage(ID_BREAST_ANALYSIS, kMsgMassLists, 0, n_side))))
        map_masses = *p_map;
    if (UMeasImgInterface* p_img = UMeasImgInterfaceMng::GetInstance()->GetImgInterface())
        p_img->GetKeenBreastMassAnalyisResult(result, n_side, n_mass, map_masses);
    ApplyAlgorithmCategorySetting(result);
    return result;
}

uint32_t UKeenBreastMassWindow::CategoryColour(int n_row) { return AssessmentRowColour(n_row); }

// The state of a window without a mass: texts are emptied, the mass combo is cleared and disabled,
// and both side buttons are disabled together with their functions. ShowMassHeader enables the
// combo again.
void UKeenBreastMassWindow::ShowNoMass()
{
    SetLabelText(m_pLabelPosition, "");
    SetLabelText(m_pLabelSize, "");
    if (m_pComboMassNum != nullptr)
    {
        m_pComboMassNum->Clear();
        m_pComboMassNum->SetEnable(false);
    }
    for (UCmdTouchPadButton* p_button : {m_pBtnLeft, m_pBtnRight})
        if (p_button != nullptr)
            p_button->SetEnable(false);
    SetFuncDisabled(kFuncRight, true);
    SetFuncDisabled(kFuncLeft, true);
}

void UKeenBreastMassWindow::LoadCurrentMass()
{
    if (!m_bHasMass)
    {
        ShowNoMass();
        return;
    }
    // The four answers choose the source of the findings. d forces a merge. With a, no b means the
    // store alone, b with c the analysis, b without c a merge. Without a, c means the analysis, b
    // without c a merge, and neither the analysis again. So a and b set with c clear gives
    // LoadMergedFindings.
    const bool a = SendSyncMessage(ID_BREAST_ANALYSIS, kMsgModeA, 0, 1) == 1;
    const bool b = SendSyncMessage(ID_BREAST_ANALYSIS, kMsgModeB, 0, 1) == 1;
    const bool c = SendSyncMessage(ID_BREAST_ANALYSIS, kMsgModeC, 0, 1) == 1;
    const bool d = SendSyncMessage(ID_BREAST_ANALYSIS, kMsgModeD, 0, 0) == 1;
    if (d)
    {
        // The pair is sent before the merge, as side then mass number; the array lives only in
        // this block, so its address is good only during the call.
        int key[2] = {m_nInitialSide, m_nInitialMass};
        SendSyncMessage(ID_BREAST_ANALYSIS, kMsgMassLists, 4, reinterpret_cast<intptr_t>(key));
        LoadMergedFindings();
    }
    else if (a)
    {
        if (!b)
            LoadStoredFindings();
        else if (c)
            LoadAnalysisFindings();
        else
            LoadMergedFindings();
    }
    else if (c)
        LoadAnalysisFindings();
    else if (b)
        LoadMergedFindings();
    else
        LoadAnalysisFindings();

    // Published after the findings are on the widgets. The mass number goes by address and the
    // side by value in WParam.
    PublishMessage(kPubMassKey, static_cast<short>(m_nSide), reinterpret_cast<intptr_t>(&m_nMass));
    if (m_pInfoPanel != nullptr)
        m_pInfoPanel->ShowMassInfo(m_nSide, m_nMass, ReadMassSize(m_nSide, m_nMass));
    if (m_pMirror != nullptr)
    {
        // These codes are also handled in HandleSyncMessage, which answers only WParam 2, 3 and 9;
        // the 25 used for announcements passes through there without effect.
        PublishMessage(kPubSide, 25, m_nSide);
        PublishMessage(kPubMassNumber, 25, m_nMass);
    }
}

// The common end of the three first loads. The order matters: ShowAssociatedFeatures writes its
// five fields into m_displayed, and only then is m_displayed replaced by the shown result with
// those fields carried over. Replacing it earlier or as a whole would lose the stored features
// from the baseline.
void UKeenBreastMassWindow::FinishLoad(const UKeenBreastMassAnalyseResult& shown, bool b_features_from_store)
{
    ShowMassHeader(shown, m_nInitialSide, m_nInitialMass);
    ShowFindings(shown);
    ShowAssociatedFeatures(b_features_from_store, m_nInitialSide, m_nInitialMass, nullptr);
    // The receiver gets a writable address, so it is given a separate copy; whatever it changes
    // there does not reach the baseline built below.
    UKeenBreastMassAnalyseResult sent = shown;
    SendSyncMessage(ID_BREAST_ANALYSIS, kMsgShownFindings, 0, reinterpret_cast<intptr_t>(&sent));
    // The associated features keep what ShowAssociatedFeatures put in.
    UKeenBreastMassAnalyseResult displayed = shown;
    displayed.bArchitecturalDistortion = m_displayed.bArchitecturalDistortion;
    displayed.bDuctChanges = m_displayed.bDuctChanges;
    displayed.bEdema = m_displayed.bEdema;
    displayed.vecSkinChanges = m_displayed.vecSkinChanges;
    displayed.nElasticity = m_displayed.nElasticity;
    m_displayed = displayed;
}

void UKeenBreastMassWindow::LoadMergedFindings()
{
    FinishLoad(MergeFindings(AnalysisResult(m_nInitialSide, m_nInitialMass), m_nInitialSide, m_nInitialMass, true),
               true);
}

void UKeenBreastMassWindow::LoadStoredFindings()
{
    // Merging an empty analysis with the store leaves only stored values to show, and the last
    // argument keeps the analysis lists out as well.
    FinishLoad(MergeFindings(MakeEmptyMassResult(), m_nInitialSide, m_nInitialMass, false), true);
}

void UKeenBreastMassWindow::LoadAnalysisFindings()
{
    // The false below keeps ShowAssociatedFeatures from reading the store, so it will not replace
    // this list; it has to be emptied here.
    m_vecSkinChanges.clear();
    FinishLoad(AnalysisResult(m_nInitialSide, m_nInitialMass), false);
}

// Loads a mass that has no kept record, for SwitchMass and SwitchSide. Unlike the first load it
// takes side and mass as arguments, does not send the shown findings to the service, and refreshes
// the touch panel itself. The result it ends with becomes the baseline for the edited marks.
void UKeenBreastMassWindow::LoadMassFindings(int n_side, int n_mass)
{
    // ShowAssociatedFeatures appends to the skin changes in m_displayed, so the former mass's
    // values must be gone before it runs.
    m_displayed = MakeEmptyMassResult();
    bool b_stored_lists_only = false;
    using FlagMap = std::map<int, std::map<int, std::pair<std::vector<int>, int>>>;
    if (const auto* p_flags = reinterpret_cast<const FlagMap*>(
            static_cast<intptr_t>(SendSyncMessage(ID_BREAST_ANALYSIS, kMsgMassFlags, 0, 0))))
    {
        const auto side_it = p_flags->find(n_side);
        if (side_it != p_flags->end())
        {
            const auto mass_it = side_it->second.find(n_mass);
            // The map leads from side to mass to a pair whose list begins with a flag word. Bit 0
            // restricts margins and calcifications to the stored lists: 1 or 3 sets it, 2 does
            // not. A missing side, mass or list leaves the analysis lists in.
            if (mass_it != side_it->second.end() && !mass_it->second.first.empty())
                b_stored_lists_only = (mass_it->second.first.front() & 1) != 0;
        }
    }
    UKeenBreastMassAnalyseResult merged =
        MergeFindings(AnalysisResult(n_side, n_mass), n_side, n_mass, !b_stored_lists_only);
    ShowMassHeader(merged, n_side, n_mass);
    ShowFindings(merged);
    UKeenBreastMassRecord record;
    // The record receives the associated features read from the store; merged does not have them
    // until they are copied over further down.
    ShowAssociatedFeatures(true, n_side, n_mass, &record);
    record.result = merged;
    record.strPositionText = CaptionOf(m_pLabelPosition);
    if (m_pMirror != nullptr)
        m_pMirror->ShowRecord(record);
    merged.bArchitecturalDistortion = m_bArchitectural;
    merged.bDuctChanges = m_bDuct;
    merged.bEdema = m_bEdema;
    merged.vecSkinChanges = m_vecSkinChanges;
    merged.nElasticity = m_displayed.nElasticity;
    // The earlier ShowRecord used a result without skin changes and elasticity from this read; the
    // completed result brings them to the mirror too.
    if (m_pMirror != nullptr)
        m_pMirror->ShowResult(merged);
    // From here on, saving compares the widgets with this result. It must be set after the widgets
    // are filled and the associated features copied in.
    m_displayed = merged;
}

void UKeenBreastMassWindow::SetFuncDisabled(int n_meas_func, bool b_disabled)
{
    SendSyncMessage(ID_UI_CENTRE, kMsgSetFuncDisable, b_disabled ? 1 : 0, ExternalFuncId(n_meas_func));
}

// Size and position are read for the mass passed in, while the highlighted side and the selected
// mass row follow the result. Side 1 is left; any other side counts as right.
void UKeenBreastMassWindow::ShowMassHeader(const UKeenBreastMassAnalyseResult& result, int n_side, int n_mass)
{
    for (UCmdTouchPadButton* p_button : {m_pBtnLeft, m_pBtnRight})
        if (p_button != nullptr)
            p_button->SetTextFont("Label");
    SetLabelText(m_pLabelPosition, FormatMassPosition(ReadMassPosition(n_side, n_mass)));
    SetLabelText(m_pLabelSize, FormatMassSize(ReadMassSize(n_side, n_mass)));
    m_bLeftCurrent = result.nSide == 1;
    m_bRightCurrent = !m_bLeftCurrent;
    const SideMap sides = AskSideMap();
    SetButton(m_pBtnRight, kFuncRight, m_bRightCurrent);
    SetButton(m_pBtnLeft, kFuncLeft, m_bLeftCurrent);
    // With both sides listed, both buttons work. With one, only the button of the shown side does:
    // a lone entry for side 2 with side 2 shown disables left and enables right. An empty map
    // leaves the buttons and functions as they are.
    if (sides.size() == 1 || sides.size() == 2)
    {
        const bool b_left_on = sides.size() == 2 || m_bLeftCurrent;
        const bool b_right_on = sides.size() == 2 || m_bRightCurrent;
        if (m_pBtnLeft != nullptr)
            m_pBtnLeft->SetEnable(b_left_on);
        if (m_pBtnRight != nullptr)
            m_pBtnRight->SetEnable(b_right_on);
        SetFuncDisabled(kFuncLeft, !b_left_on);
        SetFuncDisabled(kFuncRight, !b_right_on);
    }
    if (m_pComboMassNum != nullptr)
    {
        m_pComboMassNum->SetEnable(true);
        m_pComboMassNum->Clear();
        const auto it = sides.find(result.nSide);
        if (it != sides.end())
        {
            for (int n : it->second)
            {
                char sz_row[32];
                std::snprintf(sz_row, sizeof(sz_row), "%s%d", "MASS ", n);
                // The row carries the mass number as its data, so ComboValue gives the number and
                // not the row; in a side listing masses 1 and 4, the second row yields 4.
                const int n_row = m_pComboMassNum->InsertString(sz_row, -1, n);
                if (n == result.nMassNo)
                    m_pComboMassNum->SetCurSel(n_row);
            }
        }
    }
    // The key of the mass on the widgets, with the number kept one lower: mass 3 is held as 2.
    // SwitchMass and SwitchSide add 1 when they store the outgoing mass.
    m_mapMassKey = {{result.nSide, result.nMassNo - 1}};
}

// Selects a category row and gives the combo that row's text colour. A row outside the combo,
// including the -1 of a category without a row, changes nothing.
void UKeenBreastMassWindow::SetCategoryRow(int n_row)
{
    if (m_pComboAssessment == nullptr || n_row < 0 || n_row >= m_pComboAssessment->GetCount())
        return;
    m_pComboAssessment->SetCurSel(n_row);
    m_nCategoryColour = CategoryColour(n_row);
    m_pComboAssessment->SetLabelTextColor(m_nCategoryColour);
}

// Fills the widgets from a result, for a fresh load and for a kept record alike. If either page is
// missing it returns at once, so the assessment combo and the likelihood labels are not touched
// either. Skin changes, elasticity and the three feature buttons are filled elsewhere.
void UKeenBreastMassWindow::ShowFindings(const UKeenBreastMassAnalyseResult& result)
{
    if (m_pFeatures == nullptr || m_pFeatures->GetFirstPage() == nullptr || m_pFeatures->GetSecondPage() == nullptr)
        return;
    UKeenBreastMassWindowPage1* p1 = m_pFeatures->GetFirstPage();
    UKeenBreastMassWindowPage2* p2 = m_pFeatures->GetSecondPage();
    FillValueCombo(p1->m_pComboShape, ItemValues(9044), result.nShape);
    FillValueCombo(p1->m_pComboOrientation, ItemValues(9045), result.nOrientation);
    FillValueCombo(p1->m_pComboEchoPattern, ItemValues(9047), result.nEchoPattern);
    FillValueCombo(p1->m_pComboPosteriorFeatures, ItemValues(9048), result.nPosteriorFeatures);
    FillValueCombo(p2->m_pComboVascularity, ItemValues(9062), result.nVascularity);

    if (UKeenBreastMassComboBox* p_calc = p1->m_pComboCalcifications)
    {
        p_calc->Clear();
        p_calc->InsertString(" ", -1, -1);
        for (int n_value : {100, 101, 102})
            p_calc->InsertString(GetAnalysisItemValueName(static_cast<BREAST_ANAYLSIS_VALUE>(n_value)).c_str(), -1,
                                 n_value);
        std::vector<int> vec_rows;
        for (int v : result.vecCalcifications)
            if (v != -1 && v != 0xFFFF && v != -0xFFFF && v != -0x10000)
                vec_rows.push_back(v - 99);
        SortUnique(vec_rows);
        p_calc->SetSelection(vec_rows);
        p_calc->RefreshCaption();
    }
    if (UKeenBreastMassComboBox* p_margin = p1->m_pComboMargin)
    {
        p_margin->Clear();
        p_margin->InsertString(" ", -1, -1);
        p_margin->InsertString(GetAnalysisItemValueName(static_cast<BREAST_ANAYLSIS_VALUE>(26)).c_str(), -1, 26);
        p_margin->InsertString(NLSTranslate(const_cast<char*>("Not Circumscribed")), -1, -2);
        for (int n_value : {27, 28, 29, 30})
            p_margin->InsertString(
                ("    " + GetAnalysisItemValueName(static_cast<BREAST_ANAYLSIS_VALUE>(n_value))).c_str(), -1,
                n_value);
        std::vector<int> vec_rows;
        // Value 26 is row 1, and row 2 is the Not Circumscribed caption with data -2, which moves
        // the rest down: 27 is row 3 and 30 is row 6. That is why 26 has its own case and the
        // others subtract 24.
        for (int v : result.vecMargins)
            if (v == 26)
                vec_rows.push_back(1);
            else if (v != -1 && v != 0xFFFF)
                vec_rows.push_back(v - 24);
        SortUnique(vec_rows);
        p_margin->SetSelection(vec_rows);
        p_margin->RefreshCaption();
    }
    if (m_pComboAssessment != nullptr)
    {
        static const char* const kRows[] = {"", "0", "1", "2", "3", "4A", "4B", "4C", "5", "6"};
        // Runs parallel to kRows, which also sets the loop's length, so both arrays must grow
        // together. Value 68 stands behind 4A; 67 has no row of its own.
        static const int kValues[] = {62, 63, 64, 65, 66, 68, 69, 70, 71, 72};
        m_pComboAssessment->Clear();
        for (size_t i = 0; i < std::size(kRows); ++i)
            m_pComboAssessment->InsertString(kRows[i], -1, kValues[i]);
        const int n_row = AssessmentRowOfCategory(result.nAssessmentCategory);
        if (n_row >= 0)
            SetCategoryRow(n_row);
    }
    if (m_pLabelPossibly != nullptr)
    {
        m_pLabelPossibly->SetCaption(NLSTranslate(const_cast<char*>("Possibly malignant")));
        m_pLabelPossibly->SetTextAlign(static_cast<UTextHAlign>(0), static_cast<UTextVAlign>(1));
    }
    if (m_pLabelPossiblyValue != nullptr && result.nLikelihood != -1)
    {
        char sz_text[32];
        std::snprintf(sz_text, sizeof(sz_text), "%d%s", result.nLikelihood, "%");
        m_pLabelPossiblyValue->SetCaption(sz_text);
        m_pLabelPossiblyValue->SetTextAlign(static_cast<UTextHAlign>(0), static_cast<UTextVAlign>(1));
    }
    // Both labels are kept hidden, but the value label's caption is still in use: FillMassRecord
    // keeps it and SaveDisplayedMass reads the stored likelihood number from it.
    for (ULabel* p_label : {m_pLabelPossibly, m_pLabelPossiblyValue})
        if (p_label != nullptr)
        {
            p_label->Hide();
            p_label->SetCanBeVisible(false);
        }
}

// Rows are blank, 50 and 51, so a value becomes row v - 49 and 51 selects row 2. b_drop_unset also
// leaves out 0xFFFF; the load from the store asks for that, the restore of a record does not.
void UKeenBreastMassWindow::FillSkinChanges(const std::vector<int>& vec_values, bool b_drop_unset)
{
    if (m_pFeatures == nullptr || m_pFeatures->GetSecondPage() == nullptr)
        return;
    UKeenBreastMassComboBox* p_skin = m_pFeatures->GetSecondPage()->m_pComboSkinChanges;
    if (p_skin == nullptr)
        return;
    p_skin->Clear();
    p_skin->InsertString(" ", -1, -1);
    p_skin->InsertString(GetAnalysisItemValueName(static_cast<BREAST_ANAYLSIS_VALUE>(50)).c_str(), -1, 50);
    p_skin->InsertString(GetAnalysisItemValueName(static_cast<BREAST_ANAYLSIS_VALUE>(51)).c_str(), -1, 51);
    std::vector<int> vec_rows;
    for (int v : vec_values)
        if (v != 0 && v != -1 && (!b_drop_unset || v != 0xFFFF))
            vec_rows.push_back(v - 49);
    SortUnique(vec_rows);
    p_skin->SetSelection(vec_rows);
    p_skin->RefreshCaption();
}

// Puts the three member flags on the second page's buttons. RestoreMassRecord sets the same
// buttons from its record instead.
void UKeenBreastMassWindow::SetFeatureButtons()
{
    if (m_pFeatures == nullptr || m_pFeatures->GetSecondPage() == nullptr)
        return;
    UKeenBreastMassWindowPage2* p2 = m_pFeatures->GetSecondPage();
    SetButton(p2->m_pBtnArchitectural, kFuncArchitectural, m_bArchitectural);
    SetButton(p2->m_pBtnDuctChanges, kFuncDuct, m_bDuct);
    SetButton(p2->m_pBtnEdema, kFuncEdema, m_bEdema);
}

// Reads the associated features of a mass from the store into the members and m_displayed, then
// shows them. With b_from_store false nothing is read: the flags stay as they are, and the
// skin-change and elasticity combos are filled from empty values. p_record, when given, receives
// what was shown.
void UKeenBreastMassWindow::ShowAssociatedFeatures(bool b_from_store, int n_side, int n_mass,
                                                   UKeenBreastMassRecord* p_record)
{
    int n_elasticity = 0;
    std::vector<int> vec_skin;
    if (b_from_store)
    {
        // Without a store (reported) every item reads as missing.
        UDBInterface db(UMeasDataManager::Instance()->GetCurMeasDB());
        const auto e_side = static_cast<QUAL_LOC_ENUM>(n_side);
        const auto e_mass = static_cast<QUAL_MASSNO_ENUM>(n_mass);
        // -100 reports a missing item or a missing store. It differs from the three feature
        // values, so a missing feature reads as cleared, and the elasticity below can tell it from
        // a stored -1.
        const auto plain = [&](int n_item) {
            int n_value = -1;
            if (db.GetDataSource() == nullptr ||
                !UBreastAnalysisItemV2::GetAnalysisItemFromDB(Item(n_item), &db, e_side, e_mass, n_value,
                                                              BreastAnalysisItem()))
                return -100;
            return n_value;
        };
        m_bArchitectural = plain(9052) == 48;
        m_bDuct = plain(9053) == 49;
        m_bEdema = plain(9055) == 52;
        if (db.GetDataSource() != nullptr)
            UBreastAnalysisItemV2::GetAnalysisItemFromDB(Item(9054), &db, e_side, e_mass, vec_skin);
        // The member is replaced while the list in m_displayed is added to, so the latter is
        // expected to be empty on entry.
        m_vecSkinChanges = vec_skin;
        m_displayed.bArchitecturalDistortion = m_bArchitectural;
        m_displayed.bDuctChanges = m_bDuct;
        m_displayed.bEdema = m_bEdema;
        m_displayed.vecSkinChanges.insert(m_displayed.vecSkinChanges.end(), vec_skin.begin(), vec_skin.end());
        const int n_stored = plain(9059);
        // A missing elasticity becomes 0; both save paths treat 0 like -1 and write -1.
        n_elasticity = n_stored == -100 ? 0 : n_stored;
        m_displayed.nElasticity = n_elasticity;
    }
    FillSkinChanges(vec_skin, true);
    if (m_pFeatures != nullptr && m_pFeatures->GetSecondPage() != nullptr)
        FillValueCombo(m_pFeatures->GetSecondPage()->m_pComboElasticity, ItemValues(9059), n_elasticity);
    SetFeatureButtons();
    if (p_record != nullptr)
    {
        p_record->bArchitectural = m_bArchitectural;
        p_record->bDuct = m_bDuct;
        p_record->bEdema = m_bEdema;
        p_record->vecSkinChanges = vec_skin;
        p_record->nElasticity = n_elasticity;
    }
    if (m_pFeatures != nullptr)
    {
        if (m_pFeatures->GetFirstPage() != nullptr)
            m_pFeatures->GetFirstPage()->Repaint();
        if (m_pFeatures->GetSecondPage() != nullptr)
            m_pFeatures->GetSecondPage()->Repaint();
    }
}

// The value behind the selected row. -1 means a missing combo, no selection or a selection past
// the end, and also the blank row, whose data is -1.
int UKeenBreastMassWindow::ComboValue(UComboBox* p_combo)
{
    if (p_combo == nullptr || p_combo->GetCurSel() < 0 || p_combo->GetCurSel() >= p_combo->GetCount())
        return -1;
    return static_cast<int>(p_combo->GetData(p_combo->GetCurSel()));
}

int UKeenBreastMassWindow::SelectedMassNumber() { return ComboValue(m_pComboMassNum); }

// Takes the state of the widgets into a record. It must run while they still show the given mass
// and m_displayed still is that mass's baseline, that is, before a restore or a load. When the
// pages are missing only the key, the category, the label texts and the baseline are set.
void UKeenBreastMassWindow::FillMassRecord(UKeenBreastMassRecord& record, int n_side, int n_mass)
{
    record.result.nSide = n_side;
    record.result.nMassNo = n_mass;
    const int n_row = m_pComboAssessment != nullptr ? m_pComboAssessment->GetCurSel() : -1;
    record.result.nAssessmentCategory = CategoryOfAssessmentRow(n_row);
    if (m_pFeatures != nullptr && m_pFeatures->GetFirstPage() != nullptr && m_pFeatures->GetSecondPage() != nullptr)
    {
        UKeenBreastMassWindowPage1* p1 = m_pFeatures->GetFirstPage();
        UKeenBreastMassWindowPage2* p2 = m_pFeatures->GetSecondPage();
        record.result.nEchoPattern = ComboValue(p1->m_pComboEchoPattern);
        record.result.nOrientation = ComboValue(p1->m_pComboOrientation);
        record.result.nPosteriorFeatures = ComboValue(p1->m_pComboPosteriorFeatures);
        record.result.nShape = ComboValue(p1->m_pComboShape);
        record.result.nVascularity = ComboValue(p2->m_pComboVascularity);
        // Drops 0 and the blank row's -1, so a combo with nothing but its blank row chosen gives
        // an empty list.
        const auto chosen = [](UKeenBreastMassComboBox* p_combo) {
            std::vector<int32_t> vec;
            if (p_combo != nullptr)
                for (int v : p_combo->GetSelectedValues())
                    if (v != 0 && v != -1)
                        vec.push_back(v);
            return vec;
        };
        record.result.vecCalcifications = chosen(p1->m_pComboCalcifications);
        record.result.vecMargins = chosen(p1->m_pComboMargin);
        record.bArchitectural = p2->m_pBtnArchitectural != nullptr && p2->m_pBtnArchitectural->IsSelected();
        record.bDuct = p2->m_pBtnDuctChanges != nullptr && p2->m_pBtnDuctChanges->IsSelected();
        record.bEdema = p2->m_pBtnEdema != nullptr && p2->m_pBtnEdema->IsSelected();
        record.result.bArchitecturalDistortion = record.bArchitectural;
        record.result.bDuctChanges = record.bDuct;
        record.result.bEdema = record.bEdema;
        // The record keeps the selection as it is, for refilling the combo, while the result's
        // list goes through the filter above.
        record.vecSkinChanges =
            p2->m_pComboSkinChanges != nullptr ? p2->m_pComboSkinChanges->GetSelectedValues() : std::vector<int>();
        record.nElasticity = ComboValue(p2->m_pComboElasticity);
        record.result.nElasticity = record.nElasticity;
        record.result.vecSkinChanges = chosen(p2->m_pComboSkinChanges);
    }
    record.strSizeText = CaptionOf(m_pLabelSize);
    record.strPositionText = CaptionOf(m_pLabelPosition);
    record.strProbabilityText = CaptionOf(m_pLabelPossiblyValue);
    record.baseline = m_displayed;
}

// Puts a kept record back on the widgets without reading findings from the store, so choices made
// before the switch reappear. Without a record for the mass it does nothing; callers ask
// HasMassRecord first and load otherwise.
void UKeenBreastMassWindow::RestoreMassRecord(int n_side, int n_mass)
{
    const auto it = std::find_if(m_vecRecords.begin(), m_vecRecords.end(), [&](const UKeenBreastMassRecord& r) {
        return r.result.nSide == n_side && r.result.nMassNo == n_mass;
    });
    if (it == m_vecRecords.end())
        return;
    // A copy, so the calls below do not depend on the element staying in place in m_vecRecords.
    const UKeenBreastMassRecord record = *it;
    ShowFindings(record.result);
    FillSkinChanges(record.vecSkinChanges, false);
    if (m_pFeatures != nullptr && m_pFeatures->GetSecondPage() != nullptr)
    {
        FillValueCombo(m_pFeatures->GetSecondPage()->m_pComboElasticity, ItemValues(9059), record.nElasticity);
        UKeenBreastMassWindowPage2* p2 = m_pFeatures->GetSecondPage();
        SetButton(p2->m_pBtnArchitectural, kFuncArchitectural, record.bArchitectural);
        SetButton(p2->m_pBtnDuctChanges, kFuncDuct, record.bDuct);
        SetButton(p2->m_pBtnEdema, kFuncEdema, record.bEdema);
    }
    // ShowFindings may have written a likelihood caption already; the kept text has to be set
    // after it to prevail.
    SetLabelText(m_pLabelPossiblyValue, record.strProbabilityText);
    SetLabelText(m_pLabelSize, record.strSizeText);
    SetLabelText(m_pLabelPosition, record.strPositionText);
    if (m_pComboMassNum != nullptr)
    {
        m_pComboMassNum->Clear();
        const SideMap sides = AskSideMap();
        const auto side_it = sides.find(n_side);
        // The lists are asked for again, so the rows show the masses the service lists now. A side
        // no longer listed leaves the combo empty.
        if (side_it != sides.end())
            for (int n : side_it->second)
            {
                char sz_row[32];
                std::snprintf(sz_row, sizeof(sz_row), "%s%d", "MASS ", n);
                const int n_row = m_pComboMassNum->InsertString(sz_row, -1, n);
                if (n == n_mass)
                    m_pComboMassNum->SetCurSel(n_row);
            }
    }
    if (m_pMirror != nullptr)
        m_pMirror->ShowRecord(record);
}

bool UKeenBreastMassWindow::HasMassRecord(int n_side, int n_mass) const
{
    return std::any_of(m_vecRecords.begin(), m_vecRecords.end(), [&](const UKeenBreastMassRecord& r) {
        return r.result.nSide == n_side && r.result.nMassNo == n_mass;
    });
}

// Keeps at most one record per side and mass: a known mass is overwritten in place, a new one is
// appended. Leaving mass 2, returning and leaving it again therefore still gives one record,
// holding the latest widget state.
void UKeenBreastMassWindow::StoreMassRecord(int n_side, int n_mass)
{
    for (UKeenBreastMassRecord& record : m_vecRecords)
        if (record.result.nSide == n_side && record.result.nMassNo == n_mass)
        {
            FillMassRecord(record, n_side, n_mass);
            return;
        }
    UKeenBreastMassRecord record;
    FillMassRecord(record, n_side, n_mass);
    m_vecRecords.push_back(record);
}

// Moves to another mass on the current side. The outgoing mass is stored first, because the
// restore or load that follows overwrites the widgets. Key, current number and focus are updated
// only after that.
void UKeenBreastMassWindow::SwitchMass(int n_mass)
{
    const int n_side = m_nSide;
    int n_published = n_mass;
    PublishMessage(kPubMassKey, static_cast<short>(n_side), reinterpret_cast<intptr_t>(&n_published));
    // The outgoing mass comes from this key and not from the combo, which already shows the new
    // number when the user picked it there. Without a displayed mass the map can be empty, and
    // nothing is stored.
    for (const auto& key : m_mapMassKey)
        StoreMassRecord(key.first, key.second + 1);
    if (HasMassRecord(n_side, n_mass))
        RestoreMassRecord(n_side, n_mass);
    else
        LoadMassFindings(n_side, n_mass);
    m_mapMassKey = {{n_side, n_mass - 1}};
    m_nMass = n_mass;
    m_nFocusMass = n_mass;
    PublishMessage(kPubMassNumber, 25, n_mass);
}

void UKeenBreastMassWindow::SwitchSide(bool b_left)
{
    if (!m_bHasMass)
        return;
    m_bLeftCurrent = b_left;
    m_bRightCurrent = !b_left;
    if (m_pBtnLeft != nullptr)
        m_pBtnLeft->SetSelected(m_bLeftCurrent);
    if (m_pBtnRight != nullptr)
        m_pBtnRight->SetSelected(m_bRightCurrent);
    PublishMessage(kPubSideSwitch, 0, 0);
    // The same mass number is tried on the other side first. With mass 3 selected and masses 1 and
    // 2 listed there, the switch goes to 1, the first listed. A side that is missing or empty
    // keeps the number.
    int n_mass = SelectedMassNumber();
    const int n_side = b_left ? 1 : 2;
    const SideMap sides = AskSideMap();
    const auto it = sides.find(n_side);
    if (it != sides.end() && !it->second.empty() &&
        std::find(it->second.begin(), it->second.end(), n_mass) == it->second.end())
        n_mass = it->second.front();
    int n_published = n_mass;
    PublishMessage(kPubMassKey, static_cast<short>(n_side), reinterpret_cast<intptr_t>(&n_published));
    // The record must be taken before m_nSide changes and the widgets are refilled; its key still
    // names the side being left.
    for (const auto& key : m_mapMassKey)
        StoreMassRecord(key.first, key.second + 1);
    m_nSide = n_side;
    if (HasMassRecord(n_side, n_mass))
        RestoreMassRecord(n_side, n_mass);
    else
        LoadMassFindings(n_side, n_mass);
    m_mapMassKey = {{n_side, n_mass - 1}};
    m_nMass = n_mass;
    PublishMessage(kPubSide, 25, n_side);
    m_nFocusMass = n_mass;
    PublishMessage(kPubMassNumber, 25, n_mass);
}

// Answers kPubSide: WParam 9 only asks for the side, 2 steps from left to right and 3 from right
// to left. With a single listed side there is nothing to step to and the step returns 0.
int UKeenBreastMassWindow::AnswerSideParam(short n_wparam)
{
    const SideMap sides = AskSideMap();
    const bool b_one = sides.size() == 1;
    // A single listed side counts as the current one whatever m_nSide says.
    const int c = b_one ? (sides.count(1) != 0 ? 1 : 2) : m_nSide;
    if (n_wparam == 9)
        return c;
    if (!m_bHasMass || (n_wparam != 2 && n_wparam != 3) || b_one)
        return 0;
    int d = c;
    if (n_wparam == 2 && c == 1 && sides.count(2) != 0)
        d = 2;
    if (n_wparam == 3 && c == 2 && sides.count(1) != 0)
        d = 1;
    // The new side is returned only if it also lists the focused mass. With mass 2 focused and
    // only mass 1 on the right, stepping right returns 0 although SwitchSide still moves there and
    // shows mass 1; a return of 0 does not mean that nothing happened.
    int n_result = 0;
    const auto it = sides.find(d);
    if (d != c && it != sides.end() &&
        std::find(it->second.begin(), it->second.end(), m_nFocusMass) != it->second.end())
    {
        n_result = d;
        PublishMessage(kPubSide, 25, d);
    }
    if (it == sides.end())
        return n_result;
    SwitchSide(d == 1);
    return n_result;
}

// Answers kPubMassNumber: 9 asks for the focused mass, 2 looks for the next higher listed number
// up to 10, 3 for the next lower down to 1. There is no wrap-around: with masses 1 and 4, stepping
// up from 1 gives 4, and stepping up again gives 0 and switches nothing.
int UKeenBreastMassWindow::AnswerMassParam(short n_wparam)
{
    const SideMap sides = AskSideMap();
    const auto it = sides.find(m_nSide);
    if (!m_bHasMass || it == sides.end())
        return 0;
    const int b = m_nFocusMass;
    if (n_wparam == 9)
        return b;
    const auto listed = [&](int i) { return std::find(it->second.begin(), it->second.end(), i) != it->second.end(); };
    int n_found = 0;
    if (n_wparam == 2)
    {
        for (int i = b + 1; i <= 10 && n_found == 0; ++i)
            if (listed(i))
                n_found = i;
    }
    else if (n_wparam == 3)
    {
        for (int i = b - 1; i >= 1 && n_found == 0; --i)
            if (listed(i))
                n_found = i;
    }
    if (n_found == 0 || n_found == b)
        return 0;
    // Announced before the switch, while the widgets still show the old mass; SwitchMass announces
    // it again when it has finished.
    PublishMessage(kPubMassNumber, 25, n_found);
    SwitchMass(n_found);
    return n_found;
}

bool UKeenBreastMassWindow::FeatureFlag(int n_which) const
{
    return n_which == 0 ? m_bArchitectural : (n_which == 1 ? m_bDuct : m_bEdema);
}

// Flips one feature, 0 architectural, 1 duct, any other edema, and returns the new state. The
// member flag is the master: both buttons are set from it and not toggled themselves, so they
// agree afterwards even if they differed before.
bool UKeenBreastMassWindow::ToggleFeature(int n_which, bool b_mirror_first)
{
    bool& b_flag = n_which == 0 ? m_bArchitectural : (n_which == 1 ? m_bDuct : m_bEdema);
    b_flag = !b_flag;
    UCmdTouchPadButton* p_page_button = nullptr;
    if (m_pFeatures != nullptr && m_pFeatures->GetSecondPage() != nullptr)
    {
        UKeenBreastMassWindowPage2* p2 = m_pFeatures->GetSecondPage();
        p_page_button = n_which == 0 ? p2->m_pBtnArchitectural : (n_which == 1 ? p2->m_pBtnDuctChanges : p2->m_pBtnEdema);
    }
    UCmdTouchPadButton* p_mirror_button = nullptr;
    if (m_pMirror != nullptr)
        p_mirror_button =
            n_which == 0 ? m_pMirror->m_pArchitectural : (n_which == 1 ? m_pMirror->m_pDuctChanges : m_pMirror->m_pEdema);
    // b_mirror_first changes only which button is updated first; a missing button is skipped.
    UCmdTouchPadButton* p_first = b_mirror_first ? p_mirror_button : p_page_button;
    UCmdTouchPadButton* p_second = b_mirror_first ? p_page_button : p_mirror_button;
    for (UCmdTouchPadButton* p_button : {p_first, p_second})
        if (p_button != nullptr)
            p_button->SetSelected(b_flag);
    return b_flag;
}

// List numbers 0, 1 and 2 are margin, calcifications and skin changes, the numbering message 5527
// uses in its LParam. Null is returned for any other number, and also when either page is missing.
UKeenBreastMassComboBox* UKeenBreastMassWindow::MultiCombo(int n_list)
{
    if (m_pFeatures == nullptr || m_pFeatures->GetFirstPage() == nullptr || m_pFeatures->GetSecondPage() == nullptr)
        return nullptr;
    switch (n_list)
    {
    case 0: return m_pFeatures->GetFirstPage()->m_pComboMargin;
    case 1: return m_pFeatures->GetFirstPage()->m_pComboCalcifications;
    case 2: return m_pFeatures->GetSecondPage()->m_pComboSkinChanges;
    default: return nullptr;
    }
}

// Entry point for messages from the touch panel, the service and other senders. Codes 5520 to 5533
// set or query lists, 5530 to 5532 and 5537 to 5539 handle the features, and codes not listed go
// to the base class. The pages may be missing, so each case has to cope with null widgets.
void UKeenBreastMassWindow::HandleSyncMessage(UMessage* p_msg)
{
    const auto select_row = [](UComboBox* p_combo, long long n_row) {
        // The range is checked on the wide number before it is narrowed to int, so a large LParam
        // cannot turn into a valid row.
        if (p_combo != nullptr && n_row >= 0 && n_row < p_combo->GetCount())
            p_combo->SetCurSel(static_cast<int>(n_row));
    };
    const auto set_rows = [](UKeenBreastMassComboBox* p_combo, long long n_param) {
        // LParam is the address of a list of row indexes, not of values; it is only read here, and
        // the sender keeps it.
        const auto* p_rows = reinterpret_cast<const std::vector<int>*>(static_cast<intptr_t>(n_param));
        if (p_combo == nullptr || p_rows == nullptr)
            return;
        p_combo->SetSelection(*p_rows);
        p_combo->RefreshCaption();
    };
    UKeenBreastMassWindowPage1* p1 = m_pFeatures != nullptr ? m_pFeatures->GetFirstPage() : nullptr;
    UKeenBreastMassWindowPage2* p2 = m_pFeatures != nullptr ? m_pFeatures->GetSecondPage() : nullptr;
    switch (p_msg->Message)
    {
    case 0: OnConfirm(nullptr); return;
    case 1: OnCancel(nullptr); return;
    case 2:
        OnCancel(nullptr);
        UWidget::HandleSyncMessage(p_msg);
        return;
    // The sender counts category buttons from 0, while row 0 of the combo is blank: button 4 gives
    // row 5, 4A. A -1 gives row 0, no category.
    case 3: SetCategoryRow(static_cast<int>(p_msg->LParam) + 1); return;
    // LParam is a value, and the offset turns it into a row below the blank one: shape 22 is row
    // 2. The offsets match those the touch panel uses; a value outside the list changes nothing.
    case 5520: select_row(p1 != nullptr ? p1->m_pComboShape : nullptr, p_msg->LParam - 20); return;
    case 5521: select_row(p1 != nullptr ? p1->m_pComboOrientation : nullptr, p_msg->LParam - 23); return;
    case 5522: set_rows(MultiCombo(0), p_msg->LParam); return;
    case 5523: select_row(p1 != nullptr ? p1->m_pComboEchoPattern : nullptr, p_msg->LParam - 30); return;
    case 5524: select_row(p1 != nullptr ? p1->m_pComboPosteriorFeatures : nullptr, p_msg->LParam - 36); return;
    case 5525: set_rows(MultiCombo(1), p_msg->LParam); return;
    case 5526: select_row(p2 != nullptr ? p2->m_pComboVascularity : nullptr, p_msg->LParam - 102); return;
    case 5527:
        if (UKeenBreastMassComboBox* p_combo = MultiCombo(static_cast<int>(p_msg->LParam)))
        {
            const int n_row = p_msg->WParam;
            // Result is set only when the list exists; a row outside the combo answers 0.
            p_msg->Result = n_row >= 0 && n_row < p_combo->GetCount() &&
                                    UKeenBreastMassComboBox::IsMultiChoiceValue(static_cast<int>(p_combo->GetData(n_row)))
                                ? 1
                                : 0;
        }
        return;
    case 5528: set_rows(MultiCombo(2), p_msg->LParam); return;
    case 5529: select_row(p2 != nullptr ? p2->m_pComboElasticity : nullptr, p_msg->LParam - 59); return;
    case 5530:
    case 5531:
    case 5532:
        // WParam 2 toggles and 9 reads the flag into Result. The subtraction turns the three
        // consecutive codes into the feature numbers 0 to 2.
        if (p_msg->WParam == 2)
            ToggleFeature(p_msg->Message - 5530, false);
        else if (p_msg->WParam == 9)
            p_msg->Result = FeatureFlag(p_msg->Message - 5530) ? 1 : 0;
        return;
    case 5535: SwitchSide(false); return;
    case 5536: SwitchSide(true); return;
    case 5537:
    case 5538:
    case 5539: ToggleFeature(p_msg->Message - 5537, true); return;
    case kSubDetachMirror:
        // The cancel has to come first, as Close still hides the mirror through m_pMirror;
        // afterwards the pointer is dropped and the destructor will not delete the panel.
        OnCancel(nullptr);
        m_pMirror = nullptr;
        return;
    case 26269: Hide(); return;
    case 26625: return;
    case kPubSide:
        if (p_msg->WParam == 2 || p_msg->WParam == 3 || p_msg->WParam == 9)
            p_msg->Result = AnswerSideParam(p_msg->WParam);
        return;
    case kPubMassNumber:
        if (p_msg->WParam == 2 || p_msg->WParam == 3 || p_msg->WParam == 9)
            p_msg->Result = AnswerMassParam(p_msg->WParam);
        return;
    default: UWidget::HandleSyncMessage(p_msg); return;
    }
}

// Brings one changed finding from the pages to the touch panel. The value is read again from the
// page combo by item code, so the reported row is not needed. Without the mirror or either page
// there is nothing to copy.
void UKeenBreastMassWindow::CopyToMirror(int n_row, int n_item)
{
    if (m_pMirror == nullptr || m_pFeatures == nullptr || m_pFeatures->GetFirstPage() == nullptr ||
        m_pFeatures->GetSecondPage() == nullptr)
        return;
    (void)n_row;
    UKeenBreastMassWindowPage1* p1 = m_pFeatures->GetFirstPage();
    UKeenBreastMassWindowPage2* p2 = m_pFeatures->GetSecondPage();
    const auto copy = [this](UComboBox* p_from, UComboBox* p_to, int n_low, int n_high, int n_offset) {
        if (p_to == nullptr)
            return;
        const int n_value = ComboValue(p_from);
        // An echo pattern of 34 selects mirror row 4; no choice, or a value outside the range,
        // selects the blank row.
        p_to->SetCurSel(n_value >= n_low && n_value <= n_high ? n_value - n_offset : 0);
    };
    switch (n_item)
    {
    case 9044: copy(p1->m_pComboShape, m_pMirror->m_pShape, 21, 23, 20); break;
    case 9045: copy(p1->m_pComboOrientation, m_pMirror->m_pOrientation, 24, 25, 23); break;
    case 9047: copy(p1->m_pComboEchoPattern, m_pMirror->m_pEchoPattern, 31, 36, 30); break;
    case 9048: copy(p1->m_pComboPosteriorFeatures, m_pMirror->m_pPosteriorFeatures, 37, 40, 36); break;
    case 9059: copy(p2->m_pComboElasticity, m_pMirror->m_pElasticity, 60, 62, 59); break;
    case 9062: copy(p2->m_pComboVascularity, m_pMirror->m_pVascularity, 103, 105, 102); break;
    case 9046: SetMultiSelection(m_pMirror->m_pMargin, 9046, p1->m_pComboMargin->GetSelectedValues()); break;
    case 9061:
        SetMultiSelection(m_pMirror->m_pCalcifications, 9061, p1->m_pComboCalcifications->GetSelectedValues());
        break;
    case 9054: SetMultiSelection(m_pMirror->m_pSkinChanges, 9054, p2->m_pComboSkinChanges->GetSelectedValues()); break;
    default: break;
    }
}

void UKeenBreastMassWindow::HandleChildRequest(UChildMessage* p_request)
{
    if (p_request != nullptr && p_request->Message == kReqFindingChanged)
    {
        // The request carries the row in WParam and the item code in LParam.
        CopyToMirror(p_request->WParam, static_cast<int>(p_request->LParam));
        return;
    }
    UObject::HandleChildRequest(p_request);
}

void UKeenBreastMassWindow::HandleChildMessage(UChildMessage* p_mail)
{
    if (OnHandlerChildMsg(p_mail))
        return;
    UWidget::HandleChildMessage(p_mail);
}

// Handles selection mail of the assessment and mass-number combos. True means the mail was
// consumed; false leaves it to other handling.
bool UKeenBreastMassWindow::OnComboSelChanged(UChildMessage* p_mail)
{
    if (p_mail == nullptr || p_mail->Message != MAIL_SELECTION_CHANGED)
        return false;
    if (m_pComboAssessment != nullptr && p_mail->ChildId == m_pComboAssessment->GetId())
    {
        const int n_row = m_pComboAssessment->GetCurSel();
        // The mirror sends the choice back as message 3: row 5 holds 68, which is button 4, and
        // SetCategoryRow then selects row 5 again, so both sides end on the same category.
        if (m_pMirror != nullptr)
            m_pMirror->SelectCategoryButton(CategoryToButtonIndex(ComboValue(m_pComboAssessment)));
        m_nCategoryColour = CategoryColour(n_row);
        m_pComboAssessment->SetLabelTextColor(m_nCategoryColour);
        return true;
    }
    if (m_pComboMassNum != nullptr && p_mail->ChildId == m_pComboMassNum->GetId())
    {
        // Without a mass, or with no row selected, the number is not positive and no switch is
        // made.
        const int n_mass = m_bHasMass ? SelectedMassNumber() : 0;
        if (n_mass > 0)
            SwitchMass(n_mass);
        return true;
    }
    return false;
}

// The single way out for confirm and cancel. Saving comes first, while widgets, records and store
// keys still describe the masses, and the records are cleared only after it. An incomplete save is
// reported through UException::Assert; cancel discards all unsaved choices.
void UKeenBreastMassWindow::Close(bool b_save)
{
    // Without a mass there is nothing to keep.
    if (b_save && m_bHasMass && !SaveAllMasses())
        UException::Assert("SaveAllMasses", "the breast findings were not all kept", __FILE__, __LINE__);
    Hide();
    if (m_pMirror != nullptr)
    {
        m_pMirror->Hide();
        m_pMirror->SetCanBeVisible(false);
    }
    // The code LoadCurrentMass asks with WParam 0 is sent here with WParam 1, and only when the
    // window closes with a save.
    if (b_save)
        SendSyncMessage(ID_BREAST_ANALYSIS, kMsgModeA, 1, 0);
    PublishMessage(kPubClosed, 0, 0);
    ClearMassRecords();
    UMail().PostMessage(ID_MEAS_LAYER, kMsgLayerClose, 0, 0);
}

bool UKeenBreastMassWindow::OnConfirm(UChildMessage*)
{
    Close(true);
    return true;
}

bool UKeenBreastMassWindow::OnCancel(UChildMessage*)
{
    Close(false);
    return true;
}

// Writes the kept records and then the mass on the widgets. The &= operators evaluate their
// right-hand side even after a failure, so one failed mass does not keep the others from being
// written; the return value tells whether all succeeded.
bool UKeenBreastMassWindow::SaveAllMasses()
{
    if (!m_bHasMass)
        return false;
    UDBInterface db(UMeasDataManager::Instance()->GetCurMeasDB());
    const int n_side = (m_pBtnRight != nullptr && m_pBtnRight->IsSelected()) ? 2 : 1;
    const int n_mass = SelectedMassNumber();
    bool b_ok = db.GetDataSource() != nullptr;
    for (const UKeenBreastMassRecord& record : m_vecRecords)
    {
        SendSyncMessage(ID_BREAST_ANALYSIS, kMsgMassFlags, static_cast<short>(record.result.nSide),
                        record.result.nMassNo);
        // A kept record of the displayed mass dates from when the user last left it, so it is
        // skipped in favour of the widgets, which SaveDisplayedMass writes below. The flag message
        // above is still sent for it.
        if (record.result.nSide == n_side && record.result.nMassNo == n_mass)
            continue;
        b_ok &= record.Save(&db);
    }
    b_ok &= SaveDisplayedMass(&db);
    return b_ok;
}

// Writes the widgets directly, item by item, with the marks worked out against m_displayed as
// UKeenBreastMassRecord::Save does against its baseline. It needs both pages and a store;
// otherwise it writes nothing and returns false.
bool UKeenBreastMassWindow::SaveDisplayedMass(UDBInterface* p_db)
{
    if (p_db == nullptr || p_db->GetDataSource() == nullptr || m_pFeatures == nullptr ||
        m_pFeatures->GetFirstPage() == nullptr || m_pFeatures->GetSecondPage() == nullptr)
        return false;
    using UB = UBreastAnalysisItemV2;
    const int n_side = (m_pBtnLeft != nullptr && m_pBtnLeft->IsSelected()) ? 1 : 2;
    const int n_mass = SelectedMassNumber();
    const auto e_side = static_cast<QUAL_LOC_ENUM>(n_side);
    const auto e_mass = static_cast<QUAL_MASSNO_ENUM>(n_mass);
    UKeenBreastMassWindowPage1* p1 = m_pFeatures->GetFirstPage();
    UKeenBreastMassWindowPage2* p2 = m_pFeatures->GetSecondPage();
    bool b_ok = true;
    const auto stored_mark = [&](int n_item) {
        int n_value = -1;
        bool b_mark = false;
        return UB::GetAnalysisItemFromDB(Item(n_item), p_db, e_side, e_mass, n_value, b_mark) && b_mark;
    };
    const auto choice = [&](int n_item, int n_value, int n_displayed, bool b_keep_mark) {
        // The stored mark has to be read before the save below overwrites it. Orientation 24
        // loaded and 25 chosen is marked; unchanged, it stays marked only if the store already had
        // the mark and b_keep_mark is set.
        const bool b_mark = (b_keep_mark && stored_mark(n_item)) || n_value != n_displayed;
        b_ok &= UB::SaveAnalysisItemToDB(Item(n_item), p_db, e_side, e_mass, n_value, b_mark);
    };
    choice(9044, ComboValue(p1->m_pComboShape), m_displayed.nShape, true);
    choice(9062, ComboValue(p2->m_pComboVascularity), m_displayed.nVascularity, false);
    choice(9045, ComboValue(p1->m_pComboOrientation), m_displayed.nOrientation, true);
    choice(9047, ComboValue(p1->m_pComboEchoPattern), m_displayed.nEchoPattern, true);
    choice(9048, ComboValue(p1->m_pComboPosteriorFeatures), m_displayed.nPosteriorFeatures, true);
    const int n_row = m_pComboAssessment != nullptr ? m_pComboAssessment->GetCurSel() : -1;
    choice(9060, CategoryOfAssessmentRow(n_row), m_displayed.nAssessmentCategory, false);
    // atoi stops at the percent sign, so "75%" is stored as 75, and an empty caption as 0.
    b_ok &= UB::SaveAnalysisItemToDB(Item(9063), p_db, e_side, e_mass, std::atoi(CaptionOf(m_pLabelPossiblyValue).c_str()));
    const auto list = [&](int n_item, UKeenBreastMassComboBox* p_combo, const std::vector<int32_t>& vec_displayed) {
        const std::vector<int> vec_values = p_combo != nullptr ? p_combo->GetSelectedValues() : std::vector<int>();
        std::vector<int> vec_stored;
        bool b_stored_mark = false;
        UB::GetAnalysisItemFromDB(Item(n_item), p_db, e_side, e_mass, vec_stored, b_stored_mark);
        // A list once marked stays marked, even when the selection again equals what was loaded. A
        // failed read leaves the stored mark false, and the comparison alone decides.
        const bool b_mark = b_stored_mark || ValueListsDiffer(vec_values, vec_displayed);
        b_ok &= UB::SaveAnalysisItemToDB(Item(n_item), p_db, e_side, e_mass, vec_values, b_mark);
    };
    list(9046, p1->m_pComboMargin, m_displayed.vecMargins);
    list(9061, p1->m_pComboCalcifications, m_displayed.vecCalcifications);
    b_ok &= UB::SaveAnalysisItemToDB(Item(9054), p_db, e_side, e_mass,
                                     p2->m_pComboSkinChanges != nullptr ? p2->m_pComboSkinChanges->GetSelectedValues()
                                                                        : std::vector<int>());
    const auto flag = [&](int n_item, UCmdTouchPadButton* p_button, int n_value) {
        const bool b_set = p_button != nullptr && p_button->IsSelected();
        // A cleared button writes -1 over an older stored value, whereas
        // UKeenBreastMassRecord::Save writes a feature only when it is set.
        b_ok &= UB::SaveAnalysisItemToDB(Item(n_item), p_db, e_side, e_mass, b_set ? n_value : -1);
    };
    flag(9052, p2->m_pBtnArchitectural, 48);
    flag(9053, p2->m_pBtnDuctChanges, 49);
    flag(9055, p2->m_pBtnEdema, 52);
    const int n_elasticity = ComboValue(p2->m_pComboElasticity);
    // Both 0 and -1 are written as -1, the same rule the kept records follow.
    b_ok &= UB::SaveAnalysisItemToDB(Item(9059), p_db, e_side, e_mass,
                                     (n_elasticity != 0 && n_elasticity != -1) ? n_elasticity : -1);
    return b_ok;
}
