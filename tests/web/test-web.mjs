// The page of the browser build in headless Chromium (make test-web): build-web/ served by
// python3's http.server on 127.0.0.1, driven through puppeteer-core with the system's Chromium
// (no browser is downloaded). A seeded game is played to its end through the keyboard, its
// screens compared with the native game's in tmux for the same seed and keys, then again through
// the on-screen keypad; the record survives a reload; the page without a shipped solution solves
// it in its worker while the page stays live; a game cut short by a reload is resumed; the layout
// follows the window; house rules from the start form. Every process started here is ended here.
//
//   node tests/web/test-web.mjs BUILD_WEB NATIVE_TARVINO ARTEFACTS
'use strict';

import assert from 'node:assert/strict';
import {execFileSync, spawn} from 'node:child_process';
import fs from 'node:fs';
import {createRequire} from 'node:module';
import os from 'node:os';
import path from 'node:path';
import {fileURLToPath} from 'node:url';

const koren = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '..', '..');
const require = createRequire(path.join(koren, 'web', 'package.json'));
const puppeteer = require('puppeteer-core');

const [slozkaStranky, nativniHra, slozkaArtefaktu] = process.argv.slice(2).map((p) => p && path.resolve(p));
if (!slozkaStranky || !nativniHra || !slozkaArtefaktu) {
    console.error('usage: node tests/web/test-web.mjs BUILD_WEB NATIVE_TARVINO ARTEFACTS');
    process.exit(2);
}
fs.mkdirSync(slozkaArtefaktu, {recursive: true});

const kSeminko = '20261225';
const kOkno = {width: 1600, height: 1100};
// A small window, as a laptop's half screen: about 86 x 26 cells.
const kMaleOkno = {width: 800, height: 680};
const kZpravaPauzy = 'Pokracujte stisknutim libovolne klavesy . . .';
// Bounds on waiting for a screen; none is reached unless something is broken.
const kLimitKroku = 60000;
const kLimitHry = 4000;

const g_uklid = [];
// Each action must also work synchronously: the last of them run again at the process's exit.
function priUklidu(akce) {
    g_uklid.push(akce);
    process.once('exit', () => {
        try {
            akce();
        } catch (chyba) {
            // Done already, or nothing left to end.
        }
    });
}
async function uklid() {
    while (g_uklid.length > 0) {
        try {
            await g_uklid.pop()();
        } catch (chyba) {
            console.error('test-web: cleanup: ' + chyba.message);
        }
    }
}

function najdiChromium() {
    const kandidati = [process.env.CHROMIUM, 'chromium', 'chromium-browser', 'google-chrome'].filter(Boolean);
    for (const kandidat of kandidati) {
        if (kandidat.includes('/')) {
            if (fs.existsSync(kandidat)) {
                return kandidat;
            }
            continue;
        }
        for (const slozka of (process.env.PATH || '').split(':')) {
            const cesta = path.join(slozka, kandidat);
            if (slozka && fs.existsSync(cesta)) {
                return cesta;
            }
        }
    }
    throw new Error('no Chromium found: install chromium or set CHROMIUM');
}

// python3's http.server on a free port of 127.0.0.1, ended with the test.
async function spustServer(slozka = slozkaStranky) {
    const server = spawn('python3', ['-u', '-m', 'http.server', '0', '--bind', '127.0.0.1', '--directory', slozka],
                         {stdio: ['ignore', 'pipe', 'pipe']});
    priUklidu(() => server.kill());
    const port = await new Promise((hotovo, chyba) => {
        let vypis = '';
        server.stdout.on('data', (data) => {
            vypis += data;
            const nalez = /port (\d+)/.exec(vypis);
            if (nalez) {
                hotovo(nalez[1]);
            }
        });
        server.on('exit', (status) => chyba(new Error('http.server ended with ' + status)));
        setTimeout(() => chyba(new Error('http.server did not start')), 10000);
    });
    return `http://127.0.0.1:${port}/`;
}

async function spustProhlizec() {
    const profil = fs.mkdtempSync(path.join(os.tmpdir(), 'tarvino-chromium-'));
    priUklidu(() => fs.rmSync(profil, {recursive: true, force: true}));
    const argumenty = ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
                       '--disable-component-update', '--disable-sync'];
    // Chromium's sandbox cannot start as root; nobody else needs it off.
    if (process.getuid?.() === 0) {
        argumenty.push('--no-sandbox');
    }
    const prohlizec = await puppeteer.launch({executablePath: najdiChromium(), headless: true, userDataDir: profil,
                                              args: argumenty});
    priUklidu(() => prohlizec.close());
    return prohlizec;
}

// The pages a test opened, closed after it whatever its end: an open page holds the game's files.
const g_stranky = new Set();

// Every address any page asked for that is not the page's own server.
const g_cizi = new Set();

function sledujPozadavky(stranka) {
    stranka.on('request', (pozadavek) => {
        const url = pozadavek.url();
        if (!g_adresy.some((a) => url.startsWith(a)) && !url.startsWith('data:') && !url.startsWith('file:')) {
            g_cizi.add(url);
        }
    });
}

async function otevri(kontext, adresa, okno = kOkno) {
    const stranka = await kontext.newPage();
    g_stranky.add(stranka);
    sledujPozadavky(stranka);
    await stranka.setViewport(okno);
    stranka.on('pageerror', (chyba) => console.error('test-web: page error: ' + chyba.message));
    await stranka.goto(adresa);
    return stranka;
}

const stav = (stranka) => stranka.evaluate(() => window.tarvinoStav());
const obrazovka = (stranka) => stranka.evaluate(() => window.tarvinoObrazovka());

// Waits until the game waits for a key after taking every byte sent to it, or has ended.
async function cekejNaHru(stranka, limit = kLimitKroku) {
    try {
        await stranka.waitForFunction(() => {
            const s = window.tarvinoStav && window.tarvinoStav();
            return s && (s.konec !== null || (s.ceka !== null && s.dodano === s.odeslano));
        }, {timeout: limit, polling: 10});
    } catch (chyba) {
        const s = await stranka.evaluate(() => window.tarvinoStav && window.tarvinoStav());
        const radky = await stranka.evaluate(() => window.tarvinoObrazovka && window.tarvinoObrazovka());
        const zprava = await stranka.evaluate(() => document.getElementById('stav')?.textContent);
        throw new Error(`the game did not wait for a key: ${JSON.stringify(s)} ${zprava}\n${(radky || []).join('\n')}`);
    }
    return stav(stranka);
}

// Waits until the game waits again after `cekani` waits: a change of the window's size ends a
// wait with no key sent, and the screen is drawn again before the next one.
async function cekejNaDalsi(stranka, cekani) {
    await stranka.waitForFunction((n) => {
        const s = window.tarvinoStav();
        return s.konec !== null || (s.cekani > n && s.ceka !== null && s.dodano === s.odeslano);
    }, {timeout: kLimitKroku, polling: 10}, cekani);
    return stav(stranka);
}

function bezPrazdnychNaKonci(radky) {
    const vysledek = radky.map((radek) => radek.replace(/\s+$/, ''));
    while (vysledek.length > 0 && vysledek[vysledek.length - 1] === '') {
        vysledek.pop();
    }
    return vysledek;
}

function rozdil(ocekavane, skutecne) {
    const radky = [];
    for (let i = 0; i < Math.max(ocekavane.length, skutecne.length); i += 1) {
        if (ocekavane[i] !== skutecne[i]) {
            radky.push(`row ${i + 1}:\n  native: ${JSON.stringify(ocekavane[i])}\n  page:   ${JSON.stringify(skutecne[i])}`);
        }
    }
    return radky.slice(0, 8).join('\n');
}

// The native game in tmux, on a server of its own at the page's size; files in a folder of its own.
class NativniHra {
    constructor(argumenty, sloupce, radky) {
        this.socket = 'tarvino-web-' + process.pid;
        this.domov = fs.mkdtempSync(path.join(os.tmpdir(), 'tarvino-web-native-'));
        priUklidu(() => this.ukonci());
        const prostredi = ['LANG=C.UTF-8', 'TERM=xterm-256color', 'XDG_DATA_HOME=' + this.domov,
                           'XDG_CACHE_HOME=' + this.domov, 'XDG_STATE_HOME=' + this.domov];
        this.tmux('-f', '/dev/null', 'start-server', ';', 'set-option', '-g', 'status', 'off', ';',
                  'set-option', '-g', 'remain-on-exit', 'on', ';', 'new-session', '-d', '-x', String(sloupce),
                  '-y', String(radky), '--', 'env', ...prostredi, nativniHra, ...argumenty);
        this.pid = Number(this.tmux('display-message', '-p', '#{pane_pid}').trim());
    }

    tmux(...argumenty) {
        return execFileSync('tmux', ['-L', this.socket, ...argumenty], {encoding: 'utf8', stdio: ['ignore', 'pipe', 'pipe']});
    }

    obrazovka() {
        return this.tmux('capture-pane', '-p').replace(/\n$/, '').split('\n');
    }

    // Blocked in read(2) on its terminal, or in the poll(2) with which it waits for a key or a
    // resize at once: everything up to the wait is written.
    ceka() {
        try {
            const cislo = fs.readFileSync(`/proc/${this.pid}/syscall`, 'utf8').split(' ')[0];
            return (process.arch === 'arm64' ? ['63', '73'] : ['0', '7', '271']).includes(cislo);
        } catch (chyba) {
            return false;
        }
    }

    // 'status N' or 'signal N' once the game has ended, '' before. tmux may mark the pane dead
    // and leave its child unreaped for long (seen with 3.3a): then the zombie's exit code tells.
    skoncila() {
        const [mrtvy, status, signal] =
            this.tmux('display-message', '-p', '#{pane_dead}:#{pane_dead_status}:#{pane_dead_signal}').trim().split(':');
        if (mrtvy !== '1') {
            return '';
        }
        if (status !== '' || signal !== '') {
            return status !== '' ? 'status ' + status : 'signal ' + signal;
        }
        try {
            const pole = fs.readFileSync(`/proc/${this.pid}/stat`, 'utf8').split(') ')[1].split(' ');
            const kod = Number(pole[49]);
            return pole[0] !== 'Z' ? '' : (kod & 0x7f) !== 0 ? 'signal ' + (kod & 0x7f) : 'status ' + (kod >> 8);
        } catch (chyba) {
            return '';
        }
    }

    // Polls the pane until it shows `ocekavana` with the game waiting, or fails with the difference.
    async porovnej(ocekavana, popis) {
        const cil = bezPrazdnychNaKonci(ocekavana);
        const konec = Date.now() + kLimitKroku;
        let posledni = [];
        while (Date.now() < konec) {
            posledni = bezPrazdnychNaKonci(this.obrazovka());
            if (this.ceka() && posledni.join('\n') === cil.join('\n')) {
                return;
            }
            await new Promise((hotovo) => setTimeout(hotovo, 5));
        }
        throw new Error(`${popis}: the page's screen is not the native game's\n${rozdil(posledni, cil)}`);
    }

    zmenVelikost(sloupce, radky) {
        this.tmux('resize-window', '-x', String(sloupce), '-y', String(radky));
    }

    posli(klavesy) {
        for (const klavesa of klavesy) {
            if (klavesa === '\r') {
                this.tmux('send-keys', 'Enter');
            } else {
                this.tmux('send-keys', '-l', klavesa);
            }
        }
    }

    ukonci() {
        try {
            this.tmux('kill-server');
        } catch (chyba) {
            // Already ended.
        }
        fs.rmSync(this.domov, {recursive: true, force: true});
    }
}

// A player that always gets through: takes the first combination, ends the selection, banks from
// 350 points of the turn, throws on below; any key at a pause.
function zvolKlavesy(radky, druh, hrac) {
    if (druh === 'klavesa') {
        return [' '];
    }
    const posledni = bezPrazdnychNaKonci(radky).pop() || '';
    if (posledni.endsWith('Vyber:')) {
        hrac.vybrano = !hrac.vybrano;
        return hrac.vybrano ? ['1', '\r'] : ['0', '\r'];
    }
    if (posledni.endsWith('Volba:')) {
        const celkem = [...radky.join('\n').matchAll(/Celkem za kolo: (\d+)/g)].pop();
        return Number(celkem ? celkem[1] : 0) >= 350 ? ['2', '\r'] : ['1', '\r'];
    }
    throw new Error('a prompt this player does not know:\n' + radky.join('\n'));
}

async function stiskniNaKlavesnici(stranka, klavesy) {
    for (const klavesa of klavesy) {
        await stranka.keyboard.press(klavesa === '\r' ? 'Enter' : klavesa === ' ' ? 'Space' : klavesa);
    }
}

async function stiskniNaKlavesnimPoli(stranka, klavesy) {
    for (const klavesa of klavesy) {
        const tlacitko = await stranka.evaluateHandle(
            (k) => [...document.querySelectorAll('#klavesnice button')].find((b) => b.dataset.klavesa === k), klavesa);
        assert.ok(tlacitko.asElement(), 'no keypad button for ' + JSON.stringify(klavesa));
        await tlacitko.asElement().click();
    }
}

// Plays the page's game to its end; with `nativni`, every screen must be the native game's, with
// `predloha` the screens of an earlier game. Returns the screens and the keys.
async function odehraj(stranka, stiskni, {nativni = null, predloha = null, snimek = null, hrac = {vybrano: false},
                                          obrazovky = []} = {}) {
    let s = await cekejNaHru(stranka);
    while (s.konec === null) {
        assert.ok(obrazovky.length < kLimitHry, 'the game did not end');
        const radky = await obrazovka(stranka);
        const popis = `screen ${obrazovky.length + 1}`;
        if (nativni) {
            await nativni.porovnej(radky, popis);
        }
        if (predloha) {
            assert.deepEqual(bezPrazdnychNaKonci(radky), bezPrazdnychNaKonci(predloha[obrazovky.length]), popis);
        }
        obrazovky.push(radky);
        if (snimek && obrazovky.length >= 40 && s.ceka === 'radek' && radky.some((r) => r.includes('Padle kombinace'))) {
            await stranka.screenshot({path: snimek});
            snimek = null;
        }
        const klavesy = zvolKlavesy(radky, s.ceka, hrac);
        await stiskni(stranka, klavesy);
        nativni?.posli(klavesy);
        s = await cekejNaHru(stranka);
    }
    assert.equal(s.konec, 0, 'the game ended with status ' + s.konec + (s.chyba ? ': ' + s.chyba : ''));
    if (predloha) {
        assert.equal(obrazovky.length, predloha.length, 'the keypad game has as many screens');
    }
    return obrazovky;
}

function maSeminko() {
    return execFileSync(nativniHra, ['--help'], {encoding: 'utf8'}).includes('--seed');
}

const g_testy = [];
function test(nazev, telo) {
    g_testy.push({nazev, telo});
}

let g_adresa;
// The page's servers: the one of build-web/, and one of the page without its kept solution.
const g_adresy = [];
let g_prohlizec;
let g_hra;

test('a seeded game through the keyboard shows the native game\'s screens', async () => {
    const seminko = maSeminko();
    const kontext = g_prohlizec.defaultBrowserContext();
    const zacatek = Date.now();
    const stranka = await otevri(kontext, g_adresa + (seminko ? '?seed=' + kSeminko : ''));
    const s = await cekejNaHru(stranka);
    console.log(`test-web: first screen ${s.prvniObrazovka} ms after the page began to load ` +
                `(${Date.now() - zacatek} ms after it was asked for)`);
    assert.ok(s.sloupce >= 104, 'the terminal has room for the game\'s screens: ' + s.sloupce + ' columns');
    const nativni = new NativniHra(seminko ? ['--seed', kSeminko] : [], s.sloupce, s.radky);
    if (!seminko) {
        // Without seeded dice only the welcome screen is the same in both.
        await nativni.porovnej(await obrazovka(stranka), 'the welcome screen');
        console.log('test-web: the native game has no --seed: its screens are compared up to the first throw');
    }
    const obrazovky = await odehraj(stranka, stiskniNaKlavesnici,
                                    {nativni: seminko ? nativni : null,
                                     snimek: path.join(slozkaArtefaktu, 'hra-uprostred.png')});
    if (seminko) {
        const konec = Date.now() + kLimitKroku;
        while (nativni.skoncila() === '' && Date.now() < konec) {
            await new Promise((hotovo) => setTimeout(hotovo, 10));
        }
        assert.equal(nativni.skoncila(), 'status 0', 'the native game ended too:\n' + nativni.obrazovka().join('\n'));
    }
    nativni.ukonci();
    assert.ok(fs.existsSync(path.join(slozkaArtefaktu, 'hra-uprostred.png')), 'a mid-game screenshot');
    const posledni = obrazovky[obrazovky.length - 1].join('\n');
    assert.match(obrazovky.map((r) => r.join('\n')).join('\n'), /Gratulujeme k vasi vyhre|Vyhral pocitac/);
    assert.match(posledni, /App\. Tarvino/);
    console.log(`test-web: the keyboard game: ${obrazovky.length} screens` + (seminko ? ', each the native game\'s' : ''));
    g_hra = {seminko, obrazovky};
    await stranka.close();
});

test('the same game through the on-screen keypad', async () => {
    assert.ok(g_hra, 'the keyboard game ran');
    const stranka = await otevri(g_prohlizec.defaultBrowserContext(),
                                 g_adresa + (g_hra.seminko ? '?seed=' + kSeminko : ''));
    const obrazovky = await odehraj(stranka, stiskniNaKlavesnimPoli, {predloha: g_hra.seminko ? g_hra.obrazovky : null});
    const fokus = await stranka.evaluate(() => document.activeElement?.closest('#terminal') !== null);
    assert.ok(fokus, 'the keyboard\'s focus stays in the terminal');
    console.log(`test-web: the keypad game: ${obrazovky.length} screens`);
    await stranka.close();
});

test('the record survives a reload', async () => {
    const stranka = await otevri(g_prohlizec.defaultBrowserContext(), g_adresa + '?statistiky=ano');
    let s = await cekejNaHru(stranka);
    assert.equal(s.konec, 0);
    assert.ok((await obrazovka(stranka)).includes('Dohranych her: 2'), 'both games are in the record');
    await stranka.reload();
    s = await cekejNaHru(stranka);
    assert.ok((await obrazovka(stranka)).includes('Dohranych her: 2'), 'and still after a reload');
    await stranka.close();
});

test('a second tab waits until the first one is closed', async () => {
    const kontext = g_prohlizec.defaultBrowserContext();
    const prvni = await otevri(kontext, g_adresa);
    await cekejNaHru(prvni);
    const druha = await otevri(kontext, g_adresa);
    await druha.waitForFunction(() => document.getElementById('stav').textContent.includes('jine karte'),
                                {timeout: kLimitKroku});
    assert.equal((await stav(druha)).cekani, 0, 'the second game has not started');
    // The statistics only read the record and need not wait.
    const statistiky = await otevri(kontext, g_adresa + '?statistiky=ano');
    assert.equal((await cekejNaHru(statistiky)).konec, 0);
    await prvni.close();
    const s = await cekejNaHru(druha);
    assert.ok(s.cekani > 0 && s.konec === null, 'the second game started');
    await druha.close();
});

test('Ctrl-D ends the game as at a terminal, Ctrl-C interrupts it', async () => {
    const kontext = await g_prohlizec.createBrowserContext();
    for (const [klavesa, status, zprava] of [['d', 1, 'Vstup skoncil, hra konci.'], ['c', 130, null]]) {
        const stranka = await otevri(kontext, g_adresa + '?bez-historie=ano');
        let s = await cekejNaHru(stranka);
        while (s.ceka === 'klavesa') {
            await stiskniNaKlavesnici(stranka, [' ']);
            s = await cekejNaHru(stranka);
        }
        assert.equal(s.ceka, 'radek', 'a prompt');
        await stranka.keyboard.down('Control');
        await stranka.keyboard.press(klavesa);
        await stranka.keyboard.up('Control');
        s = await cekejNaHru(stranka);
        assert.equal(s.konec, status, 'Ctrl-' + klavesa.toUpperCase());
        const radky = bezPrazdnychNaKonci(await obrazovka(stranka));
        if (zprava) {
            // No echo and no line end, as at a terminal: the message follows the prompt.
            assert.match(radky[radky.length - 1], new RegExp('Vyber: ' + zprava.replace('.', '\\.') + '$'));
        } else {
            assert.match(radky[radky.length - 1], /Vyber: \^C$/);
        }
        await stranka.close();
    }
    await kontext.close();
});

test('a page opened as a file says how to open it', async () => {
    const stranka = await otevri(g_prohlizec.defaultBrowserContext(),
                                 'file://' + path.join(slozkaStranky, 'index.html'));
    const text = await stranka.evaluate(() => document.body.innerText);
    assert.match(text, /neotevira jako soubor/);
    assert.match(text, /make serve-web/);
    await stranka.close();
});

test('the screen reader mode with ?ctecka=1', async () => {
    const kontext = await g_prohlizec.createBrowserContext();
    const stranka = await otevri(kontext, g_adresa + '?ctecka=1');
    await cekejNaHru(stranka);
    // The tree follows the screen at the terminal's next render.
    await stranka.waitForFunction(
        () => (document.querySelector('.xterm-accessibility-tree')?.textContent || '').includes('App. Tarvino'),
        {timeout: kLimitKroku});
    // A new game from the start form keeps the mode.
    assert.equal(await stranka.evaluate(() => new FormData(document.getElementById('nova-hra')).get('ctecka')), '1');
    await stranka.close();
    const bez = await otevri(kontext, g_adresa);
    await cekejNaHru(bez);
    assert.equal(await bez.evaluate(() => document.querySelector('.xterm-accessibility-tree')), null);
    await kontext.close();
});

// Watches the page until the game waits for a key: the percentages of the solve's progress bar
// that showed on its screen, and the longest the page took to answer a look at it.
async function sledujPrubeh(stranka, limit) {
    const zacatek = Date.now();
    const videne = new Set();
    let nejdelsi = 0;
    for (;;) {
        const predtim = Date.now();
        const [s, radky] = await stranka.evaluate(() => [window.tarvinoStav(), window.tarvinoObrazovka()]);
        nejdelsi = Math.max(nejdelsi, Date.now() - predtim);
        for (const radek of radky) {
            const nalez = /reseni hry pro mistra \[[#.]+\] (\d+) %/.exec(radek);
            if (nalez) {
                videne.add(nalez[1]);
            }
        }
        if (s.konec !== null || (s.ceka !== null && s.dodano === s.odeslano)) {
            assert.equal(s.konec, null, 'the game runs: ' + s.chyba);
            return {videne, nejdelsi, trvani: Date.now() - zacatek};
        }
        if (Date.now() - zacatek >= limit) {
            const zprava = await stranka.evaluate(() => document.getElementById('stav')?.textContent);
            assert.fail(`the game did not start within ${limit} ms: ${JSON.stringify(s)} ${zprava}\n${radky.join('\n')}`);
        }
        await new Promise((hotovo) => setTimeout(hotovo, 20));
    }
}

// The size of a file of the game's home folder in IndexedDB: IDBFS keeps each file under its path
// in the database named after the mount point.
function velikostVIndexedDb(stranka, cesta) {
    return stranka.evaluate((cesta) => new Promise((hotovo, chyba) => {
        const otevreni = indexedDB.open('/home/web_user');
        otevreni.onerror = () => chyba(new Error(String(otevreni.error)));
        otevreni.onsuccess = () => {
            const cteni = otevreni.result.transaction('FILE_DATA').objectStore('FILE_DATA').get(cesta);
            cteni.onsuccess = () => hotovo(cteni.result?.contents?.length ?? 0);
            cteni.onerror = () => chyba(new Error(String(cteni.error)));
        };
    }), cesta);
}

test('mistr and the coach play at once with the solution the page ships', async () => {
    const kontext = await g_prohlizec.createBrowserContext();
    const stranka = await otevri(kontext, g_adresa + '?souper=mistr&napoveda=ano&bez-historie=ano');
    const start = await sledujPrubeh(stranka, kLimitKroku);
    assert.equal(start.videne.size, 0, 'no solve');
    let radky = (await obrazovka(stranka)).join('\n');
    assert.doesNotMatch(radky, /nelze pouzit/);
    assert.match(radky, /Vitejte v pocitacove hre Tarvino/);
    // The coach's panel on the first turn that leaves a choice.
    let s = await stav(stranka);
    for (let kroku = 0; kroku < 50 && !radky.includes('-=Napoveda=-'); kroku += 1) {
        await stiskniNaKlavesnici(stranka, s.ceka === 'klavesa' ? [' '] : ['1', '\r']);
        s = await cekejNaHru(stranka);
        radky = (await obrazovka(stranka)).join('\n');
    }
    assert.match(radky, /Sance na vyhru ve hre/);
    await kontext.close();
});

test('without a shipped solution mistr is solved in the worker while the page stays live', async () => {
    // A profile of its own, with no file kept yet, and the page served without its kept solution
    // (links to its other files), so that the worker's request for it finds nothing.
    const bezReseni = fs.mkdtempSync(path.join(os.tmpdir(), 'tarvino-web-bez-reseni-'));
    priUklidu(() => fs.rmSync(bezReseni, {recursive: true, force: true}));
    for (const nazev of fs.readdirSync(slozkaStranky).filter((n) => /\.(html|js|css|wasm)$/.test(n))) {
        fs.symlinkSync(path.join(slozkaStranky, nazev), path.join(bezReseni, nazev));
    }
    const adresa = await spustServer(bezReseni);
    g_adresy.push(adresa);
    const kontext = await g_prohlizec.createBrowserContext();
    const stranka = await otevri(kontext, adresa + '?souper=mistr');
    // Each look at the screen is a task of the page: it answers while the worker solves.
    const reseni = await sledujPrubeh(stranka, 300000);
    console.log(`test-web: mistr solved in the page in ${reseni.trvani} ms, ${reseni.videne.size} states of its ` +
                `progress bar seen, the page answered within ${reseni.nejdelsi} ms`);
    assert.ok(reseni.videne.size >= 2 || reseni.trvani < 1000,
              'the progress bar moved on the page: ' + [...reseni.videne].join(', '));
    assert.match((await obrazovka(stranka)).join('\n'), /Vitejte v pocitacove hre Tarvino/);

    // Once written back, the solution is in the browser, and the next visit reads it.
    await stranka.waitForFunction(() => !window.tarvinoStav().uklada, {timeout: kLimitKroku});
    const [nazev] = JSON.parse(fs.readFileSync(path.join(slozkaStranky, 'reseni', 'seznam.json'), 'utf8'));
    const velikost = await velikostVIndexedDb(stranka, '/home/web_user/.cache/tarvino/' + nazev);
    assert.ok(velikost > 0, nazev + ' is in IndexedDB');
    await stranka.reload();
    const znovu = await sledujPrubeh(stranka, kLimitKroku);
    assert.equal(znovu.videne.size, 0, 'no second solve');
    console.log(`test-web: ${nazev} kept in IndexedDB (${velikost} bytes), read back in ${znovu.trvani} ms`);
    assert.match((await obrazovka(stranka)).join('\n'), /Vitejte v pocitacove hre Tarvino/);
    await kontext.close();
});

test('a game cut short by a reload is resumed at the same screen and plays on as before', async () => {
    assert.ok(g_hra, 'the keyboard game ran');
    // A profile of its own: its journal is the only one.
    const kontext = await g_prohlizec.createBrowserContext();
    const stranka = await otevri(kontext, g_adresa + (g_hra.seminko ? '?seed=' + kSeminko : ''));
    const hrac = {vybrano: false};
    const obrazovky = [];
    let s = await cekejNaHru(stranka);
    // Halfway through the turn of the keyboard game's thirteenth screen or later, at a prompt.
    for (;;) {
        const radky = await obrazovka(stranka);
        if (g_hra.seminko) {
            assert.deepEqual(bezPrazdnychNaKonci(radky), bezPrazdnychNaKonci(g_hra.obrazovky[obrazovky.length]),
                             `screen ${obrazovky.length + 1}`);
        }
        if (obrazovky.length >= 12 && s.ceka === 'radek') {
            break;
        }
        obrazovky.push(radky);
        await stiskniNaKlavesnici(stranka, zvolKlavesy(radky, s.ceka, hrac));
        s = await cekejNaHru(stranka);
    }
    const predReloadem = bezPrazdnychNaKonci(await obrazovka(stranka));
    // The journal has every reply so far once the files are written back.
    await stranka.waitForFunction(() => !window.tarvinoStav().uklada, {timeout: kLimitKroku});
    const denik = await klicePodle(stranka, /^\/home\/web_user\/\.local\/state\/tarvino\/hra-.*\.denik$/);
    assert.equal(denik.length, 1, 'the journal of the game in progress is in IndexedDB: ' + denik.join(', '));
    await stranka.reload();

    // The welcome screen, then the question about the game cut short.
    s = await cekejNaHru(stranka);
    while (s.ceka === 'klavesa') {
        await stiskniNaKlavesnici(stranka, [' ']);
        s = await cekejNaHru(stranka);
    }
    const otazka = bezPrazdnychNaKonci(await obrazovka(stranka)).pop();
    assert.match(otazka, /^Mate rozehranou hru z \d{2}\.\d{2}\.\d{4} \d{2}:\d{2} \(vy \d+ : pocitac \d+\)\. Pokracovat\? \(a\/n\)$/);
    await stiskniNaKlavesnici(stranka, ['a', '\r']);
    s = await cekejNaHru(stranka);
    assert.deepEqual(bezPrazdnychNaKonci(await obrazovka(stranka)), predReloadem, 'the screen of before the reload');
    // And on to the end, screen for screen the game that was never cut short.
    const obnovena = obrazovky.length + 1;
    const konec = await odehraj(stranka, stiskniNaKlavesnici,
                                {predloha: g_hra.seminko ? g_hra.obrazovky : null, hrac, obrazovky});
    console.log(`test-web: resumed at screen ${obnovena} of ${konec.length}`);
    await stranka.close();

    // The journal of the finished game is kept too: on the next visit its dice are proven and
    // the game is replayed.
    const prehrani = await otevri(kontext, g_adresa + '?prehraj=ano&tempo=1');
    const s2 = await cekejNaHru(prehrani);
    // Status 0 only when every throw is the seed's.
    assert.equal(s2.konec, 0, 'the replay ended with status ' + s2.konec);
    assert.match((await obrazovka(prehrani)).join('\n'), /App\. Tarvino/);
    await kontext.close();
});

test('the compact layout in a small window, the design\'s in a large one, redrawn on a resize', async () => {
    assert.ok(maSeminko(), 'the native game has --seed');
    const kontext = await g_prohlizec.createBrowserContext();
    const stranka = await otevri(kontext, g_adresa + '?bez-historie=ano&seed=' + kSeminko, kMaleOkno);
    let s = await cekejNaHru(stranka);
    assert.ok(s.sloupce >= 80 && s.sloupce < 104 && s.radky >= 24 && s.radky < 30,
              `a window smaller than the design's screens, not below 80 x 24: ${s.sloupce} x ${s.radky}`);
    const nativni = new NativniHra(['--bez-historie', '--seed', kSeminko], s.sloupce, s.radky);
    const velikost = (s) => `${s.sloupce} x ${s.radky}`;
    const porovnej = async (popis) => {
        const radky = await obrazovka(stranka);
        await nativni.porovnej(radky, popis);
        return bezPrazdnychNaKonci(radky);
    };
    // The welcome screen and the first throw at the small size: the native game's at that size.
    await porovnej('the welcome screen at ' + velikost(s));
    await stiskniNaKlavesnici(stranka, [' ']);
    nativni.posli([' ']);
    s = await cekejNaHru(stranka);
    const male = await porovnej('the first throw at ' + velikost(s));
    assert.ok(male.every((radek) => radek.length <= s.sloupce), 'no line wider than the window');

    // Larger: the screen on show is drawn again, in the design's layout.
    await stranka.setViewport(kOkno);
    s = await cekejNaDalsi(stranka, s.cekani);
    assert.ok(s.sloupce >= 104 && s.radky >= 30, 'the design\'s size: ' + velikost(s));
    nativni.zmenVelikost(s.sloupce, s.radky);
    const velke = await porovnej('the first throw at ' + velikost(s));
    assert.notDeepEqual(velke, male, 'another layout');

    // And back to the small one.
    await stranka.setViewport(kMaleOkno);
    s = await cekejNaDalsi(stranka, s.cekani);
    nativni.zmenVelikost(s.sloupce, s.radky);
    assert.deepEqual(await porovnej('the first throw at ' + velikost(s) + ' again'), male);
    // A quick key of the compact layout, two of them typed at once: each is a key of its own.
    await stiskniNaKlavesnici(stranka, ['1', '2']);
    nativni.posli(['1', '2']);
    s = await cekejNaHru(stranka);
    assert.notDeepEqual(await porovnej('two quick keys'), male);
    nativni.ukonci();
    await kontext.close();
});

test('a game with house rules from the start form: mistr solved for them in the worker', async () => {
    const kontext = await g_prohlizec.createBrowserContext();
    const stranka = await otevri(kontext, g_adresa + '?bez-historie=ano');
    await cekejNaHru(stranka);
    await stranka.select('#nova-hra select[name="souper"]', 'mistr');
    await stranka.click('#pravidla-hry summary');
    // A race to 5000: a quarter of the states of the game's own, so the solve is short.
    await stranka.type('#nova-hra input[name="cil"]', '5000');
    await stranka.type('#nova-hra input[name="minimum"]', '300');
    await stranka.click('#nova-hra input[name="posledni-kolo"]');
    // The seed, as the page keeps its own parameters: the same game in the native one.
    await stranka.evaluate((seminko) => {
        const skryty = Object.assign(document.createElement('input'), {type: 'hidden', name: 'seed', value: seminko});
        document.getElementById('nova-hra').appendChild(skryty);
    }, kSeminko);
    await Promise.all([stranka.waitForNavigation(), stranka.click('#nova-hra button[type="submit"]')]);
    // Only what the form set: the empty fields are the game's own rules.
    assert.deepEqual(Object.fromEntries(new URL(stranka.url()).searchParams),
                     {souper: 'mistr', cil: '5000', minimum: '300', 'posledni-kolo': 'ano', seed: kSeminko});
    assert.equal(await stranka.evaluate(() => document.querySelector('#nova-hra input[name="minimum"]').value), '300');

    // No solution is shipped for these rules: the worker solves them while the page answers.
    const reseni = await sledujPrubeh(stranka, 300000);
    console.log(`test-web: mistr solved for --cil 5000 --minimum 300 --posledni-kolo in the page in ${reseni.trvani} ms, ` +
                `${reseni.videne.size} states of its progress bar seen, the page answered within ${reseni.nejdelsi} ms`);
    assert.ok(reseni.videne.size >= 2, 'the progress bar moved on the page: ' + [...reseni.videne].join(', '));
    await stranka.waitForFunction(() => !window.tarvinoStav().uklada, {timeout: kLimitKroku});
    const [vychozi] = JSON.parse(fs.readFileSync(path.join(slozkaStranky, 'reseni', 'seznam.json'), 'utf8'));
    const kept = await klicePodle(stranka, /^\/home\/web_user\/\.cache\/tarvino\/mistr-.*\.bin$/);
    assert.equal(kept.filter((klic) => !klic.endsWith('/' + vychozi)).length, 1,
                 'the solution of these rules is kept beside the shipped one: ' + kept.join(', '));

    // The whole game, every screen the native game's with the same options.
    const s = await stav(stranka);
    const nativni = new NativniHra(['--souper', 'mistr', '--cil', '5000', '--minimum', '300', '--posledni-kolo',
                                    '--seed', kSeminko], s.sloupce, s.radky);
    const obrazovky = await odehraj(stranka, stiskniNaKlavesnici, {nativni});
    nativni.ukonci();
    console.log(`test-web: the house rules game: ${obrazovky.length} screens, each the native game's`);
    await kontext.close();
});

// The names of the files of the game's home folder that IndexedDB holds, those matching `vzor`.
async function klicePodle(stranka, vzor) {
    const klice = await stranka.evaluate(() => new Promise((hotovo, chyba) => {
        const otevreni = indexedDB.open('/home/web_user');
        otevreni.onerror = () => chyba(new Error(String(otevreni.error)));
        otevreni.onsuccess = () => {
            const cteni = otevreni.result.transaction('FILE_DATA').objectStore('FILE_DATA').getAllKeys();
            cteni.onsuccess = () => hotovo(cteni.result.map(String));
            cteni.onerror = () => chyba(new Error(String(cteni.error)));
        };
    }));
    return klice.filter((klic) => vzor.test(klic));
}

// Last: what every page above asked for.
test('nothing is loaded from another site', async () => {
    assert.deepEqual([...g_cizi], []);
});

async function hlavni() {
    const zacatek = Date.now();
    let uspesne = 0;
    let neuspesne = 0;
    try {
        g_adresa = await spustServer();
        g_adresy.push(g_adresa);
        g_prohlizec = await spustProhlizec();
        // TARVINO_WEB_TEST=text runs only the tests whose name holds it (or one of texts|text).
        const vyber = (process.env.TARVINO_WEB_TEST || '').split('|');
        for (const {nazev, telo} of g_testy.filter((t) => vyber.some((v) => t.nazev.includes(v)))) {
            const zacatekTestu = Date.now();
            try {
                await telo();
                uspesne += 1;
                console.log(`ok: ${nazev} (${Date.now() - zacatekTestu} ms)`);
            } catch (chyba) {
                neuspesne += 1;
                console.log(`FAILED: ${nazev}\n${chyba.stack || chyba}`);
            }
            for (const stranka of g_stranky) {
                await stranka.close().catch(() => {});
            }
            g_stranky.clear();
        }
    } finally {
        await uklid();
    }
    console.log(`test-web: ${((Date.now() - zacatek) / 1000).toFixed(1)} s`);
    console.log(`${uspesne} passed, ${neuspesne} failed`);
    return neuspesne === 0 ? 0 : 1;
}

for (const signal of ['SIGINT', 'SIGTERM']) {
    process.on(signal, () => uklid().finally(() => process.exit(1)));
}
// A reader of the output that went away must not stop the cleanup.
process.stdout.on('error', () => {});
process.stderr.on('error', () => {});
process.on('uncaughtException', (chyba) => {
    console.error('test-web: ' + (chyba.stack || chyba));
    uklid().finally(() => process.exit(1));
});
process.exitCode = await hlavni().catch(async (chyba) => {
    console.error('test-web: ' + (chyba.stack || chyba));
    await uklid();
    return 1;
});
