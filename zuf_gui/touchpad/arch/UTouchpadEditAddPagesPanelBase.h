#pragma once

#include "UPanelCtrl.h"
#include "ZufGuiExport.h"

class USaveSpecButtonIteratorBase;

// The base of the touch-panel add panel that holds the add pages: it
// knows the controls that may be added (an iterator it does not own) and
// the object it logically belongs to.
class ZUF_GUI_EXPORT UTouchpadEditAddPagesPanelBase : public UPanelCtrl
{
public:
    UTouchpadEditAddPagesPanelBase(UObject* parent, int id, int x, int y, int width, int height);
    ~UTouchpadEditAddPagesPanelBase() override;
    UTouchpadEditAddPagesPanelBase(const UTouchpadEditAddPagesPanelBase&) = delete;
    UTouchpadEditAddPagesPanelBase& operator=(const UTouchpadEditAddPagesPanelBase&) = delete;

    UObject* GetLogicalparent() override { return m_pLogicalParent; }
    void SetLogicalparent(UObject* parent) { m_pLogicalParent = parent; }
    void SetSaveSpecButtonIterator(USaveSpecButtonIteratorBase* specs) { m_pSaveSpecs = specs; }
    USaveSpecButtonIteratorBase* GetSaveSpecButtonIterator() const { return m_pSaveSpecs; }

private:
    USaveSpecButtonIteratorBase* m_pSaveSpecs = nullptr;
    UObject* m_pLogicalParent = nullptr;
};
