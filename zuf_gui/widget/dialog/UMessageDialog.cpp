#include "UMessageDialog.h"

#include "UColorInfoFile.h"

std::atomic<int32_t> UMessageDialog::s_nModalMsgDlgCount{0};

UMessageDialog::UMessageDialog(UObject* parent, int id, short x, short y, short width, short height)
    : UBaseDialog(parent, id, x, y, width, height), m_pImage(nullptr),
      m_nMaskColor(static_cast<unsigned>(UColorInfoFile::GetInstance()->GetColorValue("ICON_MASK_COLOR"))),
      m_IconPosi(0, 0)
{
}

UMessageDialog::~UMessageDialog() = default;

void UMessageDialog::OnBeginInnerMsgLoop()
{
    ++s_nModalMsgDlgCount;
}

void UMessageDialog::OnEndInnerMsgLoop()
{
    --s_nModalMsgDlgCount;
}

bool UMessageDialog::HasModalMsgDlg()
{
    return s_nModalMsgDlgCount.load() > 0;
}
