#!/bin/sh
# Starts the real program in a virtual X server with a session bus and the
# accessibility bus, on a fresh user folder, and walks the window through
# the bus alone, as a screen reader does (atspi_walk.py).
# Usage: atspi_walk.sh <tavolin binary>
set -eu
binary=$(readlink -f "$1")
walk=$(dirname "$(readlink -f "$0")")/atspi_walk.py
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/runtime"
chmod 700 "$work/runtime"

cat > "$work/session.sh" <<SESSION
#!/bin/sh
set -eu
cd "$work"
# The real window, whatever platform the caller's environment names, with
# its accessibility on as a screen reader turns it on.
unset QT_QPA_PLATFORM
export QT_ACCESSIBILITY=1 QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 NO_AT_BRIDGE=0
export HOME="$work/home" XDG_DATA_HOME="$work/home/.local/share" XDG_RUNTIME_DIR="$work/runtime"
"$binary" &
app=\$!
trap 'kill \$app 2>/dev/null || true' EXIT
# No window manager gives the window the keyboard: it is given here, as a
# desktop gives it to the window a user works in.
window=\$(timeout 20 xdotool search --sync --onlyvisible --name "Version" | head -n 1)
xdotool windowfocus --sync "\$window"
# Debian's python, which has pyatspi, not one that PATH may name first.
/usr/bin/python3 "$walk" "$work/home/.local/share/Tavolin"
SESSION
chmod +x "$work/session.sh"
xvfb-run -a -s "-screen 0 1024x768x24" dbus-run-session -- "$work/session.sh"
