#pragma once

#include "GaugeworkExport.h"
#include "UAbstractPresetPage.h"
#include "UMeasPresetPageTools.h"

class UOBInfoPresetPageFG;
class UOBInfoPresetPageFW;
class UOBInfoPresetPageGA;
class UPageCtrl;
struct UMessage;

// The obstetric preset page for a preset-dialog host: three tabs (fetal
// gestational age, fetal growth, fetal calc), each an OB page over its own
// data interface. The host creates it under the id the OB data interfaces
// post their notifications to (2464); the page routes them to the GA and
// FG pages and saves the pages' data when the host saves.
class GAUGEWORK_EXPORT UObFormulaConfigPage : public UAbstractPresetPage
{
public:
    static UMeasPresetPageTools::ViewCreator m_pViewCreator;
    static constexpr int kObjectId = 2464;

    explicit UObFormulaConfigPage(int n_id);
    ~UObFormulaConfigPage() override;
    UObFormulaConfigPage(const UObFormulaConfigPage&) = delete;
    UObFormulaConfigPage& operator=(const UObFormulaConfigPage&) = delete;

    void HandleSyncMessage(UMessage* p_msg) override;
    void Construct() override;
    void OnSave() override;

    // For the form builder: the tab control it made (a child).
    void SetPageCtrl(UPageCtrl* p_pages) { m_pOBPresetPageAndTab = p_pages; }
    UPageCtrl* GetPageCtrl() const { return m_pOBPresetPageAndTab; }
    // The pages by their place in the tab control; null when missing.
    UOBInfoPresetPageGA* GetGAPage() const;
    UOBInfoPresetPageFG* GetFGPage() const;
    UOBInfoPresetPageFW* GetFWPage() const;

protected:
    void SaveData();

private:
    UPageCtrl* m_pOBPresetPageAndTab = nullptr;
};
