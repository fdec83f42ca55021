#!/usr/bin/env python3
"""Draws the game's icon, a red die showing five, into a Windows .ico file.

    packaging/windows/kresli-ikonu.py packaging/windows/tarvino.ico

Every size is drawn on its own from the same shapes, each edge antialiased from its distance to
the pixel's centre, so that the small sizes stay sharp. The sizes up to 64 pixels are 32-bit
bitmaps, the 256-pixel one a PNG, as Windows Explorer reads them. Only Python's own library is
used; the same script always writes the same bytes.
"""

import math
import struct
import sys
import zlib

VELIKOSTI = (16, 20, 24, 32, 40, 48, 64, 256)

# Colours as (red, green, blue), 0 to 1.
TELO_NAHORE = (0.86, 0.16, 0.20)
TELO_DOLE = (0.62, 0.06, 0.10)
OKRAJ = (0.38, 0.02, 0.05)
OKO = (1.0, 1.0, 1.0)
OKO_STIN = (0.86, 0.84, 0.84)


def krivka(vzdalenost, pixel):
    """Coverage of a pixel whose centre lies `vzdalenost` outside an edge (negative: inside)."""
    return min(1.0, max(0.0, 0.5 - vzdalenost / pixel))


def zaobleny_ctverec(x, y, stred, pul, polomer):
    """Signed distance from (x, y) to a square of half side `pul` with corners of `polomer`."""
    dx = abs(x - stred[0]) - (pul - polomer)
    dy = abs(y - stred[1]) - (pul - polomer)
    venku = math.hypot(max(dx, 0.0), max(dy, 0.0))
    return venku + min(max(dx, dy), 0.0) - polomer


def pres(spodni, barva, kryti):
    """Paints `barva` with coverage `kryti` over a premultiplied (r, g, b, a) pixel."""
    r, g, b, a = spodni
    return (barva[0] * kryti + r * (1 - kryti), barva[1] * kryti + g * (1 - kryti),
            barva[2] * kryti + b * (1 - kryti), kryti + a * (1 - kryti))


def smichej(a, b, t):
    return tuple(a[i] + (b[i] - a[i]) * t for i in range(3))


def pixel(x, y, n):
    """The premultiplied colour at the centre (x, y) of a pixel of an n-pixel icon, in units of
    the icon's side (0 to 1)."""
    p = 1.0 / n
    # The small sizes fill the whole square and leave out the shadow, which would only blur them.
    male = n <= 24
    stred = (0.5, 0.5) if male else (0.5, 0.47)
    pul = 0.47 if male else 0.43
    polomer = 0.16 if male else 0.11
    barva = (0.0, 0.0, 0.0, 0.0)
    if not male:
        # A soft shadow below and right of the die.
        stin = zaobleny_ctverec(x, y, (stred[0] + 0.025, stred[1] + 0.04), pul, polomer)
        barva = pres(barva, (0.0, 0.0, 0.0), 0.35 * min(1.0, max(0.0, 0.5 - stin / max(p, 0.04))))
    telo = zaobleny_ctverec(x, y, stred, pul, polomer)
    svislo = min(1.0, max(0.0, (y - (stred[1] - pul)) / (2 * pul)))
    barva = pres(barva, OKRAJ, krivka(telo, p))
    sirka_okraje = max(p, 0.03)
    barva = pres(barva, smichej(TELO_NAHORE, TELO_DOLE, svislo), krivka(telo + sirka_okraje, p))
    # Five pips: the corners and the centre.
    rozestup = 0.25 if male else 0.22
    oko = 0.1 if male else 0.085
    for ox, oy in ((-1, -1), (1, -1), (0, 0), (-1, 1), (1, 1)):
        cx = stred[0] + ox * rozestup
        cy = stred[1] + oy * rozestup
        if male:
            # On a pixel's centre, so that a pip is a solid dot and not four grey ones.
            cx = (math.floor(cx * n) + 0.5) / n
            cy = (math.floor(cy * n) + 0.5) / n
        vzdalenost = math.hypot(x - cx, y - cy) - oko
        kryti = krivka(vzdalenost, p)
        if kryti > 0.0:
            # Lit from above: the lower part of each pip a little darker.
            t = min(1.0, max(0.0, (y - (cy - oko)) / (2 * oko)))
            barva = pres(barva, smichej(OKO, OKO_STIN, t), kryti)
    return barva


def nakresli(n):
    """Rows of straight (r, g, b, a) bytes, top row first."""
    radky = []
    for j in range(n):
        radek = []
        for i in range(n):
            r, g, b, a = pixel((i + 0.5) / n, (j + 0.5) / n, n)
            if a > 0.0:
                r, g, b = r / a, g / a, b / a
            radek.append(tuple(int(round(min(1.0, max(0.0, c)) * 255)) for c in (r, g, b, a)))
        radky.append(radek)
    return radky


def bitmapa(radky):
    """A 32-bit DIB as an icon holds it: the header with twice the height, the rows bottom up
    in BGRA, then an empty AND mask (the alpha channel says what shows)."""
    n = len(radky)
    hlavicka = struct.pack("<IiiHHIIiiII", 40, n, 2 * n, 1, 32, 0, 0, 0, 0, 0, 0)
    barvy = b"".join(bytes((b, g, r, a)) for radek in reversed(radky) for (r, g, b, a) in radek)
    maska = bytes(((n + 31) // 32) * 4 * n)
    return hlavicka + barvy + maska


def png(radky):
    n = len(radky)

    def kus(druh, data):
        return struct.pack(">I", len(data)) + druh + data + struct.pack(">I", zlib.crc32(druh + data))

    surove = b"".join(b"\0" + bytes(c for bod in radek for c in bod) for radek in radky)
    return (b"\x89PNG\r\n\x1a\n" + kus(b"IHDR", struct.pack(">IIBBBBB", len(radky[0]), n, 8, 6, 0, 0, 0)) +
            kus(b"IDAT", zlib.compress(surove, 9)) + kus(b"IEND", b""))


def ikona():
    obrazky = [png(nakresli(n)) if n >= 256 else bitmapa(nakresli(n)) for n in VELIKOSTI]
    vysledek = struct.pack("<HHH", 0, 1, len(obrazky))
    posun = 6 + 16 * len(obrazky)
    for n, data in zip(VELIKOSTI, obrazky):
        # 0 in a size byte means 256.
        vysledek += struct.pack("<BBBBHHII", n % 256, n % 256, 0, 0, 1, 32, len(data), posun)
        posun += len(data)
    return vysledek + b"".join(obrazky)


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: kresli-ikonu.py FILE.ico")
    with open(sys.argv[1], "wb") as soubor:
        soubor.write(ikona())


if __name__ == "__main__":
    main()
