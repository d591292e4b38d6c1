#pragma once

#include "HaldenExport.h"
#include "UObject.h"

class UTouchPadShadowAbstractPage;
class UTouchPadShadowPageTab;

// The two pages of a shadow panel, standard and custom, with their tabs:
// at most one page shows at a time; a page is built the first time it is
// activated.
class HALDEN_EXPORT UTouchPadShadowPageCtrl : public UObject
{
public:
    UTouchPadShadowPageCtrl(UObject* parent, int id);
    ~UTouchPadShadowPageCtrl() override;
    UTouchPadShadowPageCtrl(const UTouchPadShadowPageCtrl&) = delete;
    UTouchPadShadowPageCtrl& operator=(const UTouchPadShadowPageCtrl&) = delete;

    // Replaces (and frees) the standard pair and activates it.
    void SetStandardPage(UTouchPadShadowPageTab* tab, UTouchPadShadowAbstractPage* page);
    // Replaces the custom pair; activates it when a tab is given.
    void SetCustomPage(UTouchPadShadowPageTab* tab, UTouchPadShadowAbstractPage* page);
    // The standard tab shows the standard page, any other the custom page.
    void SetActive(UTouchPadShadowPageTab* tab);

    UTouchPadShadowPageTab* GetStandardTab() const { return m_pStandardTab; }
    UTouchPadShadowPageTab* GetCustomTab() const { return m_pCustomTab; }
    UTouchPadShadowAbstractPage* GetStandardPage() const { return m_pStandardPage; }
    UTouchPadShadowAbstractPage* GetCustomPage() const { return m_pCustomPage; }
    UTouchPadShadowAbstractPage* GetCurrentPage() const { return m_pCurrentPage; }
    // A tab or page that goes before the control (with the widget that
    // shows it) is dropped from the control's care.
    void Forget(const UTouchPadShadowPageTab* tab);
    void Forget(const UTouchPadShadowAbstractPage* page);

private:
    void Adopt(UTouchPadShadowPageTab* tab, UTouchPadShadowAbstractPage* page);
    static void Release(UTouchPadShadowPageTab* tab, UTouchPadShadowAbstractPage* page);

    UTouchPadShadowPageTab* m_pStandardTab = nullptr;     // owned
    UTouchPadShadowPageTab* m_pCustomTab = nullptr;       // owned
    UTouchPadShadowAbstractPage* m_pStandardPage = nullptr; // owned
    UTouchPadShadowAbstractPage* m_pCustomPage = nullptr;   // owned
    UTouchPadShadowAbstractPage* m_pCurrentPage = nullptr;
};
