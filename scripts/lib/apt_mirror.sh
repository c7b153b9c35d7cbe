# Sourced by scripts. apt_mirror <kind> [sources files...] prints the first Debian
# archive address this machine's apt already uses, so a fresh root fetches from
# wherever apt works here. Kind "main" takes an entry of a release or its updates,
# kind "security" one of a *-security suite. Both source formats count: one-line
# entries (deb [options] URI suite components) and deb822 stanzas (Types, URIs,
# Suites; "Enabled: no" is skipped). Only addresses debootstrap can fetch from
# (http, https, file) are taken. Prints nothing and fails when no entry fits.

_apt_mirror_fits='function fits(suite) {
    return kind == "security" ? suite ~ /-security$|\/updates$/ : suite !~ /-security$|\/updates$/
}'

_apt_mirror_one_line='
{ sub(/#.*/, "") }
$1 != "deb" { next }
{
    i = 2
    if ($2 ~ /^\[/) { while (i <= NF && $i !~ /\]$/) i++; i++ }
    if (i + 1 <= NF && fits($(i + 1))) print $i
}'

_apt_mirror_deb822='
function flush(   i, n, u, s, nu, ns) {
    if (types ~ /(^|[ \t])deb([ \t]|$)/ && tolower(enabled) != "no") {
        nu = split(uris, u, " "); ns = split(suites, s, " ")
        for (i = 1; i <= ns; i++) if (fits(s[i])) { for (n = 1; n <= nu; n++) print u[n]; break }
    }
    types = uris = suites = enabled = field = ""
}
/^[ \t]*#/ { next }
/^[ \t]*$/ { flush(); next }
/^[ \t]/ { if (field == "uris") uris = uris " " $0; else if (field == "suites") suites = suites " " $0; next }
{
    field = tolower($0); sub(/:.*/, "", field)
    value = $0; sub(/^[^:]*:[ \t]*/, "", value)
    if (field == "types") types = value
    else if (field == "uris") uris = value
    else if (field == "suites") suites = value
    else if (field == "enabled") enabled = value
}
END { flush() }'

apt_mirror() {
    local kind=$1 f found
    shift
    local files=("$@")
    if ((${#files[@]} == 0)); then
        files=(/etc/apt/sources.list)
        for f in /etc/apt/sources.list.d/*.list /etc/apt/sources.list.d/*.sources; do
            [ -e "$f" ] && files+=("$f")
        done
    fi
    found=$(for f in "${files[@]}"; do
        [ -r "$f" ] || continue
        case $f in
        *.sources) awk -v kind="$kind" "$_apt_mirror_fits $_apt_mirror_deb822" "$f" ;;
        *) awk -v kind="$kind" "$_apt_mirror_fits $_apt_mirror_one_line" "$f" ;;
        esac
    done | grep -E '^(https?|file):/' | head -1)
    [ -n "$found" ] || return 1
    echo "${found%/}"
}
