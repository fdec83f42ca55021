// The game in a Web Worker, so that a long computation (the solve of a rule set) never freezes
// the page: the page posts the typed keys and the terminal's size, the worker posts every byte
// the game writes. The player's files live in IndexedDB: the home folder is an IDBFS mount,
// read in before the game starts and written back after every change.
//
// Messages from the page:   {typ: 'start', argumenty, jenCteni, sloupce, radky}
//                           {typ: 'vstup', data}            typed text, as the terminal sends it
//                           {typ: 'velikost', sloupce, radky}
// Messages to the page:     {typ: 'vystup', bajty}          the game's bytes, in order
//                           {typ: 'ceka', druh, dodano}     the game waits ('radek' or 'klavesa')
//                                                           with `dodano` typed bytes taken so far
//                           {typ: 'jinaKarta'}              another tab holds the files; waiting
//                           {typ: 'ukladani', bezi}         files are being written to IndexedDB
//                           {typ: 'soubory', chyba}         IndexedDB could not be read or written
//                           {typ: 'konec', status}          the game ended, its files saved
//                           {typ: 'chyba', text}            the game could not start or crashed
'use strict';

importScripts('tarvino.js');

const kDomov = '/home/web_user';
const kMezipamet = kDomov + '/.cache/tarvino';
// As the game's own queue (LinkaTerminalu::kFronta): more typed ahead than this is dropped.
const kNejviceVstupu = 65536;
// How long output may wait for the next key or the end before it goes out anyway.
const kOdstup = 40;

let g_vystup = [];
let g_odeslano = 0;
let g_vstup = new Uint8Array(0);
let g_cekajici = null;
// Typed bytes handed to the game so far: the page tells by it that a wait came after its keys.
let g_dodano = 0;
let g_velikost = {sloupce: 0, radky: 0};
// The terminal's size changed and no wait that watches the window has been told yet.
let g_zmenaOkna = false;
const g_koder = new TextEncoder();

function odesliVystup() {
    if (g_vystup.length === 0) {
        return;
    }
    const bajty = Uint8Array.from(g_vystup);
    g_vystup = [];
    g_odeslano = performance.now();
    postMessage({typ: 'vystup', bajty}, [bajty.buffer]);
}

// Every byte of standard output and standard error, as a terminal gets them. While the game
// computes, nothing else runs here: a line end that comes late enough sends what has gathered,
// so a progress bar moves.
function zapisBajt(bajt) {
    if (bajt === null || bajt === undefined) {
        return;
    }
    g_vystup.push(bajt & 0xff);
    if ((bajt === 13 || bajt === 10) && performance.now() - g_odeslano > kOdstup) {
        odesliVystup();
    }
}

function dodejVstup() {
    if (g_cekajici === null || g_vstup.length === 0) {
        return;
    }
    const {nejvic, hotovo} = g_cekajici;
    g_cekajici = null;
    const bajty = g_vstup.slice(0, nejvic);
    g_vstup = g_vstup.slice(bajty.length);
    g_dodano += bajty.length;
    hotovo(bajty);
}

function pridejVstup(text) {
    const nove = g_koder.encode(text);
    const misto = Math.max(0, kNejviceVstupu - g_vstup.length);
    const vstup = new Uint8Array(g_vstup.length + Math.min(misto, nove.length));
    vstup.set(g_vstup);
    vstup.set(nove.subarray(0, vstup.length - g_vstup.length), g_vstup.length);
    g_vstup = vstup;
    dodejVstup();
}

// Called by the game (TerminalWeb) whenever it waits for the keyboard. A wait that watches the
// window (`sledovatOkno`) resolves with null when the terminal's size changed since the last such
// wait or changes during it, as a POSIX terminal's SIGWINCH ends a wait.
function cekejNaVstup(druh, nejvic, sledovatOkno) {
    odesliVystup();
    if (sledovatOkno && g_zmenaOkna) {
        g_zmenaOkna = false;
        return Promise.resolve(null);
    }
    return new Promise((hotovo) => {
        g_cekajici = {nejvic, hotovo, sledovatOkno};
        postMessage({typ: 'ceka', druh: druh === 1 ? 'klavesa' : 'radek', dodano: g_dodano});
        dodejVstup();
    });
}

function zmenVelikost(sloupce, radky) {
    if (sloupce === g_velikost.sloupce && radky === g_velikost.radky) {
        return;
    }
    g_velikost = {sloupce, radky};
    g_zmenaOkna = true;
    if (g_cekajici !== null && g_cekajici.sledovatOkno) {
        const {hotovo} = g_cekajici;
        g_cekajici = null;
        g_zmenaOkna = false;
        hotovo(null);
    }
}

// Writes the home folder back to IndexedDB once the current write-back is done; every change
// while one runs makes one more.
const g_ukladani = {bezi: false, znovu: false, cekajici: [], chyba: null};

function ulozSoubory(modul) {
    if (g_ukladani.bezi) {
        g_ukladani.znovu = true;
        return;
    }
    g_ukladani.bezi = true;
    g_ukladani.znovu = false;
    postMessage({typ: 'ukladani', bezi: true});
    modul.FS.syncfs(false, (chyba) => {
        g_ukladani.bezi = false;
        if (chyba) {
            g_ukladani.chyba = String(chyba);
            postMessage({typ: 'soubory', chyba: 'Soubory hry nelze ulozit do prohlizece: ' + chyba});
        }
        if (g_ukladani.znovu) {
            ulozSoubory(modul);
            return;
        }
        postMessage({typ: 'ukladani', bezi: false});
        for (const hotovo of g_ukladani.cekajici.splice(0)) {
            hotovo();
        }
    });
}

function dokonciUkladani() {
    if (!g_ukladani.bezi) {
        return Promise.resolve();
    }
    return new Promise((hotovo) => g_ukladani.cekajici.push(hotovo));
}

function jeDoma(cesta) {
    return typeof cesta === 'string' && (cesta === kDomov || cesta.startsWith(kDomov + '/'));
}

// Every write to a file at home (a journal is appended to while it stays open), every close of
// one written there, every rename and every removal there is written back.
function sledujZmeny(modul) {
    const FS = modul.FS;
    const close = FS.close;
    FS.close = function (stream) {
        const zapsan = stream && (stream.flags & 3) !== 0 && jeDoma(stream.path);
        const vysledek = close.apply(this, arguments);
        if (zapsan) {
            ulozSoubory(modul);
        }
        return vysledek;
    };
    const write = FS.write;
    FS.write = function (stream) {
        const vysledek = write.apply(this, arguments);
        if (stream && jeDoma(stream.path)) {
            ulozSoubory(modul);
        }
        return vysledek;
    };
    for (const nazev of ['rename', 'unlink', 'rmdir', 'mkdir']) {
        const puvodni = FS[nazev];
        FS[nazev] = function (cesta) {
            const vysledek = puvodni.apply(this, arguments);
            if (jeDoma(cesta)) {
                ulozSoubory(modul);
            }
            return vysledek;
        };
    }
}

// The solutions shipped with the page go into the game's cache unless a file of that name is
// there; the game checks every file it reads and computes what it cannot use.
async function pridejReseni(FS) {
    let nazvy = [];
    try {
        const odpoved = await fetch('reseni/seznam.json');
        nazvy = odpoved.ok ? await odpoved.json() : [];
    } catch (chyba) {
        nazvy = [];
    }
    for (const nazev of nazvy) {
        if (!/^[A-Za-z0-9._-]+$/.test(nazev) || FS.analyzePath(kMezipamet + '/' + nazev).exists) {
            continue;
        }
        try {
            const odpoved = await fetch('reseni/' + nazev);
            if (!odpoved.ok) {
                continue;
            }
            const data = new Uint8Array(await odpoved.arrayBuffer());
            for (const slozka of [kDomov + '/.cache', kMezipamet]) {
                if (!FS.analyzePath(slozka).exists) {
                    FS.mkdir(slozka, 0o700);
                }
            }
            FS.writeFile(kMezipamet + '/' + nazev, data, {mode: 0o600});
        } catch (chyba) {
            // Without it the game computes the solution itself.
        }
    }
}

// A run that only reads the files never writes them back: it might remove what another tab has
// written since it read them.
function nactiSoubory(modul, jenCteni) {
    const FS = modul.FS;
    FS.mount(FS.filesystems.IDBFS, {}, kDomov);
    modul.addRunDependency('soubory');
    FS.syncfs(true, async (chyba) => {
        if (chyba) {
            postMessage({typ: 'soubory', chyba: 'Soubory hry nelze nacist z prohlizece: ' + chyba});
        }
        await pridejReseni(FS);
        if (!jenCteni) {
            sledujZmeny(modul);
        }
        modul.removeRunDependency('soubory');
    });
}

// The game's terminal devices: /dev/tty is standard output, /dev/tty1 standard error; both are
// terminals to the game (its progress bar shows), and every byte comes here.
function nastavTerminaly(modul) {
    const ops = {put_char: (tty, bajt) => zapisBajt(bajt), flush: () => {}};
    for (const tty of Object.values(modul.TTY.ttys)) {
        tty.ops = ops;
    }
}

// The game's folders by the XDG rules, all of them inside the home folder that IndexedDB keeps:
// the record and the finished games' journals (data), the journal of a game being played (state),
// the kept solutions (cache).
function nastavSlozky(modul) {
    Object.assign(modul.ENV, {
        HOME: kDomov,
        XDG_DATA_HOME: kDomov + '/.local/share',
        XDG_STATE_HOME: kDomov + '/.local/state',
        XDG_CACHE_HOME: kDomov + '/.cache',
    });
}

function spust(argumenty, jenCteni, konec) {
    let skoncila = false;
    const skonci = async (zprava) => {
        if (skoncila) {
            return;
        }
        skoncila = true;
        odesliVystup();
        await dokonciUkladani();
        postMessage(zprava);
        konec();
    };
    TarvinoModul({
        noInitialRun: true,
        tarvinoCekejNaVstup: cekejNaVstup,
        tarvinoVelikost: () => g_velikost,
        preRun: [nastavSlozky, nastavTerminaly, (modul) => nactiSoubory(modul, jenCteni)],
        onExit: (status) => skonci({typ: 'konec', status}),
        onAbort: (duvod) => skonci({typ: 'chyba', text: 'Hra spadla: ' + duvod}),
    }).then((modul) => spustHlavni(modul, argumenty, (status) => skonci({typ: 'konec', status})))
        .catch((chyba) => skonci({typ: 'chyba', text: 'Hru nelze spustit: ' + chyba}));
}

// main through ccall, which waits for a main that waited for keys: the runtime's own start does
// not, and would never exit. exit() then runs what the program registered for its end, as a
// native program's return from main does, and reports through onExit.
async function spustHlavni(modul, argumenty, skoncilaSe) {
    const slova = ['tarvino', ...argumenty];
    const argv = modul._malloc(4 * (slova.length + 1));
    slova.forEach((slovo, i) => {
        const delka = modul.lengthBytesUTF8(slovo) + 1;
        const ukazatel = modul._malloc(delka);
        modul.stringToUTF8(slovo, ukazatel, delka);
        modul.setValue(argv + 4 * i, ukazatel, 'i32');
    });
    modul.setValue(argv + 4 * slova.length, 0, 'i32');
    let status;
    try {
        status = await modul.ccall('main', 'number', ['number', 'number'], [slova.length, argv], {async: true});
    } catch (konec) {
        // exit() inside main (Ctrl-C) has run what the program registered; the call still
        // holds the runtime alive, so onExit was not called.
        if (!konec || konec.name !== 'ExitStatus') {
            throw konec;
        }
        await skoncilaSe(konec.status);
        return;
    }
    try {
        modul._exit(status);
    } catch (konec) {
        // The runtime ends the call with its ExitStatus once onExit has run.
        if (!konec || konec.name !== 'ExitStatus') {
            throw konec;
        }
    }
}

// One game at a time holds the files: a second tab waits until the first one is closed, so that
// neither writes back an older copy of the record over the other's. A run that only reads them
// (the statistics) needs no turn.
function spustSZamkem(argumenty, jenCteni) {
    const hra = () => new Promise((konec) => spust(argumenty, jenCteni, konec));
    if (jenCteni || !self.navigator.locks) {
        hra();
        return;
    }
    self.navigator.locks.request('tarvino-soubory', {ifAvailable: true}, (zamek) => {
        if (zamek) {
            return hra();
        }
        postMessage({typ: 'jinaKarta'});
        self.navigator.locks.request('tarvino-soubory', hra);
        return undefined;
    });
}

self.onmessage = (udalost) => {
    const zprava = udalost.data;
    if (zprava.typ === 'start') {
        g_velikost = {sloupce: zprava.sloupce, radky: zprava.radky};
        g_zmenaOkna = false;
        spustSZamkem(zprava.argumenty, zprava.jenCteni === true);
    } else if (zprava.typ === 'vstup') {
        pridejVstup(zprava.data);
    } else if (zprava.typ === 'velikost') {
        zmenVelikost(zprava.sloupce, zprava.radky);
    }
};
