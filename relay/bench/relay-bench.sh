#!/usr/bin/env bash
# The relay's benchmark run: the kill test with 200 kills, and the load benchmark (200 readers and
# 20 posters for SECONDS, default 60, beside a static file of the same HTTP library), each on SQLite
# and on a throwaway PostgreSQL cluster. Loopback only; every loop is bounded.
# Usage: relay/bench/relay-bench.sh [BUILD_DIR [SECONDS]]
set -euo pipefail
cd "$(dirname "$0")/../.."

build=${1:-build}
seconds=${2:-60}
bin=$build/bin
state=$PWD/$build/relay-bench-pg-cluster
pg_bin=/usr/lib/postgresql/15/bin

engines=(sqlite)
if [ -x "$pg_bin/pg_ctl" ]; then
    relay/tests/pg-cluster.sh start "$state" "$pg_bin" >/dev/null
    trap 'relay/tests/pg-cluster.sh stop "$state" "$pg_bin"' EXIT
    engines+=(postgres)
else
    echo "PostgreSQL 15 not found: the relay benchmark runs on SQLite only"
fi

for engine in "${engines[@]}"; do
    pg=()
    [ "$engine" = postgres ] && pg=(INKVALE_RELAY_TEST_PG="$state")
    echo "== relay kill test on $engine, 200 kills"
    env "${pg[@]}" INKVALE_RELAY_KILLS=200 "$bin/test_relay_kill" --gtest_brief=1 | grep -E 'kills|FAILED|Failure' || true
    echo "== relay load on $engine, ${seconds}s"
    env "${pg[@]}" "$bin/inkvale_relay_load" --seconds "$seconds"
done
