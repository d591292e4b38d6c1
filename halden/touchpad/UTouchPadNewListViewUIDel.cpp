#include "UTouchPadNewListViewUIDel.h"

#include "RudevUrudev.h"
#include "UAbstractModel.h"
#include "UBitPatternTransformerFacade.h"
#include "UColorInfoFile.h"
#include "UFontDescriptor.h"
#include "UFontManager.h"
#include "UIconLib.h"
#include "UImage.h"
#include "ULayoutInfoFile.h"
#include "UModelIndex.h"
#include "UNewListView.h"
#include "UPainter.h"
#include "URect.h"
#include "UThumbImage.h"
#include "UVariant.h"
#include "UViewItemStyleOption.h"

#include <string>

namespace
{
// Frame pictures wider than this lift the thumbnail to the frame's top.
constexpr int kWideFrameWidth = 1600;
// The background the body-mark bitmap is taken on.
constexpr unsigned kBodyMarkBackground = 0x010101u;
// The pen of the cell's texts once the check box is down.
constexpr unsigned kCellTextColour = 0xC8C8C8u;

const UImage* CellIcon(const char* name)
{
    if (name == nullptr || name[0] == '\0')
        return nullptr;
    return UIconLib::Instance()->LoadIcon(UString(name), true);
}

const char* ClipName(UNewListView* view, int index)
{
    const char* name = view->GetThumbnaiClipPasteImgName(index);
    return name != nullptr && name[0] != '\0' ? name : nullptr;
}

int LayoutValue(const char* key)
{
    return ULayoutInfoFile::GetInstance()->GetKeyValue(key);
}

bool IsTrue(const UModelIndex& index, int role)
{
    UVariant value;
    index.Data(role, value);
    return value.IsValid() && value.AsBool();
}

std::string TypeText(const UModelIndex& index)
{
    UVariant value;
    index.Data(IconFileRole, value);
    if (!value.IsValid() || value.AsString() == nullptr)
        return std::string();
    return value.AsString();
}
} // namespace

UTouchPadNewListViewUIDel::UTouchPadNewListViewUIDel() = default;
UTouchPadNewListViewUIDel::UTouchPadNewListViewUIDel(const UTouchPadNewListViewUIDel& other) = default;
UTouchPadNewListViewUIDel& UTouchPadNewListViewUIDel::operator=(const UTouchPadNewListViewUIDel& other) = default;
UTouchPadNewListViewUIDel::~UTouchPadNewListViewUIDel() = default;

UAbstractUIDelegate* UTouchPadNewListViewUIDel::Clone()
{
    return new UTouchPadNewListViewUIDel(*this);
}

int UTouchPadNewListViewUIDel::FrameClipIndex(bool selected, bool current, bool attended, bool typed)
{
    const int row = current && attended ? 0 : current ? 1 : attended ? 2 : 3;
    return (typed ? 8 : 16) + (selected ? 0 : 4) + row;
}

int UTouchPadNewListViewUIDel::FallbackClipIndex(bool selected, bool attended, bool typed)
{
    const int base = typed ? 0 : 4;
    return base + (selected ? 1 : attended ? 2 : 0);
}

void UTouchPadNewListViewUIDel::PaintThumbListCellOnTop(UNewListView* view, const UModelIndex& index,
                                                        const UViewItemStyleOption& option)
{
    if (!StartThumbCell(view, index, option))
        return;
    const int itemW = view->ItemWidth(), itemH = view->ItemHeight();
    const int left = option.m_Rect.Left(), top = option.m_Rect.Top();
    const bool selected = (option.m_nState & UViewItemStyleOption::State_Selected) != 0;
    const bool attended = (option.m_nState & UViewItemStyleOption::State_Attended) != 0;
    const bool current = (option.m_nState & UViewItemStyleOption::State_CurrentFocused) != 0;
    const std::string type = TypeText(index);
    const bool typed = !type.empty();

    // The frame picture of the cell's state.
    const char* clip = ClipName(view, FrameClipIndex(selected, current, attended, typed));
    if (clip == nullptr)
        clip = ClipName(view, FallbackClipIndex(selected, attended, typed));
    const UImage* frame = CellIcon(clip);

    // The content rectangle: the frame's, or the cell inside the indents.
    int x0, y0, x1, y1;
    if (frame != nullptr)
    {
        x0 = left + (itemW - frame->Width()) / 2;
        y0 = top + (itemH - frame->Height()) / 2;
        x1 = x0 + frame->Width();
        y1 = y0 + frame->Height();
    }
    else
    {
        const int xi = view->GetThumbBorderXIndent(), yi = view->GetThumbBorderYIndent();
        x0 = left + xi;
        y0 = top + yi;
        x1 = left + itemW - xi;
        y1 = top + itemH - yi;
    }

    // The thumbnail, marked painted in the model; the delete mark on it.
    UVariant thumbValue;
    index.Data(ThumbRole, thumbValue);
    UThumbImage* thumb = thumbValue.IsValid() ? thumbValue.AsThumb() : nullptr;
    if (thumb != nullptr && thumb->GetImage() != nullptr)
    {
        const UImage* picture = thumb->GetImage();
        const int x = left + (itemW - picture->Width()) / 2;
        int y = top + (itemH - picture->Height()) / 2;
        if (frame != nullptr && frame->Width() > kWideFrameWidth)
            y = top + (itemH - frame->Height()) / 2 + 6;
        m_pPainter->CopyPicture(x, y, picture, 0);
        thumb->SetPictureFlag(true);
        if (UAbstractModel* model = view->GetModel())
            model->SetData(index, thumbValue, ThumbRole, false);
        if (IsTrue(index, CheckedRole))
            if (const UImage* mark = CellIcon("ThumbDelete"))
                m_pPainter->CopyPicture(x, y, mark, 0);
    }

    // The body mark in the lower right of the content.
    UVariant markValue;
    index.Data(ThumbBodyMarkFlagRole, markValue);
    if (UBitPatternTransformerFacade* mark = markValue.IsValid() ? markValue.AsBodyMakeFlag() : nullptr)
        PaintBitMap(mark->GetBitMapData(kBodyMarkBackground), x1 - 100, y1 - 100);

    const UFontDescriptor* savedFont = m_pPainter->GetFont();

    if (frame != nullptr)
    {
        const char* key = frame->GetRGBFormat() == IMG_RGB_ALPHA ? "ThumbnailBGMaskColor_32" : "ThumbnailBGMaskColor_24";
        m_pPainter->CopyPicture(x0, y0, frame, static_cast<unsigned>(LayoutValue(key)));
    }

    if (const UImage* box = CellIcon(selected ? "TouchPanel_CheckBox_Selected_Normal_Dark"
                                              : "TouchPanel_CheckBox_Unselected_Normal_Dark"))
        m_pPainter->CopyPicture(x0 - 20, y1 - box->Height() + 20, box, 0);
    m_pPainter->SetPenColor(kCellTextColour);

    UVariant flowText;
    index.Data(ThumbDescriptionRole, flowText);
    if (flowText.IsValid())
    {
        const int lift = LayoutValue("Thumb_STREAMIX_Y_OFFSET");
        PaintThumbDescription(flowText.AsString(), x0, x1, y1, lift, y0 - 5, y1 - lift - y0 - 5, kCellTextColour);
    }

    PaintCustomItems(index, x0, y0, x1, y1);

    if (type == "se")
        if (const UImage* echo = CellIcon("StressEchoIcon"))
            m_pPainter->CopyPicture(x0 + 5, y1 - echo->Height() - 5, echo, 0);
    if (IsTrue(index, PreparingRole))
        if (const UImage* busy = CellIcon("TouchPanel_Image_Busyness"))
            m_pPainter->CopyPicture(x1 - busy->Width() - 5, (y0 + y1 - busy->Height()) / 2, busy, 0);

    UFontManager* fonts = RudevUrudev::GetSystemFontMgr();
    if (fonts != nullptr)
    {
        UFontDescriptor numberFont;
        fonts->InstallFont("ThumbNumber", &numberFont, false);
        m_pPainter->SetFont(&numberFont);
        const std::string number = std::to_string(view->ViewIndex(index) + 1);
        const int w = numberFont.GetStringDim(number.c_str()).width;
        const int shift = frame != nullptr ? LayoutValue("Thumb_Image_Circ_Angle_Handle") * frame->Width() / 100 : 0;
        m_pPainter->SetPenColor(
            static_cast<unsigned>(UColorInfoFile::GetInstance()->GetColorValue("THUMBNAILAS_NONCINE_FONT")));
        m_pPainter->WriteString(x1 - 4 - w - shift, y1 - 4 - numberFont.MaxGlyphHeight(), w, number.c_str());
    }
    m_pPainter->SetFont(savedFont);
}
