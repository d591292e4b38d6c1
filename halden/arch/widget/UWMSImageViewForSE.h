#pragma once

#include "HaldenExport.h"
#include "UPoint.h"
#include "UWMSImageView.h"

#include <list>
#include <vector>

// The segment diagram with a value label on every segment. Segments keep the
// order of the configuration, so a repeated id gives two segments; segment
// views and labels live inside the background picture.
class HALDEN_EXPORT UWMSImageViewForSE : public UWMSImageView
{
public:
    UWMSImageViewForSE(UObject* parent, int id, short x, short y, short width, short height);
    ~UWMSImageViewForSE() override;

    const char* GetClassName() const override { return "UWMSImageViewForSE"; }

    using UWMSImageView::LoadImageView;
    // Reads the segments and their label centres; every label starts
    // without caption. A null or over-long path is refused.
    void LoadImageViewForSe(const char* cfg_file, const char* section, bool use_init_color);
    // A caption below 0 leaves its label empty.
    void LoadImageView(const char* image_file, const std::list<int>& ids, const std::list<unsigned>& colors,
                       unsigned init_color, bool use_init_color, const std::list<UPoint>& label_pos,
                       const std::list<int>& captions);

    virtual void SetSegmentCaption(int id, const char* text);
    void SetFontColor(unsigned color);
    void SetLabelTextFont(const char* font);
    // Without the flag the picture masks opaque black.
    void SetMaskedBgColor(unsigned color, bool flag);

private:
    using UWMSImageView::GetSegmentViewList;
    virtual void GetSegmentViewList(const char* image_file, const std::vector<int>& ids,
                                    const std::vector<unsigned>& colors, unsigned init_color, bool use_init_color,
                                    const std::vector<UPoint>& label_pos, const std::vector<int>& captions, int width,
                                    int height);

    unsigned m_nMaskedBgColor;
    bool m_bMaskedBgColor;
};
