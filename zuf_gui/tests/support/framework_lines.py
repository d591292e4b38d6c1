"""The pixels of a straight line in the order the GUI toolkit's line walk
visits them, shared by the reference-picture scripts of the test folders."""


def segment(p, q):
    """The pixels of a straight line from p to q, in the order they are walked."""
    (x1, y1), (x2, y2) = p, q
    if x1 == x2:
        step = 1 if y2 >= y1 else -1
        return [(x1, y) for y in range(y1, y2 + step, step)]
    if y1 == y2:
        step = 1 if x2 >= x1 else -1
        return [(x, y1) for x in range(x1, x2 + step, step)]
    adx, ady = abs(x2 - x1), abs(y2 - y1)
    out = []
    if adx > ady:
        if x1 > x2:
            x1, y1, x2, y2 = x2, y2, x1, y1
        ystep = 1 if y2 > y1 else -1
        d, y = 2 * ady - adx, y1
        out.append((x1, y))
        for x in range(x1 + 1, x2 + 1):
            moved = d >= 0
            if moved:
                y += ystep
            out.append((x, y))
            d += 2 * (ady - adx) if moved else 2 * ady
    else:
        if y1 > y2:
            x1, y1, x2, y2 = x2, y2, x1, y1
        xstep = 1 if x2 > x1 else -1
        d, x = 2 * adx - ady, x1
        out.append((x, y1))
        for y in range(y1 + 1, y2 + 1):
            moved = d >= 0
            if moved:
                x += xstep
            out.append((x, y))
            d += 2 * (adx - ady) if moved else 2 * adx
    return out
