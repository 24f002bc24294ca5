"""The case files of this folder read from Python (their format is told in
README.md): the rows of a table, and the Windows-1251 bytes of a text field; and
the programs' own texts as the tests expect them, spelt here and not taken from
the programs, so that a fault in their texts shows."""
import pathlib
import re

Folder = pathlib.Path(__file__).resolve().parent
Escapes = {"r": b"\r", "n": b"\n", "t": b"\t", "\\": b"\\", '"': b'"'}
Piece = re.compile(r'(?:(\d+)\*)?"((?:[^"\\]|\\.)*)"')

# The prompts of both programs: the point's letter is the Cyrillic А in the
# first, the Latin B and C in the others.
Prompts = [prompt.encode("cp1251") for prompt in
           ("Введите координаты точки А: ", "Введите координаты точки B: ", "Введите координаты точки C: ")]
# The analyser's verdict: TriangleWord, then the kind's word; or its line for
# points that span no triangle. trelvin_check's line for them.
TriangleWord = "Треугольник ".encode("cp1251")
KindWords = {kind: word.encode("cp1251") for kind, word in
              (("right", "прямоугольный"), ("obtuse", "тупоугольный"), ("acute", "остроугольный"))}
AnalyserNoTriangle = "Точки не являются вершинами треугольника".encode("cp1251")
CheckNoTriangle = "Из данных точек невозможно построить треугольник".encode("cp1251")


def ReadTable(path):
    """The rows of a cases file (a name in this folder, or a path), each a dict
    from column name to field."""
    path = Folder / path
    columns, rows = None, []
    for line in path.read_text(encoding="utf-8").splitlines():
        if not line or line.startswith("#"):
            continue
        fields = [f for f in line.split("\t") if f]
        if columns is None:
            columns = fields
        else:
            assert len(fields) == len(columns), f"{path.name}: {line}"
            rows.append(dict(zip(columns, fields)))
    return rows


def Text(field):
    """A text field as Windows-1251 bytes: quoted pieces one blank apart, N*"x"
    for N times x, and the escapes."""
    out, at = b"", 0
    while True:
        piece = Piece.match(field, at)
        assert piece, field
        body, chunk, i = piece.group(2), b"", 0
        while i < len(body):
            if body[i] != "\\":
                chunk += body[i].encode("cp1251")
                i += 1
            elif body[i + 1] == "x":
                chunk += bytes([int(body[i + 2:i + 4], 16)])
                i += 4
            else:
                chunk += Escapes[body[i + 1]]
                i += 2
        out += chunk * int(piece.group(1) or 1)
        at = piece.end()
        if at == len(field):
            return out
        assert field[at] == " ", field
        at += 1
