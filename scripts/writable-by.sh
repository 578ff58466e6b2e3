# Sourced by scripts/install and scripts/uninstall.
#
# sudo_for PATH: sets the array sudo to (sudo) when not root and the nearest
# existing folder of PATH is not writable, to () otherwise; ends the script
# with what to do when sudo is needed and missing.
sudo_for() {
  local target=$1
  while [[ ! -e $target ]]; do target=$(dirname "$target"); done
  sudo=()
  if [[ $(id -u) -ne 0 && ! -w $target ]]; then
    command -v sudo >/dev/null || {
      echo "install: $target is not writable and there is no sudo: run as root or give PREFIX=DIR" >&2
      exit 1
    }
    sudo=(sudo)
  fi
}
