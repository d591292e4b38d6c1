/*
 * Holds a view's layer and image, and filters change sets down to that image.
 */
#include "UBEImageView.h"

UBEImageView::UBEImageView(UObject* parent, UBackEndGraphLayer* layer, const UGUID& image)
    : UObject(parent, 0), m_pLayer(layer), m_Image(image)
{
}

void UBEImageView::OnChange(const UChangeSet& changesByImage)
{
    for (const auto& [guid, changes] : changesByImage) {
        if (guid != m_Image)
            continue;
        for (const UChangeRecord& record : changes)
            if (record.nId == kChangeImage) {
                // Passes the image's whole change list, once, however many matching records it
                // holds.
                OnImageChanged(changes);
                return;
            }
    }
}
