#!/usr/bin/env python3
"""Reference of the export walk's grouping and slot rules.

Reads the MeasData rows of a measurement store file and the item tables of
a definition file (both with Python's sqlite3) and prints one line per item
record, in the order the walk makes them:

    item id, rebuilt qualifier text, value type, then for the measurement
    slots 1 to 6 "text|valid flag|unit|scan mode"

fields separated by tabs. It knows the value types 0 (number, six
decimals), 1, 5 and 7 (truncated integer), 2, 3, 4 and 15 (text as stored);
a row of any other type leaves the slot's text as it was and writes the
rest. Units are taken to convert 1:1 (the rows'
unit is the item's). Usage: sr_records_ref.py STORE DEFINITIONS FETUS_COUNT
"""

import sqlite3
import struct
import sys

# Category names in category order, and the ones a record carries.
CATEGORIES = ["Fetus", "Loc", "Dist", "Wall", "Angle", "MassNo", "Pole", "Shell", "Metric", "HQE", "CPP",
              "Position", "PositionProperty"]
CARRIED = {"Fetus", "Loc", "Dist", "Wall", "Angle", "Pole", "Position", "PositionProperty"}
FETUS_KEYS = [chr(ord("A") + i) for i in range(15)]
SIMPSON = {"CAR.Simpson.BP.rd2i", "CAR.Simpson.BP.rs2i", "CAR.Simpson.BP.rd4i", "CAR.Simpson.BP.rs4i"}
NO_SCAN_MODE = {113342, 113352, 113362, 114871}
ITEM_TABLES = ["MeasItemStd", "MeasItem", "CalcItemStd", "CalcItem"]


def read_items(path):
    """Item id -> (unique name, unit) of the item definitions (node types 20 to 27)."""
    db = sqlite3.connect(path)
    item_ids = {row[0] for row in db.execute("SELECT Id FROM DAGNodeType WHERE Type BETWEEN 20 AND 27")}
    items = {}
    for table in ITEM_TABLES:
        for item_id, name, unit in db.execute(f"SELECT Id, UniqueName, Unit FROM {table}"):
            if item_id in item_ids:
                items[item_id] = (name, unit)
    db.close()
    return items


def rebuilt(text):
    """The text rebuilt from the categories a record carries, in category order."""
    terms = {}
    for term in filter(None, text.split(";")):
        name, _, key = term.partition("=")
        if name not in CATEGORIES or name in terms:
            return ""
        terms[name] = key
    return ";".join(f"{name}={terms[name]}" for name in CATEGORIES if name in terms and name in CARRIED)


def fetus_passes(text, count):
    if "Fetus=" not in text:
        return True
    return any(f"Fetus={FETUS_KEYS[i]}" in text for i in range(min(count, len(FETUS_KEYS))))


def float32(text):
    try:
        value = float(text)
    except ValueError:
        value = 0.0
    return struct.unpack("f", struct.pack("f", value))[0]


def truncated(value):
    if value != value:
        return 0
    return max(-2**31, min(2**31 - 1, int(value)))


def slot_text(value_text, value_type, old_text):
    if value_type == 0:
        return "%f" % float32(value_text)
    if value_type in (1, 5, 7):
        return "%d" % truncated(float32(value_text))
    if value_type in (2, 3, 4, 15):
        return value_text
    return old_text


def records(store, items, count):
    db = sqlite3.connect(store)
    rows = db.execute("SELECT ItemId, Qualifier, MeasSequence, Value, ValueType, Unit, Valid, ScanMode "
                      "FROM MeasData WHERE MeasSequence >= 0 ORDER BY rowid").fetchall()
    db.close()
    out = []
    index = {}
    for item_id, qualifier, sequence, value, value_type, _unit, valid, scan_mode in rows:
        qualifier = qualifier or ""
        if not fetus_passes(qualifier, count) or item_id not in items or items[item_id][0] in SIMPSON:
            continue
        slot = sequence + 1
        key = (item_id, qualifier)
        if key in index:
            record = out[index[key]]
        else:
            record = {"id": item_id, "qualifier": rebuilt(qualifier), "slots": {}}
            out.append(record)
            index.setdefault((item_id, record["qualifier"]), len(out) - 1)
        if 0 <= slot <= 6:
            old_text = record["slots"].get(slot, ("",))[0]
            record["slots"][slot] = (slot_text(value or "", value_type, old_text), valid, items[item_id][1],
                                     0 if item_id in NO_SCAN_MODE else scan_mode)
    return out


def main():
    store, definitions, count = sys.argv[1], sys.argv[2], int(sys.argv[3])
    for record in records(store, read_items(definitions), count):
        slots = [record["slots"].get(k, ("", 0, 0, 0)) for k in range(1, 7)]
        value_type = 2 if any(s[0] for s in slots) else 1
        fields = [str(record["id"]), record["qualifier"], str(value_type)]
        fields += ["%s|%d|%d|%d" % s for s in slots]
        print("\t".join(fields))


if __name__ == "__main__":
    main()
