#!/usr/bin/python3
"""Writes affine_products.txt: pairs of seeded random matrices and the matrix
of the first followed by the second, as numpy computes the product of their
3x3 forms for row vectors [x y 1]."""
import random
import numpy as np

def as3(m):
    sx, shy, shx, sy, tx, ty = m
    return np.array([[sx, shy, 0.0], [shx, sy, 0.0], [tx, ty, 1.0]])

def main():
    rng = random.Random(93)
    with open("affine_products.txt", "w") as out:
        for _ in range(40):
            a = [rng.uniform(-5, 5) for _ in range(6)]
            b = [rng.uniform(-5, 5) for _ in range(6)]
            p = as3(a) @ as3(b)
            r = [p[0, 0], p[0, 1], p[1, 0], p[1, 1], p[2, 0], p[2, 1]]
            out.write(" ".join("%.17g" % v for v in a + b + r) + "\n")

main()
