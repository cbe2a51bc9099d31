#!/usr/bin/env bash
# A Windows file's version details hold the lines given, each exactly:
#   version_details.sh WINE-RUN VERSION_DETAILS.exe FILE 'Name=Value'...
# (version_details.exe reads them through Windows' own version API, under Wine). FILE is a
# Windows path, or a path of this machine, which Wine sees on drive Z:.
set -euo pipefail
wine_run=$1 tool=$2 file=$3
shift 3
[[ $file == /* ]] && file="Z:${file//\//\\}"
details=$("$wine_run" "$tool" "$file" | tr -d '\r')
echo "$details"
status=0
for line in "$@"; do
    grep -qxF -- "$line" <<<"$details" || { echo "FAIL: not in the version details: $line" >&2; status=1; }
done
exit $status
