#pragma once

#include "HaldenExport.h"
#include "UAbstractPage.h"

#include <cstdint>
#include <vector>

// A page whose content is one of several numbered layers. Only the widgets
// of the current layer exist: the subclass builds a layer on demand
// (CreateLayer) and puts its widgets into the layer list.
class HALDEN_EXPORT UMultiLayerPage : public UAbstractPage
{
public:
    explicit UMultiLayerPage(int id);
    ~UMultiLayerPage() override;

    // The object tree deletes the layer widgets as children: they are only
    // forgotten here.
    void PreDestroy() override;

    int GetCurPage() const { return m_nCurPage; }
    int GetUpLimt() const { return m_nUpLimt; }
    // Shows the layer, building it; an index out of range clears the page.
    void ShowLayer(int layer);
    // Layer n of m in one integer: (current + 1) << 16 | count.
    int GetDisplayPageParam() const;

protected:
    // --- operations the kinds override, in this order ----------------------------
    // Creates the widgets of the layer and puts them into m_LayerWidgets.
    virtual void CreateLayer(int layer) = 0;

    std::vector<UGraphObject*> m_LayerWidgets;
    int32_t m_nCurPage = -1;
    int32_t m_nUpLimt = 0;

private:
    void ResetLayer();
};
