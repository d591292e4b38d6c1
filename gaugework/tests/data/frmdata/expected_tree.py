#!/usr/bin/env python3
"""Writes the node listing of the "Measure" group that the records in a JSON
file describe: one line per node, "path<TAB>type<TAB>value", in writing
order. Groups have the type "group" and no value; byte leaves show their
bytes in lower-case hexadecimal. Files are separated by a line "== name".

Usage: expected_tree.py records.json
"""
import json
import struct
import sys

LINES = []


def leaf(path, kind, value):
    if kind == "int" or kind == "short":
        text = str(int(value))
    elif kind == "float":
        text = "%f" % struct.unpack("<f", struct.pack("<f", value))[0]
    elif kind == "bool":
        text = "true" if value else "false"
    elif kind == "string":
        text = value
    elif kind == "byte":
        text = value.hex()
    else:
        raise ValueError(kind)
    LINES.append("%s\t%s\t%s" % (path, kind, text))


def group(path):
    LINES.append("%s\tgroup\t" % path)


def i32(v):
    return struct.pack("<i", v)


def f32(v):
    return struct.pack("<f", v)


def encode(value):
    kind = value["kind"]
    if kind == 0:
        return f32(value["f"])
    if kind == 1:
        return i32(value["i"])
    if kind == 2:
        return value["text"].encode() + b"\0"
    if kind == 3:
        return b"".join(f32(x) for x in value["floats"])
    if kind == 4:
        return b"".join(i32(x) for x in value["ints"])
    if kind == 7:
        return i32(value["rate"]) + struct.pack("<h", value["cycle"])
    if kind == 8:
        inner = encode(value["inner"])
        out = i32(value["inner"]["kind"]) + i32(len(inner)) + inner
        out += i32(value["ga"][0]) + i32(value["ga"][1])
        out += i32(value["edd"][0]) + i32(value["edd"][1])
        for sd in (value["sd"], value["efw_sd"]):
            out += f32(sd[0]) + i32(sd[1]) + i32(sd[2])
        p = value["percent"]
        return out + f32(p[0]) + i32(p[1]) + i32(p[2]) + i32(p[3])
    if kind == 13:
        return struct.pack("<I", value["mask"])
    if kind == 15:
        return "\n".join(value["texts"]).encode() + b"\0"
    raise ValueError(kind)


def buffer_size(value):
    kind = value["kind"]
    if kind in (2, 15):
        return len(encode(value))
    if kind in (3, 4):
        return 4 * len(value.get("floats", value.get("ints", [])))
    return 512


def text(s):
    return s.encode() + b"\0"


def item(path, it):
    if "key" in it:
        leaf(path + "/id_str", "byte", text(it["key"]))
        leaf(path + "/item_guid", "byte", text(it["item_guid"]))
    leaf(path + "/is_valid", "bool", it.get("valid", False))
    if "name" in it:
        leaf(path + "/name", "byte", text(it["name"]))
    if it.get("unit", 0) != 0:
        leaf(path + "/unit", "int", it["unit"])
    if it.get("value_range", 0) != 0:
        leaf(path + "/value_range", "int", it["value_range"])
    if "value" in it:
        leaf(path + "/value_type", "int", it["value"]["kind"])
        data = encode(it["value"])
        if len(data) <= buffer_size(it["value"]):
            leaf(path + "/data_len", "int", len(data))
            leaf(path + "/data", "byte", data)
    props = it.get("properties", [])
    leaf(path + "/proper_size", "int", len(props))
    for j, (cat, val) in enumerate(props):
        leaf(path + "/property%d" % j, "byte", i32(cat) + i32(val))
    refs = sorted(it.get("refs", []), key=lambda r: r["id"])
    leaf(path + "/ref_items_size", "int", len(refs))
    for j, ref in enumerate(refs):
        leaf(path + "/ref_item_id%d" % j, "int", ref["id"])
        leaf(path + "/ref_item_qual%d" % j, "byte", text(ref["qual"]))
    rng = it.get("range", {})
    leaf(path + "/Valid_Range_Info_FLAG", "int", rng.get("flag", 3))
    leaf(path + "/Valid_Range_Info_DEP", "bool", rng.get("dep", False))
    leaf(path + "/Valid_Range_Info_MIN", "float", rng.get("min", 0.0))
    leaf(path + "/Valid_Range_Info_MAX", "float", rng.get("max", 0.0))
    leaf(path + "/Valid_Range_Info_UNIT", "int", rng.get("unit", 13000))


def shape(path, slot, sh):
    g = "%s/%s%d" % (path, sh["class"], slot)
    group(g)
    pts = sh["points"]
    leaf(g + "/point_num", "int", len(pts))
    if pts:
        leaf(g + "/screen_points", "byte", b"".join(struct.pack("<hh", p[0], p[1]) for p in pts))
        leaf(g + "/vel_time_points", "byte", b"".join(struct.pack("<dd", p[2], p[3]) for p in pts))
        leaf(g + "/image_points", "byte", b"".join(struct.pack("<dd", p[4], p[5]) for p in pts))
        leaf(g + "/b_coords", "byte", b"".join(struct.pack("<dd", p[6], p[7]) for p in pts))
    leaf(g + "/frm_no", "int", sh["frm"][0])
    leaf(g + "/frm_no2", "int", sh["frm"][1])
    leaf(g + "/angle", "int", sh["angle"])


def rulers(path, rs):
    group(path)
    leaf(path + "/Measurement_Ruler_Size", "int", len(rs))
    for k, r in enumerate(rs):
        p = "%s/Measurement_Single_Ruler%d" % (path, k)
        group(p)
        leaf(p + "/Measurement_Ruler_Label", "int", r["label"])
        leaf(p + "/Measurement_Ruler_Type", "int", r["type"])
        leaf(p + "/Measurement_Ruler_Image_Id", "byte", bytes.fromhex(r["image_id"]))
        leaf(p + "/Measurement_Ruler_Visible", "bool", r["visible"])
        leaf(p + "/Measurement_Ruler_Channel", "short", r["channel"])
        leaf(p + "/Measurement_Ruler_Shape_Count", "int", r["shape_count"])
        leaf(p + "/Measurement_Ruler_MeasId", "int", r["meas_id"])
        leaf(p + "/Measurement_Meas_Controller_Type", "int", r["controller_type"])
        leaf(p + "/Measurement_Strain_B", "bool", r["strain"])
        o = p + "/Measurement_Ruler_OutputItem"
        group(o)
        leaf(o + "/Measurement_Ruler_OI_Num", "int", len(r["outputs"]))
        for n, v in enumerate(r["outputs"]):
            leaf(o + "/ouputitem%d" % n, "int", v)
        for slot, sh in enumerate(r["shapes"]):
            shape(p, slot, sh)


def controller(path, c):
    group(path)
    if c["guid"] == "KeenBreastRuler":
        leaf(path + "/Measurement_Guid", "string", c["guid"])
        rulers(path + "/Measurement_Ruler_Group", c["rulers"])
        return
    leaf(path + "/Measurement_Controller_Channel", "int", c["channel"])
    leaf(path + "/Measurement_Meas_Id", "int", c["meas_id"])
    leaf(path + "/Measurement_Data_Handle_Type", "int", c["data_handle_type"])
    leaf(path + "/Measurement_ROI_Width", "float", c["roi_width"])
    leaf(path + "/Measurement_VFDiam_Op", "bool", c["vf_diam"])
    leaf(path + "/Measurement_Shell_Thick", "float", c["shell_thick"])
    leaf(path + "/Measurement_Shadow", "bool", c["shadow"])
    leaf(path + "/Measurement_Guid", "string", c["guid"])
    leaf(path + "/Measurement_Root_Controller_Type", "int", c["root_type"])
    leaf(path + "/Measurement_KeenPF_Result_Display", "int", c["keen_pf"])
    leaf(path + "/Measurement_RESULT_WIN_POS_X", "short", c["win_x"])
    leaf(path + "/Measurement_RESULT_WIN_POS_Y", "short", c["win_y"])
    leaf(path + "/Measurement_ExtendInfo", "string", c["extend"])
    rl = path + "/Measurement_Result_List"
    group(rl)
    leaf(rl + "/Measurement_Result_NUM", "int", len(c["result_ids"]))
    for j, v in enumerate(c["result_ids"]):
        leaf(rl + "/result%d" % j, "int", v)
    rulers(path + "/Measurement_Ruler_Group", c["rulers"])
    g = c["result_group"]
    rg = path + "/Measurement_Result_Group"
    group(rg)
    leaf(rg + "/Measurement_Result_Group_ID", "int", g["id"])
    leaf(rg + "/Measurement_Result_State", "bool", g["state"])
    leaf(rg + "/Measurement_Result_Group_Channel", "int", g["channel"])
    leaf(rg + "/Measurement_Result_Group_MarkType", "int", g["mark_type"])
    leaf(rg + "/Measurement_Result_List_Size", "int", len(g["list"]))
    if g["list"]:
        leaf(rg + "/Measurement_Result_List", "byte", b"".join(i32(v) for v in g["list"]))
    leaf(rg + "/Measurement_Meas_Id", "int", g["meas_id"])
    leaf(rg + "/Measurement_Result_Item_Size", "int", len(g["items"]))
    for i, it in enumerate(g["items"]):
        row = "%s/result_row%d" % (rg, i)
        group(row)
        item(row, it)
    fs = path + "/Measurement_Controller_float_seg"
    group(fs)
    segs = sorted(c["float_segs"], key=lambda s: s["id"])
    leaf(fs + "/Measurement_Controller_float_seg_len", "int", len(segs))
    for j, s in enumerate(segs):
        prefix = "%s/Measurement_Controller_float_seg_byte_%d_" % (fs, j)
        leaf(prefix + "id", "int", s["id"])
        leaf(prefix + "len", "int", len(s["floats"]))
        for x, v in enumerate(s["floats"]):
            leaf(prefix + "_byte_%d" % x, "float", v)


def measure(f):
    group("Measure")
    leaf("Measure/Measurement_Meas_Type", "int", f["meas_type"])
    leaf("Measure/Measurement_Version", "int", 5)
    cg = "Measure/Measurement_Controller_Group"
    group(cg)
    leaf(cg + "/Measurement_Controller_Size", "int", len(f["controllers"]))
    for i, c in enumerate(f["controllers"]):
        controller("%s/Measurement_Single_Controller%d" % (cg, i), c)


def main():
    with open(sys.argv[1]) as f:
        records = json.load(f)
    for f in records["files"]:
        LINES.append("== " + f["name"])
        measure(f)
    sys.stdout.write("\n".join(LINES) + "\n")


if __name__ == "__main__":
    main()
