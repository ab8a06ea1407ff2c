#!/usr/bin/env bash
# A throwaway PostgreSQL cluster for the relay's tests: `start STATE` makes one in a new temporary
# folder (initdb, then pg_ctl, listening on a unix socket in that folder only, no TCP) and writes the
# folder's path into the file STATE; `stop STATE` stops it and removes the folder. PostgreSQL will
# not run as root, so as root the cluster runs as the unprivileged user postgres (or nobody).
# Usage: pg-cluster.sh start|stop STATE [BINDIR]
set -euo pipefail

action=${1:?usage: pg-cluster.sh start|stop STATE [BINDIR]}
state=${2:?usage: pg-cluster.sh start|stop STATE [BINDIR]}
bindir=${3:-/usr/lib/postgresql/15/bin}

as_owner=()
if [ "$(id -u)" -eq 0 ]; then
    owner=postgres
    id -u "$owner" >/dev/null 2>&1 || owner=nobody
    as_owner=(runuser -u "$owner" --)
fi

stop_cluster() {
    [ -f "$state" ] || return 0
    folder=$(cat "$state")
    if [ -d "$folder/data" ]; then
        "${as_owner[@]}" "$bindir/pg_ctl" -D "$folder/data" -m immediate -w stop >/dev/null 2>&1 || true
    fi
    [[ $folder == */inkvale-relay-pg.* ]] && rm -rf "$folder"
    rm -f "$state"
}

case $action in
start)
    stop_cluster
    folder=$(mktemp -d "${TMPDIR:-/tmp}/inkvale-relay-pg.XXXXXX")
    [ ${#as_owner[@]} -eq 0 ] || chown "$owner" "$folder"
    "${as_owner[@]}" "$bindir/initdb" -D "$folder/data" -U relay --auth=trust -E UTF8 --no-locale \
        >"$folder/initdb.log" 2>&1 || { cat "$folder/initdb.log" >&2; exit 1; }
    # Throwaway data: no need to wait for the disk.
    "${as_owner[@]}" "$bindir/pg_ctl" -D "$folder/data" -l "$folder/server.log" -w -o \
        "-c listen_addresses='' -k $folder -c fsync=off -c synchronous_commit=off -c full_page_writes=off -c max_connections=200" \
        start >/dev/null || { cat "$folder/server.log" >&2; exit 1; }
    echo "$folder" >"$state"
    echo "PostgreSQL cluster at $folder"
    ;;
stop)
    stop_cluster
    ;;
*)
    echo "usage: pg-cluster.sh start|stop STATE [BINDIR]" >&2
    exit 2
    ;;
esac
