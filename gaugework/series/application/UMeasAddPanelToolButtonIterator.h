#pragma once

#include "GaugeworkExport.h"
#include "UAddPanelToolButtonIteratorBase.h"

#include <cstddef>
#include <vector>

class UTouchpadMeasSaveSpecManager;
class UWidgetInfo;

// The tool buttons of the measurement add panel: the return button while
// the add panel lists a study, none while it lists a region's package.
class GAUGEWORK_EXPORT UMeasAddPanelToolButtonIterator : public UAddPanelToolButtonIteratorBase
{
public:
    // The edit data is the one answering to the fixed edit id; the argument
    // names the caller and is not used to find it.
    explicit UMeasAddPanelToolButtonIterator(UTouchpadMeasSaveSpecManager* caller);
    ~UMeasAddPanelToolButtonIterator() override;
    UMeasAddPanelToolButtonIterator(const UMeasAddPanelToolButtonIterator&) = delete;
    UMeasAddPanelToolButtonIterator& operator=(const UMeasAddPanelToolButtonIterator&) = delete;

    void First() override;
    void Next() override;
    bool IsDone() override;
    int Count() override;
    void* CurrentItem() override;

    UWidgetInfo* Current() const;

private:
    UTouchpadMeasSaveSpecManager* m_pMng;
    std::vector<UWidgetInfo*> m_vInfos;
    size_t m_nCursor = 0;
};
