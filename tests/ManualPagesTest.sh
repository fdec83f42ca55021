#!/usr/bin/env bash
# The manual pages render without a warning, name the version the programs print, and list every
# option (and, for tarvino-diag, every scenario) that the programs' own --help lists. Each scenario
# of tarvino-diag that its page says prints a text (a literal in .RB \(lq "..." \(rq) is run and
# must print it; one the page says prints nothing must print nothing; velkyTest2 prints its
# snapshots and nothing else.
#   ManualPagesTest.sh MAN_DIR PROGRAM...
# Each PROGRAM's page is MAN_DIR/<name of PROGRAM>.6. Exit 77 (skipped) without groff.
set -euo pipefail

man_dir=$1
shift
command -v groff >/dev/null 2>&1 || {
  echo "groff is not installed: the manual pages are not checked"
  exit 77
}
export LC_ALL=C.UTF-8
scratch=$(mktemp)
runs=$(mktemp -d)
trap 'rm -rf "$scratch" "$runs"' EXIT

failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

# The roff source of one section, from its .SH line to the next, with \- read as a plain hyphen.
section() {
  awk -v name="$2" '
    /^\.SH/ { inside = ($0 == ".SH " name || $0 == ".SH \"" name "\"") ; next }
    inside' "$1" | sed 's/\\-/-/g'
}

# The lines of a --help below its heading `Volby:` or `Scenare:` up to the next empty line.
help_block() {
  awk -v heading="$2" '$0 == heading { inside = 1; next } inside && $0 == "" { exit } inside' <<<"$1"
}

# The roff lines of the entry of `scenario` in the DESCRIPTION of `page`, up to the next entry.
scenario_entry() {
  section "$1" DESCRIPTION |
    awk -v name="$2" '/^\.(TP|PP|SS)/ { inside = 0; next }
      $0 == ".B " name || index($0, ".BI \"" name " \"") == 1 { inside = 1; next }
      inside'
}

# What the scenario `name` prints, run in a folder of its own without a terminal: `N` for the
# scenarios that take one, the answer N to the question of the six logs.
scenario_output() {
  local program=$1 name=$2 count=()
  case "$name" in
    testTridaKostkaFile) count=(20) ;;
    velkyTest2 | testRozhodnutiStat) count=(3) ;;
  esac
  rm -rf "$runs/$name" && mkdir "$runs/$name"
  (cd "$runs/$name" && printf 'N\n' | timeout 120 setsid -w "$program" "$name" "${count[@]}" 2>&1) || true
}

# Two throws of velkyTest2 3: each the heading and six sorted values, no line end after them.
snapshots=$'^(Vypis pole :\n([0-6] ){6}){2}$'

check_scenarios() {
  local program page=$2 name entry output literal
  program=$(realpath "$1")
  while read -r name; do
    entry=$(scenario_entry "$page" "$name")
    [ -n "$entry" ] || continue
    literals=$(sed -nE 's/^\.RB \\\(lq "(.*)" \\\(rq.*/\1/p' <<<"$entry")
    says_nothing=$(grep -c 'prints nothing' <<<"$entry" || true)
    if [ -z "$literals" ] && [ "$says_nothing" -eq 0 ]; then
      # Only a scenario that shows the game's own screens may leave its texts to tarvino(6).
      grep -q 'screens' <<<"$entry" || fail "$name: the page does not say what it prints"
      continue
    fi
    output=$(scenario_output "$program" "$name")
    while IFS= read -r literal; do
      [ -z "$literal" ] || grep -qF -- "$literal" <<<"$output" ||
        fail "$name: the page says it prints \"$literal\", which it does not: $(head -c 300 <<<"$output")"
    done <<<"$literals"
    if [ "$says_nothing" -gt 0 ] && [ -n "$output" ]; then
      fail "$name: the page says it prints nothing, but it prints: $(head -c 300 <<<"$output")"
    fi
    if [ "$name" = velkyTest2 ] && ! [[ "$output" =~ $snapshots ]]; then
      fail "velkyTest2 3: not two snapshots and nothing else: $(head -c 300 <<<"$output")"
    fi
  done < <(help_block "$("$program" --help)" "Scenare:" | awk '{ print $1 }')
}

for program in "$@"; do
  name=$(basename "$program")
  page="$man_dir/$name.6"
  if [ ! -f "$page" ]; then
    fail "$name: no manual page $page"
    continue
  fi

  for device in utf8 ascii; do
    warnings=$(groff -ww -z -man -T"$device" "$page" 2>&1) || fail "$name: groff -T$device failed"
    [ -z "$warnings" ] || fail "$name: groff -ww -T$device warns: $warnings"
  done
  if command -v man >/dev/null 2>&1; then
    # As lintian reads a page: man with groff's warnings, 80 columns.
    rendered=$(MANWIDTH=80 MANROFFSEQ='' man --warnings -E UTF-8 -l "$page" 2>"$scratch") ||
      fail "$name: man -l failed"
    [ ! -s "$scratch" ] || fail "$name: man -l warns: $(cat "$scratch")"
    version=$("$program" --version)
    grep -qF "tarvino ${version##* }" <<<"$rendered" ||
      fail "$name: the page does not show the version that $name --version prints ($version)"
  fi

  grep -qF ".TH $(sed 's/-/\\-/g' <<<"${name^^}") 6 " "$page" || fail "$name: .TH is not ${name^^} in section 6"
  section "$page" NAME | grep -q "^${name} - " || fail "$name: NAME does not begin with \"$name \\-\""
  for wanted in SYNOPSIS DESCRIPTION OPTIONS "EXIT STATUS" "SEE ALSO"; do
    [ -n "$(section "$page" "$wanted")" ] || fail "$name: no section $wanted"
  done

  help=$("$program" --help)
  # The tags of the entries of OPTIONS: the line after each .TP.
  options=$(section "$page" OPTIONS | awk 'tag { print; tag = 0 } /^\.TP/ { tag = 1 }')
  while read -r option; do
    grep -qE -- "(^|[^-a-z])${option}([^-a-z]|\$)" <<<"$options" ||
      fail "$name: option $option of --help has no entry in OPTIONS"
  # The left column of each row: "-h, --help", "--csv SOUBOR".
  done < <(help_block "$help" "Volby:" | sed -E 's/^  //; s/  .*//' | grep -oE -- '--?[a-z][-a-z]*')
  if [ "$name" = tarvino-diag ]; then
    scenarios=$(section "$page" DESCRIPTION)
    while read -r scenario; do
      grep -qE "^\.BI? \"?${scenario}( |\"|\$)" <<<"$scenarios" ||
        fail "$name: scenario $scenario of --help is not described"
    done < <(help_block "$help" "Scenare:" | awk '{ print $1 }')
    check_scenarios "$program" "$page"
  fi
done

[ "$failures" -eq 0 ] || exit 1
echo "checked the manual pages of: $*"
