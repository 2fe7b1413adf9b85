# Sourced by the tests that run the bridge in a network namespace of their own.
#   netns_enter SCRIPT ARGS...   re-runs the script inside a new network and mount namespace
#                                (exits 77, CTest's "skipped", where that is not allowed)
#   netns_peer                   starts a process holding the namespace of the link's far end
# Inside, /sys is mounted again so that /sys/class/net shows this namespace's interfaces, and
# the Wine prefix given must have no wineserver yet: the first Wine process starts it here,
# and only a server inside the namespace opens this namespace's /sys files.

netns_skip() {
    echo "SKIP: $*"
    exit 77
}

netns_enter() {
    [ "${TARYFON_NETNS_INSIDE:-}" = 1 ] && return 0
    [ "$(id -u)" -eq 0 ] || netns_skip "making a network namespace needs root"
    unshare -n -m --propagation private true 2>/dev/null ||
        netns_skip "network namespaces are not allowed here (unshare -n -m failed)"
    unshare -n ip link add netns-t0 type veth peer name netns-t1 2>/dev/null ||
        netns_skip "veth links cannot be made in a namespace here"
    TARYFON_NETNS_INSIDE=1 exec timeout 110 unshare -n -m --propagation private bash "$@"
}

# Inside: this namespace's own /sys, loopback up, no IPv6 chatter on the new links.
netns_prepare() {
    mount -t sysfs sysfs /sys
    ip link set lo up
    sysctl -qw net.ipv6.conf.default.disable_ipv6=1
}

# Sets NETNS_PEER to the pid of a sleeping process in a network namespace of its own.
netns_peer() {
    unshare -n sleep 110 &
    NETNS_PEER=$!
    local i
    for i in $(seq 50); do
        [ "$(readlink /proc/$NETNS_PEER/ns/net)" != "$(readlink /proc/self/ns/net)" ] && break
        sleep 0.05
    done
    nsenter -t "$NETNS_PEER" -n sysctl -qw net.ipv6.conf.default.disable_ipv6=1
}

# UDP datagrams of SIZE bytes from ppp0's end to the far end (nothing listens there, so the
# far end answers with ICMP, which ppp0 receives).
netns_send() {
    local count=$1 size=$2 i payload
    payload=$(head -c "$size" /dev/zero | tr '\0' x)
    for i in $(seq "$count"); do
        printf '%s' "$payload" >/dev/udp/10.200.0.2/9 2>/dev/null || true
    done
}
