#include "UMessageDialog.h"

#include "UChildMessage.h"
#include "UColorInfoFile.h"

namespace
{
constexpr int kReqCloseBox = 0x1002088;

unsigned SystemMaskColour()
{
    return static_cast<unsigned>(UColorInfoFile::GetInstance()->GetColorValue("ICON_MASK_COLOR"));
}
} // namespace

std::atomic<int32_t> UMessageDialog::s_nModalMsgDlgCount{0};

UMessageDialog::UMessageDialog(UObject* parent, int id, short x, short y, short width, short height)
    : UBaseDialog(parent, id, x, y, width, height), m_pImage(nullptr),
      m_nMaskColor(SystemMaskColour()),
      m_IconPosi(0, 0)
{
}

UMessageDialog::~UMessageDialog() = default;

void UMessageDialog::AddImage(const UImage* image, unsigned maskColour)
{
    m_pImage = image;
    m_nMaskColor = image != nullptr ? maskColour : SystemMaskColour();
}

void UMessageDialog::HandleChildRequest(UChildMessage* request)
{
    if (request != nullptr && request->Message == kReqCloseBox)
    {
        OnCancel();
        return;
    }
    UBaseDialog::HandleChildRequest(request);
}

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
