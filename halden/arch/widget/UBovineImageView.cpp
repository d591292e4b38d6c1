/*
 * Shows a segmented image as a picture with one coloured view, one value label and one tip label
 * per segment. The config overload of LoadImageView reads the segments and passes them to the
 * other one, which frees the old picture, parses the image and has GetSegmentViewList build the
 * widgets. m_Segments ties each segment id to its widgets; the show, hide, caption, font and error
 * methods search it and find nothing before a load. A press on a view comes back through the
 * handler table to OnWmImageLBDown, which reports the segment id to the parent.
 */
#include "UBovineImageView.h"
#include "USegmentImageConfig.h"

#include "UChildMessage.h"
#include "UColorChangableWidget.h"
#include "UEroseView.h"
#include "UException.h"
#include "UID.h"
#include "UIconParser.h"
#include "UImage.h"
#include "UIniProfile.h"
#include "UPathTool.h"
#include "UPicture.h"
#include "UString.h"
#include "UStringArray.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>

UBovineImageView::UBovineImageView(UObject* parent, int id, short x, short y, short width, short height)
    : UWidget(parent, id, x, y, width, height),
      m_pPicture(nullptr),
      m_pImage(nullptr),
      m_nTipColor(0xFFFF),
      m_nValueColor(1)
{
    SetTransparent(true);
}

UBovineImageView::~UBovineImageView()
{
    m_Segments.clear();
    delete m_pImage;
    m_pImage = nullptr;
}

bool UBovineImageView::GetValue(const UIniProfile* profile, const char* section, const char* key, int& value)
{
    return USegmentImageConfig::ReadInt(profile, section, key, value);
}

bool UBovineImageView::GetColorValue(const UIniProfile* profile, const char* section, const char* key,
                                     unsigned& value)
{
    return USegmentImageConfig::ReadColor(profile, section, key, value);
}

void UBovineImageView::LoadImageView(const char* cfg_file, const char* section)
{
    UIniProfile profile;
    std::string image_file;
    int segment_num = 0;
    unsigned init_color = 0;
    // A failure returns before any member is touched, so the previous picture and segments stay.
    if (!USegmentImageConfig::ReadHead(cfg_file, section, profile, image_file, segment_num, init_color))
        return;
    // Label colours are decimal; 0 or a missing key gives the defaults.
    const char* tip = profile.GetValue(section, "SEGMENT_ID_TIP_COLOR");
    const char* value = profile.GetValue(section, "SEGMENT_ID_VALUE_COLOR");
    // Parsing stops at the first non-digit, so "0x1F" reads as 0 and takes the default. Both
    // colours must be set before the load below, which hands them to the new labels.
    m_nTipColor = tip != nullptr ? static_cast<unsigned>(std::strtoul(tip, nullptr, 10)) : 0;
    m_nValueColor = value != nullptr ? static_cast<unsigned>(std::strtoul(value, nullptr, 10)) : 0;
    if (m_nTipColor == 0)
        m_nTipColor = 0xFFFF;
    if (m_nValueColor == 0)
        m_nValueColor = 1;

    // One record per segment id, the last entry of a repeated id winning as
    // its colour does; the label lists are then built in the colour map's
    // (id) order, so each label pairs with its own segment whatever order
    // the file lists them in.
    struct Labels
    {
        UPoint value;
        UPoint tip;
        int caption = 0;
    };
    std::map<int, unsigned> segments;
    std::map<int, Labels> labels;
    for (int k = 1; k <= segment_num; ++k)
    {
        const std::string n = std::to_string(k);
        int id = 0;
        unsigned colour = 0;
        int vx = 0, vy = 0, tx = 0, ty = 0, caption = 0;
        GetValue(&profile, section, ("SEGMENT_ID_" + n).c_str(), id);
        GetColorValue(&profile, section, ("SEGMENT_ID_COLOR_" + n).c_str(), colour);
        GetValue(&profile, section, ("SEGMENT_ID_POS_X_" + n).c_str(), vx);
        GetValue(&profile, section, ("SEGMENT_ID_POS_Y_" + n).c_str(), vy);
        GetValue(&profile, section, ("SEGMENT_ID_TIP_POS_X_" + n).c_str(), tx);
        GetValue(&profile, section, ("SEGMENT_ID_TIP_POS_Y_" + n).c_str(), ty);
        GetValue(&profile, section, ("SEGMENT_ID_CAPTION_" + n).c_str(), caption);
        // Entries with ids 5, 2, 5 leave ids 2 and 5, the latter with the third entry's values.
        // Both maps get the same keys, so the lists built from one match the order of the other.
        segments[id] = colour;
        labels[id] = Labels{UPoint(static_cast<int16_t>(vx), static_cast<int16_t>(vy)),
                            UPoint(static_cast<int16_t>(tx), static_cast<int16_t>(ty)), caption};
    }
    std::list<UPoint> value_pos;
    std::list<UPoint> tip_pos;
    std::list<int> values;
    for (const auto& [id, label] : labels)
    {
        value_pos.push_back(label.value);
        tip_pos.push_back(label.tip);
        values.push_back(label.caption);
    }
    LoadImageView(image_file.c_str(), segments, init_color, value_pos, tip_pos, values);
}

void UBovineImageView::FreePicture()
{
    // The order matters: the segment widgets are built on the picture, and the picture is loaded
    // from the image, so each goes before what it depends on.
    ClearSegmentViewList();
    delete m_pPicture;
    m_pPicture = nullptr;
    delete m_pImage;
    m_pImage = nullptr;
}

void UBovineImageView::LoadImageView(const char* image_file, const std::map<int, unsigned>& segment_colors,
                                     unsigned init_color, const std::list<UPoint>& value_pos,
                                     const std::list<UPoint>& tip_pos, const std::list<int>& values)
{
    // The old picture goes first, so a null name or a failed parse leaves the view empty instead
    // of showing the previous image.
    FreePicture();
    if (image_file == nullptr)
        return;
    // From here on this object owns the image; FreePicture and the destructor delete it.
    m_pImage = const_cast<UImage*>(UIconParser::ParseIcon(image_file));
    if (m_pImage == nullptr)
        return;
    const int id = UID::GetInstance()->GetNewGlobalID();
    m_pPicture = new UPicture(this, id, 0, 0, static_cast<short>(m_pImage->Width()),
                              static_cast<short>(m_pImage->Height()));
    UID::GetInstance()->RegisterID(id, m_pPicture);
    m_pPicture->SetMouseTransparent(true);
    m_pPicture->SetMaskedBgColor(0xFF000000u, true);
    m_pPicture->LoadPicture(m_pImage);
    GetSegmentViewList(image_file, segment_colors, init_color, std::vector<UPoint>(value_pos.begin(), value_pos.end()),
                       std::vector<UPoint>(tip_pos.begin(), tip_pos.end()),
                       std::vector<int>(values.begin(), values.end()), m_pImage->Width(), m_pImage->Height());
}

void UBovineImageView::GetSegmentViewList(const char* image_file, const std::map<int, unsigned>& segment_colors,
                                          unsigned init_color, const std::vector<UPoint>& value_pos,
                                          const std::vector<UPoint>& tip_pos, const std::vector<int>& values,
                                          int width, int height)
{
    ClearSegmentViewList();
    if (m_pPicture == nullptr)
        return;
    // Ids, in ascending order, pair with positions by index. With ids 1, 2, 4 and two positions,
    // the loop below builds 1 and 2 and stops before 4.
    if (segment_colors.size() != value_pos.size())
        UException::Assert("segment_id_color_map.size() == value_label_pos.size()", "", __FILE__, __LINE__);
    UID* registry = UID::GetInstance();
    size_t i = 0;
    for (const auto& [id, colour] : segment_colors)
    {
        // Segments without a label centre cannot be built.
        if (i >= value_pos.size())
            break;
        const int view_id = registry->GetNewGlobalID();
        // Each view spans the whole picture; the map's colour goes into its constructor, while
        // init_color is the background it has until ShowSegment sets another.
        auto* view = new UEroseView(m_pPicture, view_id, 0, 0, static_cast<short>(width), static_cast<short>(height),
                                    image_file, colour);
        registry->RegisterID(view_id, view);
        view->SetBGColor(init_color);
        AppendChildReqHandler(view_id, REQ_SEGMENT_PRESSED, &UBovineImageView::OnWmImageLBDown);

        const int value_id = registry->GetNewGlobalID();
        // The position is the label's centre, so half of 100 by 30 is taken off: centre (200, 80)
        // puts the corner at (150, 65).
        auto* value_label = new UColorChangableWidget(m_pPicture, value_id, static_cast<short>(value_pos[i].GetX() - 50),
                                                      static_cast<short>(value_pos[i].GetY() - 15), 100, 30);
        registry->RegisterID(value_id, value_label);
        value_label->SetTransparent(true);
        value_label->SetTextAlign(Align_HCenter, Align_VCenter);
        value_label->SetCaption(std::to_string(i < values.size() ? values[i] : 0).c_str());
        value_label->PopToTop();
        value_label->SetFgColor(m_nValueColor);

        const UPoint tip = i < tip_pos.size() ? tip_pos[i] : UPoint();
        // Centred the same way, with 15 / 2 rounded down to 7: centre (200, 80) gives corner (175,
        // 73). The label gets id -1 and no registration; it is reached through its record.
        auto* tip_label = new UColorChangableWidget(m_pPicture, -1, static_cast<short>(tip.GetX() - 25),
                                                    static_cast<short>(tip.GetY() - 7), 50, 15);
        tip_label->SetTransparent(true);
        tip_label->SetTextAlign(Align_HCenter, Align_VCenter);
        tip_label->SetCaption("");
        tip_label->PopToTop();
        tip_label->SetFgColor(m_nTipColor);

        m_Segments.push_back({id, init_color, view_id, view, value_label, tip_label});
        ++i;
    }
}

void UBovineImageView::ClearSegmentViewList()
{
    for (SegmentRecord& record : m_Segments)
    {
        // The handler is removed while the record still holds the view's id. The records are
        // cleared last, so that no pointer to a deleted widget remains.
        RemoveChildReqHandler(record.mViewId, REQ_SEGMENT_PRESSED);
        delete record.mTipLabel;
        delete record.mValueLabel;
        delete record.mView;
    }
    m_Segments.clear();
}

void UBovineImageView::ShowSegment(int id, unsigned color, int value, bool show_value)
{
    // An id without a record changes nothing. The records come from a map's keys, so at most one
    // matches.
    for (SegmentRecord& record : m_Segments)
    {
        if (record.mId != id)
            continue;
        record.mColor = color;
        record.mView->SetBGColor(color);
        record.mView->SetVisible(true);
        record.mView->Show();
        // With show_value false the label is shown blank, not hidden. The temporary string lives
        // until SetCaption returns, so its c_str is valid for the call.
        record.mValueLabel->SetCaption(show_value ? std::to_string(value).c_str() : "");
        record.mValueLabel->SetVisible(true);
        record.mValueLabel->Show();
    }
}

void UBovineImageView::HideSegment(int id)
{
    for (SegmentRecord& record : m_Segments)
    {
        if (record.mId != id)
            continue;
        // The background colour, the caption and the tip label stay as they are, so
        // ShowDefaultView brings the segment back unchanged.
        record.mView->SetVisible(false);
        record.mView->Hide();
        record.mValueLabel->SetVisible(false);
        record.mValueLabel->Hide();
    }
}

void UBovineImageView::SetSegmentCaption(int id, const char* text)
{
    for (SegmentRecord& record : m_Segments)
    {
        if (record.mId != id)
            continue;
        // Null gives an empty caption. The label is shown even after HideSegment, while the
        // segment's view stays hidden.
        record.mValueLabel->SetCaption(text != nullptr ? text : "");
        record.mValueLabel->SetVisible(true);
        record.mValueLabel->Show();
    }
}

void UBovineImageView::SetSegmentError(int id, bool has_error)
{
    for (SegmentRecord& record : m_Segments)
        if (record.mId == id)
        {
            record.mView->SetHasError(has_error);
            return;
        }
}

void UBovineImageView::SetLabelTextFont(const char* font)
{
    for (SegmentRecord& record : m_Segments)
    {
        // Reaches the labels that exist now; a later load builds new ones, which need this call
        // again. Tips take a fixed font whatever the argument.
        record.mValueLabel->SetTextFont(font);
        record.mTipLabel->SetTextFont("STSegmentIdTip");
    }
}

unsigned UBovineImageView::GetSegmentBgColor(int id) const
{
    for (const SegmentRecord& record : m_Segments)
        if (record.mId == id)
            return record.mView->GetBGColor();
    return kUnknownSegmentColor;
}

void UBovineImageView::ShowBackPic()
{
    if (m_pPicture == nullptr)
        return;
    m_pPicture->SetVisible(true);
    m_pPicture->Show();
}

void UBovineImageView::ShowDefaultView()
{
    ShowBackPic();
    // Colours and captions set earlier are kept; this restores visibility, not the initial
    // background.
    for (SegmentRecord& record : m_Segments)
    {
        record.mView->SetVisible(true);
        record.mView->Show();
        record.mValueLabel->SetVisible(true);
        record.mValueLabel->Show();
    }
}

void UBovineImageView::HandleChildRequest(UChildMessage* request)
{
    // Presses on segment views reach OnWmImageLBDown through the handler
    // table the base consults.
    UWidget::HandleChildRequest(request);
}

bool UBovineImageView::OnWmImageLBDown(UChildMessage* request)
{
    // The request carries a widget id and the parent is sent a segment id: a press on view 1042,
    // built for segment 7, sends 7. A widget id in no record is still passed on, as -1.
    int segment = -1;
    for (const SegmentRecord& record : m_Segments)
        if (record.mViewId == request->ChildId)
        {
            segment = record.mId;
            break;
        }
    RequestToParent(REQ_SEGMENT_PRESSED, segment);
    return true;
}
