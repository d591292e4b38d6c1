#!/usr/bin/env python3
"""Draws the interface images of the styled widget kit and of the contrast
program's windows into a UI folder (the build draws them into
UserData/UI beside the programs, the settings template's UI_PATH).

Every picture is flat and simple, in the kit's own colours: border images are
nine-slice frames (a plain fill with an outline, so any stretch keeps the
edges), icons are plain glyphs on a transparent ground.

Usage: /usr/bin/python3 scripts/make_ui_images.py OUTPUT_FOLDER
       /usr/bin/python3 scripts/make_ui_images.py --vave-positions OUTPUT_FOLDER
The folder is created when missing; existing files of the same names are
replaced. Each group of widgets draws its files in a function of its own.
The second form draws the contrast program's two example layouts (left.bmp
and right.bmp, for its "UserData/VAVE" folder) instead.
"""

import os
import sys

from PIL import Image, ImageDraw

# The kit's colours.
SLOT = (0x23, 0x23, 0x23, 255)
TEAL = (0x00, 0x65, 0x61, 255)
GREY = (0x41, 0x41, 0x41, 255)
HOVER = (0x31, 0x31, 0x31, 255)
PRESS = (0x16, 0x16, 0x16, 255)
DISABLED = (0x1F, 0x1F, 0x1F, 255)
TEXT = (0xD2, 0xD2, 0xD2, 255)
CYAN = (0x00, 0xFF, 0xFF, 255)
BLACK = (0, 0, 0, 255)
CLEAR = (0, 0, 0, 0)


def save(folder, name, image):
    # Written next to the target and renamed, so a reader never sees half a file.
    path = os.path.join(folder, name)
    temporary = path + ".part"
    image.save(temporary, format="PNG")
    os.replace(temporary, path)


def frame(width, height, fill, outline, border=2):
    """A nine-slice frame: a flat fill inside an outline `border` pixels wide."""
    image = Image.new("RGBA", (width, height), outline)
    ImageDraw.Draw(image).rectangle((border, border, width - 1 - border, height - 1 - border), fill=fill)
    return image


def round_glyph(size, fill, ring):
    """A round handle: a filled disc with a ring, transparent around it."""
    image = Image.new("RGBA", (size, size), CLEAR)
    draw = ImageDraw.Draw(image)
    draw.ellipse((0, 0, size - 1, size - 1), fill=ring)
    draw.ellipse((3, 3, size - 4, size - 4), fill=fill)
    return image


def arrow(width, height, colour, pointing):
    """A solid triangle on a transparent ground, pointing down or left."""
    image = Image.new("RGBA", (width, height), CLEAR)
    draw = ImageDraw.Draw(image)
    if pointing == "down":
        points = [(width * 0.2, height * 0.35), (width * 0.8, height * 0.35), (width * 0.5, height * 0.7)]
    else:
        points = [(width * 0.7, height * 0.2), (width * 0.7, height * 0.8), (width * 0.3, height * 0.5)]
    draw.polygon(points, fill=colour)
    return image


def switch(on):
    """A 64 x 32 switch: a rounded track with the knob at the right when on."""
    image = Image.new("RGBA", (64, 32), CLEAR)
    draw = ImageDraw.Draw(image)
    draw.rounded_rectangle((0, 0, 63, 31), radius=15, fill=TEAL if on else GREY)
    knob = (34, 2, 61, 29) if on else (2, 2, 29, 29)
    draw.ellipse(knob, fill=TEXT)
    return image


def check_box(selected):
    """A 32 x 32 check box: a square outline, with a tick when selected.
    Square, as the windows draw it (the exam table at 20 x 20, the image
    tiles' and the kit's indicators at its own size)."""
    image = Image.new("RGBA", (32, 32), CLEAR)
    draw = ImageDraw.Draw(image)
    draw.rectangle((4, 4, 27, 27), fill=SLOT, outline=TEXT, width=2)
    if selected:
        draw.line([(9, 16), (14, 22), (23, 9)], fill=CYAN, width=3)
    return image


def draw_kit_controls(folder):
    """Dialog frame, sliders, view buttons, check boxes, combo box and menu."""
    # Dialog background: a black panel with a thin light edge. Black, as the
    # box the dialog frame paints before its title (at 8, 35) is: it shows
    # as part of the panel, not as a box of its own.
    save(folder, "Dialog_Background.png", frame(60, 120, BLACK, GREY))

    # Slider handles: the round schedule handle, lit when the pointer is over it.
    save(folder, "Player_Button_Schedule_Normal.png", round_glyph(24, TEXT, GREY))
    save(folder, "Player_Button_Schedule_Float.png", round_glyph(24, CYAN, TEAL))
    slide = Image.new("RGBA", (16, 16), CLEAR)
    ImageDraw.Draw(slide).polygon([(0, 0), (15, 0), (15, 10), (8, 15), (0, 10)], fill=TEXT)
    save(folder, "ImageButton_Slide2_Normal.png", slide)

    # General button frames, one per state.
    save(folder, "ButtonGeneral_Normal.png", frame(40, 40, GREY, HOVER))
    save(folder, "ButtonGeneral_Prompt.png", frame(40, 40, HOVER, TEAL))
    save(folder, "ButtonGeneral_Activated.png", frame(40, 40, HOVER, CYAN))
    save(folder, "ButtonGeneral_Press.png", frame(40, 40, PRESS, TEAL))
    save(folder, "ButtonGeneral_Invalid.png", frame(40, 40, DISABLED, HOVER))

    # Check boxes.
    save(folder, "ImageParametersButton_Switch_On.png", switch(True))
    save(folder, "ImageParametersButton_Switch_Off.png", switch(False))
    save(folder, "CheckBox_Selected_Normal.png", check_box(True))
    save(folder, "CheckBox_Unselected_Normal.png", check_box(False))

    # Drop-down lists and menus: a black panel and bars for the entries.
    background = frame(40, 40, BLACK, GREY)
    save(folder, "DropDownBox_Background.png", background)
    # The menus name their panel without an extension; the same PNG serves.
    save(folder, "DropDownBox_Background", background)
    save(folder, "Dialog_DropDownBox_Bar_Normal.png", frame(40, 40, SLOT, SLOT, 1))
    save(folder, "Dialog_DropDownBox_Bar_Activated.png", frame(40, 40, HOVER, TEAL, 1))
    save(folder, "DropDownMenuButton_Normal.png", arrow(30, 30, TEXT, "down"))
    save(folder, "DropDownMenuButton_Activated.png", arrow(30, 30, CYAN, "down"))

    # Sub-menu arrows.
    save(folder, "Backward_Button_Normal.png", arrow(12, 24, TEXT, "left"))
    save(folder, "Backward_Button_Activated.png", arrow(12, 24, CYAN, "left"))
    save(folder, "1.png", arrow(4, 8, TEXT, "left"))


def draw_kit_buttons_dialogs_player(folder):
    """Parameter buttons, dialog icons and the cine player bar."""
    def glyph(colour, shape):
        image = Image.new("RGBA", (32, 32), CLEAR)
        draw = ImageDraw.Draw(image)
        if shape == "play":
            draw.polygon([(10, 7), (10, 25), (25, 16)], fill=colour)
        elif shape == "pause":
            draw.rectangle((9, 8, 13, 24), fill=colour)
            draw.rectangle((19, 8, 23, 24), fill=colour)
        elif shape == "plus":
            draw.polygon([(11, 7), (11, 25), (23, 16)], fill=colour)
            draw.rectangle((23, 8, 25, 24), fill=colour)
        elif shape == "reduce":
            draw.polygon([(21, 7), (21, 25), (9, 16)], fill=colour)
            draw.rectangle((7, 8, 9, 24), fill=colour)
        return image

    # Player buttons: light glyphs, cyan while the pointer is over them.
    for name, shape in (("Play", "play"), ("Pause", "pause"), ("Plus", "plus"), ("Reduce", "reduce")):
        save(folder, "Player_Button_%s_Normal.png" % name, glyph(TEXT, shape))
        save(folder, "Player_Button_%s_Float.png" % name, glyph(CYAN, shape))

    # Dialog icons: a disc in the kind's colour with a plain mark.
    def icon(disc, mark):
        image = Image.new("RGBA", (80, 80), CLEAR)
        draw = ImageDraw.Draw(image)
        draw.ellipse((4, 4, 75, 75), fill=disc)
        if mark == "tick":
            draw.line([(22, 42), (35, 55), (58, 26)], fill=TEXT, width=7)
        elif mark == "cross":
            draw.line([(26, 26), (54, 54)], fill=TEXT, width=7)
            draw.line([(54, 26), (26, 54)], fill=TEXT, width=7)
        elif mark == "bang":
            draw.rectangle((36, 18, 43, 48), fill=TEXT)
            draw.rectangle((36, 54, 43, 61), fill=TEXT)
        elif mark == "info":
            draw.rectangle((36, 18, 43, 25), fill=TEXT)
            draw.rectangle((36, 32, 43, 61), fill=TEXT)
        else:
            draw.ellipse((28, 16, 51, 39), outline=TEXT, width=6)
            draw.rectangle((36, 40, 43, 48), fill=TEXT)
            draw.rectangle((36, 54, 43, 61), fill=TEXT)
        return image

    save(folder, "Dialog_Icon_Confirm.png", icon(TEAL, "question"))
    save(folder, "Dialog_Icon_Info.png", icon(TEAL, "info"))
    save(folder, "Dialog_Icon_Warning.png", icon((0xC0, 0x80, 0x00, 255), "bang"))
    save(folder, "Dialog_Icon_Success.png", icon((0x00, 0x80, 0x40, 255), "tick"))
    save(folder, "Dialog_Icon_Error.png", icon((0xB0, 0x20, 0x20, 255), "cross"))

    # Parameter buttons: the line under the value, the corner mark and the
    # stepper's forward arrows (the backward ones are the sub-menu arrows).
    save(folder, "GapLine_Normal.png", Image.new("RGBA", (40, 1), GREY))
    save(folder, "DropDownMenuButton3_Normal.png", arrow(16, 16, TEXT, "down"))
    save(folder, "Forward_Button_Normal.png", arrow(12, 24, TEXT, "left").transpose(Image.FLIP_LEFT_RIGHT))
    save(folder, "Forward_Button_Activated.png", arrow(12, 24, CYAN, "left").transpose(Image.FLIP_LEFT_RIGHT))


def draw_launcher_window(folder):
    """The launcher's window marks: the tab close cross and the glyphs of
    the title bar's round buttons (their discs are the buttons' own)."""

    def cross(size, colour, width):
        image = Image.new("RGBA", (size, size), CLEAR)
        draw = ImageDraw.Draw(image)
        draw.line([(3, 3), (size - 4, size - 4)], fill=colour, width=width)
        draw.line([(size - 4, 3), (3, size - 4)], fill=colour, width=width)
        return image

    save(folder, "Close_Button_Normal.png", cross(15, TEXT, 2))
    save(folder, "Close_Button_Float.png", cross(15, CYAN, 2))
    save(folder, "Button_Close_Normal.png", cross(12, BLACK, 2))
    zoom_out = Image.new("RGBA", (12, 12), CLEAR)
    ImageDraw.Draw(zoom_out).rectangle((2, 5, 9, 6), fill=BLACK)
    save(folder, "Button_ZoomOut_Normal.png", zoom_out)
    zoom = Image.new("RGBA", (12, 12), CLEAR)
    ImageDraw.Draw(zoom).rectangle((2, 2, 9, 9), outline=BLACK, width=2)
    save(folder, "Button_Zoom_Normal.png", zoom)
    # The image list's Select All mark: a ticked box.
    select_all = Image.new("RGBA", (40, 40), CLEAR)
    draw = ImageDraw.Draw(select_all)
    draw.rectangle((9, 9, 30, 30), outline=TEXT, width=2)
    draw.line([(14, 20), (18, 25), (26, 14)], fill=TEXT, width=3)
    save(folder, "Dialog_Icon_SelectAll_Normal.png", select_all)

    # The exam list's search field: a magnifier.
    search = Image.new("RGBA", (25, 25), CLEAR)
    draw = ImageDraw.Draw(search)
    draw.ellipse((3, 3, 16, 16), outline=TEXT, width=2)
    draw.line([(14, 14), (21, 21)], fill=TEXT, width=3)
    save(folder, "Search_Icon.png", search)

    # The shade at the foot of the exam and follow-up lists: black rising
    # out of nothing.
    shade = Image.new("RGBA", (4, 60), CLEAR)
    for y in range(60):
        ImageDraw.Draw(shade).line([(0, y), (3, y)], fill=(0, 0, 0, y * 255 // 59))
    save(folder, "Comment_SlideMask_Below.png", shade)

    # The image list's tiles: a frame, lit when the tile is chosen.
    for kind in ("Image", "Movie"):
        save(folder, "Review_%s_Small_Normal.png" % kind, frame(30, 30, BLACK, GREY, 3))
        save(folder, "Review_%s_Small_Activated_Focus.png" % kind, frame(30, 30, BLACK, CYAN, 3))

    # The export dialog's radio buttons.
    def radio(selected, colour):
        image = Image.new("RGBA", (24, 24), CLEAR)
        draw = ImageDraw.Draw(image)
        draw.ellipse((2, 2, 21, 21), fill=SLOT, outline=colour, width=2)
        if selected:
            draw.ellipse((7, 7, 16, 16), fill=CYAN)
        return image

    save(folder, "ImageParameters_RadioButton1_Selected_Normal.png", radio(True, TEXT))
    save(folder, "ImageParameters_RadioButton1_Unselected_Normal.png", radio(False, TEXT))
    save(folder, "ImageParameters_RadioButton1_Unselected_Invalid.png", radio(False, GREY))

    # The parameter page's buttons: chevrons that move the chosen
    # parameters between the lists (one, or all: two), and arrows that move
    # one in the chosen list (a bar: to the top or the bottom).
    def chevrons(count, pointing, colour):
        image = Image.new("RGBA", (40, 40), CLEAR)
        draw = ImageDraw.Draw(image)
        starts = [14] if count == 1 else [9, 19]
        for x in starts:
            tip = x + 10
            line = [(x, 11), (tip, 20), (x, 29)]
            if pointing == "left":
                line = [(39 - px, py) for px, py in line]
            draw.line(line, fill=colour, width=3, joint="curve")
        return image

    for name, count, pointing in (("Right1", 1, "right"), ("Right", 2, "right"), ("Left1", 1, "left"),
                                  ("Left", 2, "left")):
        for state, colour in (("Normal", TEXT), ("Press", CYAN), ("Invalid", GREY)):
            save(folder, "Icon_%s_%s.png" % (name, state), chevrons(count, pointing, colour))

    def order_arrow(up, bar, colour):
        image = Image.new("RGBA", (32, 32), CLEAR)
        draw = ImageDraw.Draw(image)
        head = [(16, 6), (25, 16), (7, 16)] if up else [(16, 26), (25, 16), (7, 16)]
        draw.polygon(head, fill=colour)
        draw.rectangle((13, 14, 18, 26) if up else (13, 6, 18, 18), fill=colour)
        if bar:
            draw.rectangle((6, 1, 25, 3) if up else (6, 28, 25, 30), fill=colour)
        return image

    for name, up, bar in (("Top", True, True), ("Upward", True, False), ("Downward", False, False),
                          ("Bottom", False, True)):
        for state, colour in (("Normal", TEXT), ("Normal_Press", TEAL), ("Float", CYAN)):
            save(folder, "Icon_%s_%s.png" % (name, state), order_arrow(up, bar, colour))


def draw_contrast_program(folder):
    """The contrast program's command buttons, view buttons and legends."""
    def command_icon(colour, fill):
        # A ring over a filled disc: the state shows in the colours. It
        # stands in the top of its square, so that on a button of the
        # column's full size (100 x 75, the picture 15 pixels from the top)
        # it ends above the caption's line.
        image = Image.new("RGBA", (40, 40), CLEAR)
        draw = ImageDraw.Draw(image)
        draw.ellipse((6, 2, 33, 29), fill=fill, outline=colour, width=3)
        return image

    def shape_icon(shape, colour, fill):
        # The region shapes the region menus offer, each its own outline:
        # "GROI" the rectangle, "LocalROI" the ellipse, "Trace" a free
        # closed line.
        image = Image.new("RGBA", (40, 40), CLEAR)
        draw = ImageDraw.Draw(image)
        if shape == "GROI":
            draw.rectangle((7, 10, 32, 29), fill=fill, outline=colour, width=3)
        elif shape == "LocalROI":
            draw.ellipse((5, 10, 34, 29), fill=fill, outline=colour, width=3)
        else:
            points = [(8, 22), (12, 10), (21, 14), (31, 8), (33, 24), (22, 31), (13, 28)]
            draw.polygon(points, fill=fill)
            draw.line(points + [points[0]], fill=colour, width=3, joint="curve")
        return image

    # The panels' command buttons: one picture per state of each stem.
    # "Image" and "ScreenShot" are the super-resolution program's.
    stems = ("Calculate", "CopyROI", "DataTables", "Delete", "Export", "export", "Image", "Measure", "Save",
             "Screenshot", "ScreenShot", "Shell", "nihequxian", "yuanshiquxian")
    states = {"Normal": (TEXT, SLOT), "Normal_Press": (TEXT, PRESS), "Activated": (CYAN, TEAL),
              "Activated_Press": (CYAN, PRESS), "Invalid": (GREY, DISABLED)}
    for stem in stems:
        for state, (colour, fill) in states.items():
            save(folder, "Button_%s_%s.png" % (stem, state), command_icon(colour, fill))
    for shape in ("GROI", "LocalROI", "Trace"):
        for state, (colour, fill) in states.items():
            save(folder, "Button_%s_%s.png" % (shape, state), shape_icon(shape, colour, fill))

    # Round view buttons (zoom, settings) and the zoom buttons of the views.
    for name in ("Button_Zoom_Normal.png", "Button_Settings_Normal.png", "Zoom_Button_Normal.png",
                 "Zoom4_Button_Normal.png"):
        save(folder, name, round_glyph(24, TEXT, GREY))
    save(folder, "Zoom_Button_Float.png", round_glyph(24, CYAN, TEAL))

    # Drop-down arrows of the menu buttons, the list's order arrows and the
    # slide tips of the follow-up lists.
    save(folder, "DropDownMenuButton2_Normal.png", arrow(16, 16, TEXT, "down"))
    save(folder, "DropDownMenuButton2_Activated.png", arrow(16, 16, CYAN, "down"))
    save(folder, "DropDownMenuButton2_Invalid.png", arrow(16, 16, GREY, "down"))
    save(folder, "down.png", arrow(16, 16, TEXT, "down"))
    save(folder, "up.png", arrow(16, 16, TEXT, "down").transpose(Image.FLIP_TOP_BOTTOM))
    left = arrow(12, 24, TEXT, "left")
    save(folder, "List_SlideTips_Left_Normal.png", left)
    save(folder, "List_SlideTips_Left_Invalid.png", arrow(12, 24, GREY, "left"))
    save(folder, "List_SlideTips_Right2_Normal.png", left.transpose(Image.FLIP_LEFT_RIGHT))
    save(folder, "List_SlideTips_Right2_Invalid.png", arrow(12, 24, GREY, "left").transpose(Image.FLIP_LEFT_RIGHT))

    # The curve view's stepper: plus and minus, and their disabled looks.
    def gain(colour, plus):
        image = Image.new("RGBA", (24, 24), CLEAR)
        draw = ImageDraw.Draw(image)
        draw.rectangle((4, 10, 19, 13), fill=colour)
        if plus:
            draw.rectangle((10, 4, 13, 19), fill=colour)
        return image

    save(folder, "Gain_icon_Add.png", gain(TEXT, True))
    save(folder, "Gain_icon_Add_Invalid.png", gain(GREY, True))
    save(folder, "Gain_icon_Less.png", gain(TEXT, False))
    save(folder, "Gain_icon_Less_Invalid.png", gain(GREY, False))

    # The player's step buttons while pressed or disabled.
    for name, pointing in (("Plus", "right"), ("Reduce", "left")):
        for state, colour in (("Pressed", TEAL), ("Disabled", GREY)):
            image = arrow(32, 32, colour, "left")
            if pointing == "right":
                image = image.transpose(Image.FLIP_LEFT_RIGHT)
            save(folder, "Player_Button_%s_%s.png" % (name, state), image)

    # The sheet's check box (named with a small "s") and a disabled switch.
    save(folder, "CheckBox_selected_Normal.png", check_box(True))
    dim = switch(False)
    dim.putalpha(dim.getchannel("A").point(lambda a: a // 3))
    save(folder, "ImageParametersButton_Switch_Off_Invalid.png", dim)

    # The legend of excluded frames: a hatched bar as the curve view draws them.
    legend = Image.new("RGBA", (60, 20), CLEAR)
    draw = ImageDraw.Draw(legend)
    draw.rectangle((0, 4, 59, 15), outline=GREY)
    for x in range(0, 60, 6):
        draw.line([(x, 15), (x + 6, 4)], fill=GREY)
    save(folder, "exclusiveexplain.png", legend)


def draw_vave_position_examples(folder):
    """A frame with its two images side by side: the contrast image (dark
    with bright bolus spots) on the named side, the grey B-mode image with a
    coloured marker on the other."""

    def layout(contrast_left):
        width, height = 400, 300
        image = Image.new("RGB", (width, height), (0, 0, 0))
        draw = ImageDraw.Draw(image)
        halves = [(10, 40, 195, 290), (205, 40, 390, 290)]
        contrast, bmode = halves if contrast_left else halves[::-1]
        draw.rectangle(bmode, fill=(90, 90, 90))
        draw.ellipse((bmode[0] + 60, bmode[1] + 90, bmode[0] + 120, bmode[1] + 150), fill=(160, 160, 160))
        draw.rectangle((bmode[0] + 5, bmode[1] + 5, bmode[0] + 25, bmode[1] + 15), fill=(255, 140, 0))
        draw.rectangle(contrast, fill=(15, 15, 15))
        for dx, dy in ((60, 100), (90, 130), (110, 95), (75, 150)):
            draw.ellipse((contrast[0] + dx, contrast[1] + dy, contrast[0] + dx + 14, contrast[1] + dy + 14),
                         fill=(235, 235, 235))
        draw.text((contrast[0] + 5, 15), "CONTRAST", fill=(210, 210, 210))
        draw.text((bmode[0] + 5, 15), "B-MODE", fill=(210, 210, 210))
        return image

    for name, contrast_left in (("left.bmp", True), ("right.bmp", False)):
        path = os.path.join(folder, name)
        temporary = path + ".part"
        layout(contrast_left).save(temporary, format="BMP")
        os.replace(temporary, path)


def main(argv):
    if len(argv) == 3 and argv[1] == "--vave-positions":
        os.makedirs(argv[2], exist_ok=True)
        draw_vave_position_examples(argv[2])
        return 0
    if len(argv) != 2:
        sys.stderr.write("usage: make_ui_images.py [--vave-positions] OUTPUT_FOLDER\n")
        return 2
    folder = argv[1]
    os.makedirs(folder, exist_ok=True)
    draw_kit_controls(folder)
    draw_kit_buttons_dialogs_player(folder)
    draw_launcher_window(folder)
    draw_contrast_program(folder)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
