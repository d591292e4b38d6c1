/*
 * Paints one thumbnail cell in layers, so later items cover earlier ones: the inherited thumbnail
 * part, the frame picture, the check box, the description, custom items, the status marks and
 * finally the number. PaintOnTopUnderFrame supplies the content rectangle x0, y0, x1, y1 from
 * which the later positions are derived. Texts and flags come from the model through its roles,
 * icons from the icon library, and offsets and the number's colour from key files.
 */
#include "UTouchPadNewListViewUIDel.h"

#include "RudevUrudev.h"
#include "UColorInfoFile.h"
#include "UFontDescriptor.h"
#include "UFontManager.h"
#include "UIconLib.h"
#include "UImage.h"
#include "ULayoutInfoFile.h"
#include "UModelIndex.h"
#include "UNewListView.h"
#include "UPainter.h"
#include "UVariant.h"
#include "UViewItemStyleOption.h"

#include <string>

namespace
{
// The pen of the cell's texts once the check box is down.
constexpr unsigned kCellTextColour = 0xC8C8C8u;

const UImage* CellIcon(const char* name)
{
    // An empty name yields null without asking the library; the callers draw nothing for a null
    // icon.
    if (name == nullptr || name[0] == '\0')
        return nullptr;
    return UIconLib::Instance()->LoadIcon(UString(name), true);
}

int LayoutValue(const char* key)
{
    return ULayoutInfoFile::GetInstance()->GetKeyValue(key);
}

std::string TypeText(const UModelIndex& index)
{
    UVariant value;
    index.Data(IconFileRole, value);
    // The text is copied into a string because the variant that holds it ends with this function.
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

void UTouchPadNewListViewUIDel::PaintThumbListCellOnTop(UNewListView* view, const UModelIndex& index,
                                                        const UViewItemStyleOption& option)
{
    if (!StartThumbCell(view, index, option))
        return;
    const bool selected = (option.m_nState & UViewItemStyleOption::State_Selected) != 0;
    const std::string type = TypeText(index);

    // The frame picture, the content rectangle, the thumbnail with its
    // delete mark and the body mark, as every on-top cell has them.
    int x0, y0, x1, y1;
    const UImage* frame = PaintOnTopUnderFrame(view, index, option, x0, y0, x1, y1);

    const UFontDescriptor* savedFont = m_pPainter->GetFont();

    if (frame != nullptr)
    {
        // The mask colour depends on the picture's format: pictures with alpha take the _32 key,
        // others the _24 key.
        const char* key = frame->GetRGBFormat() == IMG_RGB_ALPHA ? "ThumbnailBGMaskColor_32" : "ThumbnailBGMaskColor_24";
        m_pPainter->CopyPicture(x0, y0, frame, static_cast<unsigned>(LayoutValue(key)));
    }

    // The check box hangs off the content's lower left on every cell.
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
    // The busy mark is centred vertically: y0 100, y1 300 and a height of 40 put its top at 180,
    // with 80 free above and below.
    UVariant busyValue;
    index.Data(PreparingRole, busyValue);
    if (busyValue.IsValid() && busyValue.AsBool())
        if (const UImage* busy = CellIcon("TouchPanel_Image_Busyness"))
            m_pPainter->CopyPicture(x1 - busy->Width() - 5, (y0 + y1 - busy->Height()) / 2, busy, 0);

    // The number, in the touch panel's number colour, kept clear of the
    // frame picture's rounded corner.
    UFontManager* fonts = RudevUrudev::GetSystemFontMgr();
    // Without a font manager the cell just has no number.
    if (fonts != nullptr)
    {
        UFontDescriptor numberFont;
        fonts->InstallFont("ThumbNumber", &numberFont, false);
        m_pPainter->SetFont(&numberFont);
        // The index is raised by one for display, so 0 appears as 1.
        const std::string number = std::to_string(view->ViewIndex(index) + 1);
        const int w = numberFont.GetStringDim(number.c_str()).width;
        // The key is a percentage of the frame's width: 10 with a frame 200 wide moves the number
        // 20 to the left. Without a frame there is no corner to avoid.
        const int shift = frame != nullptr ? LayoutValue("Thumb_Image_Circ_Angle_Handle") * frame->Width() / 100 : 0;
        m_pPainter->SetPenColor(
            static_cast<unsigned>(UColorInfoFile::GetInstance()->GetColorValue("THUMBNAILAS_NONCINE_FONT")));
        m_pPainter->WriteString(x1 - 4 - w - shift, y1 - 4 - numberFont.MaxGlyphHeight(), w, number.c_str());
    }
    // The number font is local to the block above, so the painter gets back the font it had
    // before.
    m_pPainter->SetFont(savedFont);
}
