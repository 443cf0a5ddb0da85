#!/usr/bin/env bash
# Checks that debian/ agrees with the rest of the tree, without building the
# package: the changelog's version is the project's version, the package's
# build dependencies are what scripts/setup-debian installs for a package
# build, and every library the build needs is a build dependency.
#
# Usage: debian_files_test.sh SOURCE_DIR PROJECT_VERSION
set -euo pipefail
source=$1
project_version=$2
failures=0

fail() {
  echo "FAILED: $*" >&2
  failures=$((failures + 1))
}

# --- the version ----------------------------------------------------------------

# The first line of the changelog: "kotobel2 (VERSION) DISTRIBUTION; urgency=...".
first=$(head -n 1 "$source/debian/changelog")
changelog_version=$(sed -n '1s/^kotobel2 (\([^)]*\)) .*/\1/p' "$source/debian/changelog")
[ -n "$changelog_version" ] || fail "debian/changelog begins with an entry of kotobel2 (got '$first')"
[ "$changelog_version" = "$project_version" ] \
  || fail "debian/changelog's version '$changelog_version' is the project's version '$project_version'"

# --- the build dependencies -------------------------------------------------------

# Build-Depends of debian/control, one name a line: the field and its
# continuation lines, split at commas, without versions or architectures.
build_depends=$(awk '
    /^Build-Depends:/ { on = 1; sub(/^Build-Depends:/, ""); print; next }
    on && /^[ \t]/ { print; next }
    { on = 0 }' "$source/debian/control" \
  | tr ',' '\n' | sed 's/[(\[].*//; s/^[ \t]*//; s/[ \t]*$//' | grep -v '^$' | sort -u)
[ -n "$build_depends" ] || fail "debian/control has Build-Depends"
setup_build=$("$source/scripts/setup-debian" --list package-build)
setup_run=$("$source/scripts/setup-debian" --list run)

for package in $build_depends; do
  case $package in
    debhelper-compat) grep -qx debhelper <<<"$setup_build" \
      || fail "setup-debian package-build installs debhelper, which provides debhelper-compat" ;;
    *) grep -qx "$package" <<<"$setup_build" \
      || fail "setup-debian package-build installs the build dependency $package" ;;
  esac
done
# dpkg-checkbuilddeps requires build-essential beside Build-Depends, and
# dpkg-dev only recommends it: on a fresh machine it is missing unless
# setup-debian installs it.
grep -qx build-essential <<<"$setup_build" \
  || fail "setup-debian package-build installs build-essential, which dpkg-buildpackage requires"
# Every development package and every build-time program that ./run
# installs is also needed by the package's build.
for package in $setup_run; do
  case $package in
    *-dev | cmake | pkg-config | scdoc | librsvg2-bin)
      grep -qx "$package" <<<"$build_depends" \
        || fail "debian/control's Build-Depends name $package, which the build needs (setup-debian run)" ;;
  esac
done

# --- the run-time dependencies ---------------------------------------------------

# The shared libraries that the programs link are named by ${shlibs:Depends},
# from the sonames the build linked; a library package written by hand
# (libicu72, libsqlite3-0) would pin one release's soname.
depends=$(awk '
    /^Depends:/ { on = 1; sub(/^Depends:/, ""); print; next }
    on && /^[ \t]/ { print; next }
    { on = 0 }' "$source/debian/control" \
  | tr ',' '\n' | sed 's/[(\[].*//; s/^[ \t]*//; s/[ \t]*$//' | grep -v '^$' || true)
grep -qxF '${shlibs:Depends}' <<<"$depends" || fail "debian/control's Depends hold \${shlibs:Depends}"
for package in $depends; do
  case $package in
    lib*[0-9] | lib*[0-9][a-z] | lib*[0-9]-[0-9]*)
      fail "debian/control's Depends name the library package $package by hand; \${shlibs:Depends} names it" ;;
  esac
done

# --- the licence --------------------------------------------------------------

grep -q '^MIT License$' "$source/LICENSE" || fail "LICENSE holds the MIT licence"
grep -q '^License: Expat$' "$source/debian/copyright" || fail "debian/copyright gives the licence as Expat (MIT)"
# The licence's own text, from "Permission" on, is the same in both files.
licence_text() { sed -n '/Permission is hereby granted/,$p' | sed 's/^ //; s/^\.$//' | tr -s ' \n' ' '; }
[ "$(licence_text <"$source/LICENSE")" = "$(sed -n '/^License: Expat$/,$p' "$source/debian/copyright" | sed -n '/^ /p' | licence_text)" ] \
  || fail "debian/copyright holds the licence text of LICENSE"

if [ "$failures" -gt 0 ]; then
  echo "$failures check(s) failed" >&2
  exit 1
fi
echo "debian files: all checks passed"
