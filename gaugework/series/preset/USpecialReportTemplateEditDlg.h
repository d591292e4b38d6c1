#pragma once

#include "GaugeworkExport.h"
#include "UBaseDialog.h"
#include "UMeasPresetPageTools.h"

#include <memory>

class UComboBox;
class UReportTemplate;
class UWidget;
struct UChildMessage;
struct UMessage;

// The small "Report Template" editor of the fixed templates: only the
// number of images per row, beside the name of the template's
// user-defined layout. It works on a private copy that the page reads
// after OK.
class GAUGEWORK_EXPORT USpecialReportTemplateEditDlg : public UBaseDialog
{
public:
    static UMeasPresetPageTools::ViewCreator m_pViewCreator;
    static constexpr short kWidth = 621;
    static constexpr short kHeight = 295;

    USpecialReportTemplateEditDlg(UObject* p_parent, const UReportTemplate* p_template);
    ~USpecialReportTemplateEditDlg() override;
    USpecialReportTemplateEditDlg(const USpecialReportTemplateEditDlg&) = delete;
    USpecialReportTemplateEditDlg& operator=(const USpecialReportTemplateEditDlg&) = delete;

    void HandleSyncMessage(UMessage* p_msg) override;
    void HandleSubscribedMessage(UMessage* p_msg) override;

    // For the form builder, before the constructor fills them.
    void SetWidgets(UWidget* p_layout_edit, UWidget* p_change, UComboBox* p_images, UWidget* p_ok, UWidget* p_cancel);
    bool OnImageLayoutChanged(UChildMessage* p_msg);
    bool OnBtnOK(UChildMessage* p_msg);
    bool OnBtnCancel(UChildMessage* p_msg);
    bool OnConsumed(UChildMessage* p_msg);

    UReportTemplate* GetReportTemplate() const { return m_pReportTemplate.get(); }
    UWidget* GetLayoutEdit() const { return m_pLayoutEdit; }

private:
    // The form builder fills the widget members.
    friend class USpecialReportTemplateEditDlg_UIBuilder;

    void RefreshLayout();

    std::unique_ptr<UReportTemplate> m_pReportTemplate;
    UWidget* m_pLayoutEdit = nullptr;
    UWidget* m_pChangeButton = nullptr;
    UComboBox* m_pImageCombo = nullptr;
    UWidget* m_pOkButton = nullptr;
    UWidget* m_pCancelButton = nullptr;
};
