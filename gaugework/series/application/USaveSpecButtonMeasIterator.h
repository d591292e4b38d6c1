#pragma once

#include "GaugeworkExport.h"
#include "USaveSpecButtonIteratorBase.h"

#include <cstddef>
#include <vector>

class UTouchMeasItemBase;
class UTouchpadMeasSaveSpecManager;

// The measurement items the add panel may offer: the children of the edit
// data's add-panel spec, which keeps them. Made outside the edit data's own
// listing, it first resets the add panel to the current region's package.
class GAUGEWORK_EXPORT USaveSpecButtonMeasIterator : public USaveSpecButtonIteratorBase
{
public:
    explicit USaveSpecButtonMeasIterator(UTouchpadMeasSaveSpecManager* mng);
    ~USaveSpecButtonMeasIterator() override;

    int GetKind() override;
    void First() override;
    void Prepare() override;
    void Next() override;
    bool IsDone() override;
    int Count() override;
    void* CurrentItem() override;

    UTouchMeasItemBase* Current() const;

private:
    UTouchpadMeasSaveSpecManager* m_pMng;
    std::vector<UTouchMeasItemBase*> m_vItems;
    size_t m_nCursor = 0;
};
