#!/usr/bin/env bash
# Runs the README's test command as a new user would: in a minimal Debian 12
# root made with debootstrap (nothing but git added), on a fresh clone of the
# current commit, with an empty compiler cache. Prints how long each phase
# took. Run as root; it takes long (the whole build from cold), so it is not
# part of CI: run it before closing work that adds a dependency, a package or
# a system file.
#
#   bash scripts/fresh-check.sh [root folder]
#
# The root folder (default: a new folder under /var/tmp) is kept afterwards
# for a look inside; FRESH_KEEP=0 removes it. To check a smaller machine,
# limit the processors, e.g. `taskset -c 0,1 bash scripts/fresh-check.sh`:
# the build and CTest use as many jobs as the process may use processors.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)

if [ "$(id -u)" -ne 0 ]; then
  echo "fresh-check: run as root (debootstrap, chroot and mounts need it)" >&2
  exit 1
fi

started=$SECONDS
phase_start=$SECONDS
report=()
phase() {
  local now=$SECONDS
  report+=("$(printf '%-24s %6d s' "$1" $((now - phase_start)))")
  echo "== fresh-check: $1 took $((now - phase_start)) s"
  phase_start=$now
}

commit=$(git -C "$top" rev-parse HEAD)
if [ -n "$(git -C "$top" status --porcelain --untracked-files=no)" ]; then
  echo "fresh-check: the checkout has uncommitted changes; checking commit $commit without them" >&2
fi

if ! command -v debootstrap >/dev/null; then
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends debootstrap
fi
phase "debootstrap installed"

root=${1:-$(mktemp -d /var/tmp/fresh-check.XXXXXX)}
mkdir -p "$root"
# mktemp makes the folder 0700: inside the root it is "/", which users other
# than root (the tests that drop their rights) must be able to pass through.
chmod 755 "$root"
mounts=()
cleanup() {
  local i
  for ((i = ${#mounts[@]} - 1; i >= 0; i--)); do
    umount -l "${mounts[$i]}" 2>/dev/null || true
  done
  if [ "${FRESH_KEEP:-1}" = 0 ]; then
    rm -rf --one-file-system "$root"
  fi
}
trap cleanup EXIT

if [ ! -x "$root/usr/bin/git" ]; then
  # The machine's own mirror, as its package manager is set up; debootstrap's
  # default otherwise.
  mirror=$(apt-get indextargets --format '$(REPO_URI)' 'Identifier: Packages' 2>/dev/null |
             grep -v -e security -e updates | head -n 1 || true)
  debootstrap --variant=minbase --include=git bookworm "$root" ${mirror:+"$mirror"}
fi
# What the package manager of the machine reaches, the root reaches too (the
# same sources, release updates and security updates included).
cp -a /etc/apt/sources.list.d/. "$root/etc/apt/sources.list.d/" 2>/dev/null || true
cp /etc/apt/sources.list "$root/etc/apt/sources.list" 2>/dev/null || : >"$root/etc/apt/sources.list"
find "$root/etc/apt/sources.list.d" -name '*.disabled*' -delete 2>/dev/null || true
cp /etc/resolv.conf "$root/etc/resolv.conf"
# An installed machine names itself; a bare root has no host table.
[ -s "$root/etc/hosts" ] || printf '127.0.0.1\tlocalhost\n::1\t\tlocalhost ip6-localhost ip6-loopback\n' \
  >"$root/etc/hosts"
phase "minimal root made"

# /dev/shm is a file system of its own (shared to every account, as on an
# installed machine): a bind of /dev alone leaves root's bare folder there.
for m in proc dev dev/pts dev/shm; do
  mkdir -p "$root/$m"
  mount --bind "/$m" "$root/$m"
  mounts+=("$root/$m")
done

# A root kept from an earlier check starts as a new one would: no checkout,
# and no compiler cache (nor other caches) in root's home, or the build that
# follows would be a warm one.
rm -rf "$root/work" "$root/root/.cache"
mkdir -p "$root/work"
git clone --quiet --no-local "$top" "$root/work/checkout"
git -C "$root/work/checkout" checkout --quiet --detach "$commit"
phase "clone of ${commit:0:8}"

# The environment of a new login: nothing of this machine's compiler cache,
# build folder or variables.
in_root() {
  chroot "$root" /usr/bin/env -i HOME=/root LANG=C.UTF-8 TERM=dumb \
    PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
    /bin/bash -c "cd /work/checkout && $1"
}
status=0
in_root "bash scripts/install-deps.sh" || status=$?
phase "packages installed"
if [ "$status" -eq 0 ]; then
  in_root "bash scripts/test.sh" || status=$?
  phase "test command"
fi

echo "== fresh-check: commit $commit in $root"
printf '%s\n' "${report[@]}"
printf '%-24s %6d s\n' "total" $((SECONDS - started))
if [ "$status" -eq 0 ]; then
  echo "fresh-check: PASSED"
else
  echo "fresh-check: FAILED (exit $status)"
fi
exit "$status"
