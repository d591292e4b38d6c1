/*
 * Shows a TI-RADS level as a selected button with translated texts, and moves it to and from the
 * measurement store. A touch, a stored value or an analysis result goes through UpdateCategory,
 * which keeps buttons, captions, radar label and m_nCategory in step. Init and SaveCategorytoDB
 * first ask the host by synchronous message which side and nodule are current, then read or write
 * that nodule's entry. The constructor builds the form and picks up its widgets before it loads a
 * level, since the update works on those pointers.
 */
#include "UKeenThyroidStandardPanel.h"

#include "NLSTranslate.h"
#include "UChildMessage.h"
#include "UColorChangableWidget.h"
#include "UDBInterface.h"
#include "UDBMeasManage.h"
#include "UEnvironmentConfig.h"
#include "UFormBuildTools.h"
#include "UKeenThyroidDataHandler.h"
#include "UMeasDataManager.h"
#include "UMessage.h"
#include "UThyroidAnalysisItemV2.h"
#include "UTouchPadButton.h"

#include <cstdlib>
#include <vector>

namespace
{
constexpr int kMailQueue = 32;
constexpr unsigned kTextColour = 0xFFCE00;

struct LevelTexts
{
    const char* assessment;
    const char* aspiration;
    const char* follow;
};
// Indexed by level minus 1, so level 4 reads entry 3, "Moderately Suspicious". The strings are
// keys for Tr, and an empty one leaves its caption blank.
constexpr LevelTexts kLevelTexts[5] = {
    {"Benign", "No FNA", ""},
    {"Not Suspicious", "No FNA", ""},
    {"Mildly Suspicious", "FNA if >= 2.5cm", "Follow if >= 1.5cm"},
    {"Moderately Suspicious", "FNA if >= 1.5cm", "Follow if >= 1cm"},
    {"Highly Suspicious", "FNA if >= 1cm", "Follow if >= 0.5cm"},
};
// Kept in level order: index i stands for level i + 1, which the button loops below rely on.
constexpr const char* kButtonNames[5] = {"TR1Btn", "TR2Btn", "TR3Btn", "TR4Btn", "TR5Btn"};

// An empty key skips the lookup; levels 1 and 2 have one for the follow-up text. The cast is
// needed because NLSTranslate takes a non-const pointer.
const char* Tr(const char* sz_key) { return *sz_key == '\0' ? "" : NLSTranslate(const_cast<char*>(sz_key)); }

// The store's position property of a side: left lobe, right lobe, isthmus.
QUAL_POSITION_PROPERTY_ENUM PositionOf(int n_side)
{
    switch (n_side)
    {
    case 0: return static_cast<QUAL_POSITION_PROPERTY_ENUM>(15);
    case 1: return static_cast<QUAL_POSITION_PROPERTY_ENUM>(14);
    case 2: return static_cast<QUAL_POSITION_PROPERTY_ENUM>(30);
    default: return static_cast<QUAL_POSITION_PROPERTY_ENUM>(n_side);
    }
}

void SendToRadar(UObject* p_sender, int n_level)
{
    p_sender->SendSyncMessage(UKeenThyroidStandardPanel::s_nRadarWindowId, UKeenThyroidStandardPanel::s_nMsgRadarLevel,
                              static_cast<short>(n_level), 1);
}
} // namespace

UMeasPresetPageTools::ViewCreator UKeenThyroidStandardPanel::m_pViewCreator = nullptr;

UKeenThyroidStandardPanel::UKeenThyroidStandardPanel(UObject* p_parent, int n_id, short n_x, short n_y,
                                                     short n_width, short n_height)
    : UPanelCtrl(p_parent, n_id, n_x, n_y, n_width, n_height)
{
    // The hook has to run before TakeFormMembers, which looks up the named widgets the hook makes.
    // The other way round the members would be set from a form that is still empty.
    UMeasPresetPageTools::RunViewHook(m_pViewCreator, this, "UKeenThyroidStandardPanel");
    TakeFormMembers();
    CreateChildMailQueue(kMailQueue);
    SetMouseTransparent(false);
    SetPasteImgName("Touchpanel_Group_Background", STATE_MAX);
    SetTransparent(false);

    ResetAllBtnStatus(false);
    if (m_pTitle != nullptr)
        m_pTitle->SetTextFont("KeenThyroid_Title_Text");
    for (UColorChangableWidget* p_text : Texts())
    {
        if (p_text == nullptr)
            continue;
        p_text->SetTransparent(true);
        p_text->SetTextFont("KeenThyroid_TR_Text");
        p_text->SetFgColor(kTextColour);
    }
    SubscribeMessage(s_nMsgHostStore);

    const char* sz_display = UEnvironmentConfig::GetInstance()->GetLocation("IsDisplayKeenThyroidTR", true);
    // With the setting at 1 the level comes from the data handler's analysis result; otherwise, or
    // when the setting is absent, it is the one stored for the current nodule.
    if (sz_display != nullptr && std::atoi(sz_display) == 1)
    {
        UKeenThyroidNodulAnalyseResult result;
        bool b_from_alg = false;
        UKeenThyroidDataHandler::GetInstance()->GetAnalysisResult(result, b_from_alg);
        UpdateCategory(result.nCategory);
    }
    else
    {
        Init();
    }
}

UKeenThyroidStandardPanel::~UKeenThyroidStandardPanel()
{
    UnSubscribeMessage(s_nMsgHostStore);
}

// The lookup goes by name, so the spelling here, "Diaganosis" included, must match the form
// exactly. The methods test these pointers for null before they use them, so a form may leave a
// widget out.
void UKeenThyroidStandardPanel::TakeFormMembers()
{
    using T = UFormBuildTools;
    m_pTitle = T::As<UWidget>(T::FindNamed(this, "Level"), "Level");
    for (int i = 0; i < s_nLevelCount; ++i)
        m_apButtons[i] = T::As<UTouchPadButton>(T::FindNamed(this, kButtonNames[i]), kButtonNames[i]);
    m_pSuggest = T::As<UColorChangableWidget>(T::FindNamed(this, "Suggest"), "Suggest");
    m_pAssessment = T::As<UColorChangableWidget>(T::FindNamed(this, "Diaganosis"), "Diaganosis");
    m_pAspiration = T::As<UColorChangableWidget>(T::FindNamed(this, "DiaganosisLevel"), "DiaganosisLevel");
    m_pFollowUp = T::As<UColorChangableWidget>(T::FindNamed(this, "DiaganosisFollow"), "DiaganosisFollow");
}

std::array<UColorChangableWidget*, 4> UKeenThyroidStandardPanel::Texts() const
{
    return {m_pSuggest, m_pAssessment, m_pAspiration, m_pFollowUp};
}

UTouchPadButton* UKeenThyroidStandardPanel::GetLevelButton(int n_level) const
{
    // Levels count from 1 and the array from 0: level 1 gives index 0, while 0 or 6 gives null.
    return n_level >= 1 && n_level <= s_nLevelCount ? m_apButtons[n_level - 1] : nullptr;
}

// Leaves m_nCategory and the radar label alone; UpdateCategory(-1) is the call that clears those
// as well.
void UKeenThyroidStandardPanel::ResetAllBtnStatus(bool b_selected)
{
    for (UTouchPadButton* p_button : m_apButtons)
        if (p_button != nullptr)
            p_button->SetSelected(b_selected);
    for (UColorChangableWidget* p_text : Texts())
        if (p_text != nullptr)
            p_text->SetCaption("");
}

void UKeenThyroidStandardPanel::UpdateCategory(int n_category)
{
    if (n_category >= 1 && n_category <= s_nLevelCount)
    {
        const LevelTexts& texts = kLevelTexts[n_category - 1];
        if (m_pAssessment != nullptr)
            m_pAssessment->SetCaption(Tr(texts.assessment));
        if (m_pAspiration != nullptr)
            m_pAspiration->SetCaption(Tr(texts.aspiration));
        if (m_pFollowUp != nullptr)
            m_pFollowUp->SetCaption(Tr(texts.follow));
        m_nCategory = n_category;
        // The buttons are cleared here and not through ResetAllBtnStatus, which would also wipe
        // the captions set just above. Clearing them all first keeps a single level selected.
        for (UTouchPadButton* p_button : m_apButtons)
            if (p_button != nullptr)
                p_button->SetSelected(false);
        if (m_pSuggest != nullptr)
            m_pSuggest->SetCaption(Tr("Suggest:"));
        if (UTouchPadButton* p_button = m_apButtons[n_category - 1])
        {
            p_button->SetPasteImgName("TouhPanel_KeenThyroid_SM", STATE_SELECTED);
            p_button->SetSelected(true);
        }
        SendToRadar(this, n_category);
    }
    else if (n_category == -1)
    {
        ResetAllBtnStatus(false);
        SendToRadar(this, -1);
        m_nCategory = -1;
    }
    else
    {
        // A value such as 0 or 6 leaves buttons, captions and radar label showing what they showed
        // before.
        m_nCategory = n_category;
    }
    for (UColorChangableWidget* p_text : Texts())
        if (p_text != nullptr)
            p_text->SetTextAlign(Align_Left, Align_Bottom);
}

// Reads the buttons and not m_nCategory, so the answer can differ from GetCategory after a value
// outside 1 to 5 has been recorded.
int UKeenThyroidStandardPanel::GetSelectCategory() const
{
    for (int i = 0; i < s_nLevelCount; ++i)
        if (m_apButtons[i] != nullptr && m_apButtons[i]->IsSelected())
            return i + 1;
    return -1;
}

void UKeenThyroidStandardPanel::ProcessBtnCommandMsg(int n_button_id)
{
    // The button is found by its widget id, and its selection before the update decides the
    // result: touching TR3 gives 3 while TR2 is selected, and -1 while TR3 itself is.
    for (int i = 0; i < s_nLevelCount; ++i)
    {
        UTouchPadButton* p_button = m_apButtons[i];
        if (p_button == nullptr || p_button->GetId() != n_button_id)
            continue;
        // A second touch of the chosen level clears it.
        UpdateCategory(p_button->IsSelected() ? -1 : i + 1);
        return;
    }
}

void UKeenThyroidStandardPanel::HandleChildMessage(UChildMessage* p_mail)
{
    if (p_mail != nullptr && p_mail->Message == s_nMsgButtonCommand)
        ProcessBtnCommandMsg(p_mail->ChildId);
}

void UKeenThyroidStandardPanel::HandleChildRequest(UChildMessage* p_request)
{
    UPanelCtrl::HandleChildRequest(p_request);
}

void UKeenThyroidStandardPanel::HandleSyncMessage(UMessage* p_msg)
{
    if (p_msg->Message != s_nMsgHostStore)
    {
        UWidget::HandleSyncMessage(p_msg);
        return;
    }
    // The embedded test for loading stands here and not in Init, because the constructor calls
    // Init for an embedded panel too. SaveCategorytoDB makes the same test itself.
    if (p_msg->WParam == 0)
        SaveCategorytoDB();
    else if (p_msg->WParam == 1 && GetId() != s_nEmbeddedId)
        Init();
}

bool UKeenThyroidStandardPanel::CurrentNodule(int& n_side, int& n_nodule)
{
    // The address of a local vector travels in LParam, which works because the send is
    // synchronous: the handler is done with it before this method returns. Entry 0 is the side and
    // entry 1 the nodule; with fewer than two entries the outputs stay untouched.
    std::vector<int32_t> vec_current;
    SendSyncMessage(UKeenThyroidDataHandler::s_nAnalysisObjectId, UKeenThyroidDataHandler::s_nMsgCurrentList, 0,
                    reinterpret_cast<intptr_t>(&vec_current));
    if (vec_current.size() < 2)
        return false;
    n_side = vec_current[0];
    n_nodule = vec_current[1];
    return true;
}

void UKeenThyroidStandardPanel::Init()
{
    int n_side = -1;
    int n_nodule = -1;
    // With no current nodule the panel keeps what it shows, as UpdateCategory is not reached.
    if (!CurrentNodule(n_side, n_nodule))
        return;
    // A missing store is reported by the interface; nothing is read then
    // and the nodule shows no level.
    UDBInterface db(UMeasDataManager::Instance()->GetCurMeasDB());
    int n_level = -1;
    if (db.GetDataSource() != nullptr)
    {
        int n_packed = 0;
        if (UThyroidAnalysisItemV2::GetAnalysisItemFromDB(THYROID_ANAYLSIS_CATEGORY, &db, PositionOf(n_side),
                                                          static_cast<QUAL_MASSNO_ENUM>(n_nodule), n_packed))
        {
            // The level sits in the upper 16 bits: 0x00040000 gives 4. An upper half of 0xFFFF
            // stands for no level and becomes -1. The cast to unsigned comes before the shift so
            // that a negative value brings in no sign bits.
            const int n_upper = (static_cast<uint32_t>(n_packed) >> 16) & 0xFFFFu;
            n_level = n_upper == 0xFFFF ? -1 : n_upper;
        }
    }
    // Also reached with -1 when the store is missing or the read fails, so a level left from
    // another nodule is cleared.
    UpdateCategory(n_level);
}

void UKeenThyroidStandardPanel::SaveCategorytoDB()
{
    // With no level recorded nothing is written, so clearing the level on the panel does not touch
    // the stored entry.
    if (m_nCategory == -1 || GetId() == s_nEmbeddedId)
        return;
    int n_side = -1;
    int n_nodule = -1;
    if (!CurrentNodule(n_side, n_nodule))
        return;
    // A missing store is reported by the interface; nothing is written.
    UDBInterface db(UMeasDataManager::Instance()->GetCurMeasDB());
    if (db.GetDataSource() == nullptr)
        return;
    UThyroidAnalysisItemV2::SaveAnalysisItemFromDB(THYROID_ANAYLSIS_CATEGORY, &db, PositionOf(n_side),
                                                   static_cast<QUAL_MASSNO_ENUM>(n_nodule), m_nCategory, true);
}
