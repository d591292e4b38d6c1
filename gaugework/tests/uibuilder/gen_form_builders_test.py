#!/usr/bin/env python3
"""The form builder generator refuses the tables that would build a wrong
form, writing nothing, and turns a sound table into one header and source
pair per form. GEN_FORM_BUILDERS names the generator."""

import os
import subprocess
import sys
import tempfile
import unittest

GENERATOR = os.environ.get("GEN_FORM_BUILDERS", os.path.join(
    os.path.dirname(__file__), "..", "..", "series", "uibuilder", "gen_form_builders.py"))

# A sound dialog; each case below spoils one thing of it.
FORM_HEAD = """
[[form]]
class = "UDlg"
builder = "UDlg_UIBuilder"
kind = "dialog"
size = [300, 200]
title = "Dlg"
"""

BUTTON = """
[[form.widget]]
name = "OkBtn"
kind = "Button"
caption = "OK"
focus = 1
rect = [10, 10, 100, 40]
"""

GROUP = """
[[form.widget]]
name = "Group"
kind = "GroupBox"
rect = [10, 60, 200, 100]
"""

EDIT_IN_GROUP = """
[[form.widget]]
name = "Edit"
kind = "EditText"
parent = "Group"
focus = 1
rect = [5, 5, 100, 30]
"""

WIRE_OK = """
[[form.wire]]
widget = "OkBtn"
message = "MSG_BUTTON_CLICKED"
handler = "OnOk"
"""


def widget(name, kind="Button", focus=None, parent=""):
    text = '\n[[form.widget]]\nname = "%s"\nkind = "%s"\nrect = [0, 0, 10, 10]\n' % (name, kind)
    if focus is not None:
        text += "focus = %d\n" % focus
    if parent:
        text += 'parent = "%s"\n' % parent
    return text


class GeneratorTest(unittest.TestCase):
    def run_generator(self, table):
        with tempfile.TemporaryDirectory() as folder:
            path = os.path.join(folder, "Forms.toml")
            with open(path, "wb") as f:
                f.write(table if isinstance(table, bytes) else table.encode("utf-8"))
            out = os.path.join(folder, "out")
            result = subprocess.run([sys.executable, GENERATOR, "--out", out, path], capture_output=True, text=True)
            written = sorted(os.listdir(out)) if os.path.isdir(out) else []
            return result.returncode, result.stderr, written

    def builder_source(self, table):
        """The source the generator writes for the sound table's UDlg."""
        with tempfile.TemporaryDirectory() as folder:
            path = os.path.join(folder, "Forms.toml")
            with open(path, "w", encoding="utf-8") as f:
                f.write(table)
            out = os.path.join(folder, "out")
            result = subprocess.run([sys.executable, GENERATOR, "--out", out, path], capture_output=True, text=True)
            self.assertEqual(result.returncode, 0, result.stderr)
            with open(os.path.join(out, "UDlg_UIBuilder.cpp"), encoding="utf-8") as f:
                return f.read()

    def assertRefused(self, table, words):
        code, message, written = self.run_generator(table)
        self.assertNotEqual(code, 0, "accepted: " + table)
        self.assertIn(words, message)
        self.assertIn("form UDlg", message)
        self.assertEqual(written, [])

    def test_a_sound_table_makes_one_pair_per_form(self):
        code, message, written = self.run_generator(FORM_HEAD + BUTTON + GROUP + EDIT_IN_GROUP + WIRE_OK)
        self.assertEqual(code, 0, message)
        self.assertEqual(written, ["UDlg_UIBuilder.cpp", "UDlg_UIBuilder.h"])

    def test_a_table_saved_with_a_byte_order_mark_and_crlf_is_read(self):
        table = (FORM_HEAD + BUTTON + WIRE_OK).replace("\n", "\r\n")
        code, message, written = self.run_generator(b"\xef\xbb\xbf" + table.encode("utf-8"))
        self.assertEqual(code, 0, message)
        self.assertEqual(written, ["UDlg_UIBuilder.cpp", "UDlg_UIBuilder.h"])

    def test_an_unreadable_table_is_refused(self):
        code, message, written = self.run_generator(b"[[form]\nclass = \"UDlg\"\n")
        self.assertNotEqual(code, 0)
        self.assertIn("not a readable table", message)
        self.assertEqual(written, [])

    def test_a_repeated_graph_object_name_is_refused(self):
        for table in (FORM_HEAD + BUTTON + BUTTON,
                      FORM_HEAD + BUTTON + GROUP + widget("OkBtn", "Label", parent="Group")):
            with self.subTest(table=table):
                self.assertRefused(table, "graph-object name 'OkBtn' repeated")

    def test_a_focus_index_repeated_within_one_parent_is_refused(self):
        self.assertRefused(FORM_HEAD + BUTTON + widget("Other", focus=1), "focus index 1 repeated")
        self.assertRefused(FORM_HEAD + GROUP + EDIT_IN_GROUP + widget("Other", "CheckBox", 1, "Group"),
                           "focus index 1 repeated")

    def test_the_same_focus_index_under_other_parents_is_taken(self):
        code, message, _ = self.run_generator(FORM_HEAD + BUTTON + GROUP + EDIT_IN_GROUP)
        self.assertEqual(code, 0, message)

    def test_an_unknown_widget_kind_is_refused(self):
        for kind in ("Buton", "button", ""):
            with self.subTest(kind=kind):
                self.assertRefused(FORM_HEAD + widget("W", kind), "unknown widget kind")
        self.assertRefused(FORM_HEAD + '\n[[form.widget]]\nname = "W"\nclass = "U W"\nrect = [0, 0, 1, 1]\n',
                           "unknown widget kind")

    def test_a_handler_row_naming_no_widget_is_refused(self):
        for name in ("CancelBtn", "okbtn", ""):
            with self.subTest(name=name):
                self.assertRefused(FORM_HEAD + BUTTON + WIRE_OK.replace('"OkBtn"', '"%s"' % name),
                                   "handler row names no widget")
        self.assertRefused(FORM_HEAD + BUTTON + WIRE_OK.replace('widget = "OkBtn"\n', ""),
                           "handler row names no widget")

    def test_other_faults_of_a_table_are_refused(self):
        cases = [
            (FORM_HEAD + widget("E", "EditText", parent="Group") + GROUP, "no earlier widget"),
            (FORM_HEAD + BUTTON + WIRE_OK.replace("MSG_BUTTON_CLICKED", "MSG_BUTTON_CLICK"), "unknown message"),
            (FORM_HEAD + BUTTON + WIRE_OK.replace("OnOk", "OnOk(); delete this"), "bad handler"),
            (FORM_HEAD + BUTTON.replace("[10, 10, 100, 40]", "[10, 10, 100, 40000]"), "does not fit 16 bits"),
            (FORM_HEAD.replace('builder = "UDlg_UIBuilder"', 'builder = "UDlgBuilder"'), "_UIBuilder"),
            (FORM_HEAD + 'buddies = ["Nobody"]\n' + BUTTON, "names no widget"),
            (FORM_HEAD.replace('title = "Dlg"\n', ""), "needs a title"),
            (FORM_HEAD + "multipage = true\n" + BUTTON, "without pages"),
            (FORM_HEAD + widget("Form"), "make the same member"),
            (FORM_HEAD + widget("Ok.Btn") + widget("Ok_Btn"), "make the same member"),
            (FORM_HEAD + BUTTON + 'member = "m_aW[1]; delete this"\n', "bad member"),
            (FORM_HEAD + BUTTON + 'member = "m_aW[]"\n', "bad member"),
            (FORM_HEAD + BUTTON + 'member = "m_aW[UDlg::]"\n', "bad member"),
            (FORM_HEAD + BUTTON + 'enable = 1\n', "enable must be true or false"),
            (FORM_HEAD + BUTTON + 'align = [2]\n', "align must be 2 whole numbers"),
            (FORM_HEAD + BUTTON + 'align = [3, 1]\n', "align values run from 0 to 2"),
        ]
        for table, words in cases:
            with self.subTest(words=words):
                self.assertRefused(table, words)

    def test_a_member_array_element_enabling_and_alignment_are_written(self):
        table = FORM_HEAD + BUTTON + ('member = "m_aWidgets[UDlg::CTRL_OK]"\nenable = true\nalign = [2, 1]\n'
                                      + widget("Other") + 'member = "m_aWidgets[3]"\n')
        source = self.builder_source(table)
        self.assertIn("p_builder->m_pForm->m_aWidgets[UDlg::CTRL_OK] = UFormBuildTools::As<std::remove_pointer_t<"
                      "std::remove_reference_t<decltype(p_builder->m_pForm->m_aWidgets[UDlg::CTRL_OK])>>>"
                      "(p_widget, \"OkBtn\");", source)
        self.assertIn("p_builder->m_pForm->m_aWidgets[3] = ", source)
        # Enabled before the focus index, aligned after the caption.
        enable = source.index("p_enabled->SetEnable(true);")
        focus = source.index("p_widget->SetFocusIndex(1);")
        caption = source.index('UFormBuildTools::Caption(p_widget, "OK");')
        align = source.index("SetTextAlign(static_cast<UTextHAlign>(2), static_cast<UTextVAlign>(1));")
        self.assertLess(enable, focus)
        self.assertLess(caption, align)
        self.assertEqual(source.count("SetEnable("), 1)
        self.assertIn('#include "UWidget.h"', source)

    def test_radio_buttons_join_the_focus_before_their_place_is_given(self):
        table = FORM_HEAD + GROUP + widget("First", "RadioButton", 2, "Group") + widget("Second", "RadioButton",
                                                                                        parent="Group")
        source = self.builder_source(table)
        first = source.index("// First")
        second = source.index("// Second")
        self.assertEqual(source.count("p_widget->InitFocus();"), 2)
        self.assertLess(first, source.index("p_widget->InitFocus();", first))
        self.assertLess(source.index("p_widget->InitFocus();", first), source.index("SetFocusIndex(2);", first))
        self.assertGreater(source.index("p_widget->InitFocus();", second), second)
        # Nothing else joins on its own.
        self.assertEqual(source[:first].count("InitFocus"), 0)

    def test_setters_roles_and_widgets_without_a_rect(self):
        setter = BUTTON.replace('rect = [10, 10, 100, 40]\n', 'rect = [10, 10, 100, 40]\nsetter = "SetOk"\n')
        made = '\n[[form.widget]]\nname = "Pane"\nclass = "UPane"\nno_rect = true\nsetter = "SetPane"\nrole = "UDlg::PANE_MAIN"\n'
        cases = [
            (FORM_HEAD + setter.replace('"SetOk"', '"SetOk(); x"'), "bad setter"),
            (FORM_HEAD + setter.replace('setter = "SetOk"', 'setter = "SetOk"\nmember = "m_pOk"'),
             "either member or setter"),
            (FORM_HEAD + BUTTON.replace('focus = 1\n', 'focus = 1\nrole = "1"\n'), "a role goes with a setter"),
            (FORM_HEAD + made.replace('UDlg::PANE_MAIN', '1; x'), "bad role"),
            (FORM_HEAD + made.replace('class = "UPane"', 'kind = "Button"'), "no_rect goes with a widget class"),
            (FORM_HEAD + made.replace('no_rect = true', 'no_rect = true\nrect = [0, 0, 1, 1]'), "has no rect"),
            (FORM_HEAD + made.replace('no_rect = true', 'no_rect = 1'), "no_rect must be true or false"),
        ]
        for table, words in cases:
            with self.subTest(words=words):
                self.assertRefused(table, words)
        with tempfile.TemporaryDirectory() as folder:
            path = os.path.join(folder, "Forms.toml")
            with open(path, "w", encoding="utf-8") as f:
                f.write(FORM_HEAD + setter + made)
            out = os.path.join(folder, "out")
            result = subprocess.run([sys.executable, GENERATOR, "--out", out, path], capture_output=True, text=True)
            self.assertEqual(result.returncode, 0, result.stderr)
            with open(os.path.join(out, "UDlg_UIBuilder.cpp"), encoding="utf-8") as f:
                source = f.read()
        self.assertIn('HandOver(p_builder->m_pForm, &UDlg::SetOk, p_widget, "OkBtn");', source)
        self.assertIn('HandOver(p_builder->m_pForm, &UDlg::SetPane, UDlg::PANE_MAIN, p_widget, "Pane");', source)
        self.assertIn("new UPane(p_parent, n_id)", source)
        # The setter gets the widget once its caption is set.
        self.assertLess(source.index('UFormBuildTools::Caption(p_widget, "OK")'), source.index("&UDlg::SetOk"))
        # A widget given a focus index takes the focus.
        self.assertIn("p_widget->InitFocus();\n            p_widget->SetFocusIndex(1);", source)

    def test_captions_cannot_leave_their_string(self):
        table = FORM_HEAD + BUTTON.replace('caption = "OK"', 'caption = "a\\" ); x(\\n\\\\"')
        source = self.builder_source(table)
        self.assertIn('UFormBuildTools::Caption(p_widget, "a\\" ); x(\\012\\\\");', source)

    def generated_source(self, table, name="UDlg_UIBuilder.cpp"):
        with tempfile.TemporaryDirectory() as folder:
            path = os.path.join(folder, "Forms.toml")
            with open(path, "w", encoding="utf-8") as f:
                f.write(table)
            out = os.path.join(folder, "out")
            result = subprocess.run([sys.executable, GENERATOR, "--out", out, path], capture_output=True, text=True)
            self.assertEqual(result.returncode, 0, result.stderr)
            with open(os.path.join(out, name), encoding="utf-8") as f:
                return f.read()

    def test_setter_rows_hand_their_widgets_numbers_and_constants_over(self):
        call = '\n[[form.call]]\nmethod = "SetRow"\nargs = [2, "OkBtn", { const = "CTRL_OK" }]\n'
        source = self.generated_source(FORM_HEAD + BUTTON + call)
        self.assertIn('p_form->SetRow(2, UFormBuildTools::Handed{p_builder->m_pOkBtn, "OkBtn"}, UDlg::CTRL_OK);',
                      source)
        # After the widget it hands over is made.
        self.assertLess(source.index('// OkBtn'), source.index('p_form->SetRow('))
        cases = [
            (call.replace('"OkBtn"', '"Nobody"'), "is no widget made with the form"),
            (call.replace('2, ', '"2; x", '), "is no widget made with the form"),
            (call.replace('{ const = "CTRL_OK" }', '{ const = "A::B" }'), "bad argument"),
            (call.replace('"SetRow"', '"Set Row"'), "bad setter"),
            (call + 'owner = "NoPage"\n', "is no page of the form"),
            (call.replace('args = [2, "OkBtn", { const = "CTRL_OK" }]', 'args = []'), "args must list"),
            (call + 'includes = ["x.h; int"]\n', "bad includes"),
        ]
        for text, words in cases:
            with self.subTest(words=words, text=text):
                self.assertRefused(FORM_HEAD + BUTTON + text, words)

    def test_a_page_on_a_pages_control_is_made_when_that_page_is_built(self):
        table = (FORM_HEAD.replace('kind = "dialog"', 'kind = "panel"').replace('title = "Dlg"\n', "")
                 + "multipage = true\n"
                 + widget("Top", "PageCtrl")
                 + widget("Inner", "PageCtrl", parent="Outer")
                 + widget("Deep", "Label", parent="Sub")
                 + '\n[[form.page]]\nname = "Outer"\ntab = "O"\nclass = "UP"\ncontrol = "Top"\n'
                 + '\n[[form.page]]\nname = "Sub"\ntab = "S"\nclass = "UP"\ncontrol = "Inner"\n'
                 + '\n[[form.call]]\nmethod = "SetInner"\nargs = ["Inner"]\nowner = "Outer"\n')
        source = self.generated_source(table)
        layout_form = source.index("::Layout0(")
        layout_outer = source.index("::LayoutOuter0(")
        layout_sub = source.index("::LayoutSub0(")
        self.assertTrue(layout_form < source.index("// page Outer") < layout_outer)
        self.assertTrue(layout_outer < source.index("// page Sub") < layout_sub)
        self.assertTrue(layout_outer < source.index("p_builder->m_pOuter->SetInner(") < layout_sub)
        self.assertIn('m_mapPages.emplace("Sub", &UDlg_UIBuilder::BuildSub);', source)
        # A call on a page may hand over only that page's widgets.
        self.assertRefused(table.replace('args = ["Inner"]', 'args = ["Top"]'), "is no widget made with page Outer")

    def test_a_widget_class_may_take_some_fields_of_its_rectangle(self):
        row = '\n[[form.widget]]\nname = "P"\nclass = "UPane"\npass = ["x", "y", "height"]\nrect = [1, 2, 3, 4]\n'
        self.assertIn("new UPane(p_parent, n_id, 1, 2, 4)", self.generated_source(FORM_HEAD + row))
        for spoilt in ('pass = ["y", "x"]', 'pass = ["x", "x"]', 'pass = []', 'pass = ["depth"]'):
            with self.subTest(spoilt=spoilt):
                self.assertRefused(FORM_HEAD + row.replace('pass = ["x", "y", "height"]', spoilt), "pass must list")
        self.assertRefused(FORM_HEAD + BUTTON.replace("focus = 1", 'pass = ["x"]'), "pass goes with a widget class")

    def test_an_untitled_dialog_leaves_its_title_to_its_owner(self):
        table = FORM_HEAD.replace('title = "Dlg"\n', "untitled = true\n") + BUTTON
        self.assertNotIn("SetTitle", self.generated_source(table))
        self.assertIn('SetTitle(UFormBuildTools::Tr("Dlg"))', self.generated_source(FORM_HEAD + BUTTON))
        self.assertRefused(FORM_HEAD + "untitled = true\n" + BUTTON, "an untitled dialog has no title key")
        panel = FORM_HEAD.replace('kind = "dialog"', 'kind = "panel"').replace('title = "Dlg"\n', "")
        self.assertRefused(panel + "untitled = true\n" + BUTTON, "untitled marks a dialog")

    def test_a_builder_may_be_named_after_the_dialog_its_form_belongs_to(self):
        table = FORM_HEAD.replace('builder = "UDlg_UIBuilder"', 'builder = "UOuterDlg_UIBuilder"') + BUTTON
        code, message, written = self.run_generator(table)
        self.assertEqual(code, 0, message)
        self.assertEqual(written, ["UOuterDlg_UIBuilder.cpp", "UOuterDlg_UIBuilder.h"])
        self.assertRefused(FORM_HEAD.replace('builder = "UDlg_UIBuilder"', 'builder = "U Dlg_UIBuilder"'),
                           "_UIBuilder")


if __name__ == "__main__":
    unittest.main()
