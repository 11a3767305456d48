# apt_get ARGS...: apt-get as root that waits while another package manager
# holds a lock of apt's or dpkg's, as unattended upgrades do on a machine that
# has just booted, instead of failing at once. Sourced by setup.sh and web.sh.
#
# A run that fails on a lock changed nothing, so it is tried again every few
# seconds, with a line every half minute saying what it waits for, until
# DRIFTJUMP_APT_WAIT seconds have passed (default 900). apt 2.6's own wait
# (DPkg::Lock::Timeout) covers dpkg's locks only, not the package lists' that
# apt-get update takes or the download cache's, and says so once a second.
apt_wait=${DRIFTJUMP_APT_WAIT:-900}
apt_as_root=()
[[ $(id -u) -eq 0 ]] || apt_as_root=(sudo)

apt_get() {
  local deadline=$((SECONDS + apt_wait)) errors held said=-1000 status=0
  errors=$(mktemp)
  # The messages in English, so that a lock failure is recognised.
  until "${apt_as_root[@]}" env DEBIAN_FRONTEND=noninteractive LC_ALL=C apt-get "$@" 2>"$errors"; do
    held=$(sed -n 's/^E: Could not get lock //p' "$errors" | head -n 1)
    if [[ -z $held ]] || ((SECONDS >= deadline)); then
      status=1
      break
    fi
    if ((SECONDS - said >= 30)); then
      echo "apt: waiting up to $((deadline - SECONDS)) s for another package manager to finish: could not get lock $held" >&2
      said=$SECONDS
    fi
    sleep 5
  done
  cat "$errors" >&2
  rm -f "$errors"
  return "$status"
}
