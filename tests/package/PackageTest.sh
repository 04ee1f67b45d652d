#!/usr/bin/env bash
# Installs the build into a scratch prefix and builds the Debian package, then checks that each
# copy holds what a desktop expects and that the game runs from it, moved away from where it was
# made: it must find its data beside itself, never in the source or build tree.
#   PackageTest.sh BUILD_DIR SOURCE_DIR VERSION CMAKE CPACK
set -euo pipefail
build=$1 source=$2 version=$3 cmake=$4 cpack=$5
id=io.github.glumhop.Glumhop

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

# Whether the tree is a git checkout of its own: --version then names one of its commits (the
# one built, which may lag behind HEAD until the next build), else "unknown".
in_git=no
if command -v git >/dev/null &&
  top=$(git -C "$source" rev-parse --show-toplevel 2>/dev/null) &&
  [ "$(realpath "$top")" = "$(realpath "$source")" ]; then
  in_git=yes
fi
check_version_line() {  # name, the output of --version
  local name=$1 out=$2 commit
  if [[ ! "$out" =~ ^Glumhop\ ${version//./\\.}\ \(commit\ ([0-9a-f]+|unknown)\)$ ]]; then
    fail "$name: --version says '$out'"
    return
  fi
  commit=${BASH_REMATCH[1]}
  if [ "$in_git" = yes ]; then
    git -C "$source" rev-parse --quiet --verify "$commit^{commit}" >/dev/null ||
      fail "$name: --version names '$commit', no commit of $source"
  else
    [ "$commit" = unknown ] || fail "$name: --version names '$commit' outside a git checkout"
  fi
}

png_size() {  # width x height from the PNG header
  local w h
  w=$(od -An -tu1 -j16 -N4 "$1" | awk '{print $1*16777216 + $2*65536 + $3*256 + $4}')
  h=$(od -An -tu1 -j20 -N4 "$1" | awk '{print $1*16777216 + $2*65536 + $3*256 + $4}')
  echo "${w}x${h}"
}

check_tree() {  # prefix: the files of an install
  local p=$1 f
  for f in glumhop glumhop-save glumhop-tables; do
    [ -x "$p/bin/$f" ] || fail "$p/bin/$f is missing"
  done
  local want have
  want=$(find "$source/content/tables" -maxdepth 1 -name '*.json' | wc -l)
  have=$(find "$p/share/glumhop/tables" -maxdepth 1 -name '*.json' 2>/dev/null | wc -l)
  [ "$want" -gt 0 ] && [ "$want" = "$have" ] || fail "$p: $have tables installed, $want in the source"
  "$p/bin/glumhop-tables" validate "$p/share/glumhop/tables" >/dev/null ||
    fail "$p: the installed tables do not validate"
  [ -f "$p/share/glumhop/art/Foothold.atlas.json" ] || fail "$p: no art in share/glumhop/art"
  [ -f "$p/share/glumhop/art/icons/glumhop-128.png" ] || fail "$p: no window icon in the art"
  [ -n "$(find "$p/share/glumhop/sounds" -name '*.ogg' 2>/dev/null)" ] ||
    fail "$p: no music in share/glumhop/sounds"
  [ -n "$(find "$p/share/glumhop/sounds" -name '*.wav' 2>/dev/null)" ] ||
    fail "$p: no effects in share/glumhop/sounds"
  [ -z "$(find "$p/share/glumhop" -name '.drawn' -o -name '.made')" ] ||
    fail "$p: build stamps were installed"

  local desktop=$p/share/applications/$id.desktop
  if [ -f "$desktop" ]; then
    grep -qx 'Categories=Game;ArcadeGame;' "$desktop" || fail "$desktop: not in Game;ArcadeGame;"
    grep -qx "Icon=$id" "$desktop" || fail "$desktop: icon is not $id"
    if command -v desktop-file-validate >/dev/null; then
      desktop-file-validate "$desktop" || fail "$desktop does not validate"
    fi
  else
    fail "$desktop is missing"
  fi
  local size icon
  for size in 48 128 256 512; do
    icon=$p/share/icons/hicolor/${size}x${size}/apps/$id.png
    if [ -f "$icon" ]; then
      [ "$(png_size "$icon")" = "${size}x${size}" ] || fail "$icon is $(png_size "$icon")"
    else
      fail "$icon is missing"
    fi
  done
  local meta=$p/share/metainfo/$id.metainfo.xml
  if [ -f "$meta" ]; then
    grep -q "<release version=\"$version\"" "$meta" || fail "$meta: no release $version"
    grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$meta" ||
      fail "$meta does not launch $id.desktop"
    if command -v appstreamcli >/dev/null; then
      appstreamcli validate --no-net "$meta" >/dev/null || {
        appstreamcli validate --no-net "$meta" >&2 || true
        fail "$meta does not validate"
      }
    fi
  else
    fail "$meta is missing"
  fi
  grep -q '^Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/$' \
    "$p/share/doc/glumhop/copyright" 2>/dev/null || fail "$p: no copyright file in share/doc/glumhop"
  local manual=$p/share/man/man6/glumhop.6
  if [ -f "$manual" ]; then
    grep -q "^\.TH GLUMHOP 6 .*Glumhop $version" "$manual" || fail "$manual: not for $version"
    if command -v groff >/dev/null; then
      local warnings
      warnings=$(groff -man -Tutf8 -ww -z "$manual" 2>&1)
      [ -z "$warnings" ] || fail "$manual: $warnings"
    fi
  else
    fail "$manual is missing"
  fi
}

run_game() {  # prefix, name: the game starts and ends the normal way from the copy
  local p=$1 name=$2
  local data=$scratch/data-$name xdg=$scratch/xdg-$name
  mkdir -p "$data" "$xdg"
  # From an unrelated folder, so nothing is found by the working directory either.
  if ! (cd "$scratch" && "$p/bin/glumhop" --headless --frames 60 --data-dir "$data" \
    >"$scratch/$name.out" 2>&1); then
    cat "$scratch/$name.out" >&2
    fail "$name: the game did not run 60 frames from $p"
  fi
  local log=$data/glumhop.log share=$p/share/glumhop
  grep -qF "packaged data: tables $share/tables, art $share/art, sounds $share/sounds" "$log" ||
    fail "$name: the game did not take its data from $share: $(grep 'packaged data' "$log")"
  if grep -E '\] \[(error|critical)\]|\] \[warning\] art:' "$log" >&2; then
    fail "$name: the log has errors"
  fi
  grep -q "quit after 60 frames" "$log" || fail "$name: the run did not end after 60 frames"

  local out
  out=$(cd "$scratch" && "$p/bin/glumhop" --version)
  check_version_line "$name" "$out"
  out=$(cd "$scratch" && XDG_DATA_HOME=$xdg "$p/bin/glumhop" --version --verbose)
  local line
  for line in "program:        $p/bin/glumhop" "packaged data:  $share" \
    "settings file:  $p/bin/glumhop-settings.json" "data folder:    $xdg/glumhop"; do
    grep -qxF "$line" <<<"$out" || fail "$name: --version --verbose lacks '$line': $out"
  done
  [ ! -e "$xdg/glumhop" ] || fail "$name: --version --verbose created the data folder"
}

# The install, moved after it was made: an installed copy must carry nothing of its first place.
"$cmake" --install "$build" --prefix "$scratch/first" >/dev/null
mv "$scratch/first" "$scratch/prefix"
check_tree "$scratch/prefix"
run_game "$scratch/prefix" install

# The Debian package, unpacked into a scratch root.
if command -v dpkg-deb >/dev/null && command -v dpkg-shlibdeps >/dev/null; then
  "$cpack" -G DEB --config "$build/CPackConfig.cmake" -B "$scratch/deb" >"$scratch/cpack.out" 2>&1 || {
    cat "$scratch/cpack.out" >&2
    fail "cpack -G DEB failed"
  }
  deb=$(find "$scratch/deb" -maxdepth 1 -name "glumhop_${version}_*.deb")
  if [ -n "$deb" ]; then
    [ "$(dpkg-deb -f "$deb" Package)" = glumhop ] || fail "$deb: package is not glumhop"
    [ "$(dpkg-deb -f "$deb" Section)" = games ] || fail "$deb: section is not games"
    [ -n "$(dpkg-deb -f "$deb" Maintainer)" ] || fail "$deb: no maintainer"
    depends=$(dpkg-deb -f "$deb" Depends)
    for dep in fonts-dejavu-core libcurl4 libsdl2-2.0-0 libsdl2-ttf-2.0-0 libsdl2-mixer-2.0-0; do
      grep -qE "(^|, )$dep( |,|$)" <<<"$depends" || fail "$deb does not depend on $dep: $depends"
    done
    grep -q fonts-nanum <<<"$(dpkg-deb -f "$deb" Depends Recommends)" ||
      fail "$deb neither depends on nor recommends fonts-nanum"
    dpkg-deb -x "$deb" "$scratch/root"
    check_tree "$scratch/root/usr"
    run_game "$scratch/root/usr" deb
  else
    fail "cpack made no glumhop_${version}_*.deb: $(ls "$scratch/deb")"
  fi
else
  echo "dpkg-deb or dpkg-shlibdeps (dpkg-dev) missing: the Debian package is not checked"
fi

[ "$failures" -eq 0 ] || { echo "$failures failures" >&2; exit 1; }
echo "install and package: all checks passed"
