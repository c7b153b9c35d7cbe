# With the accessibility bus on, a screen reader finds the countdown and the state of
# breaks in the status window's accessible tree.
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
. "$here/../harness.sh"
e2e_setup
e2e_start_desktop
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_ACCESSIBILITY=1
e2e_start_app
tree="$E2E_ROOT/tree.txt"
has_countdown() {
    /usr/bin/python3 "$here/atspi_tree.py" >"$tree" 2>"$E2E_ROOT/tree-errors.txt" || return 1
    grep -qP '\tNext Rest: \d{3}:\d{2}\t' "$tree"
}
e2e_wait_for 60 "the countdown in the accessible tree" has_countdown
grep -qP '\tNext break in \d+ min$' "$tree" \
    || { cat "$tree" >&2; e2e_fail "the status window does not say when the next break is"; }
echo "accessible tree:"
grep -P '\t(Next Rest|Idle Time|Next break)' "$tree" || true
