# Sourced by the end-to-end scripts of models-file fixtures (real-go.sh,
# gorm.sh).
#
# parse_fixture_args NAME ARG...: sets vuegen and cache_args from
# --vuegen BIN [--cache DIR]; ends the script on any other argument.
# fixture_project SHOP FIXTURE PROJECT: makes PROJECT a project of the
# shop's frontend (table, types, utils, build set-up) with FIXTURE's
# bindings in place of the shop's (the in-memory store and the stand-in
# cancellable promise kept) and
# FIXTURE/backend/models.go as its models file.
parse_fixture_args() {
  local name=$1
  shift
  vuegen="" cache_args=()
  while [[ $# -gt 0 ]]; do
    case $1 in
      --vuegen) vuegen=$2; shift 2 ;;
      --cache) cache_args=(--cache "$2"); shift 2 ;;
      *) echo "$name: unknown option $1" >&2; exit 2 ;;
    esac
  done
  [[ -n $vuegen ]] || { echo "usage: $name.sh --vuegen BIN [--cache DIR]" >&2; exit 2; }
}

fixture_project() {
  local shop=$1 fixture=$2 project=$3
  mkdir -p "$project/backend"
  tar -C "$shop" --exclude=node_modules --exclude=dist --exclude=bindings -cf - frontend |
    tar -C "$project" -xf -
  cp -R "$fixture/frontend/bindings" "$project/frontend/"
  cp "$shop/frontend/bindings/app/internal/services/"{store,cancellable}.ts \
    "$project/frontend/bindings/app/internal/services/"
  cp "$fixture/backend/models.go" "$project/backend/models.go"
}
