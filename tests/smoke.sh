#!/bin/sh
# Asks the program for its version and help on the terminal, where it must
# answer without a display; then starts the real program in a virtual X
# server on a fresh user folder, waits for its window, saves a screenshot, starts it a second time on the
# same folder (which only tells that the folder is in use) and closes it.
# Usage: smoke.sh <tavolin binary> <folder for the screenshot>
set -eu
binary=$(readlink -f "$1")
shots=$2
mkdir -p "$shots"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The terminal's answers: no display, no window, no data folder made.
terminal() { env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM HOME="$work/nohome" "$binary" "$@"; }
terminal --version | grep -qx "Tavolin [0-9][0-9.]*"
terminal --help > "$work/help.txt"
grep -q -- "--version" "$work/help.txt"
grep -q -- "--help" "$work/help.txt"
test ! -e "$work/nohome"

cat > "$work/session.sh" <<SESSION
#!/bin/sh
set -eu
cd "$work"
# The real window, whatever platform the caller's environment names; and a
# failed step must not leave it running, holding the test's output open.
unset QT_QPA_PLATFORM
trap 'kill \${app:-} \${second:-} 2>/dev/null || true' EXIT
# An option neither the program nor Qt knows is refused, before any window.
status=0
HOME="$work/nohome" "$binary" --no-such-option 2> "$work/unknown.txt" || status=\$?
test "\$status" -eq 1
grep -q "no-such-option" "$work/unknown.txt"
HOME="$work/home" XDG_DATA_HOME="$work/home/.local/share" "$binary" &
app=\$!
# The window's caption carries the version line.
timeout 20 xdotool search --sync --onlyvisible --name "Version" > /dev/null
# Mapped is not yet painted: give the first paint a moment.
sleep 1
import -window root "$shots/welcome.png"
test -s "$work/home/.local/share/Tavolin/Tavolin.ini"

# A second start on the same folder only says that it is in use.
HOME="$work/home" XDG_DATA_HOME="$work/home/.local/share" "$binary" 2> "$work/second.err" &
second=\$!
box=\$(timeout 20 xdotool search --sync --onlyvisible --name "^Tavolin\$" | head -n 1)
sleep 1
import -window root "$shots/second_start.png"
xdotool windowfocus --sync "\$box"
xdotool key Return
status=0
wait \$second || status=\$?
test "\$status" -eq 1
grep -q "already open" "$work/second.err"
kill -0 \$app
kill \$app
wait \$app || true
SESSION
chmod +x "$work/session.sh"
xvfb-run -a -s "-screen 0 1024x768x24" "$work/session.sh"
test -s "$shots/welcome.png"
echo "screenshot: $shots/welcome.png"
