#pragma once

// The view of a volume image: a flip, shift or rotation re-slices the
// volume, so each one drops every ruler even when the value is unchanged.

#include "GaugeworkExport.h"
#include "UExtImgMeasView.h"

class GAUGEWORK_EXPORT UVolumeMeasView : public UExtImgMeasView
{
public:
    using UExtImgMeasView::UExtImgMeasView;

    void SetConcernedParam(const UGUID& img) override;
    void SetHRevFlag(bool b_rev) override;
    void SetVRevFlag(bool b_rev) override;
    void SetHOffset(int n_offset) override;
    void SetVOffset(int n_offset) override;
    void SetRotation(int n_rotation) override;

    bool IsVolumeImgSelected() const { return m_bVolumeImgSelected; }
    void SetVolumeImgSelected(bool b_selected) { m_bVolumeImgSelected = b_selected; }

private:
    template <typename T> void StoreAlwaysDrop(T& stored, T value)
    {
        stored = value;
        RemoveAllRulers();
    }

    bool m_bVolumeImgSelected = false;
};
