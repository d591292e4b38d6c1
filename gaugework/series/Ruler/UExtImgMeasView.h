#pragma once

// The view of a wide (panoramic) image: the stitched picture has no fixed
// geometry to follow, so any change of size, scale, flip, shift or
// rotation drops every ruler.

#include "GaugeworkExport.h"
#include "UBMeasView.h"

class GAUGEWORK_EXPORT UExtImgMeasView : public UBMeasView
{
public:
    using UBMeasView::UBMeasView;

    void ChangeSize(const UGUID& img, int x, int y, int w, int h) override;
    void SetConcernedParam(const UGUID& img) override;
    void SetHRevFlag(bool b_rev) override;
    void SetVRevFlag(bool b_rev) override;
    void SetHOffset(int n_offset) override;
    void SetVOffset(int n_offset) override;
    void SetDistanceScale(float f_scale) override;
    void SetRotation(int n_rotation) override;

protected:
    // Stores the value when it differs and then drops the rulers.
    template <typename T> void StoreAndDrop(T& stored, T value)
    {
        if (stored == value)
            return;
        stored = value;
        RemoveAllRulers();
    }
};
