#!/bin/sh
# Runs nobody plays post no access report to the machine's report server; --report-url sends a run's report
# where it says. A report server on a free port of its own stands in for one a person started; it must
# store exactly the one report it was sent.
#
# Usage: report_endpoint.sh DRIFTWAKE SCRATCH_FOLDER. Prints what happened for the test to match.
set -u
exe=$1
d=$2
rm -rf "$d"
mkdir -p "$d"
"$exe" --data-dir "$d/server" report-server --port 0 --db "$d/reports.sqlite" >"$d/server.txt" 2>&1 &
server=$!
trap 'kill $server 2>/dev/null; wait $server 2>/dev/null' EXIT
n=0
until grep -q "listening on" "$d/server.txt"; do
  n=$((n + 1))
  [ "$n" -gt 100 ] && { echo "no report server: $(cat "$d/server.txt")"; exit 1; }
  sleep 0.1
done
url="$(grep -o 'http://127.0.0.1:[0-9]*' "$d/server.txt" | head -1)/client/access"

# Paced to the clock, so a post has the time to be answered within the run.
"$exe" --scene demo --headless --realtime --seconds 1.5 --data-dir "$d/quiet" --trace "$d/quiet.jsonl" >/dev/null 2>&1
echo "headless posts=$(grep -c '"kind":"web"' "$d/quiet.jsonl")"
"$exe" --scene demo --headless --realtime --seconds 1.5 --data-dir "$d/told" --trace "$d/told.jsonl" \
  --report-url "$url" >/dev/null 2>&1
echo "told posts=$(grep -c '"kind":"web"' "$d/told.jsonl")"
kill "$server"
wait "$server"
echo "stored=$("$exe" --data-dir "$d/server" report-server --db "$d/reports.sqlite" --list | grep -c 'access_type')"
