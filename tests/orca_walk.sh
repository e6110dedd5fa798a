#!/bin/sh
# Starts the real program and the real Orca in a virtual X server with a
# session bus and the accessibility bus, on a fresh user folder, with
# speech-dispatcher writing what Orca speaks into a file (its generic
# module, a command that appends the text; libao's null driver for the
# sound it never plays). orca_walk.py then presses keys and reads the file.
# Usage: orca_walk.sh <tavolin binary> [file to keep what Orca said in]
set -eu
binary=$(readlink -f "$1")
walk=$(dirname "$(readlink -f "$0")")/orca_walk.py
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/runtime" "$work/home" "$work/config/speech-dispatcher/modules" "$work/orca"
chmod 700 "$work/runtime"
: > "$work/speech.txt"

cat > "$work/config/speech-dispatcher/speechd.conf" <<CONF
AddModule "file" "sd_generic" "file.conf"
DefaultModule file
AudioOutputMethod "libao"
LogDir "$work/runtime"
CONF
cat > "$work/config/speech-dispatcher/modules/file.conf" <<CONF
GenericExecuteSynth "printf '%s|%s\\\\n' \\'\$LANGUAGE\\' \\'\$DATA\\' >> $work/speech.txt"
GenericMaxChunkLength 100000
AddVoice "en" "MALE1" "en"
AddVoice "de" "MALE1" "de"
GenericLanguage "en" "en" "utf-8"
GenericLanguage "de" "de" "utf-8"
CONF
echo "default_driver=null" > "$work/home/.libao"
# Orca speaks and nothing else: no key echo, no braille, no sounds.
cat > "$work/orca/user-settings.conf" <<CONF
{"general": {"enableKeyEcho": false, "enableBraille": false, "enableSound": false,
  "speechServerFactory": "speechdispatcherfactory", "enableSpeech": true,
  "profile": ["Default", "default"], "activeProfile": ["Default", "default"],
  "startingProfile": ["Default", "default"]},
 "pronunciations": {}, "keybindings": {},
 "profiles": {"default": {"profile": ["Default", "default"]}}}
CONF

cat > "$work/session.sh" <<SESSION
#!/bin/sh
set -eu
cd "$work"
unset QT_QPA_PLATFORM
export QT_ACCESSIBILITY=1 QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 NO_AT_BRIDGE=0 LANG=C.UTF-8
export HOME="$work/home" XDG_DATA_HOME="$work/home/.local/share" XDG_RUNTIME_DIR="$work/runtime"
export XDG_CONFIG_HOME="$work/config"
"$binary" > "$work/app.log" 2>&1 &
app=\$!
# speech-dispatcher, which Orca started, leaves with the program and Orca.
trap 'kill \$app \${orca:-} \$(cat "$work/runtime/speech-dispatcher/pid" 2>/dev/null) 2>/dev/null || true' EXIT
# No window manager gives the window the keyboard: it is given here.
window=\$(timeout 20 xdotool search --sync --onlyvisible --name "Version" | head -n 1)
xdotool windowfocus --sync "\$window"
orca -u "$work/orca" > "$work/orca.log" 2>&1 &
orca=\$!
status=0
/usr/bin/python3 "$walk" "$work/home/.local/share/Tavolin" "$work/speech.txt" || status=\$?
[ \$status -eq 0 ] || { echo "--- Orca said:"; cat "$work/speech.txt"; tail -n 20 "$work/orca.log"; } >&2
exit \$status
SESSION
chmod +x "$work/session.sh"
status=0
xvfb-run -a -s "-screen 0 1024x768x24" dbus-run-session -- "$work/session.sh" || status=$?
[ $# -lt 2 ] || cp "$work/speech.txt" "$2"
exit $status
