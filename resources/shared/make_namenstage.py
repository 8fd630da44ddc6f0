#!/usr/bin/python3
"""Writes Namenstage.pvd4 from Namenstage.txt in the program's typed-value form:
Int count, then per name Int month, Int day, Int index (from 1 within the day),
Bool female, String name (Windows-1252), Bool shown.

Run: python3 make_namenstage.py  (in this folder)
"""
import struct


def integer(value):
    if -128 <= value <= 127:
        return bytes([2]) + struct.pack("<b", value)
    if -32768 <= value <= 32767:
        return bytes([3]) + struct.pack("<h", value)
    return bytes([4]) + struct.pack("<i", value)


def boolean(value):
    return bytes([9 if value else 8])


def string(text):
    data = text.encode("cp1252")
    assert len(data) < 256
    return bytes([6, len(data)]) + data


records = []
index_of_day = {}
with open("Namenstage.txt", encoding="utf-8") as source:
    for line in source:
        line = line.rstrip("\n")
        if not line or line.startswith("#"):
            continue
        date, sex, name = line.split("\t")
        day, month = (int(part) for part in date.split("."))
        index = index_of_day.get((month, day), 0) + 1
        index_of_day[(month, day)] = index
        records.append((month, day, index, sex == "w", name))

records.sort(key=lambda r: (r[0], r[1], r[2]))
out = integer(len(records))
for month, day, index, female, name in records:
    out += integer(month) + integer(day) + integer(index) + boolean(female) + string(name)
    out += boolean(True)
with open("Namenstage.pvd4", "wb") as target:
    target.write(out)
