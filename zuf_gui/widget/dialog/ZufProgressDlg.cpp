#include "ZufProgressDlg.h"

#include "UMessageBoxLayout.h"
#include "UProgressDlg.h"
#include "UProgressWithTimeDlg.h"
#include "UZufGuiDataExchangeCenter.h"
#include "ZufLayoutInfo.h"

namespace
{
// Hides the dialog and repaints the screen where it stood before it goes.
void ProgressDlgRelease(UProgressDlg* dialog)
{
    dialog->Hide();
    dialog->Update();
    delete dialog;
}
} // namespace

ZufProgressDlg::ZufProgressDlg(const char* text, int totalSteps, const char* title, bool withTime)
    : m_nTotalSteps(totalSteps), m_nAccumulatedSteps(0)
{
    UProgressDlg* dialog = withTime ? new UProgressWithTimeDlg(UMessageBoxLayout::Parent(), -3, 0, 0, text, title)
                                    : new UProgressDlg(UMessageBoxLayout::Parent(), -3, 0, 0, text, title);
    m_pDialog = std::shared_ptr<UProgressDlg>(dialog, ProgressDlgRelease);
    const ZufLayoutInfo* layout = UZufGuiDataExchangeCenter::Instance()->GetZufLayoutInfo();
    dialog->SetPosi(static_cast<short>((layout->GetScreenWidth() - dialog->GetWidth()) / 2),
                    static_cast<short>((layout->GetScreenHeight() - dialog->GetHeight()) / 2));
    dialog->SetTotalSteps(totalSteps);
    dialog->Show();
    dialog->Update();
}

// Both copies drive the same dialog.
ZufProgressDlg::ZufProgressDlg(const ZufProgressDlg& other) = default;
ZufProgressDlg& ZufProgressDlg::operator=(const ZufProgressDlg& other) = default;

ZufProgressDlg::~ZufProgressDlg() = default;

int ZufProgressDlg::RealStep(int n)
{
    m_nAccumulatedSteps += n;
    if (static_cast<long long>(m_nAccumulatedSteps) * 100 < m_nTotalSteps)
        return 0;
    const int gathered = m_nAccumulatedSteps;
    m_nAccumulatedSteps = 0;
    return gathered;
}

void ZufProgressDlg::Step(int n)
{
    const int gathered = RealStep(n);
    if (gathered > 0)
        m_pDialog->Step(gathered);
}

void ZufProgressDlg::SetTotalSteps(long n)
{
    m_nTotalSteps = static_cast<int32_t>(n);
    m_nAccumulatedSteps = 0;
    m_pDialog->SetTotalSteps(n);
    m_pDialog->Update();
}
