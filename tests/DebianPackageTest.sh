#!/usr/bin/env bash
# The Debian package of a build, made and checked in a folder of that build's own, so that it
# never writes into the sources and two builds never share it.
#   DebianPackageTest.sh build    BUILD_DIR OUT_DIR   packs BUILD_DIR with CPack into OUT_DIR
#   DebianPackageTest.sh contents OUT_DIR PROGRAM     unpacks the package and runs what it holds;
#                                                     PROGRAM is the build's tarvino
#   DebianPackageTest.sh lintian  OUT_DIR             lintian finds no error in it
# Exit 77 (skipped) when a tool the step needs is not installed.
set -euo pipefail
export LC_ALL=C.UTF-8

needs() {
  for tool in "$@"; do
    command -v "$tool" >/dev/null 2>&1 || {
      echo "$tool is not installed: skipped"
      exit 77
    }
  done
}

failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

the_package() {
  [ -d "$1" ] || {
    echo "no package was built: skipped"
    exit 77
  }
  local found=("$1"/*.deb)
  [ "${#found[@]}" -eq 1 ] && [ -f "${found[0]}" ] || {
    echo "FAIL: not exactly one package in $1: ${found[*]}" >&2
    exit 1
  }
  echo "${found[0]}"
}

# Is the gzip file $1 free of a stored name and a time stamp (gzip -n)?
gzip_without_name_and_time() {
  local header
  header=$(od -An -tx1 -N8 "$1" | tr -d ' \n')
  # Bytes: 1f 8b, method 08, flags (bit 3 = a stored name), then four bytes of time stamp.
  [ "${header:0:6}" = 1f8b08 ] && [ $((0x${header:6:2} & 8)) -eq 0 ] && [ "${header:8:8}" = 00000000 ]
}

build() {
  local build_dir=$1 out=$2
  # A package of an earlier run must not stand in for this one's.
  rm -rf "$out"
  needs cpack dpkg-deb dpkg-shlibdeps file
  mkdir -p "$out"
  cpack --config "$build_dir/CPackConfig.cmake" -B "$out" >"$out/cpack.log" 2>&1 || {
    cat "$out/cpack.log" >&2
    exit 1
  }
  rm -rf "$out/_CPack_Packages"
  echo "built $(the_package "$out")"
}

check_control() {
  local deb=$1 version=$2
  [ "$(dpkg-deb -f "$deb" Package)" = tarvino ] || fail "the package is not named tarvino"
  [ "$(dpkg-deb -f "$deb" Version)" = "$version-1" ] || fail "Version is not $version-1"
  [ "$(dpkg-deb -f "$deb" Section)" = games ] || fail "Section is not games"
  [ "$(dpkg-deb -f "$deb" Priority)" = optional ] || fail "Priority is not optional"
  [ -n "$(dpkg-deb -f "$deb" Maintainer)" ] || fail "no Maintainer"
  local depends
  depends=$(dpkg-deb -f "$deb" Depends)
  for library in libc6 libstdc++6; do
    case ", $depends," in
      *", $library "* | *", $library,"*) ;;
      *) fail "Depends lacks $library: $depends" ;;
    esac
  done
  [ "$(dpkg-deb -f "$deb" Description | wc -l)" -ge 3 ] || fail "no long description"
}

check_files() {
  local root=$1 version=$2
  local listed
  listed=$(cd "$root" && find . -type f | sort)
  local wanted=(
    ./usr/games/tarvino ./usr/games/tarvino-diag ./usr/games/tarvino-sila
    ./usr/share/man/man6/tarvino.6.gz ./usr/share/man/man6/tarvino-diag.6.gz
    ./usr/share/man/man6/tarvino-sila.6.gz
    ./usr/share/doc/tarvino/copyright ./usr/share/doc/tarvino/changelog.Debian.gz
    ./usr/share/doc/tarvino/changelog.gz)
  [ "$listed" = "$(printf '%s\n' "${wanted[@]}" | sort)" ] ||
    fail "the package holds other files than expected:"$'\n'"$listed"
  for program in tarvino tarvino-diag tarvino-sila; do
    file "$root/usr/games/$program" | grep -q 'ELF.*, stripped' || fail "$program is not stripped"
  done
  for gz in "$root"/usr/share/man/man6/*.gz "$root"/usr/share/doc/tarvino/*.gz; do
    gzip -t "$gz" || fail "$gz is not a whole gzip file"
    gzip_without_name_and_time "$gz" || fail "$gz keeps a name or a time stamp (not gzip -n)"
  done
  grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' \
    "$root/usr/share/doc/tarvino/copyright" || fail "the copyright file is not machine-readable"
  zcat "$root/usr/share/doc/tarvino/changelog.Debian.gz" | head -1 | grep -q "^tarvino ($version-1) " ||
    fail "changelog.Debian.gz does not begin with version $version-1"
  if command -v man >/dev/null 2>&1; then
    MANWIDTH=80 man -l "$root/usr/share/man/man6/tarvino.6.gz" | grep -q 'Hra do plnych!' ||
      fail "man -l does not render the packed tarvino(6)"
  fi
}

check_programs() {
  local root=$1 version_line=$2 output status
  output=$("$root/usr/games/tarvino" --version </dev/null) || fail "usr/games/tarvino --version failed"
  [ "$output" = "$version_line" ] || fail "usr/games/tarvino --version printed \"$output\""
  status=0
  output=$("$root/usr/games/tarvino-diag" --help </dev/null) || status=$?
  [ "$status" -eq 0 ] || fail "usr/games/tarvino-diag --help ended with $status"
  grep -q '^pouziti: tarvino-diag SCENAR \[N\]$' <<<"$output" ||
    fail "usr/games/tarvino-diag --help printed no usage"
  grep -q '^  celaHra ' <<<"$output" || fail "usr/games/tarvino-diag --help lists no scenario"
  output=$("$root/usr/games/tarvino-sila" --version </dev/null) || fail "usr/games/tarvino-sila --version failed"
  [ "$output" = "tarvino-sila ${version_line##* }" ] || fail "usr/games/tarvino-sila --version printed \"$output\""
}

contents() {
  local out=$1 program=$2
  needs dpkg-deb file
  local deb version_line
  deb=$(the_package "$out")
  # Global: the trap runs after this function has returned.
  root=$(mktemp -d)
  trap 'rm -rf "$root"' EXIT
  dpkg-deb -x "$deb" "$root"
  version_line=$("$program" --version)
  check_control "$deb" "${version_line##* }"
  check_files "$root" "${version_line##* }"
  check_programs "$root" "$version_line"
  [ "$failures" -eq 0 ] || exit 1
  echo "checked $deb"
}

lint() {
  local out=$1
  needs lintian
  local deb report status=0
  deb=$(the_package "$out")
  report=$(lintian --fail-on error --display-info "$deb" 2>&1) || status=$?
  echo "$report"
  [ "$status" -eq 0 ] || {
    echo "FAIL: lintian reports an error (status $status)" >&2
    exit 1
  }
}

case "${1-}" in
  build) build "$2" "$3" ;;
  contents) contents "$2" "$3" ;;
  lintian) lint "$2" ;;
  *)
    echo "usage: DebianPackageTest.sh build BUILD_DIR OUT_DIR | contents OUT_DIR PROGRAM | lintian OUT_DIR" >&2
    exit 2
    ;;
esac
