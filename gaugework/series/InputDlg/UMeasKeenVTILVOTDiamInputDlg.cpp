/*
 * Shows the stored diameter in one edit and writes the typed one back as a new measurement value.
 * The constructor has the view hook build the form, and init then limits the edit and fills it
 * from the current store. OK parses the text, saves it in cm with a valid flag, refreshes the
 * item's display state and closes. Both directions look the item up by its unique name and pass
 * the measurement by when store or item is absent.
 */
#include "UMeasKeenVTILVOTDiamInputDlg.h"

#include "GetDlgInputValue.h"
#include "UBaseMeasItemDefEx.h"
#include "UButton.h"
#include "UChildMessage.h"
#include "UDBData.h"
#include "UDBInterface.h"
#include "UDBMeasManage.h"
#include "UEditText.h"
#include "UException.h"
#include "UFloatVerifier.h"
#include "UMeasDataManager.h"
#include "UMeasDefManagerEx.h"
#include "UMeasQualifier.h"
#include "UUnitConverter.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace
{
constexpr int32_t kStateValid = 2;

// The LVOT diameter item; null (reported) when the name is no measurement
// item.
UBaseMeasItemDefEx* DiameterItem()
{
    UBaseMeasItemDefEx* p_meas_item =
        UMeasDefManagerEx::GetInstance()->GetItemByUniqueName(UMeasKeenVTILVOTDiamInputDlg::s_szItemName);
    if (p_meas_item == nullptr)
        UException::Assert("p_meas_item", "UMeasKeenVTILVOTDiamInputDlg", __FILE__, __LINE__);
    // After the report a null still comes back, so callers have to test the result.
    return p_meas_item;
}
} // namespace

UMeasPresetPageTools::ViewCreator UMeasKeenVTILVOTDiamInputDlg::m_pViewCreator = nullptr;

UMeasKeenVTILVOTDiamInputDlg::UMeasKeenVTILVOTDiamInputDlg(int n_id, short n_x, short n_y, short n_width,
                                                           short n_height)
    : UBaseDialog(n_id, n_x, n_y, n_width, n_height, nullptr, true)
{
    UMeasPresetPageTools::RunViewHook(m_pViewCreator, this, "UMeasKeenVTILVOTDiamInputDlg");
    init();
    if (m_pOkBtn != nullptr)
        MoveCursorToItemCenter(m_pOkBtn);
}

UMeasKeenVTILVOTDiamInputDlg::~UMeasKeenVTILVOTDiamInputDlg() = default;

void UMeasKeenVTILVOTDiamInputDlg::init()
{
    // A form without the edit has nothing to prepare. The limits below are set even when no store
    // exists, so typing is restricted either way.
    if (m_pDiamEdit == nullptr)
        return;
    m_pDiamEdit->LimitBytes(7);
    m_pDiamEdit->SetVerifier(new UFloatVerifier());
    UDBMeasManage* p_store = UMeasDataManager::Instance()->GetCurMeasDB();
    if (p_store == nullptr)
        return;
    UBaseMeasItemDefEx* p_item = DiameterItem();
    if (p_item == nullptr)
        return;
    UDBInterface db(p_store);
    UMeasQualifier qualifier;
    UDBFloatData data;
    // The value is read at index 0, with a default qualifier.
    db.GetMeasValueByIndex(data, p_item->GetNodeId(), 0, &qualifier);
    // A flag of 0 means there is no value to show, and the edit keeps its caption.
    if (data.GetFlag() == 0)
        return;
    char sz_text[32] = {};
    // The stored value may be in another unit, so it is converted first and then cut to two
    // decimals: 2.1 cm appears as 2.10.
    std::snprintf(sz_text, sizeof(sz_text), "%.2f",
                  static_cast<double>(UUnitConverter::Convert(data.GetUnit(), data.GetValue(), s_nUnitCm)));
    m_pDiamEdit->SetCaption(sz_text);
}

bool UMeasKeenVTILVOTDiamInputDlg::OnButtonPressed(UChildMessage* p_msg)
{
    return RunPressedButton(p_msg, {
                                       {m_pOkBtn, [this] { OnOKBtn(); }},
                                       {m_pCancelBtn, [this] { OnCancelBtn(); }},
                                   });
}

void UMeasKeenVTILVOTDiamInputDlg::OnOKBtn()
{
    const char* sz_text = m_pDiamEdit != nullptr ? m_pDiamEdit->GetCaption() : nullptr;
    // With no text, OK does nothing and the dialog stays open.
    if (sz_text == nullptr || *sz_text == '\0')
        return;
    // A lone dot is taken as zero. Otherwise strtof reads the leading number, so 2.15 gives 2.15.
    const float f_value = std::strcmp(sz_text, ".") == 0 ? 0.0f : std::strtof(sz_text, nullptr);
    UDBMeasManage* p_store = UMeasDataManager::Instance()->GetCurMeasDB();
    if (p_store != nullptr)
    {
        if (UBaseMeasItemDefEx* p_item = DiameterItem())
        {
            const int32_t n_item = p_item->GetNodeId();
            UDBInterface db(p_store);
            UMeasQualifier qualifier;
            UDBFloatData data;
            data.SetFlag(kStateValid);
            data.SetUnit(s_nUnitCm);
            data.SetValue(f_value);
            // The value goes to the index the store reports as available for this item and
            // qualifier, while init reads index 0.
            db.SaveFloatMeasValue(data, n_item, db.GetAvailableIndex(n_item, &qualifier), &qualifier, true, -1);
            p_store->UpdateItemDisplayState(n_item);
        }
    }
    // Reached without a store or item too: the dialog then ends with OK and nothing is saved.
    UBaseDialog::OnOK();
}

void UMeasKeenVTILVOTDiamInputDlg::OnCancelBtn() { UBaseDialog::OnCancel(); }
