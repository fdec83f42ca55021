#!/bin/bash
# A whole game, then `tarvino --rozbor` in a tmux window of 80 columns with a UTF-8 locale: the
# review shows the chart in box and block characters, and no line of it is wrapped.
#   RozborTmuxTest.sh TARVINO KEPT-SOLUTION-FOLDER PYTHON
set -eu
tarvino=$1
reseni=$2
python=$3
slozka=$(mktemp -d)
soket=rozbor-test-$$
trap 'tmux -L "$soket" -f /dev/null kill-server 2>/dev/null || true; rm -rf "$slozka"' EXIT

mkdir -p "$slozka/cache"
cp -r "$reseni/tarvino" "$slozka/cache/"
export XDG_DATA_HOME=$slozka/data XDG_STATE_HOME=$slozka/stav XDG_CACHE_HOME=$slozka/cache

# The human of the pipe: the first combination, the end of the selection, a bank; over and over.
"$python" -c "print('1\n0\n2\n' * 3000, end='')" | "$tarvino" --seed 5 >/dev/null

tmux -L "$soket" -f /dev/null new-session -d -x 80 -y 150 \
    "env LC_ALL=C.UTF-8 TERM=tmux-256color '$tarvino' --rozbor; echo KONEC-ROZBORU; sleep 60"
for _ in $(seq 1 200); do
    if tmux -L "$soket" -f /dev/null capture-pane -p | grep -q KONEC-ROZBORU; then
        break
    fi
    sleep 0.1
done
tmux -L "$soket" -f /dev/null capture-pane -p -S 0 >"$slozka/obrazovka"
tmux -L "$soket" -f /dev/null capture-pane -p -J -S 0 >"$slozka/spojena"

"$python" - "$slozka/obrazovka" "$slozka/spojena" <<'EOF'
import sys
# -J keeps the trailing blanks that the plain capture drops.
obrazovka = [r.rstrip() for r in open(sys.argv[1], encoding='utf-8').read().rstrip('\n').split('\n')]
spojena = [r.rstrip() for r in open(sys.argv[2], encoding='utf-8').read().rstrip('\n').split('\n')]
chyby = []
if 'KONEC-ROZBORU' not in obrazovka:
    chyby.append('the review did not end')
if obrazovka != spojena:
    chyby.append('a line of the review is wrapped at 80 columns')
if not any(r.startswith('Rozbor hry: hrac (zacinal) proti pocitac') for r in obrazovka):
    chyby.append('no title of the review')
if not any(r.startswith('Kontrola souctu: v poradku') for r in obrazovka):
    chyby.append('the sums do not add up')
if not any('\u2502' in r and '\u2588' in r for r in obrazovka):
    chyby.append('no chart in box and block characters')
if any(len(r) > 80 for r in spojena):
    chyby.append('a line longer than 80 columns')
for chyba in chyby:
    print(chyba)
if chyby:
    print('\n'.join(obrazovka))
sys.exit(1 if chyby else 0)
EOF
