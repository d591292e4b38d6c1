#pragma once

#include "GaugeworkExport.h"
#include "UAbstractPage.h"
#include "UMeasPresetPageTools.h"

#include <cstdint>
#include <vector>

class UAppPresetPage;
class UEditText;
class UMeasAppPresetPageController;
class UPageCtrl;
class UWidget;
struct UChildMessage;

// The "Measure" tab: the measurement package of the exam mode, its name in
// an editable field, the "Advanced" button and one sub-page per view type
// (2D, M, Zuvavir). It owns the page controller that keeps the package,
// the per-view values and the change flag, and answers its panels'
// requests. It stays unbuilt when the exam mode's region is not usable.
class GAUGEWORK_EXPORT UAppPresetTopPage : public UAbstractPage
{
public:
    static UMeasPresetPageTools::ViewCreator m_pViewCreator;
    static constexpr short kPackNameBytes = 20;

    explicit UAppPresetTopPage(int n_id);
    ~UAppPresetTopPage() override;
    UAppPresetTopPage(const UAppPresetTopPage&) = delete;
    UAppPresetTopPage& operator=(const UAppPresetTopPage&) = delete;

    void Construct() override;
    void PreDestroy() override;
    void HandleChildRequest(UChildMessage* p_request) override;

    // For the form builder.
    void SetSubPageCtrl(UPageCtrl* p_pages) { m_pSubPageCtrl = p_pages; }
    void SetAdvancedButton(UWidget* p_button) { m_pAdvancedBtn = p_button; }
    void SetPackNameEdit(UEditText* p_edit) { m_pPackNameEdit = p_edit; }
    UPageCtrl* GetSubPageCtrl() const { return m_pSubPageCtrl; }
    UEditText* GetPackNameEdit() const { return m_pPackNameEdit; }
    UMeasAppPresetPageController* GetController() const { return m_pController; }

    // Handlers: the "Advanced" button and each text change of the name.
    bool OnAdvancedButton(UChildMessage* p_msg);
    bool OnMeasurePackageEdit(UChildMessage* p_msg);

    // Clears both flags; false, with one flag set, when the name may not
    // be kept.
    bool CheckPackageName();
    void PromptCheckResult();
    void Refresh();
    void ClearInvalidPackage();
    void CreateEmptyPackage();
    bool OnSave();
    bool IsDataChanged() const;
    bool IsEmptyName() const { return m_bEmptyName; }
    bool IsNameExists() const { return m_bNameExists; }
    void OnPackageChanged(int32_t n_pack_id);

private:
    std::vector<UAppPresetPage*> SubPages() const;
    void ShowPackageCaption();
    void ProcessEditPackName();
    void ProcessBtnAdanced();

    UPageCtrl* m_pSubPageCtrl = nullptr;
    UWidget* m_pAdvancedBtn = nullptr;
    UEditText* m_pPackNameEdit = nullptr;
    UMeasAppPresetPageController* m_pController = nullptr;
    bool m_bEmptyName = false;
    bool m_bNameExists = false;
};
