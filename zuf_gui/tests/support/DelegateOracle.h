#pragma once

// The pixel oracle of the delegate tests. A widget is painted through its
// delegate into an image device; the same scene is drawn again by direct
// painter calls at the coordinates and in the colours the test computes
// from the delegate's rules; the two pictures must be equal pixel for
// pixel. On a mismatch the pictures are written as PNGs into the test's
// build folder.
//
// The scene: a patterned backdrop, the widget at (kOracleX, kOracleY); the
// painter's full region is the whole picture and its normal region leaves
// out the picture's two leftmost widget columns, so drawing that must go
// through the full region (borders) and drawing that must not are told
// apart.
//
// DelegateSkinScope hands the test skin of tests/data/skin over for a test
// (icons, image information, layout keys, colour information, colour roles,
// fonts) and puts every process-wide library back afterwards.

#include "UAbstractUIDelegate.h"
#include "UColorGroup.h"
#include "UColorInfoFile.h"
#include "UColorRoleLib.h"
#include "UDelegateOnceValues.h"
#include "UFontDescriptor.h"
#include "UIconLib.h"
#include "UImage.h"
#include "UImageDevice.h"
#include "UImgUiInfoLib.h"
#include "ULayoutInfoFile.h"
#include "UPainter.h"
#include "URect.h"
#include "URegion.h"
#include "UStrStrMap.h"
#include "UStringArray.h"
#include "UUIManager.h"
#include "UWidget.h"
#include "UWidgetUIInfoLib.h"
#include "UZoomImageLib.h"

#include "ReferenceImage.h"
#include "ScopedClipRectPool.h"
#include "ScopedGuiConfigRoot.h"
#include "ScopedGuiFonts.h"
#include "ScopedLayoutKeys.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

constexpr int kOracleW = 120, kOracleH = 72;
constexpr int kOracleX = 9, kOracleY = 6;

// The colours the skin scope gives the roles the delegates read.
constexpr unsigned kRoleWidgetBackground = 0xFF4A6D8Cu;
constexpr unsigned kRoleWidgetFont = 0xFFF2E8C9u;
constexpr unsigned kRoleWidgetBorder = 0xFFC0392Bu;
constexpr unsigned kRoleLabelBackground = 0xFF2E8B57u;
constexpr unsigned kRoleCharDark = 0xFF1B1B6Bu;
// The colour-information values of the skin's ColorInfo.ini.
constexpr unsigned kInfoButtonBorder = 0x203A5Cu;
constexpr unsigned kInfoButtonErase = 0xE6E2D4u;
constexpr unsigned kInfoPictureBackground = 0x3366AAu;
constexpr unsigned kInfoSplitLine = 0x884422u;
constexpr unsigned kInfoPavoBorder = 0x22AA66u;

inline std::string DelegateSkinDir()
{
    return std::string(TEST_DATA_DIR) + "/skin";
}

// Saves the key table of an INI reader and puts it back.
class DelegateScopedIniKeys
{
public:
    explicit DelegateScopedIniKeys(UIniReader* reader) : m_pReader(reader)
    {
        UStrStrMap& map = m_pReader->GetAllValue();
        const UStringArray keys = map.GetKeySet();
        for (int i = 0; i < keys.size(); ++i)
        {
            std::string value;
            map.GetValue(keys[i], value);
            m_Saved.emplace(keys[i], value);
        }
    }
    ~DelegateScopedIniKeys()
    {
        UStrStrMap& map = m_pReader->GetAllValue();
        map.Clear();
        for (const auto& [key, value] : m_Saved)
            map.SetKeyAndValue(key.c_str(), value.c_str());
    }
    DelegateScopedIniKeys(const DelegateScopedIniKeys&) = delete;
    DelegateScopedIniKeys& operator=(const DelegateScopedIniKeys&) = delete;

private:
    UIniReader* m_pReader;
    std::map<std::string, std::string> m_Saved;
};

class DelegateSkinScope
{
public:
    DelegateSkinScope()
        : m_Root("[CONFIG]\nImageInfo=" + DelegateSkinDir() + "/ImageInfo.ini\n"),
          m_ColourInfo(UColorInfoFile::GetInstance())
    {
        ResetLibraries();
        UIconLib::Instance()->AddIconFilesDir(UString((DelegateSkinDir() + "/icons").c_str()));
        ULayoutInfoFile::GetInstance()->GetLayoutInfoFile()->LoadIniFile((DelegateSkinDir() + "/LayoutInfo.ini").c_str());
        m_Keys.Set("UsedZoomImageLib", "0");
        UColorInfoFile::GetInstance()->LoadIniFile((DelegateSkinDir() + "/ColorInfo.ini").c_str());
        for (int style = 0; style < 3; ++style)
        {
            UColorGroup* group = UColorRoleLib::Instance()->GetColorGroup(style);
            group->SetSysColor(UString("WIDGET_NORMAL_BACKGROUND"), kRoleWidgetBackground);
            group->SetSysColor(UString("WIDGET_NORMAL_FONT"), kRoleWidgetFont);
            group->SetSysColor(UString("WIDGET_NORMAL_LUBORDERCOLOR"), kRoleWidgetBorder);
            group->SetSysColor(UString("WIDGET_NORMAL_RDBORDERCOLOR"), kRoleWidgetBorder);
            group->SetSysColor(UString("LABEL_NORMAL_BACKGROUND"), kRoleLabelBackground);
            group->SetSysColor(UString("COLOR_CHAR_DARK"), kRoleCharDark);
        }
        EXPECT_TRUE(ScopedGuiFonts::Install(ScopedGuiFonts::Sans(12), &m_Font));
    }
    ~DelegateSkinScope()
    {
        for (int style = 0; style < 3; ++style)
            UColorRoleLib::Instance()->GetColorGroup(style)->Clear();
        ResetLibraries();
    }
    DelegateSkinScope(const DelegateSkinScope&) = delete;
    DelegateSkinScope& operator=(const DelegateSkinScope&) = delete;

    // A 12-pixel DejaVu Sans font for captions; lives as long as the scope.
    UFontDescriptor* Font() { return &m_Font; }
    ScopedLayoutKeys& Keys() { return m_Keys; }

private:
    static void ResetLibraries()
    {
        UUIManager::Instance()->ResetForTesting();
        UDelegateOnceValues::Instance()->ResetForTesting();
        UWidgetUIInfoLib::Instance()->ResetForTesting();
        UZoomImageLib::Release();
        UIconLib::Instance()->ResetForTesting();
        UImgUiInfoLib::Release();
    }

    ScopedClipRectPool m_Pool{16384};
    ScopedGuiConfigRoot m_Root;
    ScopedLayoutKeys m_Keys;
    DelegateScopedIniKeys m_ColourInfo;
    ScopedGuiFonts m_Fonts;
    UFontDescriptor m_Font;
};

// One picture of the scene and the painter regions over it.
class DelegateOracleCanvas
{
public:
    explicit DelegateOracleCanvas(const URect& widget)
        : m_Full(URect(0, 0, kOracleW, kOracleH)), m_Normal(URect(0, 0, kOracleW, kOracleH))
    {
        m_Normal -= URect(widget.Left(), widget.Top(), widget.Left() + 2, widget.Bottom());
        uint32_t* px = m_Image.Data();
        for (int y = 0; y < kOracleH; ++y)
            for (int x = 0; x < kOracleW; ++x)
                px[y * kOracleW + x] = ((x / 4 + y / 4) % 2) ? 0xFF303030u : 0xFFD8D0C0u;
    }
    UPainter MakePainter(int originX, int originY)
    {
        return UPainter(&m_Device, &m_Device, &m_Normal, originX, originY, &m_Full);
    }
    std::vector<uint32_t> Pixels() const
    {
        const UImage& image = m_Image;
        return std::vector<uint32_t>(image.Data(), image.Data() + kOracleW * kOracleH);
    }

private:
    UImage m_Image{kOracleW, kOracleH, nullptr, 0};
    UImageDevice m_Device{&m_Image};
    URegion m_Full;
    URegion m_Normal;
};

inline URect DelegateOracleRect(UGraphObject& widget)
{
    const int x = widget.GetPosi()->GetX(), y = widget.GetPosi()->GetY();
    return URect(x, y, x + widget.GetWidth(), y + widget.GetHeight());
}

// The widget painted by paint (usually the delegate's Paint).
inline std::vector<uint32_t> DelegatePaintActual(UGraphObject& widget,
                                                 const std::function<void(UPainter*)>& paint)
{
    DelegateOracleCanvas canvas(DelegateOracleRect(widget));
    UPainter painter = canvas.MakePainter(widget.GetPosi()->GetX(), widget.GetPosi()->GetY());
    paint(&painter);
    return canvas.Pixels();
}

// The scene drawn by direct painter calls; the painter starts with the
// given font, as the delegate's set-up leaves it.
inline std::vector<uint32_t> DelegatePaintExpected(UGraphObject& widget, const UFontDescriptor* font,
                                                   const std::function<void(UPainter&)>& draw)
{
    DelegateOracleCanvas canvas(DelegateOracleRect(widget));
    UPainter painter = canvas.MakePainter(widget.GetPosi()->GetX(), widget.GetPosi()->GetY());
    painter.SetFont(font);
    draw(painter);
    return canvas.Pixels();
}

// The file name of a scene's pictures: letters, digits and underscores.
inline std::string DelegateFileName(const std::string& name)
{
    std::string file = "delegate_" + name;
    for (char& c : file)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_')
            c = '_';
    return file;
}

// Pixels that differ; on a mismatch PNGs of both pictures and of their
// difference, <build folder>/<file name>.{actual,expected,diff}.png.
inline int DelegateCompare(const std::string& name, const std::vector<uint32_t>& actual,
                           const std::vector<uint32_t>& expected)
{
    return DiffPictures("painter", "make_painter_refs.py", DelegateFileName(name), actual, expected, kOracleW,
                        kOracleH);
}

// The whole check: through the delegate's Paint against the drawn scene,
// and the scene must differ from the untouched backdrop unless it draws
// nothing on purpose (so that a delegate painting nothing cannot pass).
inline void DelegateExpectScene(const std::string& name, UAbstractUIDelegate& del, UGraphObject& widget,
                                const UFontDescriptor* font, const std::function<void(UPainter&)>& draw,
                                bool drawsNothing = false)
{
    SCOPED_TRACE(name);
    const std::vector<uint32_t> actual = DelegatePaintActual(widget, [&](UPainter* p) { del.Paint(p, &widget); });
    const std::vector<uint32_t> expected = DelegatePaintExpected(widget, font, draw);
    const std::vector<uint32_t> backdrop = DelegatePaintExpected(widget, font, [](UPainter&) {});
    EXPECT_EQ(drawsNothing, expected == backdrop) << name << ": the expected scene "
                                                  << (drawsNothing ? "draws" : "draws nothing");
    EXPECT_EQ(DelegateCompare(name, actual, expected), 0)
        << name << ": see " << TEST_BINARY_DIR << "/" << DelegateFileName(name) << ".{actual,expected,diff}.png";
}

// Forces the paint state a control reports, so a table can paint each
// state without driving the mouse or the run mode.
template <class W> class DelegateStateOf : public W
{
public:
    template <class... A> explicit DelegateStateOf(A... args) : W(args...) {}
    using W::GetWidgetState;
    UWidget::UWidgetState GetWidgetState() override
    {
        return m_bForced ? m_eState : W::GetWidgetState();
    }
    void Force(UWidget::UWidgetState state)
    {
        m_bForced = true;
        m_eState = state;
    }

private:
    bool m_bForced = false;
    UWidget::UWidgetState m_eState = UWidget::STATE_NORMAL;
};
