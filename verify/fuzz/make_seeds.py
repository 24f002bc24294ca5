#!/usr/bin/env python3
"""Writes the seed corpora of the fuzz targets into verify/fuzz/corpus/<target>/, or
into FOLDER/<target>/ when a folder is given.

The seeds are the known cases of the two programs, read from the data files in
verify/cases/ (their format is told in verify/cases/README.md): whole
dialogues, number tokens and values for FormatFixed, plus a few values below
that no table holds. Run it after changing a table; the files it writes are kept
in the repository (verify/fuzz/seed-corpus checks that they are still these).

Usage: make_seeds.py [FOLDER]
"""
import pathlib
import shutil
import struct
import sys
from fractions import Fraction

HERE = pathlib.Path(__file__).resolve().parent
CORPUS = pathlib.Path(sys.argv[1]) if len(sys.argv) > 1 else HERE / "corpus"
sys.path.insert(0, str(HERE.parent / "cases"))
from cases import read_table, text  # noqa: E402

# Dialogues also seeded with a console as standard output.
CONSOLE_DIALOGUES = ("right_at_a", "collinear", "malformed_at_b", "legs_1e40", "empty")


def extended_image(negative, exponent, significand):
    return struct.pack("<QH", significand, (0x8000 if negative else 0) | exponent)


def exact_value(field):
    """The exact value of a hex float, as a sign and a fraction."""
    negative = field.startswith("-")
    mantissa, exponent = field.lstrip("+-")[2:].split("p")
    whole, _, fraction = mantissa.partition(".")
    value = Fraction(int(whole + fraction, 16), 16 ** len(fraction)) * Fraction(2) ** int(exponent)
    return negative, value


def extended_of(negative, value):
    """The ten-byte image of an exact extended value."""
    if value == 0:
        return extended_image(negative, 0, 0)
    e = value.numerator.bit_length() - value.denominator.bit_length()
    while Fraction(2) ** e > value:
        e -= 1
    while Fraction(2) ** (e + 1) <= value:
        e += 1
    if e < -16382:  # subnormal: the unit of the last place is 2^-16445
        significand, biased = value / Fraction(2) ** -16445, 0
    else:
        significand, biased = value / Fraction(2) ** (e - 63), e + 16383
    assert significand.denominator == 1, "not an extended value"
    return extended_image(negative, biased, int(significand))


def format_seed(row):
    """The fuzz_format_fixed input for a number text, or None when it lies outside the target's range."""
    width, decimals, value = int(row["width"]), int(row["decimals"]), row["value"]
    if not 0 <= width <= 300 or not 0 <= decimals <= 250 or value.lstrip("+-") in ("inf", "nan"):
        return None
    if "0x" not in value:
        return struct.pack("<d", float(value)) + header(1, width, decimals)
    negative, exact = exact_value(value)
    if exact < Fraction(2) ** 1024 and Fraction(abs(float(exact))) == exact:  # a double
        return struct.pack("<d", -float(exact) if negative else float(exact)) + header(1, width, decimals)
    return extended_of(negative, exact) + header(0, width, decimals)


def header(kind, width, decimals):
    """The end of a fuzz_format_fixed input, which FuzzedDataProvider reads first, from the last byte on."""
    return bytes([decimals]) + struct.pack("<H", width) + bytes([kind])


def triangle_seed(row):
    """The fuzz_triangle input for three points: each coordinate the IEEE image of
    the double, then the byte 0 that chooses it, the first coordinate last."""
    coordinates = [float(x) for point in (row["a"], row["b"], row["c"]) for x in point.split()]
    return b"".join(struct.pack("<d", x) + b"\x00" for x in reversed(coordinates))


# Extended values for FormatFixed, seeded with width 0 and 3 decimals and with width 30 and 20 decimals.
EXTENDED = {
    "largest": extended_image(False, 0x7FFE, 0xFFFFFFFFFFFFFFFF),
    "smallest-normal": extended_image(False, 1, 1 << 63),
    "smallest-subnormal": extended_image(False, 0, 1),
    "2^120": extended_image(False, 16383 + 120, 1 << 63),
    "below-2^120": extended_image(False, 16383 + 119, 0xFFFFFFFFFFFFFFFF),
    "negative-1e4000": extended_image(True, 16383 + 13287, 0xCE0D4BB24D1AB6A7),
    "one": extended_image(False, 16383, 1 << 63),
}


def write(target, seeds):
    folder = CORPUS / target
    shutil.rmtree(folder, ignore_errors=True)
    folder.mkdir(parents=True)
    for name, data in seeds.items():
        (folder / name).write_bytes(data)


def main():
    # The first byte chooses the kind of standard output: "p" a pipe, "c" a console.
    dialogues = {}
    for row in read_table("dialogues.tsv"):
        dialogues[f"{row['name']}-pipe"] = b"p" + text(row["input"])
        if row["name"] in CONSOLE_DIALOGUES:
            dialogues[f"{row['name']}-console"] = b"c" + text(row["input"])
    write("fuzz_check_dialogue", dialogues)
    write("fuzz_analyser_dialogue", dialogues)

    write("fuzz_token_value", {row["name"]: text(row["token"]) for row in read_table("tokens.tsv")})

    values = {}
    for row in read_table("number_texts.tsv"):
        seed = format_seed(row)
        if seed is not None:
            values[row["name"]] = seed
    values.update({f"extended-{name}": image + header(0, 0, 3) for name, image in EXTENDED.items()})
    values.update({f"extended-{name}-width-30": image + header(0, 30, 20) for name, image in EXTENDED.items()})
    # Values next to a half of the third decimal (kind 2), read from the end after
    # the header: n, j, r (rounded to double) and s (2 for no step).
    values["near-half-2.0005"] = bytes([2, 1, 4]) + struct.pack("<Q", 2000) + header(2, 0, 3)
    values["near-half-999.9995"] = bytes([2, 1, 6]) + struct.pack("<Q", 999999) + header(2, 0, 3)
    write("fuzz_format_fixed", values)

    write("fuzz_triangle", {row["name"]: triangle_seed(row) for row in read_table("measures.tsv")})


if __name__ == "__main__":
    main()
