#!/usr/bin/env bash
# scripts/setup-debian while another program holds the package system's
# lock: it says who holds it, waits, and goes on once the lock is free,
# instead of failing at once. apt-get and dpkg run on a package system of
# the test's own (APT_CONFIG, DPKG_ADMINDIR): no sources, no packages, so
# that the install runs and finds nothing to install, and the system's own
# lock is never taken. As root (apt-get refuses others); skipped otherwise.
#
# Usage: setup_debian_lock_test.sh SOURCE_DIR
set -euo pipefail
source=$1
if [ "$(id -u)" -ne 0 ]; then
  echo "skipped: apt-get installs as root only"
  exit 77
fi

dir=$(mktemp -d "${TMPDIR:-/tmp}/setup-debian-lock.XXXXXX")
holder=""
cleanup() {
  [ -z "$holder" ] || kill "$holder" 2>/dev/null || true
  rm -rf "$dir"
}
trap cleanup EXIT

mkdir -p "$dir/dpkg/updates" "$dir/dpkg/info" "$dir/lists/partial" "$dir/cache/archives/partial" \
  "$dir/etc/sources.list.d" "$dir/etc/preferences.d" "$dir/etc/apt.conf.d" "$dir/log"
: >"$dir/dpkg/status"
: >"$dir/etc/sources.list"
cat >"$dir/apt.conf" <<CONF
Dir::State "$dir";
Dir::State::status "$dir/dpkg/status";
Dir::State::Lists "$dir/lists";
Dir::Cache "$dir/cache";
Dir::Log "$dir/log";
Dir::Etc::sourcelist "$dir/etc/sources.list";
Dir::Etc::sourceparts "$dir/etc/sources.list.d";
Dir::Etc::preferencesparts "$dir/etc/preferences.d";
Dir::Etc::parts "$dir/etc/apt.conf.d";
CONF
export APT_CONFIG=$dir/apt.conf DPKG_ADMINDIR=$dir/dpkg

# A holder of dpkg's locks and of the lists' lock, as apt-get takes them
# (fcntl locks), for 4 seconds.
perl -e '
  use Fcntl;
  my @held;
  for my $file (@ARGV) {
    open(my $fh, ">", $file) or die "$file: $!";
    my $lock = pack("s s x4 q q i x4", F_WRLCK, 0, 0, 0, 0);
    fcntl($fh, F_SETLK, $lock) or die "lock $file: $!";
    push @held, $fh;
  }
  print "locked\n";
  STDOUT->flush();
  sleep 4;' "$dir/dpkg/lock-frontend" "$dir/dpkg/lock" "$dir/lists/lock" >"$dir/holder.out" &
holder=$!
for _ in $(seq 100); do
  grep -q locked "$dir/holder.out" 2>/dev/null && break
  sleep 0.1
done
grep -q locked "$dir/holder.out" || { echo "FAILED: the lock holder did not start"; exit 1; }

start=$SECONDS
status=0
timeout 120 "$source/scripts/setup-debian" run >"$dir/out" 2>&1 || status=$?
took=$((SECONDS - start))
cat "$dir/out"
failures=0
fail() {
  echo "FAILED: $*"
  failures=$((failures + 1))
}
grep -q "waiting for perl (process $holder) to release the package system's lock" "$dir/out" \
  || fail "setup-debian says which process holds the lock while it waits"
[ "$took" -ge 3 ] || fail "setup-debian waited for the lock ($took s)"
grep -q "Could not get lock" "$dir/out" && fail "setup-debian never fails on the held lock"
# With no sources, apt-get finds none of the packages: proof that the
# install itself ran after the wait.
grep -q "Unable to locate package" "$dir/out" || fail "the install ran once the lock was free"
[ "$status" -ne 124 ] || fail "setup-debian ended within 120 s"

[ "$failures" -eq 0 ] || exit 1
echo "setup-debian waits for the lock: passed"
