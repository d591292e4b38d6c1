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
# The skins of the scroll-area, scroll-bar and list-view delegates: the
# column divider, the row backgrounds the item image generator names, the
# bars of the drop-down lists, a thumbnail picture and a badge icon; the
# colour-information values and colour roles of lists and pop-up lists;
# the layout keys that size rows and choose the scroll bars' buttons.
VIEW_SKINS = {
    "Skin_ListView_Divider": (lambda: stripes_rgb(2, 5, (200, 30, 160), (30, 200, 90)), "column divider 2x5"),
    "Dialog_ListView_Item_Activated_Float": (
        lambda: tinted_rgba(24, 12, (0, 0, 0, 0), (110, 0, 40)), "row selected under the mouse 24x12"),
    "Dialog_ListView_Item_Activated": (lambda: tinted_rgba(24, 12, (0, 0, 0, 0), (0, 110, 40)), "row selected 24x12"),
    "Dialog_ListView_Item_Float": (lambda: tinted_rgba(24, 12, (0, 0, 0, 0), (40, 0, 110)), "row under the mouse 24x12"),
    "Dialog_ListView_Item_Normal_ZebraLineDark": (
        lambda: tinted_rgba(24, 12, (0, 0, 0, 0), (20, 20, 20)), "odd row 24x12"),
    "Dialog_ListView_Item_Normal_ZebraLineLight": (
        lambda: tinted_rgba(24, 12, (0, 0, 0, 0), (90, 90, 60)), "even row 24x12"),
    "Dialog_DropDownBox_Bar_Invalid": (lambda: tinted_rgba(24, 10, (2, 2, 2, 2), (0, 0, 120)), "pop-up bar disabled"),
    "Dialog_DropDownBox_Bar_Focus": (lambda: tinted_rgba(24, 10, (2, 2, 2, 2), (120, 0, 0)), "pop-up bar focus"),
    "Dialog_DropDownBox_Bar_Active": (lambda: tinted_rgba(24, 10, (2, 2, 2, 2), (0, 120, 0)), "pop-up bar active"),
    "Dialog_DropDownBox_Bar_Normal": (lambda: tinted_rgba(24, 10, (2, 2, 2, 2), (60, 60, 60)), "pop-up bar normal"),
    "TouchPanel_DropDownBox_Activated": (
        lambda: tinted_rgba(24, 10, (0, 0, 0, 0), (120, 120, 0)), "touch pop-up bar active"),
    "TouchPanel_DropDownBox_Normal": (lambda: tinted_rgba(24, 10, (0, 0, 0, 0), (0, 80, 80)), "touch pop-up bar normal"),
    "Skin_View_Icon": (lambda: keyed_mark_rgb(8, 6, (250, 200, 0)), "cell icon 8x6 keyed"),
    "Skin_View_Wide_Icon": (lambda: no_key_rgb(30, 8), "cell picture 30x8"),
}

VIEW_IMAGE_INFO = """Dialog_ListView_LineBreak_V_Key=Skin_ListView_Divider
"""

VIEW_LAYOUT_INFO = """ScrollBarOnePairBtnSizeLimit=60
ZUF_DefaultListItemHeight=16
ZUF_TreeViewRowHeight=18
ListColumnContentMargin=3
"""

VIEW_COLOR_INFO = """ScrollAreaBkGroundColor=0x1E5A3C
ScrollBarBkGroundColor=0x5A1E46
PopUpListViewCellHeightLightFontColor=0xF0F020
PopUpListViewCellNormalFontColor=0xC8C8C8
PopUpListViewBorderColor0=0xA01010
PopUpListViewBorderColor1=0x10A010
PopUpListViewBorderColor2=0x1010A0
TouchpadPopUpListViewBkGroundColor=0x283C50
TouchpadPopUpListViewSplitLineColor=0xE07820
TouchpadPopUpListViewFloatFontColor=0xF0A0A0
TouchpadPopUpListViewNormalFontColor=0xA0F0A0
"""

VIEW_COLOR_ROLES = [
    ("LIST_VIEW_BORDER", 0xFFB03060),
    ("LIST_ITEM_SELECTED_BORDER", 0xFF30B060),
    ("LISTVIEW_BACKGROUND", 0xFF1A2A3A),
    ("LISTITEM_SELECTED_FOCUS_BACKGROUND", 0xFF3A1A2A),
    ("LISTITEM_SELECTED_NONFOCUS_BACKGROUND", 0xFF2A3A1A),
    ("LISTITEM_MOUSEIN_BACKGROUND", 0xFF4A4A1A),
    ("LISTITEM_HEADER_DIVISION_LINE", 0xFF9090F0),
    ("THUMBNAILS_NONCINE_BACKGROUND", 0xFF203040),
    ("THUMBNAILS_NONCINE_FRAME", 0xFFD0A040),
    ("THUMBNAILAS_NONCINE_FONT", 0xFFF0F0F0),
    ("Thumbnails_NonSel_Normal_NonFocus_Frame", 0xFF607080),
    ("Thumbnails_Sel_Normal_NonFocus_Frame", 0xFFE05050),
]

SKINS.update(VIEW_SKINS)
IMAGE_INFO += VIEW_IMAGE_INFO
LAYOUT_INFO += VIEW_LAYOUT_INFO
DELEGATE_COLOR_INFO += VIEW_COLOR_INFO
# The skins of the edit, combo-box, calendar, dialog, dialog-title, help-bar,
# page, page-tab and page-control delegates, the colour-information keys
# they read and the layout keys that size edits and frame dialogs.

FORM_SKINS = {
    # An edit box's paste image and a calendar's picture.
    "Skin_Edit_Paste": (lambda: tinted_rgba(44, 16, (0, 0, 0, 0), (20, 70, 20)), "edit box paste 44x16"),
    "Skin_Calendar": (lambda: tinted_rgba(18, 14, (0, 0, 0, 0), (70, 20, 120)), "calendar 18x14"),
    # The background a small dialog gets (named by the delegate itself), the
    # banner of full-screen titles and the help bar's banner.
    "Dialog_Background_Small": (lambda: tinted_rgba(30, 20, (0, 0, 0, 0), (90, 90, 30)), "small dialog 30x20"),
    "Skin_Dialog_Topbanner": (lambda: tinted_rgba(60, 12, (0, 0, 0, 0), (10, 130, 60)), "title banner 60x12"),
    "Skin_HelpBar_Banner": (lambda: tinted_rgba(40, 12, (0, 0, 0, 0), (130, 60, 10)), "help-bar banner 40x12"),
    # A message dialog's picture, on the key colour.
    "Skin_Message_Icon": (lambda: keyed_mark_rgb(11, 11, (240, 200, 0)), "message icon 11x11 keyed"),
    # Vertical page tabs of levels 0 and 1, named by the delegate itself.
    "Dialog_Tab_Vertical_Normal": (lambda: tinted_rgba(24, 16, (2, 2, 2, 2), (0, 0, 0)), "tab normal 24x16"),
    "Dialog_Tab_Vertical_Invalid": (lambda: tinted_rgba(24, 16, (2, 2, 2, 2), (0, 0, 100)), "tab disabled 24x16"),
    "Dialog_Tab_Vertical_Float": (lambda: tinted_rgba(24, 16, (2, 2, 2, 2), (100, 0, 0)), "tab float 24x16"),
    "Dialog_Tab_Vertical_Sink": (lambda: tinted_rgba(24, 16, (2, 2, 2, 2), (0, 100, 0)), "tab sink 24x16"),
    "Dialog_Tab_Vertical_Focus": (lambda: tinted_rgba(24, 16, (2, 2, 2, 2), (100, 100, 0)), "tab focus 24x16"),
    # Vertical page tabs of level 2 and deeper, through the image information.
    "Skin_Tab_Normal_Dark": (lambda: tinted_rgba(24, 16, (0, 0, 0, 0), (30, 0, 0)), "deep tab normal dark"),
    "Skin_Tab_Invalid_Dark": (lambda: tinted_rgba(24, 16, (0, 0, 0, 0), (0, 30, 0)), "deep tab disabled dark"),
    "Skin_Tab_Float_Dark": (lambda: tinted_rgba(24, 16, (0, 0, 0, 0), (0, 0, 30)), "deep tab float dark"),
    "Skin_Tab_Sink_Dark": (lambda: tinted_rgba(24, 16, (0, 0, 0, 0), (60, 60, 0)), "deep tab sink dark"),
    "Skin_Tab_Activated_Dark": (lambda: tinted_rgba(24, 16, (0, 0, 0, 0), (0, 60, 60)), "deep tab active dark"),
    "Skin_Tab_Normal_Light": (lambda: tinted_rgba(24, 16, (0, 0, 0, 0), (160, 0, 0)), "deep tab normal light"),
    "Skin_Tab_Invalid_Light": (lambda: tinted_rgba(24, 16, (0, 0, 0, 0), (0, 160, 0)), "deep tab disabled light"),
    "Skin_Tab_Activated_Light": (lambda: tinted_rgba(24, 16, (0, 0, 0, 0), (0, 0, 160)), "deep tab active light"),
    # A tab icon per state suffix.
    "tab_home_Normal": (lambda: tinted_rgba(8, 8, (0, 0, 0, 0), (0, 0, 0)), "tab icon normal 8x8"),
    "tab_home_Invalid": (lambda: tinted_rgba(8, 8, (0, 0, 0, 0), (0, 0, 140)), "tab icon disabled 8x8"),
    "tab_home_Float": (lambda: tinted_rgba(8, 8, (0, 0, 0, 0), (140, 0, 0)), "tab icon float 8x8"),
    "tab_home_Sink": (lambda: tinted_rgba(8, 8, (0, 0, 0, 0), (0, 140, 0)), "tab icon sink 8x8"),
    "tab_home_Activated": (lambda: tinted_rgba(8, 8, (0, 0, 0, 0), (140, 140, 0)), "tab icon active 8x8"),
    # The strip behind a page control's tabs and its vertical title.
    "Skin_Page_TabStrip": (lambda: tinted_rgba(20, 10, (0, 0, 0, 0), (50, 10, 90)), "tab strip 20x10"),
    "Skin_Page_VTitle": (lambda: tinted_rgba(14, 26, (0, 0, 0, 0), (90, 50, 10)), "vertical title 14x26"),
    "Skin_Page_BackPic": (lambda: tinted_rgba(16, 20, (0, 0, 0, 0), (10, 90, 50)), "page background 16x20"),
}

FORM_IMAGE_INFO = """Dialog_Background_Topbanner_Key=Skin_Dialog_Topbanner
Bottom_Banner_backgound_Key=Skin_HelpBar_Banner
Dialog_Tab_Normal_Dark=Skin_Tab_Normal_Dark
Dialog_Tab_Invalid_Dark=Skin_Tab_Invalid_Dark
Dialog_Tab_Float_Dark=Skin_Tab_Float_Dark
Dialog_Tab_Sink_Dark=Skin_Tab_Sink_Dark
Dialog_Tab_Activated_Dark=Skin_Tab_Activated_Dark
Dialog_Tab_Normal_Light=Skin_Tab_Normal_Light
Dialog_Tab_Invalid_Light=Skin_Tab_Invalid_Light
Dialog_Tab_Activated_Light=Skin_Tab_Activated_Light
Dialog_Background_Tab_Key=Skin_Page_TabStrip
PageCtrlVTitle_Key=Skin_Page_VTitle
"""

FORM_LAYOUT_INFO = """MinEditTextHeight=22
MinEditBoxHeight=40
MinComboBoxHeight=24
ScrollBarSize=12
SmallDlgUseDifferentBg=1
DlgNeedOutLine=1
NonFullSrnDlgTitleMargin=3
DlgTitleCapLeftMargin=6
DIALOG_TITLE_ALIGN_HCENTER=1
"""

FORM_COLOR_INFO = """EDITTEXT_WARNING_BACKGROUND=0xC84020
DialogTitleCaptionColor0=0x102030
DialogTitleCaptionColor1=0xE0D0A0
PageCtrlHLineColor=0x40A0C0
"""

SKINS.update(FORM_SKINS)
IMAGE_INFO += FORM_IMAGE_INFO
LAYOUT_INFO += FORM_LAYOUT_INFO
DELEGATE_COLOR_INFO += FORM_COLOR_INFO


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
    # The edit, dialog and page delegates' roles.
    ("EDITTEXT_NORMAL_FONT", 0xFFE8E8A0),
    ("EDITTEXT_DISABLE_FONT", 0xFF808890),
    ("EDITTEXT_FLOAT_FONT", 0xFF40E0F0),
    ("EDITTEXT_ACTIVE_FONT", 0xFFF060A0),
    ("EDITTEXT_READONLY_FONT", 0xFFA0A0F0),
    ("EDITTEXT_SELECTED_FONT", 0xFF101840),
    ("EDITTEXT_SELECTED_FOCUS_BACKGROUND", 0xFF70C8F8),
    ("LABEL_STORAGE_NORMAL_FONT", 0xFFC0F080),
    ("DIALOG_FRAME_COLOR", 0xFFF0A020),
    ("DIALOGTITLE_NORMAL_BACKGROUND_START", 0xFF2060C0),
    ("DIALOGTITLE_NORMAL_BACKGROUND_END", 0xFF0A1830),
    ("DIALOGTITLE_NONFOCUS_BACKGROUND_START", 0xFF808080),
    ("DIALOGTITLE_NONFOCUS_BACKGROUND_END", 0xFF202020),
    ("PAGE_FRAME_COLOR", 0xFF30D070),
]
COLOR_ROLES += VIEW_COLOR_ROLES


def colour_role_file():
    lines = ["; Colour roles of the test skin.", "[ColorRole]"]
    lines += ["%s=0x%08X" % (role, colour) for role, colour in COLOR_ROLES]
    return "\n".join(lines) + "\n"


# ---------------------------------------------------------------------------
# The new-list, tree, table, list-control and item delegates: thumbnail
# frame (clip) pictures, index badges, marks, tree signs, the colour roles of
# list, tree and table rows, their colour-information values and the layout
# keys that size rows and colour thumbnail frames.

# The key colour inside the 24-bit thumbnail frames; the layout keys
# "ThumbnailBGMaskColor_24" and "_32" name it.
THUMB_FRAME_KEY = (1, 2, 3)


def thumb_frame_rgb(w, h, tint, border=3):
    """A 24-bit frame: a tinted ring `border` pixels wide around the key
    colour, with a notch in the top-left corner so that placement errors
    of a pixel show."""
    img = Image.new("RGB", (w, h), THUMB_FRAME_KEY)
    tr, tg, tb = tint
    for y in range(h):
        for x in range(w):
            ring = x < border or y < border or x >= w - border or y >= h - border
            if ring and not (x == 0 and y == 0):
                img.putpixel((x, y), ((tr + x * 3) % 256, (tg + y * 5) % 256, tb))
    return img


def sign_rgb(w, h, ink, plus):
    """A 24-bit tree sign on the key colour of its own top-left pixel: a box
    with a minus, and with a plus bar when `plus`."""
    img = Image.new("RGB", (w, h), KEY_BACKGROUND)
    for i in range(1, w - 1):
        img.putpixel((i, h // 2), ink)
        img.putpixel((i, 1), ink)
        img.putpixel((i, h - 2), ink)
    for j in range(1, h - 1):
        img.putpixel((1, j), ink)
        img.putpixel((w - 2, j), ink)
        if plus:
            img.putpixel((w // 2, j), ink)
    return img


# The 25 clip-image names a thumbnail view is given, slot by slot: frames
# 0 to 23 by the cell's state, 24 for empty cells.
THUMB_CLIP_NAMES = ["Skin_Thumb_Clip_%02d" % i for i in range(25)]

VIEW_SKINS = {
    # Thumbnail frames 0 to 23, one tint each, and the empty-cell picture 24.
    **{
        THUMB_CLIP_NAMES[i]: (
            (lambda i=i: thumb_frame_rgb(44, 38, (20 + i * 9, 200 - i * 7, 60 + (i * 37) % 180))),
            "thumbnail frame %d 44x38 keyed" % i,
        )
        for i in range(24)
    },
    THUMB_CLIP_NAMES[24]: (lambda: tinted_rgba(20, 14, (2, 2, 2, 2), (120, 0, 160)), "empty thumbnail cell 20x14"),
    # A frame of another size, so that centring is checked on both axes.
    "Skin_Thumb_Clip_Big": (lambda: thumb_frame_rgb(52, 30, (240, 90, 10), 2), "thumbnail frame 52x30 keyed"),
    # Index badges under the running number of centred thumbnails.
    "Skin_Thumb_Badge_Normal": (lambda: tinted_rgba(14, 10, (3, 3, 3, 3), (0, 0, 0)), "index badge 14x10"),
    "Skin_Thumb_Badge_Selected": (lambda: tinted_rgba(14, 10, (3, 3, 3, 3), (100, 0, 0)), "selected badge 14x10"),
    "Skin_Thumb_Badge_Attend": (lambda: tinted_rgba(14, 10, (3, 3, 3, 3), (0, 100, 0)), "attended badge 14x10"),
    # Marks drawn over thumbnails.
    "Skin_Thumb_StressEcho": (lambda: keyed_mark_rgb(10, 8, (230, 30, 160)), "stress-echo mark 10x8 keyed"),
    "Skin_Thumb_Busy": (lambda: tinted_rgba(8, 8, (4, 4, 4, 4), (0, 160, 160)), "busy mark 8x8"),
    "ThumbDelete": (lambda: tinted_rgba(9, 9, (0, 0, 0, 0), (200, 10, 10)), "delete mark 9x9"),
    "Dialog_CheckBox_Selected_Float": (lambda: keyed_mark_rgb(9, 9, (10, 10, 200)), "check box on 9x9 keyed"),
    "Dialog_CheckBox_Unselected_Float": (lambda: keyed_mark_rgb(9, 9, (10, 200, 10)), "check box off 9x9 keyed"),
    # A thumbnail picture and a cell icon.
    "Skin_Thumb_Picture": (lambda: stripes_rgb(24, 18, (30, 60, 90), (200, 180, 20)), "thumbnail picture 24x18"),
    "Skin_Cell_Icon": (lambda: keyed_mark_rgb(8, 8, (250, 250, 250)), "cell icon 8x8 keyed"),
    # Tree signs: expanded and collapsed, normal and under the mouse.
    "Skin_TreeSign_Expand_Normal": (lambda: sign_rgb(12, 12, (30, 30, 200), False), "expanded sign 12x12"),
    "Skin_TreeSign_Expand_MouseIn": (lambda: sign_rgb(12, 12, (200, 30, 30), False), "expanded sign hot 12x12"),
    "Skin_TreeSign_UnExpand_Normal": (lambda: sign_rgb(12, 12, (30, 160, 30), True), "collapsed sign 12x12"),
    "Skin_TreeSign_UnExpand_MouseIn": (lambda: sign_rgb(12, 12, (160, 160, 30), True), "collapsed sign hot 12x12"),
}

VIEW_IMAGE_INFO = """StressEchoIcon_Key=Skin_Thumb_StressEcho
TouchPanel_Image_Busyness_Key=Skin_Thumb_Busy
ThumbIndexNormal_Key=Skin_Thumb_Badge_Normal
ThumbIndexSelected_Key=Skin_Thumb_Badge_Selected
ThumbIndexAttend_Key=Skin_Thumb_Badge_Attend
TreeNode_Expand_Normal_Key=Skin_TreeSign_Expand_Normal
TreeNode_Expand_MouseIn_Key=Skin_TreeSign_Expand_MouseIn
TreeNode_UnExpand_Normal_Key=Skin_TreeSign_UnExpand_Normal
TreeNode_UnExpand_MouseIn_Key=Skin_TreeSign_UnExpand_MouseIn
"""

# The row heights are those of the list delegates' section above.
VIEW_LAYOUT_INFO = """Thumbnails_Sel_Attend_Focus_Frame=0xC01010
Thumbnails_Sel_Attend_NonFocus_Frame=0xC02020
Thumbnails_Sel_Normal_Focus_Frame=0xC03030
Thumbnails_Sel_Normal_NonFocus_Frame=0xC04040
Thumbnails_NonSel_Attend_Focus_Frame=0x10C050
Thumbnails_NonSel_Attend_NonFocus_Frame=0x20C060
Thumbnails_NonSel_Normal_Focus_Frame=0x30C070
Thumbnails_NonSel_Normal_NonFocus_Frame=0x40C080
ThumbnailBGMaskColor_32=0x010203
ThumbnailBGMaskColor_24=0x010203
Thumb_STREAMIX_Y_OFFSET=4
Thumb_Image_Circ_Angle_Handle=10
Even_ItemBkColor=0x223344
Odd_ItemBkColor=0x334455
"""

VIEW_COLOR_INFO = """NewListViewThumbDescriptionDefaultColor=0xD0D020
NewListViewThumbDescriptionSelectedColor=0x20D0D0
NewListViewThumbDescriptionAttendColor=0xD020D0
TreeViewTreeNodeFocusColor=0xF08000
NewTreeViewAttendColor=0x00F080
TableViewItemBordColor=0x8000F0
"""

# The roles the list delegates' section above leaves out.
VIEW_COLOR_ROLES = [
    ("LISTVIEW_HIGHLIGHT_TEXT_FONT", 0xFFFF5050),
    ("LISTITEM_SIDE_LINE", 0xFF70A070),
]

SKINS.update(VIEW_SKINS)
IMAGE_INFO += VIEW_IMAGE_INFO
LAYOUT_INFO += VIEW_LAYOUT_INFO
DELEGATE_COLOR_INFO += VIEW_COLOR_INFO
COLOR_ROLES += VIEW_COLOR_ROLES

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

# The scrollable system menu: the title buttons' banner, their icons (closed
# and open expand icons, the back icon, each normal and float, keyed so a
# copy shows the mark alone), the dividers and the body's background; each a
# tint or mark of its own. The title line and the bottom banner name their
# pictures directly ("horizontal line", "bottom banner"); names with spaces
# stay out of this folder, whose listings are split at spaces.

SYSMENU_SKINS = {
    "SysMenu_Banner": (lambda: flat_rgba(20, 20, (30, 60, 120)), "title button banner 20x20"),
    "SysMenu_Expand_Close_Normal": (lambda: keyed_mark_rgb(12, 10, (240, 40, 40)), "expand icon closed, normal"),
    "SysMenu_Expand_Close_Float": (lambda: keyed_mark_rgb(12, 10, (40, 240, 40)), "expand icon closed, float"),
    "SysMenu_Expand_Open_Normal": (lambda: keyed_mark_rgb(12, 10, (40, 40, 240)), "expand icon open, normal"),
    "SysMenu_Expand_Open_Float": (lambda: keyed_mark_rgb(12, 10, (240, 240, 40)), "expand icon open, float"),
    "SysMenu_Back_Normal": (lambda: keyed_mark_rgb(12, 10, (40, 240, 240)), "back icon, normal"),
    "SysMenu_Back_Float": (lambda: keyed_mark_rgb(12, 10, (240, 40, 240)), "back icon, float"),
    "SysMenu_Divider": (lambda: flat_rgba(2, 16, (200, 200, 200)), "title button divider 2x16"),
    "SysMenu_Background": (lambda: flat_rgba(8, 8, (20, 30, 40)), "menu body background 8x8"),
}

SYSMENU_IMAGE_INFO = """menu_banner_Key=SysMenu_Banner
expand_icon_close_normal_Key=SysMenu_Expand_Close_Normal
expand_icon_close_float_Key=SysMenu_Expand_Close_Float
expand_icon_expand_normal_Key=SysMenu_Expand_Open_Normal
expand_icon_expand_float_Key=SysMenu_Expand_Open_Float
back_button_normal_Key=SysMenu_Back_Normal
back_button_float_Key=SysMenu_Back_Float
divide_line_Key=SysMenu_Divider
LCD_Background_Menu_Key=SysMenu_Background
"""

SKINS.update(SYSMENU_SKINS)
IMAGE_INFO += SYSMENU_IMAGE_INFO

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
