/*
 * Extends the six-option ruler to eight options with a mask table of its own, used both for the
 * first mask and for later hide flags. The constructor creates the drawer and then sets its
 * vertical direction from the image's rotation and reversal.
 */
#include "URulerKEenPFC1.h"

#include "UKEenPFDrawer.h"
#include "UMeasImgInterface.h"
#include "UMeasImgInterfaceMng.h"

namespace
{
// Each option's show-mask value: the landmarks its result needs (no A for
// BSD, PVD and UTA) and its own graphic.
constexpr uint32_t kMaskValues[URulerKEenPF::s_nOptionCount] = {0x45,  0xA1,  0x107,  0x223,
                                                                0x41C, 0x80D, 0x5001, 0xA001};
} // namespace

URulerKEenPFC1::URulerKEenPFC1(UObject* p_parent, int n_id, const URulerInfo& info, URulerUIProxy* p_port)
    : URulerKEenPF(p_parent, n_id, info, p_port)
{
    CreatePFDrawer(0);
    const UGUID* p_image = GetViewImage();
    const UGUID img = p_image != nullptr ? *p_image : UGUID(0);
    UMeasImgInterface* p_img = UMeasImgInterfaceMng::GetInstance()->GetImgInterface();
    const bool b_vrev = p_img != nullptr && p_img->GetImgVRevFlag(img);
    const int n_rotation = p_img != nullptr ? p_img->GetBImgRoatation(img) : 0;
    // Unrotated and not reversed gives true; rotated by 180 and not reversed gives false. Without
    // an image interface the defaults, 0 and false, give true.
    m_pPFDrawer->m_bUpward = n_rotation == 180 ? b_vrev : !b_vrev;
}

URulerKEenPFC1::~URulerKEenPFC1() = default;

uint32_t URulerKEenPFC1::GetShowMask()
{
    return MaskOf(kMaskValues, s_nOptionCount, nullptr);
}

// Repeats the base's steps because the base reads its own six-entry table; p_hide must hold eight
// flags.
void URulerKEenPFC1::ApplyHideFlags(const unsigned char* p_hide)
{
    if (m_pPFDrawer == nullptr || p_hide == nullptr)
        return;
    const uint32_t n_mask = MaskOf(kMaskValues, s_nOptionCount, p_hide);
    m_pPFDrawer->m_nShowMask = n_mask;
    m_pPFDrawer->ReDraw(n_mask);
}
