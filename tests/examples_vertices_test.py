#!/usr/bin/env python3
"""The classic curves' design files (data/examples/) hold each vertex at its exact value
rounded once to the nearest extended number (64-bit significand, ties to even): the value
is worked out here in exact rational arithmetic, and sqrt(2) and sqrt(3) to 100 digits, and each
coordinate the file gives must read to the same number."""
import json
import sys
from decimal import Decimal, getcontext
from fractions import Fraction
from pathlib import Path

getcontext().prec = 100
SQRT2 = Fraction(Decimal(2).sqrt())  # 100 digits: far closer than any rounding here needs
SQRT3 = Fraction(Decimal(3).sqrt())

def nearest_extended(value):
    """The extended number nearest to the Fraction `value`; also how far from halfway it
    was, in units of the last place, so that a value too near a tie can be refused."""
    if value == 0:
        return Fraction(0), Fraction(1, 2)
    magnitude = abs(value)
    exponent = magnitude.numerator.bit_length() - magnitude.denominator.bit_length()
    while magnitude >= Fraction(2) ** (exponent + 1):
        exponent += 1
    while magnitude < Fraction(2) ** exponent:
        exponent -= 1
    scaled = magnitude * Fraction(2) ** (63 - exponent)  # in [2^63, 2^64)
    whole = scaled.numerator // scaled.denominator
    rest = scaled - whole
    if rest > Fraction(1, 2) or (rest == Fraction(1, 2) and whole % 2 == 1):
        whole += 1
    sign = 1 if value > 0 else -1
    return sign * whole * Fraction(2) ** (exponent - 63), abs(rest - Fraction(1, 2))

def grid(points, parts):
    """Points (i, j) in 1/parts of the base, j upwards from the base line, in the
    template's picture, whose base runs from (50, 50) to (150, 50) and whose y is down."""
    unit = Fraction(100, parts)
    return [(50 + unit * i, 50 - unit * j) for i, j in points]

def eisenstein(points):
    """Points (a, b) of the triangular lattice: a in 1/14 of the base, b in sqrt(3)/14 upwards."""
    return [(50 + Fraction(100, 14) * a, 50 - Fraction(100, 14) * b * SQRT3) for a, b in points]

F = Fraction
KOCH_PEAK = 50 - 50 * SQRT3 / 3
EXAMPLES = {
    "koch-curve": [grid([(0, 0), (1, 0)], 3) + [(F(100), KOCH_PEAK)] + grid([(2, 0), (3, 0)], 3)],
    "koch-snowflake": [grid([(0, 0), (1, 0)], 3) + [(F(100), KOCH_PEAK)] + grid([(2, 0), (3, 0)], 3)],
    "quadratic-koch": [grid([(0, 0), (1, 0), (1, 1), (2, 1), (2, 0), (3, 0)], 3)],
    "minkowski-sausage": [grid([(0, 0), (1, 0), (1, 1), (2, 1), (2, 0), (2, -1), (3, -1), (3, 0), (4, 0)], 4)],
    "minkowski-island": [grid([(0, 0), (1, 0), (1, 1), (2, 1), (2, 0), (2, -1), (3, -1), (3, 0), (4, 0)], 4)],
    "levy-c": [grid([(0, 0), (1, 1), (2, 0)], 2)],
    "heighway-dragon": [grid([(0, 0), (1, 1), (2, 0)], 2), grid([(0, 0), (1, -1), (2, 0)], 2)],
    "heighway-dragon-one-template": [grid([(0, 0), (1, -1), (2, 0)], 2)],
    "terdragon": [[(F(50), F(50)), (F(100), KOCH_PEAK), (F(100), 100 - KOCH_PEAK), (F(150), F(50))]],
    "sierpinski-arrowhead": [[(F(50), F(50)), (F(75), 50 - 25 * SQRT3), (F(125), 50 - 25 * SQRT3), (F(150), F(50))]],
    "peano": [grid([(0, 0), (1, 0), (1, 1), (2, 1), (2, 0), (1, 0), (1, -1), (2, -1), (2, 0), (3, 0)], 3)],
    "gosper-flowsnake": [eisenstein([(0, 0), (5, 1), (9, -1), (4, -2), (3, -5), (8, -4), (13, -3), (14, 0)])],
    "cantor-dust": [grid([(0, 0), (1, 0), (2, 0), (3, 0)], 3)],
    "tree": [[(F(50), F(50)), (F(100), F(50)), (100 + 25 * SQRT2, 50 - 25 * SQRT2), (F(100), F(50)),
              (100 + 25 * SQRT2, 50 + 25 * SQRT2), (F(100), F(50)), (F(150), F(50))]],
}

def main(folder, names):
    failures = []
    for name in names:
        if name not in EXAMPLES:
            failures.append(f"{name}: no vertices to compare with")
            continue
        design = json.loads((Path(folder) / f"{name}.tarvelina").read_text(encoding="utf-8"),
                            parse_float=lambda text: Fraction(Decimal(text)), parse_int=Fraction)
        templates = [t for t in design["templates"] if t["on"]]
        if len(templates) != len(EXAMPLES[name]):
            failures.append(f"{name}: {len(templates)} templates on")
            continue
        for number, (template, expected) in enumerate(zip(templates, EXAMPLES[name]), 1):
            if len(template["vertices"]) != len(expected):
                failures.append(f"{name}, template {number}: {len(template['vertices'])} vertices")
                continue
            for index, (vertex, want) in enumerate(zip(template["vertices"], expected)):
                for axis, written, exact in zip("xy", vertex, want):
                    rounded, margin = nearest_extended(Fraction(exact))
                    assert margin > Fraction(1, 10 ** 60), "too near a tie to tell"
                    if nearest_extended(written)[0] != rounded:
                        failures.append(f"{name}, template {number}, vertex {index} {axis}: {float(written)!r}")
    for failure in failures:
        print(failure)
    return 1 if failures else 0

if __name__ == "__main__":
    sys.exit(main(sys.argv[1], sys.argv[2].split(",")))
