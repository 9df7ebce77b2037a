# Two Syncthing instances on this machine, for the end-to-end tests of a data
# folder kept in a synced folder. Sourced after e2elib.sh, whose start_bg and
# cleanup end them with the rest.
#
# Each instance listens on loopback only, with global and local discovery,
# relays, NAT traversal, usage reports and upgrades off: the two find each
# other only because each is told the other's address. Both share one
# folder, each at its own path. Everything waits for Syncthing's own state
# and events, never for a fixed time.

for tool in syncthing curl jq; do
    command -v "$tool" >/dev/null || { echo "FAIL: $tool is not installed" >&2; exit 1; }
done

SYNC_FOLDER_ID=quillbox

# sync_home NAME: a fresh Syncthing home; SYNC_ID_<NAME> holds its device ID.
sync_home() {
    local name=$1 id
    id=$(syncthing generate --home="$E2E_ROOT/sync-$name" --no-default-folder 2>&1 |
        sed -n 's/.*Device ID: *\([A-Z0-9-]*\).*/\1/p')
    [ -n "$id" ] || fail "Syncthing made no device for $name"
    printf -v "SYNC_ID_$name" '%s' "$id"
}

# sync_config NAME FOLDER OTHER: NAME's configuration, sharing FOLDER with the
# device of OTHER.
sync_config() {
    local name=$1 folder=$2 other=$3
    local id_var=SYNC_ID_$name other_var=SYNC_ID_$other
    local id=${!id_var} other_id=${!other_var}
    local key
    key=$(head -c 24 /dev/urandom | base64 | tr -dc 'A-Za-z0-9')
    printf -v "SYNC_KEY_$name" '%s' "$key"
    cat >"$E2E_ROOT/sync-$name/config.xml" <<XML
<configuration version="36">
    <folder id="$SYNC_FOLDER_ID" label="Quillbox" path="$folder" type="sendreceive"
            rescanIntervalS="3600" fsWatcherEnabled="true" fsWatcherDelayS="1">
        <device id="$id"></device>
        <device id="$other_id"></device>
        <maxConflicts>10</maxConflicts>
    </folder>
    <device id="$id" name="$name"><address>dynamic</address></device>
    <device id="$other_id" name="$other"><address>dynamic</address></device>
    <gui enabled="true" tls="false">
        <address>127.0.0.1:0</address>
        <apikey>$key</apikey>
    </gui>
    <options>
        <listenAddress>tcp://127.0.0.1:0</listenAddress>
        <globalAnnounceEnabled>false</globalAnnounceEnabled>
        <localAnnounceEnabled>false</localAnnounceEnabled>
        <relaysEnabled>false</relaysEnabled>
        <natEnabled>false</natEnabled>
        <startBrowser>false</startBrowser>
        <urAccepted>-1</urAccepted>
        <autoUpgradeIntervalH>0</autoUpgradeIntervalH>
        <crashReportingEnabled>false</crashReportingEnabled>
        <reconnectionIntervalS>1</reconnectionIntervalS>
    </options>
</configuration>
XML
}

gui_listening() {
    grep -q 'GUI and API listening on' "$E2E_ROOT/sync-$1.log"
}

# sync_api NAME METHOD PATH [DATA]: a call to NAME's REST API; the answer on
# standard output.
sync_api() {
    local name=$1 method=$2 path=$3 data=${4:-}
    local port_var=SYNC_PORT_$name key_var=SYNC_KEY_$name
    curl -sf -X "$method" -H "X-API-Key: ${!key_var}" ${data:+-H 'Content-Type: application/json' -d "$data"} \
        "http://127.0.0.1:${!port_var}$path"
}

listen_address_known() {
    local address
    address=$(sync_api "$1" GET /rest/system/status |
        jq -r '[.connectionServiceStatus[]?.lanAddresses[]?]
               | map(select(startswith("tcp://127.0.0.1:"))) | .[0] // empty')
    [ -n "$address" ] && printf -v "SYNC_ADDRESS_$1" '%s' "$address"
}

# sync_start NAME: runs NAME and learns its API port and listening address.
sync_start() {
    local name=$1 port
    STNODEFAULTFOLDER=1 STNOUPGRADE=1 start_bg "sync-$name" syncthing serve --home="$E2E_ROOT/sync-$name" \
        --no-browser --no-restart --no-upgrade --logflags=0
    wait_until 60 "Syncthing $name did not open its API" gui_listening "$name"
    port=$(sed -n 's/.*GUI and API listening on 127\.0\.0\.1:\([0-9]*\).*/\1/p' "$E2E_ROOT/sync-$name.log" | head -n 1)
    printf -v "SYNC_PORT_$name" '%s' "$port"
    wait_until 60 "Syncthing $name did not listen on loopback" listen_address_known "$name"
}

# sync_point NAME OTHER: tells NAME where OTHER listens.
sync_point() {
    local address_var=SYNC_ADDRESS_$2 id_var=SYNC_ID_$2
    sync_api "$1" PATCH "/rest/config/devices/${!id_var}" "{\"addresses\": [\"${!address_var}\"]}" >/dev/null ||
        fail "Syncthing $1 did not take the address of $2"
}

sync_connected() {
    local id_var=SYNC_ID_$2
    [ "$(sync_api "$1" GET /rest/system/connections | jq -r ".connections[\"${!id_var}\"].connected")" = true ]
}

# sync_pair A B FOLDER_A FOLDER_B: two instances sharing one folder, started
# and connected.
sync_pair() {
    local a=$1 b=$2
    sync_home "$a"
    sync_home "$b"
    sync_config "$a" "$3" "$b"
    sync_config "$b" "$4" "$a"
    sync_start "$a"
    sync_start "$b"
    sync_point "$a" "$b"
    sync_point "$b" "$a"
    wait_until 60 "Syncthing $a and $b did not connect" sync_connected "$a" "$b"
}

# True when NAME has scanned, needs nothing and the other device has all of
# NAME's files.
sync_idle() {
    local name=$1 other=$2 other_var=SYNC_ID_$2 status completion
    status=$(sync_api "$name" GET "/rest/db/status?folder=$SYNC_FOLDER_ID") || return 1
    completion=$(sync_api "$name" GET "/rest/db/completion?folder=$SYNC_FOLDER_ID&device=${!other_var}") || return 1
    [ "$(jq -r '.state' <<<"$status")" = idle ] && [ "$(jq -r '.needTotalItems' <<<"$status")" = 0 ] &&
        [ "$(jq -r '.completion' <<<"$completion")" = 100 ] && [ "$(jq -r '.needItems' <<<"$completion")" = 0 ]
}

both_idle() {
    sync_idle "$1" "$2" && sync_idle "$2" "$1"
}

# sync_settle A B: both scan now and then until each has what the other has.
# Between checks it waits on Syncthing's event stream, not on a clock.
sync_settle() {
    local a=$1 b=$2 since=0 end=$((SECONDS + ${3:-90}))
    sync_api "$a" POST "/rest/db/scan?folder=$SYNC_FOLDER_ID" >/dev/null
    sync_api "$b" POST "/rest/db/scan?folder=$SYNC_FOLDER_ID" >/dev/null
    until both_idle "$a" "$b"; do
        ((SECONDS < end)) || fail "Syncthing $a and $b did not settle"
        since=$(sync_api "$a" GET "/rest/events?since=$since&timeout=2" | jq -r '.[-1].id // empty' ||
            echo "$since")
        [ -n "$since" ] || since=0
    done
}

sync_pause() {
    local id_var=SYNC_ID_$2
    sync_api "$1" POST "/rest/system/pause?device=${!id_var}" >/dev/null || fail "Syncthing $1 did not pause $2"
}

sync_resume() {
    local id_var=SYNC_ID_$2
    sync_api "$1" POST "/rest/system/resume?device=${!id_var}" >/dev/null || fail "Syncthing $1 did not resume $2"
}
