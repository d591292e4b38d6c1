#pragma once

// The pixel oracle of the view delegate tests, on a canvas large enough
// for a few rows, cells or thumbnails. A view is painted through its
// delegate into an image device; the same scene is drawn again by direct
// painter calls at the coordinates and in the colours the test computes
// from the delegate's rules; the two pictures must be equal pixel for
// pixel. The painter's normal region is the view itself (as a screen
// gives it) and its full region the whole canvas, so drawing that leaves
// the view through the full region shows.
//
// ViewSkinScope adds to the delegate skin scope the colour roles of list,
// tree and table rows (each its own colour, in every style), the UI font
// groups of thumbnail descriptions and numbers, and the view's clip names.

#include "RudevUrudev.h"
#include "UFontDescriptor.h"
#include "UImage.h"
#include "UImageDevice.h"
#include "UImageInfoFileParser.h"
#include "UPainter.h"
#include "URect.h"
#include "URegion.h"
#include "UUIFontGroup.h"
#include "UWidget.h"
#include "UZufGuiConfigManager.h"

#include "DelegateOracle.h"
#include "UAbstractModel.h"
#include "UCustomAutoDefineDataSet.h"
#include "UIconLib.h"
#include "UModelIndex.h"
#include "UNewListView.h"
#include "UVariant.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

constexpr int kViewCanvasW = 240, kViewCanvasH = 150;
constexpr int kViewX = 7, kViewY = 5;

// The colours the scope gives the roles the view delegates read.
constexpr unsigned kViewListBackground = 0xFF101820u;
constexpr unsigned kViewListFont = 0xFFE0E0E0u;
constexpr unsigned kViewSelFocusFont = 0xFFFFFF01u;
constexpr unsigned kViewSelNonFocusFont = 0xFFFFFF02u;
constexpr unsigned kViewMouseInFont = 0xFFFFFF03u;
constexpr unsigned kViewNumberFont = 0xFFF0F0A0u;
constexpr unsigned kViewSelFocusBackground = 0xFF2050C0u;
constexpr unsigned kViewSelNonFocusBackground = 0xFF506080u;
constexpr unsigned kViewHighlightFont = 0xFFFF5050u;
constexpr unsigned kViewSideLine = 0xFF70A070u;
constexpr unsigned kViewHeaderLine = 0xFFA07070u;
constexpr unsigned kViewListBorder = 0xFF33CC99u;
constexpr unsigned kViewGeneratorBorder = 0xFF808000u;
// The item colour generator's five row colours, records 0 to 4.
constexpr unsigned kViewRowColours[5] = {0xFF2040F0u, 0xFF4060A0u, 0xFF608050u, 0xFF303030u, 0xFF404040u};

class ViewSkinScope
{
public:
    ViewSkinScope()
    {
        static const std::pair<const char*, unsigned> kRoles[] = {
            {"LISTVIEW_BACKGROUND", kViewListBackground},
            {"LISTVIEW_NORMAL_FONT", kViewListFont},
            {"LISTVIEW_SELECTED_FOCUS_FONT", kViewSelFocusFont},
            {"LISTVIEW_SELECTED_NONFOCUS_FONT", kViewSelNonFocusFont},
            {"LISTVIEW_MOUSEIN_FONT", kViewMouseInFont},
            {"THUMBNAILAS_NONCINE_FONT", kViewNumberFont},
            {"LISTITEM_SELECTED_FOCUS_BACKGROUND", kViewSelFocusBackground},
            {"LISTITEM_SELECTED_NONFOCUS_BACKGROUND", kViewSelNonFocusBackground},
            {"LISTVIEW_HIGHLIGHT_TEXT_FONT", kViewHighlightFont},
            {"LISTITEM_SIDE_LINE", kViewSideLine},
            {"LISTITEM_HEADER_DIVISION_LINE", kViewHeaderLine},
            {"LIST_VIEW_BORDER", kViewListBorder},
            {"LISTVIEW_LUBORDERCOLOR", kViewGeneratorBorder},
            {"ItemColorGenerator_SelFocus", kViewRowColours[0]},
            {"ItemColorGenerator_SelNonFocus", kViewRowColours[1]},
            {"ItemColorGenerator_NonSelAttend", kViewRowColours[2]},
            {"ItemColorGenerator_NonSelNonAttendOdd", kViewRowColours[3]},
            {"ItemColorGenerator_NonSelNonAttendEven", kViewRowColours[4]},
        };
        for (int style = 0; style < 3; ++style)
            for (const auto& [role, colour] : kRoles)
                UColorRoleLib::Instance()->GetColorGroup(style)->SetSysColor(UString(role), colour);
        // The row colours and the frame read the system group.
        RudevUrudev::SetSysColorGroup(UColorRoleLib::Instance()->GetColorGroup(0));
        UUIFontGroup::Instance()->AddGroup("Streamix", ScopedGuiFonts::Sans(10), ScopedGuiFonts::Sans(10));
        UUIFontGroup::Instance()->AddGroup("ThumbNumber", ScopedGuiFonts::Mono(11), ScopedGuiFonts::Mono(11));
        UUIFontGroup::Instance()->AddGroup("Small", ScopedGuiFonts::Sans(9), ScopedGuiFonts::Sans(9));
    }
    ~ViewSkinScope()
    {
        UUIFontGroup::ResetForTesting();
        RudevUrudev::SetSysColorGroup(m_pSavedSysGroup);
    }
    ViewSkinScope(const ViewSkinScope&) = delete;
    ViewSkinScope& operator=(const ViewSkinScope&) = delete;

    UFontDescriptor* Font() { return m_Skin.Font(); }
    ScopedLayoutKeys& Keys() { return m_Skin.Keys(); }
    // A font of a UI font group, as the delegates install it.
    UFontDescriptor* GroupFont(const char* group)
    {
        m_Fonts.emplace_back(std::make_unique<UFontDescriptor>());
        RudevUrudev::GetSystemFontMgr()->InstallFont(group, m_Fonts.back().get(), false);
        return m_Fonts.back().get();
    }

private:
    UColorGroup* m_pSavedSysGroup = RudevUrudev::GetSysColorGroup();
    DelegateSkinScope m_Skin;
    std::vector<std::unique_ptr<UFontDescriptor>> m_Fonts;
};

// One picture of the scene: a patterned backdrop, the normal region the
// view's rectangle.
class ViewSceneCanvas
{
public:
    explicit ViewSceneCanvas(const URect& view) : m_Full(URect(0, 0, kViewCanvasW, kViewCanvasH)), m_Normal(view)
    {
        uint32_t* px = m_Image.Data();
        for (int y = 0; y < kViewCanvasH; ++y)
            for (int x = 0; x < kViewCanvasW; ++x)
                px[y * kViewCanvasW + x] = ((x / 4 + y / 4) % 2) ? 0xFF303030u : 0xFFD8D0C0u;
    }
    UPainter MakePainter(int originX, int originY)
    {
        return UPainter(&m_Device, &m_Device, &m_Normal, originX, originY, &m_Full);
    }
    std::vector<uint32_t> Pixels() const
    {
        const UImage& image = m_Image;
        return std::vector<uint32_t>(image.Data(), image.Data() + kViewCanvasW * kViewCanvasH);
    }

private:
    UImage m_Image{kViewCanvasW, kViewCanvasH, nullptr, 0};
    UImageDevice m_Device{&m_Image};
    URegion m_Full;
    URegion m_Normal;
};

// The view painted by paint, or the scene drawn by draw with the view's
// text font set as the delegate's set-up leaves it.
inline std::vector<uint32_t> ViewScenePaint(UWidget& view, const std::function<void(UPainter&)>& paint,
                                            const UFontDescriptor* font)
{
    ViewSceneCanvas canvas(DelegateOracleRect(view));
    UPainter painter = canvas.MakePainter(view.GetPosi()->GetX(), view.GetPosi()->GetY());
    painter.SetFont(font);
    paint(painter);
    return canvas.Pixels();
}

inline void ViewExpectScene(const std::string& name, UAbstractUIDelegate& del, UWidget& view,
                            const std::function<void(UPainter&)>& draw, bool drawsNothing = false)
{
    SCOPED_TRACE(name);
    const std::vector<uint32_t> actual = ViewScenePaint(view, [&](UPainter& p) { del.Paint(&p, &view); }, nullptr);
    const std::vector<uint32_t> expected = ViewScenePaint(view, draw, view.GetTextFont());
    const std::vector<uint32_t> backdrop = ViewScenePaint(view, [](UPainter&) {}, nullptr);
    EXPECT_EQ(drawsNothing, expected == backdrop) << name << ": the expected scene "
                                                  << (drawsNothing ? "draws" : "draws nothing");
    EXPECT_EQ(DiffPictures("painter", "make_painter_refs.py", DelegateFileName("view_" + name), actual, expected,
                           kViewCanvasW, kViewCanvasH),
              0)
        << name << ": see " << TEST_BINARY_DIR << "/" << DelegateFileName("view_" + name)
        << ".{actual,expected,diff}.png";
}

// A colour-information value as the delegates read it.
inline unsigned ViewInfoColour(const char* key)
{
    return static_cast<unsigned>(UColorInfoFile::GetInstance()->GetColorValue(key));
}

// The background every scroll-area delegate paints first: nothing for a
// view transparent to its parent (as views are made); else, without a
// parent, the colour-information "ScrollAreaBkGroundColor".
inline void ViewDrawAreaBackground(UPainter& p, const UWidget& view)
{
    if (view.GetTransparentToParent())
        return;
    p.SetBrushColor(ViewInfoColour("ScrollAreaBkGroundColor"));
    p.FillRectangle(0, 0, view.GetWidth() - 1, view.GetHeight() - 1);
}

inline const UImage* ViewIcon(const char* name)
{
    return UIconLib::Instance()->LoadIcon(UString(name), true);
}

// Leaves the column-divider key of the image information empty for the
// scope, so a scene has no dividers.
class ViewNoDividers
{
public:
    ViewNoDividers() : m_Keep(UZufGuiConfigManager::GetImageInfoFile())
    {
        UZufGuiConfigManager::GetImageInfoFile()->GetAllValue().SetKeyAndValue("Dialog_ListView_LineBreak_V_Key", "");
    }

private:
    DelegateScopedIniKeys m_Keep;
};

// Gives the model's cell every mark an on-top thumbnail cell paints: the
// picture "Skin_Thumb_Picture" with the delete mark, the type text "se",
// the busy flag and two free-placed items, the text "Hi" at (2, 2) and the
// icon "Skin_Cell_Icon" at (30, 3), both of the font group "Small".
inline void ViewMarkThumbCell(UAbstractModel& model, const UModelIndex& index)
{
    UVariant thumb;
    thumb.SetThumbFile("picture.png", false, false);
    thumb.SetThumbImage(new UImage(*ViewIcon("Skin_Thumb_Picture")), false);
    model.SetData(index, thumb, ThumbRole, false);
    UVariant type;
    type.SetIconFile("se");
    model.SetData(index, type, IconFileRole, false);
    UVariant flag;
    flag.SetChecked(true);
    model.SetData(index, flag, CheckedRole, false);
    flag.SetPreparing(true);
    model.SetData(index, flag, PreparingRole, false);
    auto* set = new UCustomAutoDefineDataSet;
    set->AddItem(UCustomAutoDefineDataItem(UVariant("Hi"), 2, 2, "Small", 0));
    UVariant icon;
    icon.SetIconFile("Skin_Cell_Icon");
    set->AddItem(UCustomAutoDefineDataItem(icon, 30, 3, "Small", 0));
    UVariant custom;
    custom.SetCustomAutoDefineDataSet(set);
    model.SetData(index, custom, CustomAutoDefineRole, false);
}

// The name of the test skin's thumbnail clip picture i (0 to 24).
inline std::string ViewThumbClip(int i)
{
    char name[32];
    std::snprintf(name, sizeof name, "Skin_Thumb_Clip_%02d", i);
    return name;
}

// A thumbnail view of the given size at (kViewX, kViewY) over the model's
// first column, cells of the given size, indents 3 and 4, its 25 clip
// names set, no border.
inline std::unique_ptr<UNewListView> ViewMakeThumbList(UAbstractModel* model, UFontDescriptor* font, int w, int h,
                                                       int itemW, int itemH, int showMode)
{
    auto view = std::make_unique<UNewListView>(nullptr, 1, kViewX, kViewY, w, h, nullptr);
    view->SetTextFont(font);
    view->SetHasBorder(false);
    view->SetModel(model);
    view->SetModelColumn(0);
    view->SetViewMode(UNewListView::IconMode);
    view->SetShowMode(showMode);
    view->SetItemWidth(itemW);
    view->SetItemHeight(itemH);
    view->SetThumbBorderXIndent(3);
    view->SetThumbBorderYIndent(4);
    for (int i = 0; i < 25; ++i)
        view->SetThumbnaiClipPasteImgName(ViewThumbClip(i).c_str(), i);
    return view;
}
