# Sourced by the scripts of tests/bindgen.
#
# go_env BUILD: points Go's caches into BUILD/go (no HOME, no go env file,
# no module proxy: the stand-in needs no module), or ends the script when
# Go is missing.
go_env() {
  command -v go >/dev/null || {
    echo "bindgen: go is not installed (Debian package golang-go; make deps DEPS=test)" >&2
    exit 1
  }
  mkdir -p "$1/go"
  export GOCACHE="$1/go/cache" GOPATH="$1/go/path" GOENV=off GOPROXY=off GOFLAGS= GO111MODULE=on GOWORK=off
}
