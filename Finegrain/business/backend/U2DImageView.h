#pragma once

#include "UBEImageView.h"

class U2DImageArea;
class UDepthScale2DCommon_Vertical;

// A 2-D image on the graph layer: its depth scale and its image area with
// the sample frame finder.
class U2DImageView : public UBEImageView {
public:
    U2DImageView(UObject* parent, UBackEndGraphLayer* layer, const UGUID& image);
    ~U2DImageView() override;

    void OnChange(const UChangeSet& changesByImage) override;
    // Destroys the depth scale, then the image area.
    void ReleaseChildren() override;

    U2DImageArea* GetImageArea() const { return m_pArea; }
    UDepthScale2DCommon_Vertical* GetDepthScale() const { return m_pDepthScale; }

private:
    U2DImageArea* m_pArea = nullptr;
    UDepthScale2DCommon_Vertical* m_pDepthScale = nullptr;
};
