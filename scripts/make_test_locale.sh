#!/usr/bin/env bash
# Compiles the decimal-comma locale de_DE.UTF-8 into <folder> for the tests
# that run the desktop's file and result checks again under it (LOCPATH names
# the folder to the C library): the machine need not have the locale
# generated, only the `locales` package's sources.
set -euo pipefail
folder=${1:?usage: make_test_locale.sh <folder>}
mkdir -p "$folder"
# localedef ends with 1 when it only warned; the locale is written then too.
localedef -i de_DE -f UTF-8 "$folder/de_DE.UTF-8" || [ $? -eq 1 ]
test -f "$folder/de_DE.UTF-8/LC_NUMERIC"
