#!/usr/bin/env python3
"""Reads a touch-panel layout file with xml.etree by the layout rules and
prints its nodes in the dump form the layout tests compare against.

usage: read_layout.py FILE SECOND_SCREEN_WIDTH SECOND_SCREEN_HEIGHT
"""
import re
import sys
import xml.etree.ElementTree as ET


def value(element, name, low, high):
    text = element.get(name, "")
    if text == "":
        return -1
    match = re.match(r"\s*([+-]?\d+)", text)
    number = int(match.group(1)) if match else 0
    number = max(-2**31, min(2**31 - 1, number))
    return number if low <= number <= high else -1


def rect(element, width, height):
    x = value(element, "x", 0, width)
    y = value(element, "y", 0, height)
    w = value(element, "width", 0, width)
    h = value(element, "height", 0, height)
    return "%d,%d,%d,%d" % (x, y, x + w, y + h)


def main():
    path, width, height = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
    root = ET.parse(path).getroot()
    app_name = ""
    zones = []
    for application in root:
        app_name = application.get("AppName", "")
        for zone in application:
            if zone.tag != "Zone":
                continue
            lines = ["zone %s|%s|%s|%s" % (zone.get("ZoneName", ""), zone.get("type", ""),
                                          zone.get("UiStyle", ""), rect(zone, width, height))]
            data, fixed = [], []
            for part in zone:
                for widget in part:
                    if widget.tag != "Widget":
                        continue
                    position = value(widget, "Position", 0, 1024)
                    if part.tag == "Data":
                        data.append("data %d|%s|0" % (position, rect(widget, width, height)))
                    elif part.tag == "Reservation":
                        params = {}
                        for param in widget:
                            if param.tag == "Param":
                                params[param.get("Key", "")] = param.get("Value", "") or "yes"
                        joined = ";".join("%s=%s" % (k, params[k]) for k in sorted(params))
                        fixed.append("res %d|%s|%s|%s" % (position, widget.get("WidgetType", ""),
                                                          widget.get("Title", ""), joined))
            zones.append("\n".join(lines + data + fixed))
    print("app " + app_name)
    for zone in zones:
        print(zone)


if __name__ == "__main__":
    main()
