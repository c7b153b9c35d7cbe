#!/bin/sh
# Checks a language file against the English template without building the program,
# and converts it to and from gettext PO. Needs only python3.
# Usage: scripts/check-language.sh [--template FILE] FILE...
#        scripts/check-language.sh --to-po FILE > x.po
#        scripts/check-language.sh --from-po x.po > FILE
#        scripts/check-language.sh --help
here=$(dirname "$0")
exec python3 -c '
import sys
sys.path.insert(0, sys.argv[1] + "/lib")
import langfile
sys.exit(langfile.main(sys.argv[3:], sys.argv[2]))
' "$here" "$here/../resources/Languages/English.template" "$@"
