#!/bin/bash
# A stand-in for pppd, for tests in a network namespace of their own. Copied to a file named
# "pppd" (the bridge signals only a process of that name) and run as
#   pppd RUN_DIR PEER_PID DOWN_SECONDS [UP_SECONDS]
# it makes ppp0, one end of a veth pair whose other end goes into the namespace of PEER_PID
# (addresses 10.200.0.1 and 10.200.0.2), writes RUN_DIR/ppp0.pid as pppd does, keeps the link
# down for DOWN_SECONDS, brings it up, and after UP_SECONDS (default 60) or on TERM deletes
# the link and its pid file, as pppd does when the line hangs up.
set -u
run_dir=$1 peer=$2 down_seconds=$3 up_seconds=${4:-60}
sleeper=

end_link() {
    [ -n "$sleeper" ] && kill "$sleeper" 2>/dev/null
    ip link del ppp0 2>/dev/null
    rm -f "$run_dir/ppp0.pid"
    exit 0
}
trap end_link TERM

# Sleeps in the background, so that TERM is served at once.
pause() {
    sleep "$1" &
    sleeper=$!
    wait "$sleeper"
    sleeper=
}

ip link add ppp0 type veth peer name peer0 netns "$peer" || exit 1
ip addr add 10.200.0.1/30 dev ppp0
nsenter -t "$peer" -n sh -c 'ip addr add 10.200.0.2/30 dev peer0 && ip link set peer0 up' || exit 1
echo $$ >"$run_dir/ppp0.pid"
pause "$down_seconds"
ip link set ppp0 up
pause "$up_seconds"
end_link
