#pragma once

#include "UChangeSet.h"
#include "UGUID.h"
#include "UObject.h"

class UBackEndGraphLayer;

// The back end's drawing of one displayed image on the graph layer.
class UBEImageView : public UObject {
public:
    static constexpr int kChangeImage = 4694;

    UBEImageView(UObject* parent, UBackEndGraphLayer* layer, const UGUID& image);

    // Runs OnImageChanged when the image's own changes hold 4694.
    virtual void OnChange(const UChangeSet& changesByImage);
    // Destroys what the view put on the layer.
    virtual void ReleaseChildren() = 0;
    virtual void OnImageChanged(const std::vector<UChangeRecord>& changes) { (void)changes; }

    const UGUID& GetImage() const { return m_Image; }

protected:
    UBackEndGraphLayer* m_pLayer;
    UGUID m_Image;
};
