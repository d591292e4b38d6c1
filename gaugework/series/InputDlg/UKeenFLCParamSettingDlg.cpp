/*
 * Edits a working copy of the follicle settings and writes it back on OK. The constructor runs the
 * view hook, loads the boxes and radio buttons from m_Setting and hides one box from ordinary
 * users. OK first collects the controls into m_Setting and updates the result items' units in
 * CheckParamData, then hands the packed setting to the preset accessor. Cancel closes without
 * collecting anything. ExitDialog leads into the same two paths as the buttons.
 */
#include "UKeenFLCParamSettingDlg.h"

#include "GetDlgInputValue.h"
#include "NLSTranslate.h"
#include "UBaseMeasItemDefEx.h"
#include "UButton.h"
#include "UCheckBox.h"
#include "UChildMessage.h"
#include "ULabel.h"
#include "UMeasDefManagerEx.h"
#include "UMeasPresetInfoAccessor.h"
#include "URadioButton.h"
#include "UUser.h"

#include <cstring>
#include <string>

namespace
{
constexpr int kEngineerBox = 7;
constexpr int32_t kUnitCm = 3001;
constexpr int32_t kUnitMm = 3002;
constexpr int32_t kUnitCm3 = 6000;
constexpr int32_t kUnitMm3 = 6001;

std::string Tr(const char* sz_key)
{
    // The translator takes a non-const pointer, hence the cast. A null answer becomes an empty
    // string, because a std::string must not be built from null.
    const char* sz_text = NLSTranslate(const_cast<char*>(sz_key));
    return sz_text != nullptr ? sz_text : "";
}

// The current user as the user service answers it; null without an answer.
const UUser* CurrentUser(UObject& asker)
{
    // The answer is a pointer carried as an integer, so 0 turns into null and the caller treats
    // the user as an ordinary one.
    const long long n_answer = asker.SendSyncMessage(UKeenFLCParamSettingDlg::s_nUserServiceId,
                                                     UKeenFLCParamSettingDlg::s_nMsgCurrentUser, 0, 0);
    return reinterpret_cast<const UUser*>(n_answer);
}
} // namespace

UMeasPresetPageTools::ViewCreator UKeenFLCParamSettingDlg::m_pViewCreator = nullptr;

UKeenFLCParamSettingDlg::UKeenFLCParamSettingDlg(int n_id, short n_x, short n_y, short n_width, short n_height)
    : UBaseDialog(n_id, n_x, n_y, n_width, n_height, nullptr, true)
{
    UMeasPresetPageTools::RunViewHook(m_pViewCreator, this, "UKeenFLCParamSettingDlg");
    if (m_apFlagBox[0] != nullptr)
        m_apFlagBox[0]->SetCaptionShowMode(static_cast<UWidget::TextShowMode>(1));
    // The unit flag has no box, so its slot is null and the loop passes over it; the radio buttons
    // below show that flag.
    for (int i = 0; i < UMeasKeenFLCSettingData::s_nFlagNum; ++i)
        if (m_apFlagBox[i] != nullptr)
            m_apFlagBox[i]->SetChecked(m_Setting.m_aFlag[i] != 0);
    const bool b_mm = m_Setting.m_aFlag[s_nUnitFlag] != 0;
    if (m_pMmRadio != nullptr)
        m_pMmRadio->SetSelected(b_mm);
    if (m_pCmRadio != nullptr)
        m_pCmRadio->SetSelected(!b_mm);
    if (m_pResultsLabel != nullptr)
        m_pResultsLabel->SetCaption(("// " + Tr("Results")).c_str());
    if (m_pDiamUnitLabel != nullptr)
        m_pDiamUnitLabel->SetCaption(("// " + Tr("Diam Unit")).c_str());
    const UUser* p_user = CurrentUser(*this);
    // The name must match exactly, including case; a missing user or name counts as not being the
    // engineer.
    const bool b_engineer = p_user != nullptr && p_user->GetName() != nullptr &&
                            std::strcmp(p_user->GetName(), "Engineer") == 0;
    if (!b_engineer && m_apFlagBox[kEngineerBox] != nullptr)
    {
        m_apFlagBox[kEngineerBox]->Hide();
        // CheckParamData later asks GetCanBeVisible to recognise the hidden box, so this call is
        // needed besides Hide.
        m_apFlagBox[kEngineerBox]->SetCanBeVisible(false);
    }
    SetTitle(Tr("Keen FLC Setting").c_str());
}

UKeenFLCParamSettingDlg::~UKeenFLCParamSettingDlg() = default;

UCheckBox* UKeenFLCParamSettingDlg::GetFlagBox(int n_flag) const
{
    return n_flag >= 0 && n_flag < UMeasKeenFLCSettingData::s_nFlagNum ? m_apFlagBox[n_flag] : nullptr;
}

bool UKeenFLCParamSettingDlg::OnButtonPressed(UChildMessage* p_msg)
{
    return RunPressedButton(p_msg, {
                                       {m_pOkBtn, [this] { OnOKBtn(); }},
                                       {m_pCancelBtn, [this] { OnCancelBtn(); }},
                                   });
}

void UKeenFLCParamSettingDlg::ExitDialog(bool b_save)
{
    if (b_save)
        OnOKBtn();
    else
        OnCancelBtn();
}

void UKeenFLCParamSettingDlg::CheckParamData()
{
    for (int i = 0; i < UMeasKeenFLCSettingData::s_nFlagNum; ++i)
    {
        // The hidden engineer box keeps the bit read from the preset.
        if (i == kEngineerBox && m_apFlagBox[i] != nullptr && !m_apFlagBox[i]->GetCanBeVisible())
            continue;
        if (m_apFlagBox[i] != nullptr)
            m_Setting.m_aFlag[i] = m_apFlagBox[i]->GetChecked() ? 1 : 0;
    }
    // The mm button alone decides the flag: selected gives 1 for mm, otherwise 0 for cm. Without
    // that button the loaded unit stays.
    if (m_pMmRadio != nullptr)
        m_Setting.m_aFlag[s_nUnitFlag] = m_pMmRadio->GetSelected() ? 1 : 0;

    const bool b_mm = m_Setting.m_aFlag[s_nUnitFlag] != 0;
    struct ItemUnit
    {
        int32_t nId;
        int32_t nUnit;
    };
    // The volume has to follow the diameters: with the unit flag at 1 the three diameters get
    // kUnitMm and the volume kUnitMm3.
    const ItemUnit a_items[] = {{s_nItemMD, b_mm ? kUnitMm : kUnitCm},
                                {s_nItemD1, b_mm ? kUnitMm : kUnitCm},
                                {s_nItemD2, b_mm ? kUnitMm : kUnitCm},
                                {s_nItemVol, b_mm ? kUnitMm3 : kUnitCm3}};
    for (const ItemUnit& item : a_items)
    {
        UBaseMeasItemDefEx* p_def = UMeasDefManagerEx::GetInstance()->GetItemById(item.nId);
        // An item without a definition is skipped, and the remaining items still get their unit.
        if (p_def == nullptr)
            continue;
        // The unit is set before the write message goes out, since the message carries just the
        // item's id and not the unit.
        p_def->SetUserUnit(static_cast<UnitType>(item.nUnit));
        SendSyncMessage(s_nPresetServiceId, s_nMsgWriteItemDef, 0, item.nId);
    }
}

void UKeenFLCParamSettingDlg::OnOKBtn()
{
    // The controls must be collected first, or the accessor would be given the flags as they were
    // loaded.
    CheckParamData();
    if (UMeasPresetInfoAccessor* p_host = UMeasPresetInfoAccessorMng::Instance()->GetAccessor())
        p_host->SetKeenFLCSettingData(m_Setting.GetFinalSettingData());
    UBaseDialog::OnOK();
}

void UKeenFLCParamSettingDlg::OnCancelBtn() { UBaseDialog::OnCancel(); }
