#!/usr/bin/env python3
"""Turns form layout tables into form builders.

Each table file (TOML, UTF-8) holds one group of forms. For every form it
writes <Builder>.h and <Builder>.cpp: a direct subclass of UUIBuilder that
keeps the control factory, the form, one member per widget and page in
creation order, the screen-size index and the layout table (and, for a form
with pages, the page table), with the form's view creator as its static
Create.

A table that could build a wrong form is refused with a message naming the
file and the form, and nothing is written: a graph-object name repeated
within one form, a focus index repeated within one parent, a widget kind
that is neither a control factory kind nor a widget class, a wiring row that
names no widget, and the like.

Usage:
  gen_form_builders.py --out DIR [--export MACRO] TABLE...
  gen_form_builders.py --list --out DIR TABLE...   (the files it would write)

Table format, per form:

  [[form]]
  class = "UMyDlg"               # the form's class
  header = "UMyDlg.h"            # optional; default: the class name + ".h"
  builder = "UMyDlg_UIBuilder"   # must be the class name + "_UIBuilder"
  kind = "dialog"                # dialog (has a title), panel, page, window
  size = [400, 300]              # width, height
  title = "My Dialog"            # dialogs: the title's translation key
  multipage = false              # true when the form has pages
  buddies = ["OkBtn"]            # optional: the paired roles, in order

  [[form.widget]]                # in creation order
  name = "OkBtn"                 # graph-object name, unique in the form
  kind = "Button"                # a control factory kind ...
  # class = "UMyWidget"          # ... or a widget class made directly
  # header = "UMyWidget.h"       #     (default: its name + ".h")
  # args = ["factory"]           #     after the rectangle: "factory", "null"
  parent = ""                    # empty: the form; else an earlier widget or
                                 # a page (the widget is then built with it)
  caption = "OK"                 # optional translation key
  focus = 1                      # optional focus index
  rect = [10, 10, 100, 40]       # x, y, width, height
  member = "m_pOkBtn"            # optional: the form's member for it

  [[form.page]]                  # in the order of the tabs
  name = "PageA"                 # graph-object name and page name
  tab = "Page A"                 # tab caption key
  class = "UMyPage"              # constructed with its id
  header = "UMyPage.h"           # optional
  control = "Pages"              # the page control widget

  [[form.wire]]
  widget = "OkBtn"
  message = "MSG_BUTTON_CLICKED" # a name of UMeasFormMessages.h
  handler = "OnOk"               # member of the form (of the page class for
                                 # a page's widgets); "Base::Name" allowed
  request = false                # true: a child request handler
"""

import argparse
import os
import re
import sys
import tomllib

# Control factory kinds: the factory operation's suffix and the class it
# returns (with the header that declares it).
FACTORY_KINDS = {
    "PageCtrl": "UPageCtrl",
    "SplitVLine": "USplitVLine",
    "SplitHLine": "USplitHLine",
    "Button": "UButton",
    "HeadButton": "UHeadButton",
    "Label": "ULabel",
    "EditText": "UEditText",
    "PanelCtrl": "UPanelCtrl",
    "CheckBox": "UCheckBox",
    "GroupBox": "UGroupBox",
    "RadioButton": "URadioButton",
    "SlideBlock": "USlideBlock",
    "UpDown": "UUpDown",
    "SpinBox": "USpinBox",
    "MultiText": "UMultiText",
    "ProgressCtrl": "UProgressCtrl",
    "Picture": "UPicture",
    "ComboBox": "UComboBox",
    "ListView": "UGraphObject",
    "TreeView": "UGraphObject",
    "NewTreeView": "UGraphObject",
    "ListControl": "UGraphObject",
    "NewListView": "UGraphObject",
    "TableView": "UGraphObject",
    "EditBox": "UEditBox",
    "Table": "UGraphObject",
    "SearchEditText": "USearchEditText",
}

MESSAGES = {
    "MSG_CHECKBOX_CHANGED",
    "MSG_RADIO_SELECTION_CHANGED",
    "MSG_BUTTON_CLICKED",
    "MSG_LIST_SELECTION_CHANGED",
    "MSG_COMBO_SELECTION_CHANGED",
    "MSG_FOCUS_LOST",
    "MSG_FOCUS_GAINED",
    "MSG_TEXT_CHANGED",
    "MSG_LIST_ITEM_CLICKED",
    "MSG_ITEM_DOUBLE_CLICKED",
    "MSG_LIST_ITEM_DOUBLE_CLICKED",
    "MSG_CURRENT_ITEM_CHANGED",
    "MSG_TREE_NODE_EXPANDED",
}

FORM_KINDS = {"dialog", "panel", "page", "window"}
CTOR_ARGS = {"factory": "p_builder->m_pCtrlFactory", "null": "nullptr"}
LAYOUT_ENTRIES = 4

IDENT = re.compile(r"[A-Za-z_][A-Za-z0-9_]*\Z")
QUALIFIED = re.compile(r"[A-Za-z_][A-Za-z0-9_]*(::[A-Za-z_][A-Za-z0-9_]*)?\Z")
HEADER = re.compile(r"[A-Za-z0-9_][A-Za-z0-9_./-]*\.h\Z")


class TableError(Exception):
    pass


def c_string(text):
    """A C string literal of the text (UTF-8 kept, controls escaped)."""
    out = []
    for ch in text:
        if ch in "\\\"":
            out.append("\\" + ch)
        elif ord(ch) < 0x20 or ord(ch) == 0x7F:
            out.append("\\%03o" % ord(ch))
        elif ch == "?":
            # No trigraphs, whatever the compiler's mode.
            out.append("\\?")
        else:
            out.append(ch)
    return '"' + "".join(out) + '"'


def member_name(name):
    return "m_p" + re.sub(r"[^A-Za-z0-9_]", "_", name)


class Widget:
    def __init__(self, row, where):
        self.where = where
        self.name = text_field(row, "name", where)
        if not self.name:
            raise TableError(where + ": empty graph-object name")
        self.kind = row.get("kind")
        self.cls = row.get("class")
        if (self.kind is None) == (self.cls is None):
            raise TableError(where + ": give either kind or class")
        if self.kind is not None:
            if self.kind not in FACTORY_KINDS:
                raise TableError(where + ": unknown widget kind %r" % (self.kind,))
            self.type = FACTORY_KINDS[self.kind]
            self.header = None if self.type == "UGraphObject" else self.type + ".h"
        else:
            if not isinstance(self.cls, str) or not IDENT.match(self.cls):
                raise TableError(where + ": unknown widget kind (class %r)" % (self.cls,))
            self.type = self.cls
            self.header = row.get("header", self.cls + ".h")
            if not isinstance(self.header, str) or not HEADER.match(self.header):
                raise TableError(where + ": bad header %r" % (self.header,))
        args = row.get("args", [])
        if not isinstance(args, list) or any(a not in CTOR_ARGS for a in args):
            raise TableError(where + ": args must be among %s" % sorted(CTOR_ARGS))
        if args and self.kind is not None:
            raise TableError(where + ": args go with a widget class only")
        self.args = args
        self.parent = row.get("parent", "")
        if not isinstance(self.parent, str):
            raise TableError(where + ": parent must be a name")
        self.caption = row.get("caption")
        if self.caption is not None and not isinstance(self.caption, str):
            raise TableError(where + ": caption must be a text")
        self.focus = row.get("focus")
        if self.focus is not None and (not isinstance(self.focus, int) or isinstance(self.focus, bool)):
            raise TableError(where + ": focus must be a whole number")
        self.rect = rect_field(row, "rect", 4, where)
        self.member = row.get("member")
        if self.member is not None and (not isinstance(self.member, str) or not IDENT.match(self.member)):
            raise TableError(where + ": bad member %r" % (self.member,))
        self.page = None  # the page it is built with, if any
        unknown = set(row) - {"name", "kind", "class", "header", "args", "parent", "caption", "focus", "rect",
                              "member"}
        if unknown:
            raise TableError(where + ": unknown keys %s" % sorted(unknown))

    @property
    def field(self):
        return member_name(self.name)


class Page:
    def __init__(self, row, where):
        self.name = text_field(row, "name", where)
        if not self.name:
            raise TableError(where + ": empty page name")
        self.tab = text_field(row, "tab", where)
        self.cls = text_field(row, "class", where)
        if not IDENT.match(self.cls):
            raise TableError(where + ": bad page class %r" % (self.cls,))
        self.header = row.get("header", self.cls + ".h")
        if not isinstance(self.header, str) or not HEADER.match(self.header):
            raise TableError(where + ": bad header %r" % (self.header,))
        self.control = text_field(row, "control", where)
        unknown = set(row) - {"name", "tab", "class", "header", "control"}
        if unknown:
            raise TableError(where + ": unknown keys %s" % sorted(unknown))
        self.widgets = []
        self.wires = []

    @property
    def field(self):
        return member_name(self.name)


def text_field(row, key, where):
    value = row.get(key)
    if not isinstance(value, str):
        raise TableError(where + ": %s missing or not a text" % key)
    return value


def rect_field(row, key, count, where):
    value = row.get(key)
    if (not isinstance(value, list) or len(value) != count
            or any(not isinstance(v, int) or isinstance(v, bool) for v in value)):
        raise TableError(where + ": %s must be %d whole numbers" % (key, count))
    if any(v < -32768 or v > 32767 for v in value):
        raise TableError(where + ": %s does not fit 16 bits" % key)
    return value


class Form:
    def __init__(self, row, source):
        cls = row.get("class")
        if not isinstance(cls, str) or not IDENT.match(cls):
            raise TableError("%s: form with bad class %r" % (source, cls))
        where = "%s: form %s" % (source, cls)
        self.where = where
        self.cls = cls
        self.header = row.get("header", cls + ".h")
        if not isinstance(self.header, str) or not HEADER.match(self.header):
            raise TableError(where + ": bad header %r" % (self.header,))
        self.builder = text_field(row, "builder", where)
        if self.builder != cls + "_UIBuilder":
            raise TableError(where + ": the builder must be named %s_UIBuilder" % cls)
        self.kind = text_field(row, "kind", where)
        if self.kind not in FORM_KINDS:
            raise TableError(where + ": form kind must be one of %s" % sorted(FORM_KINDS))
        self.size = rect_field(row, "size", 2, where)
        self.title = row.get("title")
        if self.kind == "dialog" and not isinstance(self.title, str):
            raise TableError(where + ": a dialog needs a title key")
        if self.kind != "dialog" and self.title is not None:
            raise TableError(where + ": only a dialog has a title")
        multipage = row.get("multipage", False)
        if not isinstance(multipage, bool):
            raise TableError(where + ": multipage must be true or false")
        unknown = set(row) - {"class", "header", "builder", "kind", "size", "title", "multipage", "buddies",
                              "widget", "page", "wire"}
        if unknown:
            raise TableError(where + ": unknown keys %s" % sorted(unknown))

        self.widgets = [Widget(w, "%s, widget %d" % (where, i + 1)) for i, w in enumerate(row.get("widget", []))]
        self.pages = [Page(p, "%s, page %d" % (where, i + 1)) for i, p in enumerate(row.get("page", []))]
        if multipage != bool(self.pages):
            raise TableError(where + (": multipage form without pages" if multipage
                                      else ": pages on a form not marked multipage"))

        names = {}
        # The builder's own members are no widget's.
        fields = {"m_pForm": None, "m_pCtrlFactory": None}
        for item in self.widgets + self.pages:
            if item.name in names:
                raise TableError(where + ": graph-object name %r repeated" % item.name)
            names[item.name] = item
            if item.field in fields:
                other = fields[item.field]
                raise TableError(where + ": names %r and %r make the same member" %
                                 (other.name if other is not None else "the builder's", item.name))
            fields[item.field] = item

        # Parents are made first; a widget under a page (or under a widget of
        # a page) is built with that page.
        pages = {p.name: p for p in self.pages}
        made = {}
        for w in self.widgets:
            if w.parent == "":
                pass
            elif w.parent in pages:
                w.page = pages[w.parent]
            elif w.parent in made:
                w.page = made[w.parent].page
            else:
                raise TableError(w.where + ": parent %r is no earlier widget or page" % w.parent)
            made[w.name] = w
            if w.page is not None:
                w.page.widgets.append(w)
        for p in self.pages:
            control = made.get(p.control)
            if control is None or control.kind != "PageCtrl" or control.page is not None:
                raise TableError("%s: page %s: control %r is no page control of the form" %
                                 (where, p.name, p.control))

        focus = {}
        for w in self.widgets:
            if w.focus is None:
                continue
            key = (w.parent, w.focus)
            if key in focus:
                raise TableError(w.where + ": focus index %d repeated under %s (also %r)" %
                                 (w.focus, w.parent or "the form", focus[key]))
            focus[key] = w.name

        self.wires = []
        for i, r in enumerate(row.get("wire", [])):
            rw = "%s, wiring row %d" % (where, i + 1)
            name = r.get("widget")
            if not isinstance(name, str) or name not in made:
                raise TableError(rw + ": handler row names no widget (%r)" % (name,))
            message = r.get("message")
            if message not in MESSAGES:
                raise TableError(rw + ": unknown message %r" % (message,))
            handler = r.get("handler")
            if not isinstance(handler, str) or not QUALIFIED.match(handler):
                raise TableError(rw + ": bad handler %r" % (handler,))
            request = r.get("request", False)
            if not isinstance(request, bool):
                raise TableError(rw + ": request must be true or false")
            unknown = set(r) - {"widget", "message", "handler", "request"}
            if unknown:
                raise TableError(rw + ": unknown keys %s" % sorted(unknown))
            wire = (made[name], message, handler, request)
            if made[name].page is not None:
                made[name].page.wires.append(wire)
            else:
                self.wires.append(wire)

        buddies = row.get("buddies", [])
        if not isinstance(buddies, list):
            raise TableError(where + ": buddies must be a list of names")
        for b in buddies:
            if not isinstance(b, str) or b not in made:
                raise TableError(where + ": buddy role %r names no widget" % (b,))
        if len(set(buddies)) != len(buddies):
            raise TableError(where + ": buddy role repeated")
        self.buddies = [made[b] for b in buddies]

    def form_widgets(self):
        return [w for w in self.widgets if w.page is None]


def load_forms(path):
    with open(path, "rb") as f:
        data = f.read()
    if data.startswith(b"\xef\xbb\xbf"):
        data = data[3:]
    try:
        table = tomllib.loads(data.decode("utf-8"))
    except (UnicodeDecodeError, tomllib.TOMLDecodeError) as e:
        raise TableError("%s: not a readable table: %s" % (path, e))
    unknown = set(table) - {"form"}
    if unknown:
        raise TableError("%s: unknown keys %s" % (path, sorted(unknown)))
    rows = table.get("form", [])
    if not isinstance(rows, list):
        raise TableError("%s: form must be a list of forms" % path)
    return [Form(r, path) for r in rows]


def widget_lines(w, indent):
    pad = " " * indent
    parent = ("p_builder->m_pForm" if w.parent == "" else "p_builder->" + member_name(w.parent))
    x, y, width, height = w.rect
    rect = "%d, %d, %d, %d" % (x, y, width, height)
    if w.kind is not None:
        make = "p_factory != nullptr ? p_factory->Create%s(p_parent, n_id, %s) : nullptr" % (w.kind, rect)
    else:
        extra = "".join(", " + CTOR_ARGS[a] for a in w.args)
        make = "new %s(p_parent, n_id, %s%s)" % (w.cls, rect, extra)
    lines = [
        "%s// %s" % (pad, w.name),
        "%sif (UObject* p_parent = %s; p_parent != nullptr)" % (pad, parent),
        "%s{" % pad,
        "%s    const int n_id = UFormBuildTools::NewLocalId();" % pad,
        "%s    %s* p_widget = %s;" % (pad, w.type, make),
        "%s    p_builder->%s = p_widget;" % (pad, w.field),
        "%s    if (UFormBuildTools::Place(p_widget, n_id, %s))" % (pad, c_string(w.name)),
        "%s    {" % pad,
    ]
    if w.member is not None:
        owner = "p_builder->m_pForm" if w.page is None else "p_builder->" + w.page.field
        lines.append("%s        %s->%s = UFormBuildTools::As<std::remove_pointer_t<decltype(%s->%s)>>(p_widget, %s);"
                     % (pad, owner, w.member, owner, w.member, c_string(w.name)))
    if w.focus is not None:
        # A widget that does not take the focus by itself (a list view)
        # takes it once the form gives it a place in the focus order.
        lines.append("%s        p_widget->InitFocus();" % pad)
        lines.append("%s        p_widget->SetFocusIndex(%d);" % (pad, w.focus))
    if w.caption is not None:
        lines.append("%s        UFormBuildTools::Caption(p_widget, %s);" % (pad, c_string(w.caption)))
    lines += ["%s    }" % pad, "%s}" % pad]
    return lines


def wire_lines(wires, owner, owner_cls, indent):
    pad = " " * indent
    lines = []
    for w, message, handler, request in wires:
        append = "AppendChildReqHandler" if request else "AppendChildMsgHandler"
        target = handler if "::" in handler else "%s::%s" % (owner_cls, handler)
        lines += [
            "%sif (%s != nullptr && %s != nullptr)" % (pad, owner, "p_builder->" + w.field),
            "%s    %s->%s(p_builder->%s->GetId(), %s, &%s);" % (pad, owner, append, w.field, message, target),
        ]
    return lines


def header_text(form, export):
    b = form.builder
    types = sorted({w.type for w in form.widgets} | {p.cls for p in form.pages} | {"UGraphObject"})
    decl = "%s " % export if export else ""
    out = [
        "// Made by gen_form_builders.py from the form's layout table; edit the table.",
        "#pragma once",
        "",
        '#include "UUIBuilder.h"',
        "",
    ]
    if export:
        out += ['#include "GaugeworkExport.h"', ""]
    if form.pages:
        out += ["#include <cstring>", "#include <map>", "#include <set>", "#include <string>", ""]
    out += ["class UCtrlAbstractFactory;", "class %s;" % form.cls]
    out += ["class %s;" % t for t in types if t != form.cls]
    out += [
        "",
        "// The form of %s, built by its view creator Create." % form.cls,
        "class %s%s : public UUIBuilder" % (decl, b),
        "{",
        "public:",
        "    using Layout = void (*)(%s* p_builder);" % b,
    ]
    if form.pages:
        out += [
            "    struct PageNameLess",
            "    {",
            "        bool operator()(const char* a, const char* b) const { return std::strcmp(a, b) < 0; }",
            "    };",
        ]
    out += [
        "",
        "    %s();" % b,
        "    ~%s() override;" % b,
        "",
        "    // The view creator: builds the form into the object (a %s; any" % form.cls,
        "    // other object is reported and left alone), which owns the builder.",
        "    static void Create(UGraphObject* p_object);",
        "",
        "    // Builds the named page on its first construction; false for a name",
        "    // that is no page of the form.",
        "    bool DispatchByName(const char* sz_name) override;",
        "    // Pairs the widgets of the form's roles with the other form's.",
        "    void BindBuddy(UGraphObject* p_buddy) override;",
        "",
        "    UCtrlAbstractFactory* m_pCtrlFactory;",
        "    %s* m_pForm;" % form.cls,
    ]
    for item in creation_order(form):
        t = item.cls if isinstance(item, Page) else item.type
        out.append("    %s* %s;" % (t, item.field))
    out += [
        "    int m_nScreenSizeIndex;",
        "    Layout m_apLayout[%d];" % LAYOUT_ENTRIES,
    ]
    if form.pages:
        out += [
            "    // Page name to page build function, and the pages built so far.",
            "    std::map<const char*, Layout, PageNameLess> m_mapPages;",
            "    std::set<std::string> m_setBuiltPages;",
        ]
    out += ["", "private:", "    static void Layout0(%s* p_builder);" % b]
    for p in form.pages:
        out += ["    static void Build%s(%s* p_builder);" % (p.field[3:], b),
                "    static void Layout%s0(%s* p_builder);" % (p.field[3:], b)]
    out += ["    void Wire();", "};", ""]
    return "\n".join(out)


def creation_order(form):
    """Widgets and pages in the order the layout makes them (pages right
    after the layout's widgets of the form, their own widgets last)."""
    return form.form_widgets() + form.pages + [w for w in form.widgets if w.page is not None]


def source_text(form):
    b = form.builder
    headers = {form.header, "RudevUrudev.h", "UCtrlAbstractFactory.h", "UException.h", "UFormBuildTools.h",
               "UMeasFormMessages.h",
               "UGraphObject.h", b + ".h"}
    headers |= {w.header for w in form.widgets if w.header}
    headers |= {p.header for p in form.pages}
    if form.pages:
        headers |= {"UPageCtrl.h", "UAbstractPage.h", "UString.h"}
    if form.kind == "dialog":
        headers.add("UBaseDialog.h")
    out = ["// Made by gen_form_builders.py from the form's layout table; edit the table.",
           '#include "%s.h"' % b, ""]
    out += ['#include "%s"' % h for h in sorted(headers - {b + ".h"})]
    out += ["", "#include <type_traits>", ""]

    inits = ["m_pCtrlFactory(RudevUrudev::GetCtrlFactory(CtrlFactory_Dialog))", "m_pForm(nullptr)"]
    inits += ["%s(nullptr)" % item.field for item in creation_order(form)]
    inits += ["m_nScreenSizeIndex(0)",
              "m_apLayout{&%s::Layout0%s}" % (b, ", nullptr" * (LAYOUT_ENTRIES - 1))]
    out += ["%s::%s()" % (b, b), "    : " + ",\n      ".join(inits), "{"]
    for p in form.pages:
        out.append("    m_mapPages.emplace(%s, &%s::Build%s);" % (c_string(p.name), b, p.field[3:]))
    out += ["}", "", "%s::~%s() = default;" % (b, b), ""]

    out += [
        "void %s::Create(UGraphObject* p_object)" % b,
        "{",
        "    auto* p_form = dynamic_cast<%s*>(p_object);" % form.cls,
        "    if (p_form == nullptr)",
        "    {",
        '        UException::Assert("p_form", %s, __FILE__, __LINE__);' % c_string(b),
        "        return;",
        "    }",
        "    auto* p_builder = new %s();" % b,
        "    p_form->SetUIBuilder(p_builder);",
        "    p_builder->m_pForm = p_form;",
        "    p_builder->m_nScreenSizeIndex = RudevUrudev::s_LocalScreenSize;",
        "    UFormBuildTools::LayoutAt(p_builder->m_apLayout, p_builder->m_nScreenSizeIndex)(p_builder);",
        "    p_builder->Wire();",
        "}",
        "",
        "void %s::Layout0(%s* p_builder)" % (b, b),
        "{",
        "    %s* p_form = p_builder->m_pForm;" % form.cls,
        "    UCtrlAbstractFactory* p_factory = p_builder->m_pCtrlFactory;",
        "    (void)p_factory;",
        "    p_form->SetWidth(%d);" % form.size[0],
        "    p_form->SetHeight(%d);" % form.size[1],
    ]
    if form.kind == "dialog":
        out.append("    p_form->SetTitle(UFormBuildTools::Tr(%s));" % c_string(form.title))
    for w in form.form_widgets():
        out += widget_lines(w, 4)
    for p in form.pages:
        out += [
            "    // page %s" % p.name,
            "    if (p_builder->%s != nullptr)" % member_name(p.control),
            "    {",
            "        const int n_id = UFormBuildTools::NewLocalId();",
            "        auto* p_page = new %s(n_id);" % p.cls,
            "        p_builder->%s = p_page;" % p.field,
            "        UFormBuildTools::Place(p_page, n_id, %s);" % c_string(p.name),
            "        p_page->SetPageName(%s);" % c_string(p.name),
            "        p_page->SetPageUIBuilder(p_builder);",
            "        p_builder->%s->AddPage(UFormBuildTools::Tr(%s), p_page);" % (member_name(p.control),
                                                                             c_string(p.tab)),
            "    }",
        ]
    out += ["}", ""]

    out += ["void %s::Wire()" % b, "{", "    %s* p_builder = this;" % b, "    (void)p_builder;"]
    out += wire_lines(form.wires, "m_pForm", form.cls, 4)
    out += ["}", ""]

    for p in form.pages:
        name = p.field[3:]
        out += [
            "void %s::Build%s(%s* p_builder)" % (b, name, b),
            "{",
            "    static constexpr Layout s_apLayout[%d] = {&%s::Layout%s0%s};" % (
                LAYOUT_ENTRIES, b, name, ", nullptr" * (LAYOUT_ENTRIES - 1)),
            "    if (p_builder->%s == nullptr)" % p.field,
            "        return;",
            "    UFormBuildTools::LayoutAt(s_apLayout, p_builder->m_nScreenSizeIndex)(p_builder);",
        ]
        out += wire_lines(p.wires, "p_builder->" + p.field, p.cls, 4)
        out += ["}", "", "void %s::Layout%s0(%s* p_builder)" % (b, name, b), "{",
                "    UCtrlAbstractFactory* p_factory = p_builder->m_pCtrlFactory;", "    (void)p_factory;"]
        for w in p.widgets:
            out += widget_lines(w, 4)
        out += ["}", ""]

    out += ["bool %s::DispatchByName(const char* sz_name)" % b, "{"]
    if form.pages:
        out += [
            "    if (sz_name == nullptr)",
            "        return false;",
            "    for (const auto& [sz_page, p_build] : m_mapPages)",
            "    {",
            "        if (std::strcmp(sz_page, sz_name) != 0)",
            "            continue;",
            "        // A page is built once, on its first construction.",
            "        if (m_setBuiltPages.insert(sz_page).second)",
            "            p_build(this);",
            "        return true;",
            "    }",
            "    return false;",
        ]
    else:
        out += ["    (void)sz_name;", "    return false;"]
    out += ["}", "", "void %s::BindBuddy(UGraphObject* p_buddy)" % b, "{"]
    if form.buddies:
        out += ["    if (p_buddy == nullptr)", "        return;"]
        for w in form.buddies:
            out.append("    UFormBuildTools::BindRole(%s, p_buddy, %s);" % (w.field, c_string(w.name)))
    else:
        out.append("    (void)p_buddy;")
    out += ["}", ""]
    return "\n".join(out)


def listed_outputs(paths, out_dir):
    """The files a run would write, read from the form classes alone: the
    checks wait for the run itself, so that a bad table fails the build."""
    files = []
    for path in paths:
        with open(path, "rb") as f:
            data = f.read()
        if data.startswith(b"\xef\xbb\xbf"):
            data = data[3:]
        try:
            rows = tomllib.loads(data.decode("utf-8")).get("form", [])
        except (UnicodeDecodeError, tomllib.TOMLDecodeError) as e:
            raise TableError("%s: not a readable table: %s" % (path, e))
        for row in rows if isinstance(rows, list) else []:
            cls = row.get("class") if isinstance(row, dict) else None
            if isinstance(cls, str) and IDENT.match(cls):
                builder = cls + "_UIBuilder"
                files += [os.path.join(out_dir, builder + ".h"), os.path.join(out_dir, builder + ".cpp")]
    return files


def main(argv):
    parser = argparse.ArgumentParser(description="Form builders from layout tables.")
    parser.add_argument("--out", required=True, help="folder of the generated files")
    parser.add_argument("--export", default="", help="export macro of the builder classes")
    parser.add_argument("--list", action="store_true", help="print the files that would be written")
    parser.add_argument("tables", nargs="*")
    args = parser.parse_args(argv)
    if args.export and not IDENT.match(args.export):
        print("gen_form_builders: bad export macro %r" % args.export, file=sys.stderr)
        return 2
    if args.list:
        try:
            for path in listed_outputs(args.tables, args.out):
                print(path)
        except (OSError, TableError) as e:
            print("gen_form_builders: %s" % e, file=sys.stderr)
            return 1
        return 0
    try:
        forms = []
        for path in args.tables:
            forms += load_forms(path)
        builders = {}
        for f in forms:
            if f.builder in builders:
                raise TableError("%s: form %s also in %s" % (f.where, f.cls, builders[f.builder].where))
            builders[f.builder] = f
    except (OSError, TableError) as e:
        print("gen_form_builders: %s" % e, file=sys.stderr)
        return 1
    os.makedirs(args.out, exist_ok=True)
    for f in forms:
        for name, text in ((f.builder + ".h", header_text(f, args.export)), (f.builder + ".cpp", source_text(f))):
            with open(os.path.join(args.out, name), "w", encoding="utf-8", newline="\n") as out:
                out.write(text)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
