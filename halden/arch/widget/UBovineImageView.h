#pragma once

#include "HaldenExport.h"
#include "UPoint.h"
#include "UWidget.h"

#include <list>
#include <map>
#include <string>
#include <vector>

class UColorChangableWidget;
class UEroseView;
class UImage;
class UIniProfile;
class UPicture;
struct UChildMessage;

// A segment diagram with a value label and a tip label on every segment.
// Segments are shown and hidden one by one with their value; a press on a
// segment reaches the parent with the segment id.
class HALDEN_EXPORT UBovineImageView : public UWidget
{
public:
    enum : int
    {
        REQ_SEGMENT_PRESSED = 0x1002007,
    };
    static constexpr unsigned kUnknownSegmentColor = 0xFF0F2941u;
    static constexpr size_t kMaxPath = 255;

    struct SegmentRecord
    {
        int mId;
        unsigned mColor;
        int mViewId;
        UEroseView* mView;
        UColorChangableWidget* mValueLabel;
        UColorChangableWidget* mTipLabel;
    };

    UBovineImageView(UObject* parent, int id, short x, short y, short width, short height);
    ~UBovineImageView() override;

    const char* GetClassName() const override { return "UBovineImageView"; }

    // A null or over-long path is reported and refused: the view is left as
    // it was.
    void LoadImageView(const char* cfg_file, const char* section);
    void LoadImageView(const char* image_file, const std::map<int, unsigned>& segment_colors, unsigned init_color,
                       const std::list<UPoint>& value_pos, const std::list<UPoint>& tip_pos,
                       const std::list<int>& values);

    virtual void ShowSegment(int id, unsigned color, int value, bool show_value);
    // The tip label stays.
    void HideSegment(int id);
    virtual void SetSegmentCaption(int id, const char* text);
    void SetSegmentError(int id, bool has_error);
    // Value labels get the font, tip labels "STSegmentIdTip".
    void SetLabelTextFont(const char* font);
    // kUnknownSegmentColor when no segment has the id.
    unsigned GetSegmentBgColor(int id) const;

    virtual void ShowDefaultView();
    virtual void ShowBackPic();

    void HandleChildRequest(UChildMessage* request) override;

    const std::vector<SegmentRecord>& GetSegments() const { return m_Segments; }
    UPicture* GetPicture() const { return m_pPicture; }
    unsigned GetTipLabelColor() const { return m_nTipColor; }
    unsigned GetValueLabelColor() const { return m_nValueColor; }

protected:
    virtual void GetSegmentViewList(const char* image_file, const std::map<int, unsigned>& segment_colors,
                                    unsigned init_color, const std::vector<UPoint>& value_pos,
                                    const std::vector<UPoint>& tip_pos, const std::vector<int>& values, int width,
                                    int height);
    virtual void ClearSegmentViewList();
    static bool GetValue(const UIniProfile* profile, const char* section, const char* key, int& value);
    static bool GetColorValue(const UIniProfile* profile, const char* section, const char* key, unsigned& value);
    bool OnWmImageLBDown(UChildMessage* request);

private:
    void FreePicture();

    std::vector<SegmentRecord> m_Segments;
    UPicture* m_pPicture;
    UImage* m_pImage;
    unsigned m_nTipColor;
    unsigned m_nValueColor;
};
