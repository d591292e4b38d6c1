/*
 * Builds a segment diagram in which each segment view is paired with a text label, both placed
 * inside the background picture. Loading runs from the configuration through parallel lists to
 * GetSegmentViewList, which fills the inherited m_Segments. The caption, colour and font setters
 * walk those records, so they act on segments already built and store nothing for a later load.
 * The mask colour works the other way round: it is stored at once and reaches the picture when the
 * next image is loaded.
 */
#include "UWMSImageViewForSE.h"

#include "UEroseView.h"
#include "UException.h"
#include "UID.h"
#include "UIconParser.h"
#include "UImage.h"
#include "UIniProfile.h"
#include "UPicture.h"

#include <algorithm>
#include <string>

UWMSImageViewForSE::UWMSImageViewForSE(UObject* parent, int id, short x, short y, short width, short height)
    : UWMSImageView(parent, id, x, y, width, height), m_nMaskedBgColor(0), m_bMaskedBgColor(false)
{
    SetTransparent(false);
}

UWMSImageViewForSE::~UWMSImageViewForSE() = default;

void UWMSImageViewForSE::LoadImageViewForSe(const char* cfg_file, const char* section, bool use_init_color)
{
    UIniProfile profile;
    std::string image_file;
    int segment_num = 0;
    unsigned init_color = 0;
    // A refused configuration returns before anything is freed, so the diagram on show stays.
    if (!ReadConfigHead(cfg_file, section, profile, image_file, segment_num, init_color))
        return;

    // The four lists run in parallel: entry k - 1 of each belongs to segment k.
    std::list<int> ids;
    std::list<unsigned> colors;
    std::list<UPoint> label_pos;
    std::list<int> captions;
    for (int k = 1; k <= segment_num; ++k)
    {
        const std::string n = std::to_string(k);
        // Declared inside the loop because GetCfgValue leaves the value unchanged when a key is
        // missing: the segment then gets 0, not the number of the one before. It is still
        // appended, which keeps the lists equally long.
        int id = 0;
        unsigned colour = 0;
        // A missing label centre is reported and taken as 0.
        int x = 0;
        int y = 0;
        GetCfgValue(&profile, section, ("SEGMENT_ID_" + n).c_str(), id);
        GetColorValue(&profile, section, ("SEGMENT_ID_COLOR_" + n).c_str(), colour);
        GetCfgValue(&profile, section, ("SEGMENT_ID_POS_X_" + n).c_str(), x);
        GetCfgValue(&profile, section, ("SEGMENT_ID_POS_Y_" + n).c_str(), y);
        ids.push_back(id);
        colors.push_back(colour);
        // The centre is kept in 16 bits, so coordinates must lie within -32768 to 32767.
        label_pos.emplace_back(static_cast<int16_t>(x), static_cast<int16_t>(y));
        captions.push_back(-1);
    }
    LoadImageView(image_file.c_str(), ids, colors, init_color, use_init_color, label_pos, captions);
}

void UWMSImageViewForSE::LoadImageView(const char* image_file, const std::list<int>& ids,
                                       const std::list<unsigned>& colors, unsigned init_color, bool use_init_color,
                                       const std::list<UPoint>& label_pos, const std::list<int>& captions)
{
    FreePicture();
    if (image_file == nullptr)
        return;
    m_pImage = const_cast<UImage*>(UIconParser::ParseIcon(image_file));
    if (m_pImage == nullptr)
        return;
    // The picture must exist before the segments: it becomes their parent, and GetSegmentViewList
    // builds nothing without it.
    CreatePicture(UID::GetInstance()->GetNewLocalID(), m_nBorderTick);
    m_pPicture->SetMaskedBgColor(m_bMaskedBgColor ? m_nMaskedBgColor : 0xFF000000u, true);
    GetSegmentViewList(image_file, std::vector<int>(ids.begin(), ids.end()),
                       std::vector<unsigned>(colors.begin(), colors.end()), init_color, use_init_color,
                       std::vector<UPoint>(label_pos.begin(), label_pos.end()),
                       std::vector<int>(captions.begin(), captions.end()), m_pImage->Width(), m_pImage->Height());
}

void UWMSImageViewForSE::GetSegmentViewList(const char* image_file, const std::vector<int>& ids,
                                            const std::vector<unsigned>& colors, unsigned init_color,
                                            bool use_init_color, const std::vector<UPoint>& label_pos,
                                            const std::vector<int>& captions, int width, int height)
{
    ClearSegmentViewList();
    if (m_pPicture == nullptr)
        return;
    const bool matched = ids.size() == label_pos.size();
    if (!matched)
        UException::Assert("segment_map_index.size() == label_pos.size()", "", __FILE__, __LINE__);
    // Only segments with a colour and a label centre can be built.
    size_t count = ids.size();
    // Five ids, five colours and three centres give three segments. Captions do not limit the
    // count, since a missing one counts as -1 below.
    count = std::min(count, colors.size());
    count = std::min(count, label_pos.size());
    UID* registry = UID::GetInstance();
    for (size_t i = 0; i < count; ++i)
    {
        // Inside the picture, so shape and picture share their origin.
        const int view_id = registry->GetNewLocalID();
        // Every view spans the whole picture, whatever its segment's size; the map colour
        // colors[i] selects the shape within it.
        auto* view = new UEroseView(m_pPicture, view_id, 0, 0, static_cast<short>(width), static_cast<short>(height),
                                    image_file, colors[i]);
        registry->RegisterID(view_id, view);
        view->SetErrorFlagWidth(m_nErrorFlagWidth);
        // The map colour stays the key to the shape even when the initial colour is what gets
        // painted.
        const unsigned fill = use_init_color ? init_color : colors[i];
        view->SetBGColor(fill);

        const int label_id = registry->GetNewGlobalID();
        // Half of the 100 by 30 label is taken off, so its middle falls on the configured centre:
        // (200, 120) puts the corner at (150, 105).
        auto* label = new UColorChangableWidget(m_pPicture, label_id, static_cast<short>(label_pos[i].GetX() - 50),
                                                static_cast<short>(label_pos[i].GetY() - 15), 100, 30);
        registry->RegisterID(label_id, label);
        label->SetTransparent(true);
        label->SetTextAlign(Align_HCenter, Align_VCenter);
        const int caption = i < captions.size() ? captions[i] : -1;
        if (caption >= 0)
            label->SetCaption(std::to_string(caption).c_str());
        label->PopToTop();
        // The record keeps the painted colour, not the map colour.
        m_Segments.push_back({ids[i], fill, view_id, view, label});
    }
}

void UWMSImageViewForSE::SetSegmentCaption(int id, const char* text)
{
    // The walk goes on after a match because a repeated id has one label per record, and each
    // takes the text. An unknown id changes nothing.
    for (SegmentRecord& record : m_Segments)
    {
        if (record.mId != id || record.mLabel == nullptr)
            continue;
        record.mLabel->SetCaption(text != nullptr ? text : "");
        record.mLabel->SetVisible(true);
        record.mLabel->PopToTop();
        record.mLabel->Show();
    }
}

void UWMSImageViewForSE::SetFontColor(unsigned color)
{
    for (SegmentRecord& record : m_Segments)
        if (record.mLabel != nullptr)
            record.mLabel->SetFgColor(color);
}

void UWMSImageViewForSE::SetLabelTextFont(const char* font)
{
    for (SegmentRecord& record : m_Segments)
        if (record.mLabel != nullptr)
            record.mLabel->SetTextFont(font);
}

void UWMSImageViewForSE::SetMaskedBgColor(unsigned color, bool flag)
{
    // The picture on show is not touched; LoadImageView reads both values when it creates the next
    // one.
    m_nMaskedBgColor = color;
    m_bMaskedBgColor = flag;
}
