#include "UWMSImageView.h"

#include "UChildMessage.h"
#include "UDIB.h"
#include "UEnvironmentConfig.h"
#include "UEroseView.h"
#include "UException.h"
#include "UFileUtil.h"
#include "UGraphObjectCapture.h"
#include "UID.h"
#include "UIconParser.h"
#include "UImage.h"
#include "UIniProfile.h"
#include "UPathTool.h"
#include "UPhotoFactory.h"
#include "UPhotoFile.h"
#include "UPicture.h"
#include "USegmentImageConfig.h"
#include "USimpleZoomStrategy.h"
#include "UString.h"
#include "UStringArray.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

UWMSImageView::UWMSImageView(UObject* parent, int id, short x, short y, short width, short height)
    : UColorChangableWidget(parent, id, x, y, width, height),
      m_pPicture(nullptr),
      m_pImage(nullptr),
      m_nErrorFlagWidth(12),
      m_nBorderTick(0),
      m_nZoomWidth(0),
      m_nZoomHeight(0),
      m_bZoom(false)
{
    SetTransparent(true);
    CreateChildMailQueue(8);
}

UWMSImageView::~UWMSImageView()
{
    // The children go with the tree; only the image is ours alone.
    m_Segments.clear();
    delete m_pImage;
    m_pImage = nullptr;
}

bool UWMSImageView::GetCfgValue(const UIniProfile* profile, const char* section, const char* key, int& value)
{
    return USegmentImageConfig::ReadInt(profile, section, key, value);
}

bool UWMSImageView::GetColorValue(const UIniProfile* profile, const char* section, const char* key, unsigned& value)
{
    return USegmentImageConfig::ReadColor(profile, section, key, value);
}

bool UWMSImageView::ReadConfigHead(const char* cfg_file, const char* section, UIniProfile& profile,
                                   std::string& image_file, int& segment_num, unsigned& init_color)
{
    return USegmentImageConfig::ReadHead(cfg_file, section, profile, image_file, segment_num, init_color);
}

void UWMSImageView::LoadImageView(const char* section, bool use_init_color)
{
    const char* folder = UEnvironmentConfig::GetInstance()->GetLocation("WMSImageDir", true);
    if (folder == nullptr || *folder == '\0')
        return;
    const std::string cfg = USegmentImageConfig::JoinPath(folder, "WMSImageConfiguration.ini");
    LoadImageView(cfg.c_str(), section, use_init_color);
}

void UWMSImageView::LoadImageView(const char* cfg_file, const char* section, bool use_init_color)
{
    UIniProfile profile;
    std::string image_file;
    int segment_num = 0;
    unsigned init_color = 0;
    if (!ReadConfigHead(cfg_file, section, profile, image_file, segment_num, init_color))
        return;

    const char* flag_width = profile.GetValue(section, "ERROR_FLAG_WIDTH");
    m_nErrorFlagWidth = flag_width != nullptr ? std::atoi(flag_width) : 0;

    std::map<int, unsigned> segments;
    for (int k = 1; k <= segment_num; ++k)
    {
        const std::string n = std::to_string(k);
        int id = 0;
        unsigned colour = 0;
        GetCfgValue(&profile, section, ("SEGMENT_ID_" + n).c_str(), id);
        GetColorValue(&profile, section, ("SEGMENT_ID_COLOR_" + n).c_str(), colour);
        // A repeated id keeps the last colour.
        segments[id] = colour;
    }
    if (m_bZoom)
        LoadImageViewForZoom(image_file.c_str(), segments, init_color, use_init_color);
    else
        LoadImageView(image_file.c_str(), segments, init_color, use_init_color);
}

void UWMSImageView::FreePicture()
{
    ClearSegmentViewList();
    delete m_pPicture;
    m_pPicture = nullptr;
    delete m_pImage;
    m_pImage = nullptr;
}

void UWMSImageView::CreatePicture(int id, int tick)
{
    m_pPicture = new UPicture(this, id, static_cast<short>(tick), static_cast<short>(tick),
                              static_cast<short>(m_pImage->Width()), static_cast<short>(m_pImage->Height()));
    UID::GetInstance()->RegisterID(id, m_pPicture);
    m_pPicture->SetMouseTransparent(true);
    m_pPicture->LoadPicture(m_pImage);
}

void UWMSImageView::LoadImageView(const char* image_file, const std::map<int, unsigned>& segment_colors,
                                  unsigned init_color, bool use_init_color)
{
    FreePicture();
    if (image_file == nullptr)
        return;
    m_pImage = const_cast<UImage*>(UIconParser::ParseIcon(image_file));
    if (m_pImage == nullptr)
        return;
    CreatePicture(UID::GetInstance()->GetNewLocalID(), m_nBorderTick);
    GetSegmentViewList(image_file, segment_colors, init_color, use_init_color, m_pImage->Width(),
                       m_pImage->Height());
}

void UWMSImageView::LoadImageViewForZoom(const char* image_file, const std::map<int, unsigned>& segment_colors,
                                         unsigned init_color, bool use_init_color)
{
    FreePicture();
    if (image_file == nullptr)
        return;
    std::unique_ptr<const UImage> decoded(UIconParser::ParseIcon(image_file));
    if (!decoded)
        return;
    std::unique_ptr<UImage> copy(new UImage(*decoded));
    std::string shape_file = image_file;

    if (m_bZoom)
    {
        const char* temp = UEnvironmentConfig::GetInstance()->GetLocation("WmsTempDir", true);
        const std::string folder = temp != nullptr ? temp : "";
        if (!folder.empty())
            UFileUtil().RecurBuildDir(folder.c_str());
        UString name;
        if (folder.empty() || !UPathTool::GetFileFromPath(UString(image_file), name))
        {
            ZUF_ASSERT(false);
            return;
        }
        USimpleZoomStrategy zoom;
        std::unique_ptr<UImage> dest_image(
            zoom.Zoom(nullptr, copy.get(), static_cast<short>(m_nZoomWidth), static_cast<short>(m_nZoomHeight)));
        if (!dest_image)
        {
            UException::Assert("NULL != dest_image", "", __FILE__, __LINE__);
            return;
        }
        shape_file = USegmentImageConfig::JoinPath(folder, name.CStr());
        const size_t count = shape_file.size();
        if (!(count > 0 && count < kMaxPath))
        {
            UException::Assert("count > 0 && count < UMAXPATH", "", __FILE__, __LINE__);
            return;
        }
        UFileUtil().DeleteFile(shape_file.c_str());
        UPhotoFile* writer = UPhotoFactory::Instance()->GetPhoto(shape_file.c_str());
        if (writer == nullptr)
        {
            ZUF_ASSERT(false);
            return;
        }
        UDIB dib(dest_image->Height(), dest_image->Width(), 24, nullptr);
        dest_image->ToDIB(&dib);
        const bool written = writer->Save(shape_file.c_str(), dib);
        UPhotoFactory::Instance()->ReleasePhoto(writer);
        if (!written)
        {
            ZUF_ASSERT(false);
            return;
        }
        copy = std::move(dest_image);
    }
    m_pImage = copy.release();
    CreatePicture(UID::GetInstance()->GetNewLocalID(), m_nBorderTick);
    GetSegmentViewList(shape_file.c_str(), segment_colors, init_color, use_init_color, m_pImage->Width(),
                       m_pImage->Height());
}

void UWMSImageView::GetSegmentViewList(const char* image_file, const std::map<int, unsigned>& segment_colors,
                                       unsigned init_color, bool use_init_color, int width, int height)
{
    ClearSegmentViewList();
    for (const auto& [id, colour] : segment_colors)
    {
        const int view_id = UID::GetInstance()->GetNewLocalID();
        auto* view = new UEroseView(this, view_id, static_cast<short>(m_nBorderTick), static_cast<short>(m_nBorderTick),
                                    static_cast<short>(width), static_cast<short>(height), image_file, colour);
        UID::GetInstance()->RegisterID(view_id, view);
        view->SetErrorFlagWidth(m_nErrorFlagWidth);
        const unsigned fill = use_init_color ? init_color : colour;
        view->SetBGColor(fill);
        m_Segments.push_back({id, fill, view_id, view, nullptr});
    }
}

void UWMSImageView::ClearSegmentViewList()
{
    for (SegmentRecord& record : m_Segments)
    {
        delete record.mLabel;
        delete record.mView;
    }
    m_Segments.clear();
}

void UWMSImageView::Save(const char* file)
{
    if (GetScreenRegion() == nullptr)
    {
        UException::Assert("p_srn_reg", "", __FILE__, __LINE__);
        return;
    }
    if (file == nullptr)
        return;
    // The capture reports a missing writer as "p_ph_file" and writes a
    // 24-bit bitmap of the view's own rectangle.
    UGraphObjectCapture(this).SaveFile(file, false);
}

void UWMSImageView::FindRecords(int id, std::vector<SegmentRecord*>& out)
{
    for (SegmentRecord& record : m_Segments)
        if (record.mId == id)
            out.push_back(&record);
}

UWMSImageView::SegmentRecord* UWMSImageView::FindFirst(int id)
{
    for (SegmentRecord& record : m_Segments)
        if (record.mId == id)
            return &record;
    return nullptr;
}

int UWMSImageView::SegmentOfView(int view_id) const
{
    for (const SegmentRecord& record : m_Segments)
        if (record.mViewId == view_id)
            return record.mId;
    return -1;
}

void UWMSImageView::ChangeSegmentColor(int id, unsigned color, bool set_mouse, bool mouse_transparent)
{
    SegmentRecord* record = FindFirst(id);
    if (record == nullptr)
    {
        ZUF_ASSERT(false);
        return;
    }
    if (color != 0xFFFFFFFFu)
    {
        record->mColor = color;
        record->mView->SetBGColor(color);
        record->mView->Show();
        if (record->mLabel != nullptr)
        {
            record->mLabel->SetVisible(true);
            record->mLabel->PopToTop();
            record->mLabel->Hide();
            record->mLabel->Show();
        }
    }
    if (set_mouse)
        record->mView->SetMouseTransparent(mouse_transparent);
}

void UWMSImageView::SetSegmentColor(int id, unsigned color)
{
    ChangeSegmentColor(id, color, false, true);
}

void UWMSImageView::SetSegmentCanBeUse(int id, unsigned color)
{
    ChangeSegmentColor(id, color, true, false);
}

void UWMSImageView::SetSegmentCanNotBeUse(int id, unsigned color)
{
    ChangeSegmentColor(id, color, true, true);
}

void UWMSImageView::SetSegmentEdgeLine(int id, int width, unsigned color, bool flag)
{
    if (SegmentRecord* record = FindFirst(id))
        record->mView->SetEdgeLine(width, color, flag);
}

void UWMSImageView::SetSegmentError(int id, bool has_error)
{
    if (SegmentRecord* record = FindFirst(id))
        record->mView->SetHasError(has_error);
}

void UWMSImageView::GetAllSegment(std::list<int>& ids) const
{
    for (const SegmentRecord& record : m_Segments)
        ids.push_back(record.mId);
}

void UWMSImageView::SetCursorType(CursorList type)
{
    for (SegmentRecord& record : m_Segments)
        record.mView->SetCursorType(type);
}

void UWMSImageView::SetBorderTick(int tick)
{
    m_nBorderTick = tick;
}

void UWMSImageView::SetZoomSize(int width, int height)
{
    m_nZoomWidth = width;
    m_nZoomHeight = height;
    m_bZoom = true;
}

void UWMSImageView::ShowBackPic()
{
    if (m_pPicture == nullptr)
        return;
    m_pPicture->Hide();
    m_pPicture->PushToBottom();
    m_pPicture->Show();
}

void UWMSImageView::ShowDefaultView()
{
    ShowBackPic();
    for (SegmentRecord& record : m_Segments)
    {
        record.mView->Hide();
        record.mView->Show();
        if (record.mLabel != nullptr)
        {
            record.mLabel->Hide();
            record.mLabel->SetVisible(true);
            record.mLabel->Show();
        }
    }
}

void UWMSImageView::HandleChildRequest(UChildMessage* request)
{
    if (request->Message == REQ_SEGMENT_PRESSED)
    {
        RequestToParent(REQ_SEGMENT_PRESSED, SegmentOfView(request->ChildId));
        return;
    }
    UColorChangableWidget::HandleChildRequest(request);
}

void UWMSImageView::HandleChildMessage(UChildMessage* mail)
{
    if (mail->Message == REQ_SEGMENT_MOUSE_IN || mail->Message == REQ_SEGMENT_MOUSE_OUT)
    {
        RequestToParent(mail->Message, SegmentOfView(mail->ChildId));
        return;
    }
    UColorChangableWidget::HandleChildMessage(mail);
}

void UWMSImageView::MouseLBDoubleClick(UMessage*)
{
    RequestToParent(REQ_VIEW_DOUBLE_CLICK, 0);
}
