#pragma once

#include "CursorList.h"
#include "HaldenExport.h"
#include "UColorChangableWidget.h"

#include <list>
#include <map>
#include <string>
#include <vector>

class UEroseView;
class UImage;
class UIniProfile;
class UPicture;
struct UChildMessage;

// A diagram of numbered segments over a background picture. The segments'
// shapes come from one colour-map image in which each segment is painted in
// a colour of its own; every segment is a shaped view that can be filled,
// hatched as erroneous, outlined and clicked. Presses and mouse movement
// over a segment reach the parent as child requests carrying the segment id.
//
// A configuration file (INI, one section per diagram) names the image, the
// segments' ids and map colours and the initial fill colour.
class HALDEN_EXPORT UWMSImageView : public UColorChangableWidget
{
public:
    // Child requests raised to the parent; lParam is the segment id, or -1
    // when the sender is no segment view (0 for the double click).
    enum : int
    {
        REQ_SEGMENT_PRESSED = 0x1002007,
        REQ_SEGMENT_MOUSE_IN = 0x1002008,
        REQ_SEGMENT_MOUSE_OUT = 0x1002009,
        REQ_VIEW_DOUBLE_CLICK = 0x100207E,
    };
    // The longest configuration or image path taken.
    static constexpr size_t kMaxPath = 255;

    struct SegmentRecord
    {
        int mId;
        unsigned mColor;
        int mViewId;
        UEroseView* mView;            // owned through the object tree
        UColorChangableWidget* mLabel; // null in this class
    };

    UWMSImageView(UObject* parent, int id, short x, short y, short width, short height);
    ~UWMSImageView() override;

    const char* GetClassName() const override { return "UWMSImageView"; }

    // "WMSImageConfiguration.ini" in the folder of the location
    // "WMSImageDir"; nothing happens while that location is not set.
    void LoadImageView(const char* section, bool use_init_color);
    // A null path or one longer than kMaxPath is reported and refused: the
    // view is left as it was.
    void LoadImageView(const char* cfg_file, const char* section, bool use_init_color);
    void LoadImageView(const char* image_file, const std::map<int, unsigned>& segment_colors, unsigned init_color,
                       bool use_init_color);
    // With a zoom size set, the image is scaled into the folder of the
    // location "WmsTempDir" under its own file name and the segments are
    // built from that file, so shapes and picture have the same size.
    virtual void LoadImageViewForZoom(const char* image_file, const std::map<int, unsigned>& segment_colors,
                                      unsigned init_color, bool use_init_color);

    // Writes what the view shows into an image file of a type the photo
    // factory knows.
    void Save(const char* file);

    // A colour of 0xFFFFFFFF keeps the fill. Unknown ids are reported.
    virtual void SetSegmentColor(int id, unsigned color);
    // The segment reacts to the mouse again / no longer.
    void SetSegmentCanBeUse(int id, unsigned color);
    void SetSegmentCanNotBeUse(int id, unsigned color);
    void SetSegmentEdgeLine(int id, int width, unsigned color, bool flag);
    // The hatch is drawn at the next repaint.
    void SetSegmentError(int id, bool has_error);
    // Appends the ids in record order.
    void GetAllSegment(std::list<int>& ids) const;
    // Every segment view gets the cursor.
    using UGraphObject::SetCursorType;
    void SetCursorType(CursorList type);
    // Both take effect at the next load.
    void SetBorderTick(int tick);
    void SetZoomSize(int width, int height);

    virtual void ShowDefaultView();
    virtual void ShowBackPic();

    void HandleChildRequest(UChildMessage* request) override;
    void HandleChildMessage(UChildMessage* mail) override;
    void MouseLBDoubleClick(UMessage* msg) override;

    const std::vector<SegmentRecord>& GetSegments() const { return m_Segments; }
    UPicture* GetPicture() const { return m_pPicture; }
    const UImage* GetImage() const { return m_pImage; }
    int GetErrorFlagWidth() const { return m_nErrorFlagWidth; }

protected:
    virtual void ClearSegmentViewList();
    // Decimal / hexadecimal values; a missing or empty key is reported as
    // "false" and answers false, the value unchanged.
    static bool GetCfgValue(const UIniProfile* profile, const char* section, const char* key, int& value);
    static bool GetColorValue(const UIniProfile* profile, const char* section, const char* key, unsigned& value);

    // What every loader reads first: the checked path, the file, the image
    // path beside it, the segment count (never more than the section's
    // keys, so a hostile count cannot run away) and the initial colour.
    // False when the load must end without change.
    static bool ReadConfigHead(const char* cfg_file, const char* section, UIniProfile& profile,
                               std::string& image_file, int& segment_num, unsigned& init_color);

    // Frees picture and image; the next ones are set by the loaders.
    void FreePicture();
    // The picture child at (tick, tick) of the image's size, showing it.
    void CreatePicture(int id, int tick);
    void FindRecords(int id, std::vector<SegmentRecord*>& out);
    SegmentRecord* FindFirst(int id);
    // The segment id of the record whose view is the sender, or -1.
    int SegmentOfView(int view_id) const;

    std::vector<SegmentRecord> m_Segments;
    UPicture* m_pPicture;
    UImage* m_pImage;
    int m_nErrorFlagWidth;
    int m_nBorderTick;
    int m_nZoomWidth;
    int m_nZoomHeight;
    bool m_bZoom;

    virtual void GetSegmentViewList(const char* image_file, const std::map<int, unsigned>& segment_colors,
                                    unsigned init_color, bool use_init_color, int width, int height);

private:
    void ChangeSegmentColor(int id, unsigned color, bool set_mouse, bool mouse_transparent);
};
