#!/usr/bin/env python3
"""Writes the seed corpora of the fuzz targets into fuzz/corpus/<target>/.

The seeds are the known edge cases of the two programs: point lines,
number tokens and values for FormatFixed. Run it after changing a table here;
the files it writes are kept in the repository.
"""
import math
import pathlib
import shutil
import struct

CORPUS = pathlib.Path(__file__).resolve().parent / "corpus"

# Whole standard inputs: three point lines and the line for the final pause.
DIALOGUES = {
    "right-at-a": b"0 0\n3 0\n0 4\n\n",
    "right-at-c": b"1 1\n4 5\n1 5\n\n",
    "obtuse": b"0 0\n4 0\n5 2\n\n",
    "acute": b"0 0\n4 0\n2 3\n\n",
    "acute-two-equal": b"0 0\n2 0\n1 2\n\n",
    "collinear-area-above-threshold": b"0 0\n12 17\n36 51\n\n",
    "collinear": b"0 0\n1 1\n2 2\n\n",
    "collinear-on-axis": b"0 0\n1 0\n2 0\n\n",
    "coincident": b"5 5\n5 5\n5 5\n\n",
    "negative-radicand": b"0 0\n7 16\n21 48\n\n",
    "small-area": b"0 0\n1 9\n3 27\n\n",
    "tiny-right-below-threshold": b"0 0\n0.001 0\n0 0.001\n\n",
    "right-0.004": b"0 0\n0.004 0\n0 0.004\n\n",
    "right-0.005": b"0 0\n0.005 0\n0 0.005\n\n",
    "right-0.01": b"0 0\n0.01 0\n0 0.01\n\n",
    "legs-1e5": b"0 0\n100000 0\n0 100000\n\n",
    "legs-1e6": b"0 0\n1000000 0\n0 1000000\n\n",
    "legs-3e6": b"0 0\n3000000 0\n0 3000000\n\n",
    "legs-1e40": b"0 0\n1e40 0\n0 1e40\n\n",
    "area-overflows": b"0 0\n1.9e154 0\n0 1.9e154\n\n",
    "infinite-coordinate": b"1e5120 0\n0 0\n1 1\n\n",
    "empty": b"",
    "three-numbers": b"3 4 5\n0 0\n1 0\n\n",
    "point-over-two-lines": b"3\n4\n0 0\n1 0\n\n",
    "empty-line-first": b"\n3 4\n0 0\n1 0\n\n",
    "tab": b"3\t4\n0 0\n1 0\n\n",
    "comma": b"3,4\n5 6\n1 1\n\n",
    "malformed-x": b"abc 4\n0 0\n1 0\n\n",
    "malformed-at-b": b"0 0\n1,5 2\n1 0\n\n",
    "x-overflows": b"1e400 4\n0 0\n1 0\n\n",
    "malformed-then-overflow": b"abc 1e400\n0 0\n1 0\n\n",
    "x-underflows": b"1e-400 4\n0 0\n1 0\n\n",
    "x-infinite": b"1e5120 4\n0 0\n1 0\n\n",
    "seventy-ones": b"1" * 70 + b" 2\n0 0\n1 0\n\n",
    "sixty-four-ones": b"1" * 64 + b" 2\n0 0\n1 0\n\n",
    "lone-carriage-return": b"3 4\r5 6\n0 0\n1 0\n\n",
    "crlf": b"0 0\r\n3 0\r\n0 4\r\n\r\n",
    "token-cut-by-end": b"5",
    "ctrl-z": b"3\x1a 4\n5 6\n",
    "exponent-forms": b"1e+003 -.5e-2\n1E+3 2.5e-2\n+7 .5\n\n",
    "well-formed-zeros": b". e5\n5. 000012\n-3.25 12\n\n",
    "malformed-sign-alone": b"- 1\n0 0\n1 0\n\n",
    "malformed-exponents": b"1e 1e+\nE 1\n\n",
    "malformed-forms": b"1.2.3 1e5.5\n--1 +-1\n12abc $10\n0x10 inf\nnan 1d5\n\n",
    "line-typed-ahead": b"0 0\n3 0\n0 4\n\nmore\n",
}

TOKENS = {
    "integer": b"12", "negative": b"-3.25", "plus": b"+7", "fraction": b".5", "point-last": b"5.",
    "point-alone": b".", "exponent": b"1e3", "exponent-plus": b"1E+3", "exponent-padded": b"1e+003",
    "exponent-negative": b"2.5e-2", "exponent-alone": b"e5", "leading-zeros": b"000012",
    "negative-fraction-exponent": b"-.5e-2", "negative-zero": b"-0",
    "sign-alone": b"-", "exponent-no-digit": b"1e", "exponent-sign-no-digit": b"1e+", "letter-e": b"E",
    "comma": b"1,5", "two-points": b"1.2.3", "fraction-exponent": b"1e5.5", "two-signs": b"--1",
    "mixed-signs": b"+-1", "letters": b"12abc", "dollar": b"$10", "hexadecimal": b"0x10", "inf": b"inf",
    "nan": b"nan", "d-exponent": b"1d5",
    "double-overflow": b"1e400", "scale-limit": b"1e5120", "scale-limit-below": b"1e5119",
    "scale-limit-negative": b"1e-5120", "zero-at-scale-limit": b"0e5120",
    "extended-max": b"1.18973149535723176502e4932", "extended-overflow": b"1.2e4932",
    "double-underflow": b"1e-400", "extended-subnormal": b"1e-4950", "extended-underflow": b"1e-4952",
    "sixty-four-ones": b"1" * 64, "twenty-digits": b"18446744073709551617",
    "thirty-digits": b"123456789012345678901234567890", "long-fraction": b"0." + b"3" * 62,
    "exponent-beyond-32-bits": b"1e2147483648", "huge-exponent": b"1e99999999999999999999",
    "huge-negative-exponent": b"1e-99999999999999999999",
    "many-fraction-digits-huge-exponent": b"." + b"0" * 40 + b"1e2147483647",
}

MAX_DOUBLE = 1.7976931348623157e308

def below(x):
    return math.nextafter(x, 0.0)

# (value, width, decimals) for doubles; width 0 and 3 decimals are the altitude line's.
DOUBLES = {
    "4.8": 4.8, "2.4": 2.4, "0.5": 0.5, "zero": 0.0, "0.0004999": 0.0004999, "0.0005": 0.0005,
    "below-0.0005": below(0.0005), "1.0625": 1.0625, "2.0005": 2.0005, "9.9995": 9.9995,
    "9.9996": 9.9996, "999.9995": 999.9995, "12.5": 12.5, "123456789.123456": 123456789.123456,
    "1e20": 1e20, "19-digits": 12345678901234567168.0, "1e36": 1e36, "below-2^120": below(2.0**120),
    "2^120": 2.0**120, "1e40": 1e40, "9.96e39": 9.96e39, "max-double": MAX_DOUBLE,
    "minus-0.0001": -0.0001, "negative-zero": -0.0, "1e37": 1e37, "1.06e37": 1.06e37,
    "1.26e38": 1.26e38, "smallest-subnormal": 5e-324, "70710.678": 70710.67811865475,
}
OTHER_FORMATS = [
    ("max-double-width-26", MAX_DOUBLE, 26, 3), ("2^120-width-12", 2.0**120, 12, 0),
    ("pi-width-300-decimals-250", math.pi, 300, 250), ("1e20-decimals-0", 1e20, 0, 0),
    ("0.5-decimals-0", 0.5, 0, 0), ("9.9995-decimals-216", 9.9995, 20, 216),
    ("negative-width-40", -123.456, 40, 5),
]

def extended_image(negative, exponent, significand):
    return struct.pack("<QH", significand, (0x8000 if negative else 0) | exponent)

EXTENDED = {
    "largest": extended_image(False, 0x7FFE, 0xFFFFFFFFFFFFFFFF),
    "smallest-normal": extended_image(False, 1, 1 << 63),
    "smallest-subnormal": extended_image(False, 0, 1),
    "2^120": extended_image(False, 16383 + 120, 1 << 63),
    "below-2^120": extended_image(False, 16383 + 119, 0xFFFFFFFFFFFFFFFF),
    "negative-1e4000": extended_image(True, 16383 + 13287, 0xCE0D4BB24D1AB6A7),
    "one": extended_image(False, 16383, 1 << 63),
}

def header(kind, width, decimals):
    return bytes([kind]) + struct.pack("<H", width) + bytes([decimals])

def write(target, seeds):
    folder = CORPUS / target
    shutil.rmtree(folder, ignore_errors=True)
    folder.mkdir(parents=True)
    for name, data in seeds.items():
        (folder / name).write_bytes(data)

def main():
    # The first byte chooses the kind of standard output: "p" a pipe, "c" a console.
    dialogues = {f"{name}-pipe": b"p" + data for name, data in DIALOGUES.items()}
    dialogues.update({f"{name}-console": b"c" + data for name, data in DIALOGUES.items()
                      if name in ("right-at-a", "collinear", "malformed-at-b", "legs-1e40", "empty")})
    write("fuzz_check_dialogue", dialogues)
    write("fuzz_analyser_dialogue", dialogues)
    write("fuzz_token_value", TOKENS)

    values = {f"double-{name}": header(1, 0, 3) + struct.pack("<d", v) for name, v in DOUBLES.items()}
    values.update({f"double-{name}": header(1, w, d) + struct.pack("<d", v) for name, v, w, d in OTHER_FORMATS})
    values.update({f"extended-{name}": header(0, 0, 3) + image for name, image in EXTENDED.items()})
    values.update({f"extended-{name}-width-30": header(0, 30, 20) + image for name, image in EXTENDED.items()})
    values["near-half-2.0005"] = header(2, 0, 3) + struct.pack("<Q", 2000) + bytes([4, 5])
    values["near-half-999.9995"] = header(2, 0, 3) + struct.pack("<Q", 999999) + bytes([6, 4])
    write("fuzz_format_fixed", values)

if __name__ == "__main__":
    main()
