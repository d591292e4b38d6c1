/*
 * Carries an elastography operation's display flags between its controller, a set of check boxes
 * and the stored results. Construction runs the form builder, which can hand over the boxes, then
 * asks for the current flags, sets the boxes and copies the operation's results. Applying goes the
 * other way: the box states become flags, and the operation's results are cleared and inserted
 * again with new display settings. The flag bits link the two directions, with columns in bits 0
 * to 3 and rows in bits 8 to 11.
 */
#include "UElasResultFilterDlg.h"

#include "NLSTranslate.h"
#include "UBaseMeasItemDefEx.h"
#include "UBaseMeasOpDef.h"
#include "UCheckBox.h"
#include "UChildMessage.h"
#include "UException.h"
#include "UMeasDefFacade.h"
#include "UMeasDefManagerEx.h"
#include "UWidget.h"

#include <string>

UMeasPresetPageTools::ViewCreator UElasResultFilterDlg::m_pViewCreator = nullptr;

namespace
{
const char* Translated(const char* sz_key) { return NLSTranslate(const_cast<char*>(sz_key)); }

constexpr int kMsgCheckBoxToggled = 0x1002001;

bool Bit(uint32_t n_flags, int n_bit) { return (n_flags >> n_bit & 1u) != 0; }

struct BoxBit
{
    UElasResultFilterDlg::Box eBox;
    int nBit;
};
// Together these bits make up s_nChoiceBits, 0x00F for the columns and 0xF00 for the rows. A bit
// added here has to be added there too, or FlagsFromBoxes could set it but not clear it.
constexpr BoxBit kBoxBits[] = {
    {UElasResultFilterDlg::BOX_A, 0},     {UElasResultFilterDlg::BOX_SHELL, 1},
    {UElasResultFilterDlg::BOX_A2, 2},    {UElasResultFilterDlg::BOX_SHELL_A, 3},
    {UElasResultFilterDlg::BOX_MEAN, 8},  {UElasResultFilterDlg::BOX_MAX, 9},
    {UElasResultFilterDlg::BOX_MIN, 10},  {UElasResultFilterDlg::BOX_SD, 11},
};

UMeasOpDef* MeasOp(int n_op_id)
{
    UMeasDefManagerEx* p_defs = UMeasDefManagerEx::GetInstance();
    return p_defs != nullptr ? dynamic_cast<UMeasOpDef*>(p_defs->GetOpItemById(n_op_id)) : nullptr;
}
} // namespace

UElasResultFilterDlg::UElasResultFilterDlg(UObject* p_parent, short x, short y, int n_op_id, int n_group_id)
    : UBaseDialog(p_parent, 0, x, y, 600, 250), m_nOpId(n_op_id), m_nGroupId(n_group_id)
{
    // The builder has to run before InitFilter, which checks the boxes it installed. Boxes that
    // are still null are skipped there.
    UMeasPresetPageTools::RunViewHook(m_pViewCreator, this, "UElasResultFilterDlg");
    SetTitle(Translated("ElasResultConfig"));
    InitFilter();
}

UElasResultFilterDlg::~UElasResultFilterDlg() = default;

void UElasResultFilterDlg::SetWidgets(const std::array<UCheckBox*, BOX_COUNT>& a_boxes, UWidget* p_ok,
                                      UWidget* p_cancel)
{
    m_apBoxes = a_boxes;
    m_pOk = p_ok;
    m_pCancel = p_cancel;
}

uint32_t UElasResultFilterDlg::AskCurrentFlags()
{
    // Slot 0 names the operation and slot 1 is read back as the answer. With no answer the flags
    // are 0.
    int32_t a_payload[2] = {m_nOpId, 0};
    PublishMessage(s_nMsgGetDisplayInfo, 0, reinterpret_cast<long long>(a_payload));
    return static_cast<uint32_t>(a_payload[1]);
}

void UElasResultFilterDlg::InitFilter()
{
    if (UCheckBox* p_ratio = GetBox(BOX_SHELL_A); p_ratio != nullptr && UMeasDefFacade::IsElasAppStrainOp(m_nOpId))
        p_ratio->SetCaption("A/Shell");
    const uint32_t n_flags = AskCurrentFlags();
    for (const BoxBit& b : kBoxBits)
        if (UCheckBox* p_box = GetBox(b.eBox))
            p_box->SetChecked(Bit(n_flags, b.nBit));
    UMeasOpDef* p_op = MeasOp(m_nOpId);
    if (p_op == nullptr)
    {
        UException::Assert("op_def", "", __FILE__, __LINE__);
        return;
    }
    // ApplyFilter rebuilds the operation from this copy, so it has to hold the results before
    // anything is cleared.
    m_vecResults.clear();
    UMeasOpDef::OpResult it(p_op);
    while (it.Next())
    {
        UBaseMeasItemDefEx* p_item = it.CurrTarget();
        if (p_item == nullptr)
            continue;
        UMeasDefStructApp::MeasResult result;
        result.nItemId = p_item->GetNodeId();
        result.nOutputType = it.CurrentType();
        result.bDisplay = it.CurrentIsDispaly();
        result.bRptDisplay = it.CurrentRptIsDispaly();
        m_vecResults.push_back(result);
    }
}

uint32_t UElasResultFilterDlg::FlagsFromBoxes(uint32_t n_current) const
{
    // Clears the dialog's own bits first, so an unchecked or missing box ends as 0. From 0xF1F
    // with only A and Mean checked, 0x010 remains, and adding bits 0 and 8 gives 0x111.
    uint32_t n_flags = n_current & ~s_nChoiceBits;
    for (const BoxBit& b : kBoxBits)
    {
        const UCheckBox* p_box = GetBox(b.eBox);
        if (p_box != nullptr && p_box->GetChecked())
            n_flags |= 1u << b.nBit;
    }
    return n_flags;
}

void UElasResultFilterDlg::ApplyDisplayFlags(UMeasDefStructApp::MeasResult& result, const char* sz_unique_name,
                                             uint32_t n_flags)
{
    const int t = result.nOutputType;
    if (t >= 151 && t <= 162)
    {
        // Four types per region, in the order Max, Mean, Min, SD.
        static constexpr int kRegionColumn[] = {0, 2, 1};
        static constexpr int kRowBits[] = {9, 8, 10, 11};
        // Type 156 has offset 5: 5 / 4 = 1 picks column bit 2, and 5 % 4 = 1 picks row bit 8.
        result.bDisplay = Bit(n_flags, kRegionColumn[(t - 151) / 4]);
        result.bRptDisplay = Bit(n_flags, kRowBits[(t - 151) % 4]);
        return;
    }
    // This is the one ratio result known by its type; the other ratio rows are recognised by name
    // below. A result that matches neither keeps both its flags.
    if (t == 163)
    {
        result.bDisplay = Bit(n_flags, 3);
        result.bRptDisplay = Bit(n_flags, 8);
        return;
    }
    const std::string str_name = sz_unique_name != nullptr ? sz_unique_name : "";
    static const std::pair<const char*, int> kRatioRows[] = {
        {"Shell.A.Max", 9}, {"Shell.A.Min", 10}, {"Shell.A.SD", 11}};
    for (const auto& [sz_part, n_row] : kRatioRows)
        if (str_name.find(sz_part) != std::string::npos)
        {
            result.bDisplay = Bit(n_flags, 3);
            result.bRptDisplay = Bit(n_flags, n_row);
            return;
        }
}

void UElasResultFilterDlg::ApplyFilter()
{
    // The flags are asked for again, so bits outside the dialog's choice are taken as they are
    // now, not as they were when it opened.
    const uint32_t n_flags = FlagsFromBoxes(AskCurrentFlags());
    UMeasOpDef* p_op = MeasOp(m_nOpId);
    if (p_op == nullptr || !p_op->IsMeasOp())
    {
        UException::Assert("op_def && op_def->IsMeasOp()", "", __FILE__, __LINE__);
        return;
    }
    if (!p_op->IsCustomOp())
        return;
    UMeasDefManagerEx* p_defs = UMeasDefManagerEx::GetInstance();
    p_op->ClearResult();
    // The loop works on a copy of each result, so m_vecResults keeps the flags it was loaded with.
    for (UMeasDefStructApp::MeasResult result : m_vecResults)
    {
        UBaseMeasItemDefEx* p_item = p_defs->GetItemById(result.nItemId);
        ApplyDisplayFlags(result, UMeasDefFacade::GetUniqueName(result.nItemId).c_str(), n_flags);
        p_op->InsertResult(p_item, result, -1);
    }
    int32_t a_payload[2] = {m_nOpId, static_cast<int32_t>(n_flags)};
    PublishMessage(s_nMsgSetDisplayInfo, 0, reinterpret_cast<long long>(a_payload));
    SendSyncMessage(s_nPresetServiceId, s_nMsgSavePresets, 0, 0);
}

bool UElasResultFilterDlg::OnOkClicked(UChildMessage* p_msg)
{
    if (p_msg == nullptr || p_msg->Message != UWidget::MAIL_BUTTON_CLICKED)
        return false;
    // Applying still reads the boxes, so it comes before OnOK.
    ApplyFilter();
    OnOK();
    return true;
}

bool UElasResultFilterDlg::OnCancelClicked(UChildMessage* p_msg)
{
    if (p_msg == nullptr || p_msg->Message != UWidget::MAIL_BUTTON_CLICKED)
        return false;
    OnCancel();
    return true;
}

bool UElasResultFilterDlg::OnBoxChanged(UChildMessage* p_msg)
{
    if (p_msg == nullptr || p_msg->Message != kMsgCheckBoxToggled)
        return false;
    // OK does not consult this mark: ApplyFilter runs whether or not a box was toggled.
    m_bChanged = true;
    return true;
}
