#!/usr/bin/env bash
# `make install` as a user runs it, in a copy of the source tree (so the
# tests' own build stays as it is): `make install PREFIX=$HOME/.local`, then
# `make install DESTDIR=DIR PREFIX=/usr`, each checked for the binary, the
# manual page and the frontend kit, and each followed by `make uninstall`
# with the same arguments, which must leave the place as it was before
# (another program's files in it included); then, as root and where a
# private mount namespace can be had, a plain `make install` and `make
# uninstall`, and the README's cmake commands, each into a /usr/local of
# its own;
# then, as root, `make install PREFIX=$HOME/.local` as the user nobody;
# then, where cpack and dpkg-deb are installed, the .deb of `make package`
# must hold the same files, and, as root, `apt-get install` of it must put
# them in place (over overlays that the machine does not see).
#
# Usage: check-install.sh SOURCE_DIR VERSION
# Exit status 0 when all passes.
set -euo pipefail

[[ $# -eq 2 ]] || { echo "usage: check-install.sh SOURCE_DIR VERSION" >&2; exit 2; }
root=$(cd "$1" && pwd)
version=$2
die() { echo "install: FAIL $*" >&2; exit 1; }
step() { echo "install: $*" >&2; }

work=$(mktemp -d "${TMPDIR:-/tmp}/vuegen-install.XXXXXX")
trap 'rm -rf "$work"' EXIT
trap 'exit 130' INT TERM

# The tracked files, as a fresh clone has them.
src="$work/vuegen"
mkdir "$src"
if git -C "$root" rev-parse --show-toplevel >/dev/null 2>&1; then
  (cd "$root" && git ls-files -z --cached --others --exclude-standard) |
    (cd "$root" && tar --null -T - -cf -) | tar -C "$src" -xf -
else
  tar -C "$root" --exclude='./build*' --exclude=node_modules --exclude=test-artifacts -cf - . |
    tar -C "$src" -xf -
fi

kit_files() {
  (cd "$root/examples/shop/frontend/src" && find table types utils -type f | sort)
}

# check_tree DIR: DIR (an installed prefix) holds a vuegen that prints its
# version, its manual page, and the kit as the example has it.
check_tree() {
  local prefix=$1
  [[ -x $prefix/bin/vuegen ]] || die "no $prefix/bin/vuegen"
  [[ $("$prefix/bin/vuegen" --version) == *"$version"* ]] ||
    die "$prefix/bin/vuegen --version does not name $version"
  [[ -s $prefix/share/man/man1/vuegen.1 ]] || die "no $prefix/share/man/man1/vuegen.1"
  local kit=$prefix/share/vuegen/frontend-kit
  for part in table types utils; do
    diff -r "$root/examples/shop/frontend/src/$part" "$kit/$part" >&2 ||
      die "$kit/$part is not the example's src/$part"
  done
  [[ $(cd "$kit" && find . -mindepth 1 -maxdepth 1 | sort | tr '\n' ' ') == "./table ./types ./utils " ]] ||
    die "$kit holds more than table, types and utils: $(ls "$kit")"
}

# tree DIR: every path below DIR with its kind, to compare before and after.
tree() { (cd "$1" && find . -printf '%y %p\n' | sort); }
# uninstalled DIR BEFORE ARGS...: make uninstall ARGS leaves DIR as BEFORE.
uninstalled() {
  local dir=$1 before=$2
  shift 2
  make uninstall "$@" >"$work/make.log" 2>&1 || { cat "$work/make.log" >&2; die "make uninstall $* failed"; }
  diff <(echo "$before") <(tree "$dir") >&2 || die "make uninstall $* did not leave $dir as it was"
}

cd "$src"
# The README's command as it stands, with a home of the test's own.
export HOME="$work/home"
mkdir "$HOME"
before=$(tree "$HOME")
step "make install PREFIX=\$HOME/.local (HOME=$HOME), then make uninstall PREFIX=\$HOME/.local"
make install PREFIX=$HOME/.local >"$work/make.log" 2>&1 || { cat "$work/make.log" >&2; die "make install PREFIX=DIR failed"; }
check_tree "$HOME/.local"
uninstalled "$HOME" "$before" PREFIX=$HOME/.local
make install PREFIX=$HOME/.local >"$work/make.log" 2>&1 || { cat "$work/make.log" >&2; die "make install PREFIX=DIR failed"; }

step "make install DESTDIR=$work/dest PREFIX=/usr, then make uninstall, beside another program's files"
mkdir -p "$work/dest/usr/bin" "$work/dest/usr/share/man/man1"
touch "$work/dest/usr/bin/other" "$work/dest/usr/share/man/man1/other.1"
before=$(tree "$work/dest")
make install DESTDIR="$work/dest" PREFIX=/usr >"$work/make.log" 2>&1 || { cat "$work/make.log" >&2; die "make install DESTDIR=DIR PREFIX=/usr failed"; }
check_tree "$work/dest/usr"
[[ -z $(find "$work/dest" -mindepth 1 -maxdepth 1 ! -name usr) ]] || die "make install wrote beside $work/dest/usr"
# A second install over the first changes nothing that uninstall removes.
make install DESTDIR="$work/dest" PREFIX=/usr >"$work/make.log" 2>&1 || { cat "$work/make.log" >&2; die "make install DESTDIR=DIR PREFIX=/usr failed again"; }
uninstalled "$work/dest" "$before" DESTDIR="$work/dest" PREFIX=/usr

# The default prefix, /usr/local, replaced by an empty one for this call
# only: the machine's own stays untouched.
if [[ $(id -u) == 0 ]] && unshare --mount --propagation private true 2>/dev/null; then
  step "make install, then the cmake commands (PREFIX /usr/local, in a private mount namespace)"
  unshare --mount --propagation private bash -c '
    set -e
    mount -t tmpfs vuegen-install /usr/local
    make install >"$1/make.log" 2>&1 || { cat "$1/make.log" >&2; exit 3; }
    cp -a /usr/local "$1/usr-local"
    make uninstall >"$1/make.log" 2>&1 || { cat "$1/make.log" >&2; exit 5; }
    [[ -z $(ls -A /usr/local) ]] || { echo "make uninstall left: $(ls -A /usr/local)" >&2; exit 5; }
    umount /usr/local
    mount -t tmpfs vuegen-install /usr/local
    # The way without make, as the README gives it, in a copy of its own.
    mkdir "$1/cmake-way"
    tar -C . --exclude=./build -cf - . | tar -C "$1/cmake-way" -xf -
    cd "$1/cmake-way"
    (cmake -S . -B build -DBUILD_TESTING=OFF && cmake --build build --parallel && cmake --install build) \
      >"$1/make.log" 2>&1 || { cat "$1/make.log" >&2; exit 4; }
    cp -a /usr/local "$1/usr-local-cmake"' _ "$work" || die "make install or make uninstall (default prefix) or cmake --install failed"
  check_tree "$work/usr-local"
  check_tree "$work/usr-local-cmake"
else
  step "plain make install and cmake --install not tried: need root and a private mount namespace"
fi

# An ordinary user with a prefix of their own needs no sudo: as nobody, in a
# copy that nobody owns.
if [[ $(id -u) == 0 ]] && command -v setpriv >/dev/null && id nobody >/dev/null 2>&1; then
  step "make install PREFIX=\$HOME/.local as nobody"
  chmod 755 "$work"
  user="$work/user"
  mkdir -p "$user/home"
  cp -a "$src" "$user/vuegen"
  rm -rf "$user/vuegen/build"
  chown -R nobody "$user"
  (cd "$user/vuegen" && setpriv --reuid=nobody --regid="$(id -g nobody)" --clear-groups \
    env HOME="$user/home" bash -c 'make install PREFIX=$HOME/.local' >"$work/make.log" 2>&1) ||
    { cat "$work/make.log" >&2; die "make install PREFIX=\$HOME/.local failed as nobody"; }
  check_tree "$user/home/.local"
  [[ $(stat -c %U "$user/home/.local/bin/vuegen") == nobody ]] || die "the user's vuegen is not theirs"
  # Where the prefix is not theirs and there is no sudo, the user is told
  # what to do instead (with sudo, it would ask for a password).
  if ! command -v sudo >/dev/null; then
    status=0
    (cd "$user/vuegen" && setpriv --reuid=nobody --regid="$(id -g nobody)" --clear-groups \
      env HOME="$user/home" make install >"$work/make.log" 2>&1) || status=$?
    [[ $status != 0 ]] || die "make install as nobody into /usr/local succeeded"
    grep -q '^install: /usr/local is not writable and there is no sudo: run as root or give PREFIX=DIR$' "$work/make.log" ||
      { cat "$work/make.log" >&2; die "make install as nobody without sudo did not say what to do"; }
  fi
else
  step "make install as an ordinary user not tried: needs root, setpriv and the user nobody"
fi

if command -v cpack >/dev/null && command -v dpkg-deb >/dev/null && command -v dpkg-shlibdeps >/dev/null && command -v file >/dev/null; then
  step "make package"
  make package >"$work/make.log" 2>&1 || { cat "$work/make.log" >&2; die "make package failed"; }
  deb=$(ls build/vuegen_*.deb)
  listing=$(dpkg-deb -c "$deb" | awk '{print $6}')
  for file in ./usr/bin/vuegen ./usr/share/man/man1/vuegen.1 $(kit_files | sed 's|^|./usr/share/vuegen/frontend-kit/|'); do
    grep -qxF "$file" <<<"$listing" || die "$deb does not hold $file"
  done
  # The README's apt-get line as it stands, where /usr, /var and /etc are
  # overlays that the call alone sees: the machine keeps its own.
  if [[ $(id -u) == 0 ]] && unshare --mount --propagation private true 2>/dev/null; then
    step "apt-get install ./build/vuegen_*.deb (over overlays of /usr, /var and /etc)"
    mkdir "$work/apt" "$work/overlay"
    unshare --mount --propagation private bash -c '
      set -e
      for dir in usr var etc; do
        mkdir "$1/overlay/$dir" "$1/overlay/$dir.work"
        mount -t overlay "vuegen-$dir" \
          -o "lowerdir=/$dir,upperdir=$1/overlay/$dir,workdir=$1/overlay/$dir.work" "/$dir"
      done
      apt-get install ./build/vuegen_*.deb </dev/null >"$1/make.log" 2>&1 || { cat "$1/make.log" >&2; exit 3; }
      dpkg -L vuegen | while read -r file; do
        if [[ -f $file ]]; then cp --parents "$file" "$1/apt"; fi
      done' _ "$work" || die "apt-get install ./build/vuegen_*.deb failed"
    check_tree "$work/apt/usr"
  else
    step "apt-get install of the .deb not tried: needs root and a private mount namespace"
  fi
else
  step ".deb not checked: cpack, dpkg-deb, dpkg-shlibdeps or file is missing"
fi
step "passed"
