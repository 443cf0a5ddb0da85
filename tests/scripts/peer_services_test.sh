#!/usr/bin/env bash
# The test peers that scripts/setup-debian installs leave no service
# started or enabled: a package made here, whose maintainer script enables
# and starts its unit as debhelper's snippets do, is installed the way
# setup-debian installs the peers, and its unit must end up disabled. It
# installs into the system (and removes the package again), so it carries
# the label "package"; as root only.
#
# Usage: peer_services_test.sh SOURCE_DIR
set -euo pipefail
source=$1
if [ "$(id -u)" -ne 0 ]; then
  echo "skipped: installs a package into the system, as root only"
  exit 77
fi

name=kotobel2-peer-services-test
unit=$name.service
# A package left by a test that was killed goes first.
dpkg --purge "$name" >/dev/null 2>&1 || true
dir=$(mktemp -d "${TMPDIR:-/tmp}/peer-services.XXXXXX")
cleanup() {
  dpkg --purge "$name" >/dev/null 2>&1 || true
  rm -rf "$dir"
}
trap cleanup EXIT

root=$dir/root
mkdir -p "$root/DEBIAN" "$root/lib/systemd/system"
cat >"$root/DEBIAN/control" <<CONTROL
Package: $name
Version: 1.0
Architecture: all
Maintainer: KOTOBEL2 tests <tests@invalid>
Description: a service for the test of setup-debian's peer installs
CONTROL
cat >"$root/lib/systemd/system/$unit" <<UNIT
[Unit]
Description=KOTOBEL2 peer services test
[Service]
ExecStart=/bin/sleep 600
[Install]
WantedBy=multi-user.target
UNIT
# What dh_installsystemd writes into a postinst: enable, then start through
# deb-systemd-invoke, which asks policy-rc.d first. The answer it got is
# kept for the test.
cat >"$root/DEBIAN/postinst" <<POSTINST
#!/bin/sh
set -e
if [ "\$1" = configure ]; then
  deb-systemd-helper unmask '$unit' >/dev/null || true
  deb-systemd-helper enable '$unit' >/dev/null || true
  policy=0
  [ ! -x /usr/sbin/policy-rc.d ] || /usr/sbin/policy-rc.d '$name' start || policy=\$?
  echo "\$policy" > '$dir/policy-answer'
  if [ "\$policy" != 101 ] && [ -d /run/systemd/system ]; then
    deb-systemd-invoke start '$unit' >/dev/null || true
  fi
fi
POSTINST
cat >"$root/DEBIAN/postrm" <<POSTRM
#!/bin/sh
set -e
if [ "\$1" = purge ]; then
  deb-systemd-helper purge '$unit' >/dev/null || true
fi
POSTRM
chmod 755 "$root/DEBIAN/postinst" "$root/DEBIAN/postrm"
dpkg-deb --build --root-owner-group "$root" "$dir/$name.deb" >/dev/null

. "$source/scripts/lib/apt.bash"
install_without_services "$dir/$name.deb"

failures=0
fail() {
  echo "FAILED: $*"
  failures=$((failures + 1))
}
dpkg-query -W -f='${Status}' "$name" | grep -q "ok installed" || fail "the package is installed"
[ "$(cat "$dir/policy-answer")" = 101 ] || fail "policy-rc.d forbade the start during the install"
if systemctl is-enabled --quiet "$unit" 2>/dev/null; then
  fail "$unit is not enabled after the install"
fi
[ ! -e "/etc/systemd/system/multi-user.target.wants/$unit" ] || fail "no link of $unit in multi-user.target.wants"
if [ -d /run/systemd/system ] && systemctl is-active --quiet "$unit"; then
  fail "$unit is not running"
fi

[ "$failures" -eq 0 ] || exit 1
echo "peer services: neither started nor enabled"
