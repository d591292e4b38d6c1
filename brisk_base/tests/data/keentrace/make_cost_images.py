#!/usr/bin/python3
# Writes cost_images.txt: a small random 8-bit image and the tracer's cost
# images computed independently with NumPy (forward differences, gradient
# magnitude, the 5 x 5 second-derivative kernel, the local cost).
# Format: "W H", then H rows of pixels, then for each of gx, gy, mag, lap,
# cost a name line and H rows of values (row y, column x).
import numpy as np

rng = np.random.default_rng(33)
W, H = 9, 7
img = rng.integers(0, 256, size=(H, W)).astype(np.float32)
img[1:4, 1:4] = 100.0  # a flat patch, where the second-derivative term is 0
img[0:5, 4:9] = 50.0   # a flat 5 x 5 block: its centre has a zero response

gx = np.zeros((H, W), np.float32)
gy = np.zeros((H, W), np.float32)
gx[:H - 1, :W - 1] = img[:H - 1, 1:] - img[:H - 1, :W - 1]
gy[:H - 1, :W - 1] = img[1:, :W - 1] - img[:H - 1, :W - 1]
mag = np.sqrt(gx * gx + gy * gy).astype(np.float32)
k = np.array([[-2, -4, -4, -4, -2], [-4, 0, 8, 0, -4], [-4, 8, 24, 8, -4],
              [-4, 0, 8, 0, -4], [-2, -4, -4, -4, -2]], np.float32)
lap = np.zeros((H, W), np.float32)
for y in range(2, H - 2):
    for x in range(2, W - 2):
        s = float((img[y - 2:y + 3, x - 2:x + 3] * k).sum())
        lap[y, x] = 0.01 if s != 0.0 else 0.0
cost = (np.float32(0.99) / (np.float32(0.1) * mag + np.float32(1.0)) + lap).astype(np.float32)

with open("cost_images.txt", "w") as f:
    f.write(f"{W} {H}\n")
    for row in img.astype(int):
        f.write(" ".join(str(v) for v in row) + "\n")
    for name, a in (("gx", gx), ("gy", gy), ("mag", mag), ("lap", lap), ("cost", cost)):
        f.write(name + "\n")
        for row in a:
            f.write(" ".join(repr(float(v)) for v in row) + "\n")
