#!/usr/bin/python3
"""Writes Orte.txt, the program's own list of places: the capitals of the German states, the
capitals of the countries the program has holidays for, and Kassel. Positions are the usual
published coordinates of each city centre, rounded to whole minutes; the offset is the hours a
place's standard time lies from Central European time.

Each line: name "=" latitude degrees "," minutes "|" longitude degrees "," minutes, then "W" for
west or "Ö" for east, then the offset's sign and two-digit hours; lines end in CR LF, the file is
Windows-1252, sorted as the program sorts its list (ignoring case and accents first).

Run: python3 make_orte.py  (in this folder)
"""
import unicodedata

# name, latitude (deg, min, N), longitude (deg, min, E/W), hours from Central European time
PLACES = [
    # capitals of the German states
    ("Berlin", 52, 31, 13, 24, "E", 0),
    ("Bremen", 53, 5, 8, 48, "E", 0),
    ("Dresden", 51, 3, 13, 44, "E", 0),
    ("Düsseldorf", 51, 14, 6, 47, "E", 0),
    ("Erfurt", 50, 59, 11, 2, "E", 0),
    ("Hamburg", 53, 33, 9, 59, "E", 0),
    ("Hannover", 52, 22, 9, 44, "E", 0),
    ("Kiel", 54, 19, 10, 8, "E", 0),
    ("Magdeburg", 52, 8, 11, 37, "E", 0),
    ("Mainz", 50, 0, 8, 16, "E", 0),
    ("München", 48, 8, 11, 34, "E", 0),
    ("Potsdam", 52, 24, 13, 4, "E", 0),
    ("Saarbrücken", 49, 14, 7, 0, "E", 0),
    ("Schwerin", 53, 38, 11, 25, "E", 0),
    ("Stuttgart", 48, 47, 9, 11, "E", 0),
    ("Wiesbaden", 50, 5, 8, 14, "E", 0),
    # the program's own home
    ("Kassel", 51, 19, 9, 29, "E", 0),
    # capitals of the countries
    ("Amsterdam", 52, 22, 4, 54, "E", 0),
    ("Ankara", 39, 56, 32, 52, "E", 2),
    ("Athen", 37, 59, 23, 44, "E", 1),
    ("Belgrad", 44, 49, 20, 28, "E", 0),
    ("Bern", 46, 57, 7, 27, "E", 0),
    ("Bratislava", 48, 9, 17, 7, "E", 0),
    ("Brüssel", 50, 51, 4, 21, "E", 0),
    ("Budapest", 47, 30, 19, 2, "E", 0),
    ("Bukarest", 44, 26, 26, 6, "E", 1),
    ("Dublin", 53, 21, 6, 16, "W", -1),
    ("Helsinki", 60, 10, 24, 56, "E", 1),
    ("Kopenhagen", 55, 41, 12, 34, "E", 0),
    ("Lissabon", 38, 43, 9, 8, "W", -1),
    ("Ljubljana", 46, 3, 14, 30, "E", 0),
    ("London", 51, 30, 0, 8, "W", -1),
    ("Luxemburg", 49, 37, 6, 8, "E", 0),
    ("Madrid", 40, 25, 3, 42, "W", 0),
    ("Nikosia", 35, 10, 33, 22, "E", 1),
    ("Oslo", 59, 55, 10, 45, "E", 0),
    ("Paris", 48, 51, 2, 21, "E", 0),
    ("Podgorica", 42, 26, 19, 16, "E", 0),
    ("Prag", 50, 5, 14, 25, "E", 0),
    ("Reykjavík", 64, 9, 21, 57, "W", -1),
    ("Riga", 56, 57, 24, 6, "E", 1),
    ("Rom", 41, 54, 12, 30, "E", 0),
    ("Skopje", 42, 0, 21, 26, "E", 0),
    ("Sofia", 42, 42, 23, 19, "E", 1),
    ("Stockholm", 59, 20, 18, 4, "E", 0),
    ("Tallinn", 59, 26, 24, 45, "E", 1),
    ("Vaduz", 47, 8, 9, 31, "E", 0),
    ("Valletta", 35, 54, 14, 31, "E", 0),
    ("Vilnius", 54, 41, 25, 17, "E", 1),
    ("Warschau", 52, 14, 21, 1, "E", 0),
    ("Wien", 48, 12, 16, 22, "E", 0),
    ("Zagreb", 45, 49, 15, 59, "E", 0),
]


def line(name, lat_d, lat_m, lon_d, lon_m, side, hours):
    assert "=" not in name and 0 <= lat_d <= 89 and 0 <= lon_d <= 89
    assert 0 <= lat_m <= 59 and 0 <= lon_m <= 59 and -3 <= hours <= 3
    marker = "W" if side == "W" else "Ö"
    sign = "-" if hours < 0 else "+"
    return "%s=%02d,%02d|%02d,%02d%s%s%02d" % (name, lat_d, lat_m, lon_d, lon_m, marker, sign,
                                               abs(hours))


def key(text):
    # Letters without their accents and case first, then the text itself.
    base = "".join(c for c in unicodedata.normalize("NFD", text)
                   if not unicodedata.combining(c))
    return (base.casefold(), text)


lines = sorted((line(*place) for place in PLACES), key=key)
assert len({l.split("=")[0] for l in lines}) == len(lines)
with open("Orte.txt", "wb") as target:
    target.write("".join(l + "\r\n" for l in lines).encode("cp1252"))
