# Helpers for the CI scripts.

# need_packages p...: installs the Debian packages that are not installed yet.
need_packages() {
  bash "$(dirname "${BASH_SOURCE[0]}")/../tools/install-packages.sh" "$@"
}
