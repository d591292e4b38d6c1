/*
 * Turns the preset's option switches into the bit mask that tells the landmark drawer what to
 * show. The switches are copied once in the constructor, and a derived constructor then calls
 * CreatePFDrawer, which hands the drawer its first mask. Later hide messages rebuild the mask from
 * the same switches, so hiding an option never changes the switches themselves. IsFinishing tests
 * the switches against results calculated for that purpose.
 */
#include "URulerKEenPF.h"

#include "UKEenPFDrawer.h"
#include "UMeasImgInterface.h"
#include "UMeasImgInterfaceMng.h"
#include "UMeasPresetInfoAccessor.h"
#include "UMeasPresetRecords.h"
#include "UMessage.h"
#include "URulerResultCalculator.h"

namespace
{
// Each option's show-mask value for the second and third variants: the
// landmarks its result needs and its own graphic.
constexpr uint32_t kMaskValues[6] = {0x47, 0xA3, 0x107, 0x223, 0x41C, 0x80F};
} // namespace

URulerKEenPF::URulerKEenPF(UObject* p_parent, int n_id, const URulerInfo& info, URulerUIProxy* p_port)
    : USingleOutlinerRuler(p_parent, n_id, info, p_port)
{
    const UGUID* p_image = GetViewImage();
    const UGUID img = p_image != nullptr ? *p_image : UGUID(0);
    m_pOptions = new UKeenPFMeasParamData();
    // The preset keeps one option set for the rest frame, one for the other.
    if (UMeasPresetInfoAccessor* p_preset = UMeasPresetInfoAccessorMng::Instance()->GetAccessor())
    {
        UMeasImgInterface* p_img = UMeasImgInterfaceMng::GetInstance()->GetImgInterface();
        *m_pOptions = p_preset->GetKeenPFMeasParamData(p_img != nullptr && p_img->IsKeenPFRestFrmState(img));
    }
    SubscribeMessage(s_nMsgHideFlags);
}

URulerKEenPF::~URulerKEenPF()
{
    // The options are owned here, while the drawer pointer is merely dropped.
    delete m_pOptions;
    m_pOptions = nullptr;
    UnSubscribeMessage(s_nMsgHideFlags);
    m_pPFDrawer = nullptr;
}

// Called from the derived constructors, not from this class's own: GetShowMask is virtual, and
// during base construction it could not reach a derived override.
void URulerKEenPF::CreatePFDrawer(int n_variant)
{
    m_pPFDrawer = new UKEenPFDrawer(this, GetShowMask(), n_variant);
    AttachObserver(m_pPFDrawer, 0);
    ApplyCursorShapeMng(m_pPFDrawer, m_info);
    BindDrawer(m_pPFDrawer);
}

// Options may share landmark bits, hence the OR: with options 0 and 2 on and nothing hidden, 0x47
// and 0x107 give 0x147. No option left gives 0.
uint32_t URulerKEenPF::MaskOf(const uint32_t* p_values, int n_options, const unsigned char* p_hide) const
{
    uint32_t n_mask = 0;
    for (int i = 0; i < n_options; ++i)
    {
        if (m_pOptions->m_aSwitch[i] != 0 && (p_hide == nullptr || p_hide[i] == 0))
            n_mask |= p_values[i];
    }
    return n_mask;
}

uint32_t URulerKEenPF::GetShowMask()
{
    return MaskOf(kMaskValues, 6, nullptr);
}

void URulerKEenPF::ApplyHideFlags(const unsigned char* p_hide)
{
    if (m_pPFDrawer == nullptr || p_hide == nullptr)
        return;
    const uint32_t n_mask = MaskOf(kMaskValues, 6, p_hide);
    m_pPFDrawer->m_nShowMask = n_mask;
    m_pPFDrawer->ReDraw(n_mask);
}

void URulerKEenPF::HandleSubscribedMessage(UMessage* p_msg)
{
    if (p_msg == nullptr || p_msg->Message != s_nMsgHideFlags)
    {
        USingleOutlinerRuler::HandleSubscribedMessage(p_msg);
        return;
    }
    UMeasImgInterface* p_img = UMeasImgInterfaceMng::GetInstance()->GetImgInterface();
    const UGUID* p_image = GetViewImage();
    // The message is published to all subscribers, so a ruler that is hidden or whose image is not
    // active leaves its mask alone.
    if (GetUIProxy() == nullptr || !GetUIProxy()->IsVisible() || p_img == nullptr ||
        !p_img->IsImgActive(p_image != nullptr ? *p_image : UGUID(0)))
        return;
    ApplyHideFlags(reinterpret_cast<const unsigned char*>(static_cast<intptr_t>(p_msg->LParam)));
}

void URulerKEenPF::MouseLBDoubleClick(UMessage* p_msg)
{
    if (p_msg == nullptr || m_pPFDrawer == nullptr || !IsStarted())
        return;
    const auto x = static_cast<int16_t>(p_msg->LParam & 0xFFFF);
    const auto y = static_cast<int16_t>((p_msg->LParam >> 16) & 0xFFFF);
    m_pPFDrawer->OnMouseLBDoubleClick(x, y);
}

bool URulerKEenPF::IsFinishing()
{
    URulerResultCalculator* p_calculator = GetRulerCalculator();
    if (p_calculator == nullptr)
        return false;
    // The results are calculated just for this test and cleared again below, so the question
    // leaves none behind.
    CalculateResult();
    bool b_any = false;
    for (int i = 0; i < s_nOptionCount && !b_any; ++i)
        b_any = m_pOptions->m_aSwitch[i] != 0 && p_calculator->GetResultSet().FindResult(s_anMeanings[i]) != nullptr;
    p_calculator->ClearResult();
    return b_any;
}

bool URulerKEenPF::IsKeenPFMeasRuler()
{
    return true;
}

bool URulerKEenPF::IsCursorAutoReposit()
{
    return false;
}
