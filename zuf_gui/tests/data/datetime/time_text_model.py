#!/usr/bin/env python3
"""Every second of the day as a time editor shows it, after Python's strftime.

Prints "format seconds text" for the formats 0 (24-hour "%H:%M:%S"), 1 and 3
("%p %I:%M:%S") and 2 and 4 ("%I:%M:%S %p").
"""
import datetime

FORMS = {0: "%H:%M:%S", 1: "%p %I:%M:%S", 2: "%I:%M:%S %p", 3: "%p %I:%M:%S", 4: "%I:%M:%S %p"}


def main():
    midnight = datetime.datetime(2026, 1, 1)
    lines = []
    for fmt, form in FORMS.items():
        for second in range(86400):
            text = (midnight + datetime.timedelta(seconds=second)).strftime(form)
            lines.append("%d %d %s" % (fmt, second, text.replace(" ", "_")))
    print("\n".join(lines))


if __name__ == "__main__":
    main()
