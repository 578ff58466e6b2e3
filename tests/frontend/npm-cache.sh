# Sourced by the frontend test scripts.
#
# cached_node_modules DIR CACHE: installs the packages of DIR's package.json
# and package-lock.json with `npm ci` into CACHE, under a name keyed by both
# files' hash, and prints the folder that holds node_modules. A later call
# with the same files reuses it, and npm's own cache (~/.npm) makes a cold
# install mostly offline. Ends the script on a failed install.
cached_node_modules() {
  local dir=$1 cache=$2 key target staging
  key=$(cat "$dir/package.json" "$dir/package-lock.json" | sha256sum | cut -c1-16)
  target="$cache/npm-$key"
  if [[ ! -d "$target/node_modules" ]]; then
    mkdir -p "$cache"
    staging=$(mktemp -d "$cache/.npm-$key.XXXXXX")
    cp "$dir/package.json" "$dir/package-lock.json" "$staging/"
    echo "frontend: npm ci for $dir (cache $target)" >&2
    if ! (cd "$staging" && npm ci --prefer-offline --no-audit --no-fund --loglevel=error >&2); then
      rm -rf "$staging"
      echo "frontend: npm ci failed for $dir" >&2
      exit 1
    fi
    # Another run may have filled the same key meanwhile; keep the first.
    mv -T "$staging" "$target" 2>/dev/null || rm -rf "$staging"
  fi
  echo "$target"
}
