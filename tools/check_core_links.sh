#!/bin/sh
# Checks that each program given (the tests of widget-free logic) loads no
# Qt Widgets library, not even through a library it links.
# Usage: check_core_links.sh PROGRAM...
if [ "$#" -eq 0 ]; then
    echo "check_core_links.sh: no program given" >&2
    exit 2
fi
status=0
for program in "$@"; do
    if ! deps=$(ldd "$program"); then
        echo "cannot list the libraries of $program" >&2
        status=1
    elif printf '%s\n' "$deps" | grep -q 'libQt6Widgets'; then
        echo "$program loads Qt Widgets" >&2
        status=1
    fi
done
exit $status
