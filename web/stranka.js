// The page of the browser build: a terminal emulator (xterm.js) filling the window, the game
// started in a Web Worker (pracovnik.js) with the options of the address, the keys of the
// keyboard and of the on-screen keypad sent to it, its bytes written to the terminal.
'use strict';

(() => {
    // The address's parameters and the game's options they stand for; a flag counts unless its
    // value is empty, 0 or "ne".
    const kVolby = [
        {parametr: 'souper', volba: '--souper', hodnota: true},
        {parametr: 'napoveda', volba: '--napoveda'},
        {parametr: 'bez-historie', volba: '--bez-historie'},
        {parametr: 'statistiky', volba: '--statistiky'},
        {parametr: 'rozlozeni', volba: '--rozlozeni', hodnota: true},
        {parametr: 'seed', volba: '--seed', hodnota: true},
        {parametr: 'prehraj', volba: '--prehraj'},
        {parametr: 'tempo', volba: '--tempo', hodnota: true},
        {parametr: 'rozbor', volba: '--rozbor'},
        {parametr: 'rozbor-po', volba: '--rozbor-po'},
        {parametr: 'pokracuj', volba: '--pokracuj'},
        {parametr: 'nova', volba: '--nova'},
        // The house rules; the game checks their values and names a wrong one.
        {parametr: 'cil', volba: '--cil', hodnota: true},
        {parametr: 'minimum', volba: '--minimum', hodnota: true},
        {parametr: 'vstup', volba: '--vstup', hodnota: true},
        {parametr: 'postupka', volba: '--postupka', hodnota: true},
        {parametr: 'tri-pary', volba: '--tri-pary', hodnota: true},
        {parametr: 'plne', volba: '--plne', hodnota: true},
        {parametr: 'posledni-kolo', volba: '--posledni-kolo'},
        {parametr: 'zacina', volba: '--zacina', hodnota: true},
    ];
    // The page's own: screen-reader mode of the terminal.
    const kParametryStranky = ['ctecka'];

    // What the game does, for tests: `ceka` is set while it waits for a key ('radek' at a prompt,
    // 'klavesa' at a pause), `odeslano` counts the typed bytes sent and `dodano` those it had
    // taken at its last wait, `konec` is its exit status, `uklada` is true while its files are
    // being written to the browser's storage.
    const stavStranky = {ceka: null, cekani: 0, odeslano: 0, dodano: 0, konec: null, chyba: null, soubory: null,
                         uklada: false, prvniObrazovka: null};
    const koder = new TextEncoder();
    const prvekStavu = document.getElementById('stav');
    const prvekTerminalu = document.getElementById('terminal');

    function ukazStav(text) {
        prvekStavu.textContent = text;
    }

    // The game's command line from the address: only the parameters above, each once.
    function vratArgumenty(hledani) {
        const parametry = new URLSearchParams(hledani);
        const argumenty = [];
        const nezname = [];
        for (const nazev of new Set(parametry.keys())) {
            const volba = kVolby.find((v) => v.parametr === nazev);
            const hodnota = parametry.get(nazev);
            if (kParametryStranky.includes(nazev)) {
                continue;
            }
            if (volba === undefined) {
                nezname.push(nazev);
            } else if (volba.hodnota) {
                // An empty field of the start form is the game's own value.
                if (hodnota !== '') {
                    argumenty.push(volba.volba, hodnota);
                }
            } else if (!['', '0', 'ne'].includes(hodnota.toLowerCase())) {
                argumenty.push(volba.volba);
            }
        }
        return {argumenty, nezname};
    }

    // The start form shows the options the game runs with, and keeps the page's own.
    function vyplnFormular(hledani) {
        const parametry = new URLSearchParams(hledani);
        const formular = document.getElementById('nova-hra');
        for (const nazev of kParametryStranky.filter((n) => parametry.has(n))) {
            const skryty = document.createElement('input');
            skryty.type = 'hidden';
            skryty.name = nazev;
            skryty.value = parametry.get(nazev);
            formular.appendChild(skryty);
        }
        for (const prvek of formular.elements) {
            if (!prvek.name || !parametry.has(prvek.name)) {
                continue;
            }
            if (prvek.type === 'checkbox') {
                prvek.checked = !['', '0', 'ne'].includes(parametry.get(prvek.name).toLowerCase());
            } else if (prvek.tagName === 'SELECT' || prvek.type === 'text' || prvek.type === 'number') {
                prvek.value = parametry.get(prvek.name);
            }
        }
        // The fold of the house rules says when any of them is not the game's own.
        const pravidla = document.getElementById('pravidla-hry');
        if ([...pravidla.querySelectorAll('[name]')].some((p) => parametry.get(p.name))) {
            pravidla.querySelector('summary').textContent = 'Pravidla hry (upravena)';
        }
        // A new game's address names only what differs from the game's own: no empty fields.
        formular.addEventListener('submit', (udalost) => {
            udalost.preventDefault();
            const nove = new URLSearchParams();
            for (const [nazev, hodnota] of new FormData(formular)) {
                if (hodnota !== '') {
                    nove.append(nazev, hodnota);
                }
            }
            location.search = nove.toString();
        });
    }

    if (location.protocol === 'file:') {
        prvekTerminalu.innerHTML =
            '<p class="zprava">Tato stranka se neotevira jako soubor: prohlizec ji nedovoli nacist hru. ' +
            'Spustte v jeji slozce webovy server, treba <code>make serve-web</code> ' +
            '(nebo <code>python3 -m http.server --bind 127.0.0.1</code>), a otevrete adresu, kterou vypise.</p>';
        document.getElementById('klavesnice').hidden = true;
        window.tarvinoObrazovka = () => [];
        window.tarvinoStav = () => Object.assign({}, stavStranky);
        return;
    }

    const ctecka = new URLSearchParams(location.search).has('ctecka');
    const terminal = new window.Terminal({
        convertEol: true,
        cursorBlink: false,
        fontFamily: 'DejaVu Sans Mono, Menlo, Consolas, monospace',
        fontSize: 15,
        scrollback: 1000,
        screenReaderMode: ctecka,
        theme: {background: '#0C0C0C', foreground: '#CCCCCC'},
    });
    const prizpusobeni = new window.FitAddon.FitAddon();
    terminal.loadAddon(prizpusobeni);
    terminal.open(prvekTerminalu);
    terminal.focus();

    // The terminal fills its place; where 80 x 24 cells (the compact layout's) do not fit at the
    // usual font, as on a phone, a smaller font makes them fit, down to a size still legible.
    const kPismo = 15;
    const kNejmensiPismo = 7;
    let prizpusobuje = false;
    function prizpusob() {
        prizpusobuje = true;
        let pismo = kPismo;
        terminal.options.fontSize = pismo;
        prizpusobeni.fit();
        while ((terminal.cols < 80 || terminal.rows < 24) && pismo > kNejmensiPismo) {
            pismo -= 1;
            terminal.options.fontSize = pismo;
            prizpusobeni.fit();
        }
        prizpusobuje = false;
    }
    prizpusob();

    const pracovnik = new Worker('pracovnik.js');

    function posliVstup(data) {
        if (stavStranky.konec === null) {
            stavStranky.ceka = null;
            stavStranky.odeslano += koder.encode(data).length;
            pracovnik.postMessage({typ: 'vstup', data});
        }
    }

    terminal.onData(posliVstup);
    // The game learns the size the terminal settles at, not the steps to it.
    let poslanaVelikost = {sloupce: terminal.cols, radky: terminal.rows};
    function posliVelikost() {
        if (terminal.cols !== poslanaVelikost.sloupce || terminal.rows !== poslanaVelikost.radky) {
            poslanaVelikost = {sloupce: terminal.cols, radky: terminal.rows};
            pracovnik.postMessage({typ: 'velikost', ...poslanaVelikost});
        }
    }
    terminal.onResize(() => {
        if (!prizpusobuje) {
            posliVelikost();
        }
    });
    window.addEventListener('resize', () => {
        prizpusob();
        posliVelikost();
    });
    // Leaving while the game's files are being written would lose the change: the browser asks.
    window.addEventListener('beforeunload', (udalost) => {
        if (stavStranky.uklada) {
            udalost.preventDefault();
            udalost.returnValue = '';
        }
    });
    // Once left, the game ends at once: the next page (a reload, another tab) gets its files; a
    // page brought back from the browser's cache starts again.
    window.addEventListener('pagehide', () => pracovnik.terminate());
    window.addEventListener('pageshow', (udalost) => {
        if (udalost.persisted) {
            location.reload();
        }
    });

    // The keypad: a press sends its key and leaves the keyboard's focus in the terminal; a touch
    // does not give it the focus, which would open the screen's keyboard the keypad stands for.
    let ukazatel = '';
    for (const tlacitko of document.querySelectorAll('#klavesnice button')) {
        tlacitko.addEventListener('pointerdown', (udalost) => {
            udalost.preventDefault();
            ukazatel = udalost.pointerType;
        });
        tlacitko.addEventListener('click', () => {
            posliVstup(tlacitko.dataset.klavesa);
            if (ukazatel !== 'touch') {
                terminal.focus();
            }
        });
    }

    // Everything the game has written is on the screen once the terminal has parsed it.
    function poZapsani(akce) {
        terminal.write('', akce);
    }

    pracovnik.onmessage = (udalost) => {
        const zprava = udalost.data;
        switch (zprava.typ) {
        case 'vystup':
            terminal.write(zprava.bajty);
            break;
        case 'ceka':
            poZapsani(() => {
                stavStranky.ceka = zprava.druh;
                stavStranky.dodano = zprava.dodano;
                stavStranky.cekani += 1;
                // Milliseconds from the start of the page's load to its first screen.
                stavStranky.prvniObrazovka ??= Math.round(performance.now());
            });
            break;
        case 'ukladani':
            stavStranky.uklada = zprava.bezi;
            break;
        case 'jinaKarta':
            ukazStav('Hra uz bezi v jine karte teto stranky. Zacne sama, az tu druhou zavrete.');
            break;
        case 'soubory':
            stavStranky.soubory = zprava.chyba;
            ukazStav(zprava.chyba);
            break;
        case 'konec':
            poZapsani(() => {
                stavStranky.ceka = null;
                stavStranky.konec = zprava.status;
                const jak = zprava.status === 0 ? 'Hra skoncila.'
                    : zprava.status === 130 ? 'Hra byla prerusena (Ctrl-C).'
                        : 'Hra skoncila se stavem ' + zprava.status + '.';
                ukazStav(jak + ' Dalsi spustite tlacitkem Nova hra.');
            });
            break;
        case 'chyba':
            poZapsani(() => {
                stavStranky.ceka = null;
                stavStranky.konec = -1;
                stavStranky.chyba = zprava.text;
                ukazStav(zprava.text);
            });
            break;
        default:
            break;
        }
    };
    pracovnik.onerror = (udalost) => {
        stavStranky.konec = -1;
        stavStranky.chyba = udalost.message || 'Hru nelze nacist.';
        ukazStav('Hru nelze nacist: ' + stavStranky.chyba);
    };

    // What the terminal shows, line by line, without the blanks at their ends.
    window.tarvinoObrazovka = () => {
        const buffer = terminal.buffer.active;
        const radky = [];
        for (let i = 0; i < terminal.rows; i += 1) {
            const radek = buffer.getLine(buffer.viewportY + i);
            radky.push(radek ? radek.translateToString(true).replace(/\s+$/, '') : '');
        }
        return radky;
    };
    window.tarvinoStav = () => Object.assign({sloupce: terminal.cols, radky: terminal.rows}, stavStranky);

    vyplnFormular(location.search);
    const {argumenty, nezname} = vratArgumenty(location.search);
    if (nezname.length > 0) {
        ukazStav('Neznama volba v adrese: ' + nezname.join(', ') + ' (hra ji nedostane).');
    }
    // The statistics only read the record: they need not wait for a game in another tab.
    const jenCteni = argumenty.includes('--statistiky');
    pracovnik.postMessage({typ: 'start', argumenty, jenCteni, sloupce: terminal.cols, radky: terminal.rows});
})();
