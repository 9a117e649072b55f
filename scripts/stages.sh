# Sourced by the test scripts: `stage NAME COMMAND...` runs one stage and
# records its wall time and the CPU time (user + system) of everything it ran;
# `stage_report` prints one line per stage. The report also goes out when a
# stage fails, so a CI log shows where the time went up to the failure.
zat_stage_lines=()
zat_build_cpu=0

zat_times_file="$(mktemp)"

zat_children_cpu() {
  # Sets zat_cpu_now to the user + system seconds of every finished child so
  # far (`times` must run in this shell: in a command substitution it would
  # see only the substitution's own children).
  local line
  times >"$zat_times_file"
  line="$(tail -n 1 "$zat_times_file")"
  zat_cpu_now="$(awk -v l="$line" 'BEGIN {
    n = split(l, f, " "); s = 0
    for (i = 1; i <= n; i++) { split(f[i], p, "m"); sub("s", "", p[2]); s += p[1] * 60 + p[2] }
    printf "%.1f", s }')"
}

stage() {
  local name="$1"; shift
  local t0 c0 t1 c1 wall cpu status=0
  t0="$(date +%s.%N)"; zat_children_cpu; c0="$zat_cpu_now"
  "$@" || status=$?
  t1="$(date +%s.%N)"; zat_children_cpu; c1="$zat_cpu_now"
  wall="$(awk -v a="$t0" -v b="$t1" 'BEGIN { printf "%.1f", b - a }')"
  cpu="$(awk -v a="$c0" -v b="$c1" 'BEGIN { printf "%.1f", b - a }')"
  zat_stage_lines+=("$(printf 'stage %-22s wall %8ss  cpu %9ss' "$name" "$wall" "$cpu")")
  if [[ "$name" == build* ]]; then
    zat_build_cpu="$(awk -v a="$zat_build_cpu" -v b="$cpu" 'BEGIN { printf "%.1f", a + b }')"
  fi
  if [[ $status -ne 0 ]]; then
    zat_stage_lines+=("stage $name FAILED (exit $status)")
    return $status
  fi
}

stage_report() {
  local lines kloc
  echo "---- stages (wall = elapsed, cpu = user + system of every process it ran)"
  printf '%s\n' "${zat_stage_lines[@]}"
  lines="$(git ls-files '*.cpp' '*.h' 2>/dev/null | xargs cat 2>/dev/null | wc -l)"
  kloc="$(awk -v l="$lines" 'BEGIN { printf "%.1f", l / 1000 }')"
  echo "compile cpu ${zat_build_cpu}s over ${kloc}k lines of C++ (.cpp and .h, tests included):" \
    "$(awk -v c="$zat_build_cpu" -v k="$kloc" 'BEGIN { if (k > 0) printf "%.2f", c / k; else print "-" }')s per 1,000 lines"
  rm -f "$zat_times_file"
}
