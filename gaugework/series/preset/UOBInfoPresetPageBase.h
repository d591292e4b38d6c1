#pragma once

#include "GaugeworkExport.h"
#include "UAbstractPage.h"
#include "UMeasPresetPageTools.h"

#include <memory>
#include <vector>

class UCustomObFormulaInfo;
class UOBPresetDataInterface;
class UOBPresetPanelPage;
struct UMessage;

// What the three OB pages (gestational age, fetal growth, fetal weight)
// share: the page's OB preset panel, made by the page's form builder, and
// the data interface the page owns and shows through it. A page loads its
// data only when it is the active page while it is constructed, and only a
// page that loaded its data saves: a page constructed in the background
// would otherwise store its empty data over the stored formulas.
class GAUGEWORK_EXPORT UOBInfoPresetPageBase : public UAbstractPage
{
public:
    // The formula dialogs' size, for placing them on the screen.
    static constexpr short kFormulaDlgWidth = 720;
    static constexpr short kFormulaDlgHeight = 540;

    explicit UOBInfoPresetPageBase(int n_id);
    ~UOBInfoPresetPageBase() override;
    UOBInfoPresetPageBase(const UOBInfoPresetPageBase&) = delete;
    UOBInfoPresetPageBase& operator=(const UOBInfoPresetPageBase&) = delete;

    void Construct() override;
    void PreDestroy() override;

    // For the form builder: the panel it made (a child, not owned here).
    void SetPanel(UOBPresetPanelPage* p_panel) { m_pOBPresetConfigPanel = p_panel; }
    UOBPresetPanelPage* GetPanel() const { return m_pOBPresetConfigPanel; }
    UOBPresetDataInterface* GetDataInterface() const { return m_pMeasItemDataInterface.get(); }
    int GetPageObjectId() const { return m_nPageId; }
    bool IsDataLoaded() const { return m_bDataLoaded; }

    // The page's widgets into its data interface, then the data interface
    // into the preset stores; nothing for a page that loaded nothing.
    // False when nothing was saved.
    bool SaveData();

protected:
    // The page's form builder hook.
    virtual UMeasPresetPageTools::ViewCreator PageViewCreator() const = 0;
    virtual const char* PageClassName() const = 0;
    // A new data interface with the page's defaults.
    virtual std::unique_ptr<UOBPresetDataInterface> CreateDataInterface() const = 0;
    // The panel widgets the page does not use.
    virtual std::vector<const char*> HiddenCtrlNames() const = 0;
    // The page's own widgets from the data interface, after any loading.
    virtual void InitPageWidgets() {}
    // The page's own widgets into the data interface before it saves.
    virtual void StorePageWidgets() {}

    // The panel's formula list built again.
    void RefreshFormulaList();
    // The formula dialog on a posted record (wParam 1 the GA dialog, 0 the
    // FG dialog); b_preset gives new records without settings the page's
    // units first.
    void RunFormulaEdit(UMessage* p_msg, bool b_preset);

    UOBPresetPanelPage* m_pOBPresetConfigPanel = nullptr;
    int m_nPageId = 0;
    int m_nReserved = 0;
    std::unique_ptr<UOBPresetDataInterface> m_pMeasItemDataInterface;
    bool m_bDataLoaded = false;
};
