#pragma once

#include "UBEImageView.h"
#include "UChangeObserver.h"
#include "UGUID.h"
#include "UGraphGroup.h"

#include <map>

// The back end's drawing surface on the framework screen and its graph
// change observer: it creates and destroys the views of the images the
// back end shows, hides and rebuilds, and hands every delivery on to them.
class UBackEndGraphLayer : public UGraphGroup, public UChangeObserver {
public:
    static constexpr int kObjectId = 4195;
    static constexpr int kChangeRebuild = 4692;
    static constexpr int kChangeShown = 4693;

    explicit UBackEndGraphLayer(UObject* parent);
    ~UBackEndGraphLayer() override;

    const char* GetClassName() const override { return "UBackEndGraphLayer"; }
    void OnChange(const UChangeSet& changesByImage) override;

    const std::map<UGUID, UBEImageView*>& GetViews() const { return mViews; }

private:
    void DestroyView(const UGUID& image);
    void CreateView(const UGUID& image);

    std::map<UGUID, UBEImageView*> mViews;
};
