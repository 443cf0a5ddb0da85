# The package system for KOTOBEL2's scripts, sourced by setup-debian:
# apt-get that waits while another apt or dpkg holds the lock, saying so,
# and an install of test peers whose services are neither started nor
# enabled. Uses sudo when not root.

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
lock_seconds=900
deadline=$((SECONDS + lock_seconds))

# The locks that apt-get and dpkg take, where apt's configuration puts them.
eval "$(apt-config shell lists_dir Dir::State::Lists/d archives_dir Dir::Cache::Archives/d \
  status_file Dir::State::status/f)"
lock_files=("$(dirname "$status_file")/lock-frontend" "$(dirname "$status_file")/lock" "${lists_dir}lock"
  "${archives_dir}lock")

# The process that holds one of those locks, as "NAME (process PID)";
# nothing when none is held. Read from /proc/locks, so that the check
# takes no lock itself.
lock_holder() {
  local file inode pid
  for file in "${lock_files[@]}"; do
    inode=$(stat -c %i "$file" 2>/dev/null) || continue
    pid=$(awk -v inode="$inode" '{ n = split($6, f, ":"); if (f[n] == inode) { print $5; exit } }' /proc/locks)
    if [ -n "$pid" ] && [ "$pid" != "$$" ]; then
      echo "$(cat "/proc/$pid/comm" 2>/dev/null || echo "another program") (process $pid)"
      return 0
    fi
  done
  return 0
}

# Waits while another apt or dpkg holds a lock, saying so once; gives up
# when the 15 minutes are over.
wait_for_lock() {
  local holder told=0
  while holder=$(lock_holder) && [ -n "$holder" ]; do
    if [ "$told" = 0 ]; then
      echo "setup-debian: waiting for $holder to release the package system's lock" \
        "(up to $lock_seconds s in all) ..." >&2
      told=1
    fi
    if [ "$SECONDS" -ge "$deadline" ]; then
      echo "setup-debian: gave up waiting for $holder after $lock_seconds s" >&2
      exit 100
    fi
    sleep 1
  done
  [ "$told" = 0 ] || echo "setup-debian: the lock is free; going on" >&2
}

# apt-get with its arguments once no other apt or dpkg holds a lock. apt
# waits for dpkg's lock itself (DPkg::Lock::Timeout) but not for the lock
# of the package lists, so a run that lost the race to another apt is
# tried again.
apt_get() {
  local status
  while :; do
    wait_for_lock
    status=0
    $sudo env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=$((deadline - SECONDS)) "$@" \
      || status=$?
    if [ "$status" -eq 0 ] || [ -z "$(lock_holder)" ] || [ "$SECONDS" -ge "$deadline" ]; then
      return "$status"
    fi
  done
}

# Installs the packages given (names, or paths of .deb files) with their
# services neither started nor enabled: policy-rc.d answers "forbidden" to
# the packages' scripts, which both invoke-rc.d and deb-systemd-invoke ask,
# and the systemd units and init scripts of every package that the install
# brings in are disabled afterwards. A policy-rc.d that the system has
# already is left as it is.
install_without_services() {
  local before new policy=/usr/sbin/policy-rc.d own_policy=0 package unit status=0
  before=$(dpkg-query -W -f='${Package}\n' 2>/dev/null | sort)
  if [ ! -e "$policy" ]; then
    printf '#!/bin/sh\n# Written by setup-debian of KOTOBEL2 while it installs test peers.\nexit 101\n' \
      | $sudo tee "$policy" >/dev/null
    $sudo chmod 755 "$policy"
    own_policy=1
  fi
  apt_get install -y -qq --no-install-recommends "$@" || status=$?
  [ "$own_policy" = 0 ] || $sudo rm -f "$policy"
  new=$(comm -13 <(echo "$before") <(dpkg-query -W -f='${Package}\n' 2>/dev/null | sort))
  for package in $new; do
    for unit in $(dpkg-query -L "$package" 2>/dev/null \
        | grep -E '^(/usr)?/lib/systemd/system/[^/]+\.(service|socket|timer|path)$' | xargs -r -n1 basename); do
      if command -v systemctl >/dev/null && systemctl is-enabled --quiet "$unit" 2>/dev/null; then
        echo "setup-debian: disabling $unit of $package, a peer of the tests" >&2
        $sudo systemctl disable --now --quiet "$unit" 2>/dev/null || $sudo systemctl disable --quiet "$unit"
      fi
    done
    for unit in $(dpkg-query -L "$package" 2>/dev/null | grep -E '^/etc/init\.d/[^/]+$' | xargs -r -n1 basename); do
      if compgen -G "/etc/rc[2-5].d/S??$unit" >/dev/null; then
        echo "setup-debian: disabling the init script $unit of $package, a peer of the tests" >&2
        $sudo update-rc.d "$unit" disable >/dev/null 2>&1 || true
      fi
    done
  done
  return "$status"
}
