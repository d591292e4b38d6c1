# Sourced by the build scripts, with $top the checkout: one compiler cache for
# every checkout of this repository. Paths are made relative to the checkout
# so that a fresh clone in another folder hits the same entries.
export CCACHE_BASEDIR="$top"
export CCACHE_NOHASHDIR=true
export CCACHE_DIR="${CCACHE_DIR:-$HOME/.cache/ccache}"
# The sanitised test build and the fuzz build together fill about 5 GB;
# with room for the optimized and benchmark builds both stay warm.
export CCACHE_MAXSIZE="${CCACHE_MAXSIZE:-12G}"
