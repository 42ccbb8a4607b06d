#!/usr/bin/env python3
"""Writes the reference worlds of the benchmarks into bench/worlds/.

Each world holds 496 molecules on a square lattice inside four elastic walls,
with velocities drawn from the two-dimensional Maxwell-Boltzmann distribution
by a fixed seed, written out explicitly so that a world does not depend on the
program's random sequence.
"""
import math
import random
from pathlib import Path

AMU = 1.66056e-27
BOLTZMANN = 1.38066e-23
COUNT = 496
OUT = Path(__file__).resolve().parent / "worlds"


def thermal_velocity(rng, temperature, mass):
    speed = math.sqrt(-math.log(1 - rng.random()) * 2 * BOLTZMANN * temperature / (mass * AMU))
    angle = 2 * math.pi * rng.random()
    return speed * math.cos(angle), speed * math.sin(angle)


def lattice(side, count):
    per_row = math.ceil(math.sqrt(count))
    spacing = side / per_row
    points = []
    for k in range(count):
        row, column = divmod(k, per_row)
        points.append((-side / 2 + spacing * (column + 0.5), -side / 2 + spacing * (row + 0.5)))
    return points


def world(name, side, types, interaction_lines, temperature, header=()):
    """types: list of (name, mass, radius, count)."""
    rng = random.Random(1234)
    half = side / 2
    margin = 0.25
    lines = [f"temperature {temperature:g}",
             f"sim_size left {-half - margin:g} bottom {-half - margin:g} "
             f"width {side + 2 * margin:g} height {side + 2 * margin:g}"]
    lines += list(header)
    for type_name, mass, radius, _ in types:
        lines.append(f'objtype mol name "{type_name}" mass {mass:g} radius {radius:g}')
    lines.append('objtype wall name "box" elastic')
    corners = [(-half, -half), (half, -half), (half, half), (-half, half)]
    for (x1, y1), (x2, y2) in zip(corners, corners[1:] + corners[:1]):
        lines.append(f'wall "box" x1 {x1:g} y1 {y1:g} x2 {x2:g} y2 {y2:g}')
    total = sum(t[3] for t in types)
    points = lattice(side, total)
    # Interleave the types over the lattice so that they are mixed.
    order = []
    remaining = [t[3] for t in types]
    while any(remaining):
        for index, left in enumerate(remaining):
            if left:
                order.append(index)
                remaining[index] -= 1
    ids = [0] * len(types)
    for (x, y), index in zip(points, order):
        type_name, mass, _, _ = types[index]
        ids[index] += 1
        vx, vy = thermal_velocity(rng, temperature, mass)
        lines.append(f'mol "{type_name}" id {ids[index]} x {x:.6g} y {y:.6g} vx {vx:.6g} vy {vy:.6g}')
    lines += interaction_lines
    (OUT / name).write_text("".join(line + ";\n" for line in lines))


def side_for_area_fraction(types, fraction):
    area = sum(count * math.pi * radius * radius for _, _, radius, count in types)
    return math.sqrt(area / fraction)


def main():
    OUT.mkdir(parents=True, exist_ok=True)
    argon = [("argon", 40, 0.07, COUNT)]
    world("dilute-gas.vxw", side_for_area_fraction(argon, 0.05), argon, [], 300)
    world("dense-fluid.vxw", side_for_area_fraction(argon, 0.5), argon, [], 300)
    lj = [("argon", 40, 0.17, COUNT)]
    world("lj-liquid.vxw", 9.01, lj,
          ['interaction lennard_jones_int objtype1 "argon" objtype2 "argon" '
           "welldepth 1 eqm_sepn 0.38 cutoff 0.84625 max_pe 500"], 120.3)
    mixed = [("helium", 4, 0.05, COUNT // 2), ("krypton", 84, 0.1, COUNT // 2)]
    world("mixed.vxw", side_for_area_fraction(mixed, 0.2), mixed, [], 300)
    # The dilute gas again, measured and controlled: monitors of every control
    # kind, a piston, a reaction and two graphs, to show what they cost. The
    # fixer holds its box at the gas density; the small sink drains the world
    # slowly, so the benchmark runs a fixed number of steps.
    controlled = [("argon", 40, 0.07, 480)]
    side = side_for_area_fraction(argon, 0.05)
    half = side / 2
    world("controlled.vxw", side, controlled,
          ['objtype mol name "product" mass 40 radius 0.07',
           'interaction mol_mol_reactive_int objtype1 "argon" objtype2 "argon" product1 "product" barrier 30',
           'objtype monitor name "probe"', 'objtype monitor name "fix" fixer',
           'objtype monitor name "heat" heater', 'objtype monitor name "sink" destructor',
           f'monitor "probe" xleft {-half:g} xright {half:g} ytop {half:g} ybottom {-half:g}',
           'monitor "fix" xleft -3 xright -1 ytop 3 ybottom 1 moltype "argon" fixt 300 fixdens 3.1',
           'monitor "heat" xleft 1 xright 3 ytop 3 ybottom 1 power_on 100',
           'monitor "sink" xleft 1 xright 1.3 ytop -1 ybottom -1.3',
           'objtype wall name "steel" elastic',
           'objtype piston name "lid" walltype "steel" vertical mass 5000 const_press 0.001',
           f'piston "lid" xleft {-half + 0.01:g} ytop {half - 0.1:g} xright {half - 0.01:g} ybottom {half - 0.4:g} '
           f'xlrest {-half + 0.01:g} ytrest {half - 0.1:g}',
           'objtype graph name "plots"',
           f'graph "plots" xleft {-half:g} xright 0 ytop {half:g} ybottom 0 xdata "sim:time" ydata "probe:1:temperature"',
           f'graph "plots" xleft 0 xright {half:g} ytop {half:g} ybottom 0 xdata "sim:time" ydata "probe:1:total_pressure"'],
          300)


if __name__ == "__main__":
    main()
