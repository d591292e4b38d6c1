#include "UElasResultFilterDlg_UIBuilder.h"

#include "NLSTranslate.h"
#include "UButton.h"
#include "UCheckBox.h"
#include "UElasResultFilterDlg.h"
#include "UGroupBox.h"
#include "UString.h"

#include <array>

namespace
{
const char* Translated(const char* sz_key) { return NLSTranslate(const_cast<char*>(sz_key)); }

constexpr int kRowsBoxId = 0x7E11;
constexpr int kColumnsBoxId = 0x7E12;
constexpr int kFirstCheckId = 0x7E20;

struct CheckSpec
{
    UElasResultFilterDlg::Box eBox;
    const char* szName;
    const char* szCaptionKey;
    short x;
};
constexpr CheckSpec kRows[] = {{UElasResultFilterDlg::BOX_MEAN, "Mean", "Mean#1", 20},
                               {UElasResultFilterDlg::BOX_MAX, "Max", "Max#1", 180},
                               {UElasResultFilterDlg::BOX_MIN, "Min", "Min#2", 350},
                               {UElasResultFilterDlg::BOX_SD, "SD", "SD#1", 530}};
constexpr CheckSpec kColumns[] = {{UElasResultFilterDlg::BOX_A, "A", "A", 20},
                                  {UElasResultFilterDlg::BOX_A2, "A2", "A'", 180},
                                  {UElasResultFilterDlg::BOX_SHELL, "Shell", "Shell", 350},
                                  {UElasResultFilterDlg::BOX_SHELL_A, "ShellA", "Shell/A", 530}};
constexpr short kCheckW = 150;
constexpr short kCheckH = 40;
} // namespace

UElasResultFilterDlg_UIBuilder::UElasResultFilterDlg_UIBuilder(UElasResultFilterDlg* p_dialog) : m_pDialog(p_dialog)
{
}

void UElasResultFilterDlg_UIBuilder::Create(UGraphObject* p_object)
{
    auto* p_dialog = dynamic_cast<UElasResultFilterDlg*>(p_object);
    if (p_dialog == nullptr)
        return;
    auto* p_builder = new UElasResultFilterDlg_UIBuilder(p_dialog);
    p_dialog->SetUIBuilder(p_builder);
    p_builder->Build();
}

void UElasResultFilterDlg_UIBuilder::Build()
{
    using D = UElasResultFilterDlg;
    m_pDialog->SetWidth(s_nWidth);
    m_pDialog->SetHeight(s_nHeight);

    auto* p_ok = new UButton(m_pDialog, static_cast<int>(UBaseDialog::RTN_ID_OK), 210, 290, 120, 45);
    p_ok->SetGraphObjectName(UString("OK"));
    p_ok->SetCaption(Translated("OK"));
    auto* p_cancel = new UButton(m_pDialog, static_cast<int>(UBaseDialog::RTN_ID_CANCEL), 370, 290, 120, 45);
    p_cancel->SetGraphObjectName(UString("Cancel"));
    p_cancel->SetCaption(Translated("Cancel"));

    std::array<UCheckBox*, D::BOX_COUNT> a_boxes{};
    int n_id = kFirstCheckId;
    auto make_group = [&](int n_group_id, const char* sz_name, const char* sz_key, short y, const CheckSpec* p_specs) {
        auto* p_group = new UGroupBox(m_pDialog, n_group_id, 10, y, 700, 100);
        p_group->SetGraphObjectName(UString(sz_name));
        p_group->SetCaption(Translated(sz_key));
        for (int i = 0; i < 4; ++i)
        {
            const CheckSpec& spec = p_specs[i];
            auto* p_box = new UCheckBox(p_group, n_id++, spec.x, 35, kCheckW, kCheckH);
            p_box->SetGraphObjectName(UString(spec.szName));
            p_box->SetCaption(Translated(spec.szCaptionKey));
            a_boxes[static_cast<size_t>(spec.eBox)] = p_box;
        }
    };
    make_group(kRowsBoxId, "groupBox", "Row#1", 40, kRows);
    make_group(kColumnsBoxId, "groupBox_2", "Column#1", 160, kColumns);

    m_pDialog->SetWidgets(a_boxes, p_ok, p_cancel);
    m_pDialog->AppendChildMsgHandler(p_ok->GetId(), UWidget::MAIL_BUTTON_CLICKED, &D::OnOkClicked);
    m_pDialog->AppendChildMsgHandler(p_cancel->GetId(), UWidget::MAIL_BUTTON_CLICKED, &D::OnCancelClicked);
}
