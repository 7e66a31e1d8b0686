# Sourced by the tests that need what a developer's machine may lack: a real
# X display, the accessibility bus, network namespaces.
#
# cannot_run REASON: the test cannot run here. It reports itself skipped
# (77), except under CI (CI set), where the test command installs every
# piece and runs as root: there a skip would hide a failure, so it fails.
cannot_run() {
    if [ -n "${CI:-}" ]; then
        echo "FAIL: cannot run under CI: $*"
        exit 1
    fi
    echo "skipped: $*"
    exit 77
}
