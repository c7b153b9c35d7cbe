#!/bin/sh
# Strip as Debian's packaging tools do: the compiler's identification comments go
# too, not only the symbols.
exec strip --remove-section=.comment --remove-section=.note "$@"
