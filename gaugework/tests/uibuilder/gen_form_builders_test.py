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
        ]
        for table, words in cases:
            with self.subTest(words=words):
                self.assertRefused(table, words)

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
        with tempfile.TemporaryDirectory() as folder:
            path = os.path.join(folder, "Forms.toml")
            with open(path, "w", encoding="utf-8") as f:
                f.write(table)
            out = os.path.join(folder, "out")
            result = subprocess.run([sys.executable, GENERATOR, "--out", out, path], capture_output=True, text=True)
            self.assertEqual(result.returncode, 0, result.stderr)
            with open(os.path.join(out, "UDlg_UIBuilder.cpp"), encoding="utf-8") as f:
                source = f.read()
        self.assertIn('UFormBuildTools::Caption(p_widget, "a\\" ); x(\\012\\\\");', source)


if __name__ == "__main__":
    unittest.main()
