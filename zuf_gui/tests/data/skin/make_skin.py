#!/usr/bin/python3
"""Writes the test skin: small PNG skin images and the files that describe
them, for the tests of the skin libraries, the painter's skin images and the
UI delegates.

Written into the output folder (default: this script's folder):
  icons/<name>.png   the skin images (see SKINS below)
  IconCornerInfo.ini the icon corner-info file: image name = eight integers
                     (valid start x-y, valid end x-y, left, right, top,
                     bottom band), joined by minus signs
  ImageInfo.ini      the image-information file: skin key = image name
  LayoutInfo.ini     layout-information keys the skin tests start from
  ColorInfo.ini      integer colours of the colour-information file
  ColorRoleLib.ini   the colour-role file: colour role = 0xAARRGGBB
  envconfig.ini      the environment locations of all of the above,
                     relative to %ZufGuiDataDir% (copy the folder there)

Every picture is drawn from integer geometry alone, so the files are the
same on every run and on every Pillow version.

Usage: make_skin.py [output folder]
"""

import os
import sys

from PIL import Image

KEY_BACKGROUND = (255, 0, 255)


def corner_alpha(x, y, w, h, radii, soft):
    """Alpha of pixel (x, y) of a w x h rounded rectangle whose corners
    (top-left, top-right, bottom-left, bottom-right) are quarter circles of
    the given radii. With `soft`, pixels the circle only grazes get alpha
    128, which counts as see-through for skin tracing."""
    tl, tr, bl, br = radii
    for r, cx, cy, inside in (
        (tl, tl, tl, x < tl and y < tl),
        (tr, w - tr, tr, x >= w - tr and y < tr),
        (bl, bl, h - bl, x < bl and y >= h - bl),
        (br, w - br, h - br, x >= w - br and y >= h - br),
    ):
        if r <= 0 or not inside:
            continue
        dx = x + 0.5 - cx
        dy = y + 0.5 - cy
        d2 = dx * dx + dy * dy
        if d2 > (r + 0.5) ** 2:
            return 0
        if soft and d2 > (r - 0.5) ** 2:
            return 128
        if d2 > r * r:
            return 0
        return 255
    return 255


def body_colour(x, y, w, h):
    """A shaded fill, never black (24-bit black reads back as 0x010101)."""
    return (40 + (x * 150) // max(w, 1), 90 + (y * 120) // max(h, 1), 200 - (x * 80) // max(w, 1))


def rounded_rgba(w, h, radii, soft=False, margin=(0, 0, 0, 0)):
    """An RGBA image w x h holding a rounded shape; `margin` (left, top,
    right, bottom) is a see-through frame around the shape."""
    ml, mt, mr, mb = margin
    sw, sh = w - ml - mr, h - mt - mb
    img = Image.new("RGBA", (w, h), (0, 0, 0, 0))
    for y in range(h):
        for x in range(w):
            sx, sy = x - ml, y - mt
            if not (0 <= sx < sw and 0 <= sy < sh):
                continue
            a = corner_alpha(sx, sy, sw, sh, radii, soft)
            r, g, b = body_colour(x, y, w, h)
            img.putpixel((x, y), (r, g, b, a))
    return img


def key_background_rgb(w, h, radii, margin):
    """A 24-bit image: the key colour around a rounded shape with a darker
    outline."""
    ml, mt, mr, mb = margin
    sw, sh = w - ml - mr, h - mt - mb
    img = Image.new("RGB", (w, h), KEY_BACKGROUND)
    for y in range(h):
        for x in range(w):
            sx, sy = x - ml, y - mt
            if not (0 <= sx < sw and 0 <= sy < sh):
                continue
            if corner_alpha(sx, sy, sw, sh, radii, False) == 0:
                continue
            edge = sx in (0, sw - 1) or sy in (0, sh - 1)
            img.putpixel((x, y), (10, 60, 100) if edge else body_colour(x, y, w, h))
    return img


def no_key_rgb(w, h):
    """A 24-bit image whose top corners differ: no key colour to trace."""
    img = Image.new("RGB", (w, h), (128, 128, 128))
    img.putpixel((0, 0), (200, 30, 30))
    img.putpixel((w - 1, 0), (30, 200, 30))
    img.putpixel((w // 2, h // 2), KEY_BACKGROUND)
    return img


def slanted_rgba(w, h, cut):
    """An opaque parallelogram slanting to the right: the first line along
    the longer side starts `cut` pixels in, the last ends `cut` pixels
    early, so the two cut corners on opposite sides together reach across
    the picture."""
    img = Image.new("RGBA", (w, h), (0, 0, 0, 0))
    tall = h >= w
    lines, length = (h, w) if tall else (w, h)
    for line in range(lines):
        start = max(0, cut - line)
        end = min(length, length + (lines - 1 - cut) - line + 1)
        for i in range(start, end):
            x, y = (i, line) if tall else (line, i)
            r, g, b = body_colour(x, y, w, h)
            img.putpixel((x, y), (r, g, b, 255))
    return img


def error_icon():
    """The skin's own picture for names no icon folder holds."""
    img = rounded_rgba(16, 16, (3, 3, 3, 3))
    for i in range(3, 13):
        img.putpixel((i, i), (220, 20, 20, 255))
        img.putpixel((15 - i, i), (220, 20, 20, 255))
    return img


# name: (maker, description). The names are the image names the skin's
# files use; the descriptions are for people reading the tests.
SKINS = {
    # Fully opaque 32-bit picture: used whole, no bands.
    "Skin_Opaque": (lambda: rounded_rgba(40, 20, (0, 0, 0, 0)), "opaque RGBA 40x20"),
    # Rounded alpha corners of four different radii, with soft edge pixels.
    "Skin_RoundBtn": (lambda: rounded_rgba(40, 20, (6, 4, 3, 7), soft=True), "rounded RGBA 40x20"),
    # 24-bit with a key background: a rounded shape inside a key-colour frame.
    "Skin_KeyBg": (lambda: key_background_rgb(32, 18, (4, 4, 4, 4), (2, 1, 3, 2)), "24-bit key background 32x18"),
    # 24-bit whose top corners differ: the whole picture is the shape.
    "Skin_NoKey": (lambda: no_key_rgb(20, 12), "24-bit without key colour 20x12"),
    # 1x1 pictures: one opaque pixel, one see-through pixel.
    "Skin_Dot": (lambda: rounded_rgba(1, 1, (0, 0, 0, 0)), "opaque RGBA 1x1"),
    "Skin_DotClear": (lambda: Image.new("RGBA", (1, 1), (10, 20, 30, 0)), "see-through RGBA 1x1"),
    # Tall (traced column by column) and wide (row by row), with margins.
    "Skin_Tall": (lambda: rounded_rgba(14, 36, (5, 3, 6, 2), margin=(0, 1, 0, 1)), "tall RGBA 14x36"),
    "Skin_Wide": (lambda: rounded_rgba(60, 10, (3, 4, 2, 5), margin=(2, 0, 1, 0)), "wide RGBA 60x10"),
    # Bands that meet: a narrow and a flat picture whose round ends touch.
    "Skin_Narrow": (lambda: rounded_rgba(10, 24, (5, 5, 5, 5)), "narrow RGBA 10x24"),
    "Skin_Flat": (lambda: rounded_rgba(30, 8, (4, 4, 4, 4)), "flat RGBA 30x8"),
    "Skin_SlantTall": (lambda: slanted_rgba(8, 20, 5), "slanted RGBA 8x20"),
    "Skin_SlantWide": (lambda: slanted_rgba(30, 9, 5), "slanted RGBA 30x9"),
    # Listed in the corner-info file: the file's numbers win over the picture.
    "Skin_Listed": (lambda: rounded_rgba(40, 30, (9, 9, 9, 9)), "rounded RGBA 40x30, listed"),
    # The picture the icon library hands out for unknown names.
    "IconNotFound": (error_icon, "error icon 16x16"),
}

CORNER_INFO = """; Nine-grid numbers written down by the skin author.
[Corner]
Skin_Listed=0-0-40-30-6-6-5-5
Skin_FileOnly=0-0-40-30-6-6-5-5
"""

IMAGE_INFO = """[Skin]
Test_Button_Normal_Key=Skin_RoundBtn
Test_Button_Opaque_Key=Skin_Opaque
Test_Edit_Normal_Key=Skin_KeyBg
Test_ScrollBar_V_Key=Skin_Tall
Test_ScrollBar_H_Key=Skin_Wide
Test_Listed_Key=Skin_Listed
"""

LAYOUT_INFO = """[Layout]
UsedZoomImageLib=0
"""

ENVCONFIG = """[CONFIG]
CAPSULE=%ZufGuiDataDir%/icons
ColorRoleLib=%ZufGuiDataDir%/ColorRoleLib.ini
IconCornerInfo=%ZufGuiDataDir%/IconCornerInfo.ini
ImageInfo=%ZufGuiDataDir%/ImageInfo.ini
LayoutInfo=%ZufGuiDataDir%/LayoutInfo.ini
"""


# ---------------------------------------------------------------------------
# The skins of the button, label, check-box, progress, slide-block and line
# delegates, the colour-information keys they read and the layout keys that
# size check boxes and radio buttons.


def tinted_rgba(w, h, radii, tint):
    """A rounded RGBA shape whose shading is shifted by `tint` (r, g, b), so
    that the pictures of one widget's states differ in every pixel."""
    img = rounded_rgba(w, h, radii)
    tr, tg, tb = tint
    for y in range(h):
        for x in range(w):
            r, g, b, a = img.getpixel((x, y))
            img.putpixel((x, y), ((r + tr) % 256, (g + tg) % 256, (b + tb) % 256, a))
    return img


def keyed_mark_rgb(w, h, ink):
    """A 24-bit picture on the key colour: a filled box with a cross, drawn in
    `ink`, so a copy that drops the key colour shows the mark alone."""
    img = Image.new("RGB", (w, h), KEY_BACKGROUND)
    for y in range(1, h - 1):
        for x in range(1, w - 1):
            edge = x in (1, w - 2) or y in (1, h - 2)
            cross = x - 1 == y - 1 or (w - 2 - x) == y - 1
            if edge or cross:
                img.putpixel((x, y), ink)
    return img


def stripes_rgb(w, h, a, b):
    """A 24-bit tile of vertical stripes, two colours alternating."""
    img = Image.new("RGB", (w, h), a)
    for y in range(h):
        for x in range(w):
            if (x + y) % 2:
                img.putpixel((x, y), b)
    return img


DELEGATE_SKINS = {
    # A push button per state: nine-grid pictures with rounded corners.
    "Skin_Button_Normal": (lambda: tinted_rgba(36, 18, (5, 5, 5, 5), (0, 0, 0)), "button normal 36x18"),
    "Skin_Button_Float": (lambda: tinted_rgba(36, 18, (5, 5, 5, 5), (60, 0, 0)), "button float 36x18"),
    "Skin_Button_Sink": (lambda: tinted_rgba(36, 18, (5, 5, 5, 5), (0, 60, 0)), "button sink 36x18"),
    "Skin_Button_Disable": (lambda: tinted_rgba(36, 18, (5, 5, 5, 5), (0, 0, 60)), "button disabled 36x18"),
    # The state pictures drawn onto buttons and labels, on the key colour.
    "Skin_Button_Icon": (lambda: keyed_mark_rgb(12, 10, (200, 40, 40)), "button icon 12x10 keyed"),
    "Skin_Button_Icon_Tall": (lambda: keyed_mark_rgb(10, 30, (40, 40, 200)), "tall button icon 10x30 keyed"),
    "Skin_Label_Normal": (lambda: tinted_rgba(30, 16, (3, 3, 3, 3), (30, 30, 0)), "label 30x16"),
    "Skin_CheckBox_Off": (lambda: keyed_mark_rgb(13, 13, (20, 120, 20)), "check box off 13x13 keyed"),
    "Skin_CheckBox_On": (lambda: keyed_mark_rgb(13, 13, (20, 20, 120)), "check box on 13x13 keyed"),
    # Progress: the track and the part that grows over it.
    "Skin_Progress_Track": (lambda: tinted_rgba(40, 10, (2, 2, 2, 2), (0, 30, 60)), "progress track 40x10"),
    "Skin_Progress_Front": (lambda: tinted_rgba(40, 10, (0, 0, 0, 0), (90, 10, 10)), "progress front 40x10"),
    "Skin_Progress_Other": (lambda: tinted_rgba(40, 10, (0, 0, 0, 0), (10, 90, 10)), "progress front 2 40x10"),
    # Slide-block bodies per orientation and state.
    "Skin_Slide_H_Normal": (lambda: tinted_rgba(30, 12, (4, 4, 4, 4), (0, 0, 0)), "slide H normal 30x12"),
    "Skin_Slide_H_Invalid": (lambda: tinted_rgba(30, 12, (4, 4, 4, 4), (0, 0, 90)), "slide H disabled 30x12"),
    "Skin_Slide_H_Float": (lambda: tinted_rgba(30, 12, (4, 4, 4, 4), (90, 0, 0)), "slide H float 30x12"),
    "Skin_Slide_H_Sink": (lambda: tinted_rgba(30, 12, (4, 4, 4, 4), (0, 90, 0)), "slide H sink 30x12"),
    "Skin_Slide_V_Normal": (lambda: tinted_rgba(12, 30, (4, 4, 4, 4), (40, 40, 0)), "slide V normal 12x30"),
    "Skin_Slide_V_Invalid": (lambda: tinted_rgba(12, 30, (4, 4, 4, 4), (40, 0, 90)), "slide V disabled 12x30"),
    "Skin_Slide_V_Float": (lambda: tinted_rgba(12, 30, (4, 4, 4, 4), (90, 40, 0)), "slide V float 12x30"),
    "Skin_Slide_V_Sink": (lambda: tinted_rgba(12, 30, (4, 4, 4, 4), (0, 90, 40)), "slide V sink 12x30"),
    # Caps and grip for slide blocks whose delegate is given them.
    "Skin_Slide_Cap": (lambda: tinted_rgba(5, 5, (0, 0, 0, 0), (120, 120, 0)), "slide cap 5x5"),
    "Skin_Slide_Grip": (lambda: tinted_rgba(4, 4, (0, 0, 0, 0), (0, 120, 120)), "slide grip 4x4"),
    # A tile for split lines and a palette entry's picture.
    "Skin_Line_Tile": (lambda: stripes_rgb(3, 2, (90, 20, 140), (230, 200, 40)), "line tile 3x2"),
    "Skin_Palette": (lambda: keyed_mark_rgb(10, 8, (250, 120, 0)), "palette icon 10x8 keyed"),
}

DELEGATE_IMAGE_INFO = """Dialog_ScrollBar_H_SlideBlock_Normal_Key=Skin_Slide_H_Normal
Dialog_ScrollBar_H_SlideBlock_Invalid_Key=Skin_Slide_H_Invalid
Dialog_ScrollBar_H_SlideBlock_Float_Key=Skin_Slide_H_Float
Dialog_ScrollBar_H_SlideBlock_Sink_Key=Skin_Slide_H_Sink
Dialog_ScrollBar_V_SlideBlock_Normal_Key=Skin_Slide_V_Normal
Dialog_ScrollBar_V_SlideBlock_Invalid_Key=Skin_Slide_V_Invalid
Dialog_ScrollBar_V_SlideBlock_Float_Key=Skin_Slide_V_Float
Dialog_ScrollBar_V_SlideBlock_Sink_Key=Skin_Slide_V_Sink
LCD_Progress_FrontGround_Key=Skin_Progress_Front
"""

DELEGATE_LAYOUT_INFO = """MinCheckBoxHeight=18
MinRadioButtonHeight=20
"""

# Integer colours of the colour-information file (0xRRGGBB).
DELEGATE_COLOR_INFO = """[Color]
ButtonBorderColor=0x203A5C
ButtonEraseColor=0xE6E2D4
PictureBkGroundColor=0x3366AA
SPLITLINE_COLOR=0x884422
PavoWidgetBorderColor=0x22AA66
"""

SKINS.update(DELEGATE_SKINS)
IMAGE_INFO += DELEGATE_IMAGE_INFO
LAYOUT_INFO += DELEGATE_LAYOUT_INFO
ENVCONFIG += "ColorInfo=%ZufGuiDataDir%/ColorInfo.ini\n"


# ---------------------------------------------------------------------------
# Colour roles: the roles the widget delegate base and the item generators
# ask for, the roles the application platform sets again per style, and
# those the label and check-box delegates read. Every role gets its own
# colour, so a test can tell which role a delegate or generator took; the
# alpha byte is 0xFF like every colour the painter stores.
COLOR_ROLES = [
    ("WIDGET_NORMAL_BACKGROUND", 0xFF3050A0),
    ("WIDGET_NORMAL_FONT", 0xFFF0E0D0),
    ("WIDGET_NORMAL_LUBORDERCOLOR", 0xFF10C020),
    ("WIDGET_NORMAL_RDBORDERCOLOR", 0xFF0A600F),
    ("ItemColorGenerator_SelFocus", 0xFF2040F0),
    ("ItemColorGenerator_SelNonFocus", 0xFF4060A0),
    ("ItemColorGenerator_NonSelAttend", 0xFF608050),
    ("ItemColorGenerator_NonSelNonAttendOdd", 0xFF303030),
    ("ItemColorGenerator_NonSelNonAttendEven", 0xFF404040),
    ("LISTVIEW_LUBORDERCOLOR", 0xFF808000),
    ("LISTVIEW_NORMAL_FONT", 0xFFE0E0E0),
    ("LISTVIEW_SELECTED_FOCUS_FONT", 0xFFFFFF01),
    ("LISTVIEW_SELECTED_NONFOCUS_FONT", 0xFFFFFF02),
    ("LISTVIEW_MOUSEIN_FONT", 0xFFFFFF03),
    ("COLOR_TRANSPARENT", 0xFF010101),
    ("COLOR_MAIN_LIGHT", 0xFFD0D8E0),
    ("COLOR_MAIN_HIGHLIGHT", 0xFFF8C000),
    ("COLOR_CHAR_DARK", 0xFF202428),
    ("LABEL_NORMAL_BACKGROUND", 0xFF506070),
]


def colour_role_file():
    lines = ["; Colour roles of the test skin.", "[ColorRole]"]
    lines += ["%s=0x%08X" % (role, colour) for role, colour in COLOR_ROLES]
    return "\n".join(lines) + "\n"


# ---------------------------------------------------------------------------
# The skins of the menu cells, the tool buttons and the tool bars: one flat
# tint per state so that a test can tell which state's picture a delegate
# took, the layout keys that place captions, values and pictures, and the
# colour-information colours of page items and pop-up items.


def flat_rgba(w, h, colour):
    return Image.new("RGBA", (w, h), colour + (255,))


def framed_rgb(w, h, ink):
    """A key-colour picture with an ink frame and an ink centre dot."""
    img = Image.new("RGB", (w, h), KEY_BACKGROUND)
    for x in range(w):
        img.putpixel((x, 0), ink)
        img.putpixel((x, h - 1), ink)
    for y in range(h):
        img.putpixel((0, y), ink)
        img.putpixel((w - 1, y), ink)
    img.putpixel((w // 2, h // 2), ink)
    return img


MENU_TOOL_SKINS = {
    "Tool_Pic_Normal": (lambda: framed_rgb(25, 14, (20, 160, 60)), "tool icon 25x14, normal"),
    "Tool_Pic_Float": (lambda: framed_rgb(25, 14, (200, 160, 20)), "tool icon 25x14, float"),
    "Tool_Pic_Sink": (lambda: framed_rgb(25, 14, (30, 60, 200)), "tool icon 25x14, sink"),
    "Tool_Pic_Disable": (lambda: framed_rgb(25, 14, (120, 120, 120)), "tool icon 25x14, disabled"),
    "Tool_Wide_Normal": (lambda: framed_rgb(50, 10, (180, 40, 40)), "tool icon wider than its button"),
    "Menu_Cell_Normal": (lambda: flat_rgba(6, 6, (70, 90, 110)), "menu cell skin, normal"),
    "Menu_Cell_Float": (lambda: flat_rgba(6, 6, (90, 110, 70)), "menu cell skin, float"),
    "Menu_Cell_Activated": (lambda: flat_rgba(6, 6, (110, 70, 90)), "menu cell skin, activated"),
    "Menu_Cell_Half": (lambda: flat_rgba(6, 6, (40, 140, 140)), "menu cell beside a title"),
    "MenuTitleBar": (lambda: flat_rgba(6, 6, (140, 40, 140)), "menu title bar"),
    "Single_Bg_Normal": (lambda: flat_rgba(6, 6, (50, 50, 150)), "single-selection cell, normal"),
    "Single_Bg_Activated": (lambda: flat_rgba(6, 6, (150, 50, 50)), "single-selection cell, activated"),
    "Single_Bg_Invalid": (lambda: flat_rgba(6, 6, (90, 90, 90)), "single-selection cell, disabled"),
    "Single_Icon_Normal": (lambda: framed_rgb(9, 7, (250, 250, 60)), "single-selection icon, normal"),
    "Single_Icon_Activated": (lambda: framed_rgb(9, 7, (60, 250, 250)), "single-selection icon, activated"),
    "Expand_Panel": (lambda: flat_rgba(6, 6, (30, 110, 30)), "expanded tool bar panel"),
}

MENU_TOOL_IMAGE_INFO = """LCD_Menu_Item_Normal_Key=Menu_Cell_Normal
LCD_Menu_Item_Float_Key=Menu_Cell_Float
LCD_Menu_Item_Activated_Key=Menu_Cell_Activated
MenuCell_Dimidiate_Right_Idle_Idle_Key=Menu_Cell_Half
ExpandSysToolBarPanel_Expanded_backgroud_Key=Expand_Panel
"""

MENU_TOOL_LAYOUT_INFO = """MenuItemFontColor_Normal=0x11AA22
MenuItemFontColor_Invalid=0x777777
MenuItemFontColor_Float=0xEEDD11
MenuItemFontColor_Activated=0x2299EE
FirstLevelMenuItemBkGroundColor=0x101820
SecondLevelMenuItemBkGroundColor=0x203040
ThirdLevelMenuItemBkGroundColor=0x405060
ZUF_Menu_TitleParam_Interval=5
ZUF_Menu_Caption_Indent=10
MenuTitleCaptionIndent=6
ToolPopListButtonPicStartX=3
ZUF_VisibleMenu_MaxNum=16
"""

MENU_TOOL_COLOR_INFO = """MenuPageItemNormalBorderColor=0x335577
MenuPageItemFloatBorderColor=0x775533
PopupMenuItemBegBkGroundColor=0x102030
PopupMenuItemMidUpBkGroundColor=0x405060
PopupMenuItemMidDownBkGroundColor=0x706050
PopupMenuItemEndBkGroundColor=0x302010
"""

SKINS.update(MENU_TOOL_SKINS)
IMAGE_INFO += MENU_TOOL_IMAGE_INFO
LAYOUT_INFO += MENU_TOOL_LAYOUT_INFO
DELEGATE_COLOR_INFO += MENU_TOOL_COLOR_INFO

# ---------------------------------------------------------------------------


def write_text(path, text):
    with open(path, "w", newline="\n") as f:
        f.write(text)


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.dirname(os.path.abspath(__file__))
    icons = os.path.join(out, "icons")
    os.makedirs(icons, exist_ok=True)
    for name, (make, _) in SKINS.items():
        make().save(os.path.join(icons, name + ".png"), optimize=False)
    write_text(os.path.join(out, "IconCornerInfo.ini"), CORNER_INFO)
    write_text(os.path.join(out, "ImageInfo.ini"), IMAGE_INFO)
    write_text(os.path.join(out, "LayoutInfo.ini"), LAYOUT_INFO)
    write_text(os.path.join(out, "envconfig.ini"), ENVCONFIG)
    write_text(os.path.join(out, "ColorInfo.ini"), DELEGATE_COLOR_INFO)
    write_text(os.path.join(out, "ColorRoleLib.ini"), colour_role_file())


if __name__ == "__main__":
    main()
