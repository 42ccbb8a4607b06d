#!/usr/bin/env bash
# Runs the same Lennard-Jones liquid (bench/worlds/lj-liquid.vxw) in LAMMPS
# (serial) and in talvex-cli, and prints both rates in atom-steps per second
# and their ratio, measured in the same run.
#
# The case: 496 atoms of 40 amu in 2D, eqm_sepn 0.38 nm (sigma 0.3385 nm),
# well depth 1 kJ/mol, cut-off 2.5 sigma unshifted, T* = 1 (120.3 K), a 0.5 nm
# neighbour skin and reflecting walls. Both start from the positions and
# velocities written in the world file.
#
# The walls form a square of side 9.01 nm, but Talvex keeps a molecule's
# centre one radius away from a wall: LAMMPS is given the square the centres
# can reach (side 9.01 nm less two radii, read from the world file), so that
# both simulate the same density. The time step is the one Talvex chooses
# itself for this liquid (its automatic step, 10 fs here); LAMMPS uses the same.
#
# usage: bench/compare-lammps.sh [STEPS]   (default 20000)
set -euo pipefail
cd "$(dirname "$0")/.."
steps=${1:-20000}
world=bench/worlds/lj-liquid.vxw

if ! command -v lmp >/dev/null 2>&1; then
  if [ "$(id -u)" = 0 ]; then
    apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq lammps >/dev/null
  else
    echo "LAMMPS (lmp) is missing; install Debian's lammps package" >&2
    exit 1
  fi
fi
cli=build/cli/talvex-cli
[ -x "$cli" ] || make build >/dev/null

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT; [ -n "${KEEP:-}" ] && trap - EXIT

# LAMMPS in real units: Angstrom, fs, kcal/mol, g/mol; 1 m/s = 1e-5 A/fs.
awk '
  /^objtype mol/ {
    for (i = 1; i <= NF; ++i) if ($i == "radius") radius = $(i + 1)
  }
  /^mol "argon"/ {
    for (i = 1; i <= NF; ++i) v[$i] = $(i + 1)
    n++; x[n] = v["x"] * 10; y[n] = v["y"] * 10; vx[n] = v["vx"] * 1e-5; vy[n] = v["vy"] * 1e-5
  }
  END {
    print "LAMMPS data file written from lj-liquid.vxw\n"
    print n " atoms\n1 atom types\n"
    # The walls at +-45.05 A less one radius: where the centres can go.
    reach = 45.05 - radius * 10
    printf "%.8g %.8g xlo xhi\n%.8g %.8g ylo yhi\n-0.5 0.5 zlo zhi\n\n", -reach, reach, -reach, reach
    print "Masses\n\n1 40\n\nAtoms # atomic\n"
    for (i = 1; i <= n; ++i) printf "%d 1 %.8g %.8g 0\n", i, x[i], y[i]
    print "\nVelocities\n"
    for (i = 1; i <= n; ++i) printf "%d %.8g %.8g 0\n", i, vx[i], vy[i]
  }' "$world" > "$work/lj.data"

cat > "$work/in.lj" <<IN
units real
dimension 2
boundary f f p
atom_style atomic
read_data $work/lj.data
# epsilon 1 kJ/mol in kcal/mol, sigma 3.385 A, cut-off 2.5 sigma, unshifted
pair_style lj/cut 8.4625
pair_coeff 1 1 0.2390057 3.385
pair_modify shift no
neighbor 5.0 bin
neigh_modify every 1 delay 0 check yes
fix walls all wall/reflect xlo EDGE xhi EDGE ylo EDGE yhi EDGE
fix integrate all nve
fix flat all enforce2d
timestep 10
thermo 0
run $steps
IN

lammps_seconds=$(cd "$work" && lmp -in in.lj -log none -screen none -echo none >/dev/null 2>&1; \
  lmp -in in.lj -log log.lammps -echo none > /dev/null && \
  awk '/^Loop time of/ {print $4}' log.lammps)

# LAMMPS reports its loop time (the steps, without reading the data and
# setting up); talvex-cli --timing reports the same for its steps. The whole
# talvex-cli process (start, reading the world, the steps, exit) is timed too.
# The clock is the shell's own: a `date` process around the run would add
# its own start-up to the figure.
duration=$(awk -v s="$steps" 'BEGIN {printf "%.10g", s * 1e-5}')
start=$EPOCHREALTIME
"$cli" run "$world" --for "$duration" --every "$duration" --timing > /dev/null 2> "$work/timing"
end=$EPOCHREALTIME
talvex_process=$(awk -v a="$start" -v b="$end" 'BEGIN {print b - a}')
talvex_seconds=$(awk '/steps in/ {print $(NF - 1)}' "$work/timing")

awk -v s="$steps" -v n=496 -v l="$lammps_seconds" -v t="$talvex_seconds" -v p="$talvex_process" 'BEGIN {
  lr = s * n / l; tr = s * n / t
  printf "steps: %d, atoms: %d\n", s, n
  printf "LAMMPS serial: %.3g s, %.3g atom-steps/s\n", l, lr
  printf "talvex-cli:    %.3g s, %.3g atom-steps/s\n", t, tr
  printf "talvex-cli whole process: %.3g s\n", p
  printf "ratio talvex / LAMMPS: %.2f\n", tr / lr
  printf "ratio with the whole talvex-cli process: %.2f\n", l / p
}'
