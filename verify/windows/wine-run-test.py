#!/usr/bin/env python3
"""wine-run and wine-server.sh with a stand-in for Wine's loader, on Linux: a
start that Wine failed silently is made again, whole input and all, and nothing
else is; the program sees the caller's kinds of stream; the 64-bit loader makes a
64-bit prefix, and Wine's words are shown when it cannot; TRELVIN_WINE_BITS=32
starts the programs under the 32-bit loader in that prefix; a missing tool fails
the console and server scripts under CI.

Usage: wine-run-test.py WINE-RUN WINE-SERVER-SH CONSOLE-SH
"""
import os
import shutil
import stat
import subprocess
import sys
import tempfile

wine_run, wine_server, console = (os.path.abspath(path) for path in sys.argv[1:4])

# The stand-in: "wineboot" as Wine's loader takes it, else one start of a program,
# whose ending is the next word of STUB_PLAN. Each start leaves the kinds of its
# three streams in STUB_DIR/kinds.N, and the loader, its arguments and
# WINELOADER in STUB_DIR/starts.
STUB = r"""#!/bin/bash
if [[ $1 == wineboot ]]; then
  echo "$* WINEARCH=${WINEARCH:-} WINEPREFIX=${WINEPREFIX:-}" >>"$STUB_DIR/boot"
  if [[ ${STUB_BOOT:-} == fail ]]; then
    echo "wine: could not load kernel32.dll, status c0000135" >&2
    exit 1
  fi
  mkdir -p "$WINEPREFIX"
  exit 0
fi
echo "$0 $* WINELOADER=${WINELOADER:-}" >>"$STUB_DIR/starts"
n=$(($(cat "$STUB_DIR/count" 2>/dev/null || echo 0) + 1))
echo $n >"$STUB_DIR/count"
kinds=$(for fd in 0 1 2; do
  case $(stat -L -c %F /proc/$$/fd/$fd 2>/dev/null) in
    regular*) printf 'file ' ;;
    fifo) printf 'pipe ' ;;
    character*) printf 'device ' ;;
    *) printf 'other ' ;;
  esac
done)
printf '%s' "$kinds" >"$STUB_DIR/kinds.$n"
plan=($STUB_PLAN)
case ${plan[n - 1]:-copy} in
  silent) exit 1 ;;
  read-silent) head -c 3 >/dev/null; exit 1 ;;
  report) echo "Exception EInOutError" >&2; exit 1 ;;
  out-report) echo "[  FAILED  ] 1 test"; exit 1 ;;
  copy) cat; echo "done" >&2; exit 0 ;;
  write) trap '' PIPE; printf x 2>/dev/null || echo "write failed" >&2; exit 0 ;;
  signal) kill -TERM $$ ;;
esac
"""
IMPOSTOR = "#!/bin/sh\necho 'wine: could not load kernel32.dll, status c0000135' >&2\nexit 1\n"
INPUT = b"0 0\n3 0\n0 4\n\n"

# The cases name the width they test; the caller's (a 32-bit build's) is not theirs.
for name in ("TRELVIN_WINE_BITS", "TRELVIN_WINE_LOADER32"):
    os.environ.pop(name, None)
failures = 0
work = tempfile.mkdtemp()


def write_script(path, text):
    with open(path, "w") as f:
        f.write(text)
    os.chmod(path, 0o755)


def fail(name, detail):
    global failures
    failures += 1
    print(f"FAIL: {name}")
    for line in detail.splitlines():
        print("    " + line)


def fresh(name):
    folder = os.path.join(work, name.replace(" ", "-").replace("/", "-"))
    os.makedirs(folder)
    return folder


def run(folder, how, plan, env=None, command=None):
    """The runner with the stand-in as the loader, its streams connected as HOW
    says; returns the status, standard output and error."""
    env = dict(os.environ, STUB_DIR=folder, STUB_PLAN=plan, **(env or {}))
    env.setdefault("TRELVIN_WINE_LOADER", os.path.join(work, "stub"))
    command = command or [wine_run, os.path.join(folder, "prefix"), "program.exe"]
    if how == "pipes":
        done = subprocess.run(command, input=INPUT, capture_output=True, env=env)
        return done.returncode, done.stdout, done.stderr
    paths = {name: os.path.join(folder, name) for name in ("in", "out", "err")}
    with open(paths["in"], "wb") as f:
        f.write(INPUT)
    out_path = "/dev/null" if how == "null" else paths["out"]
    with open(paths["in"], "rb") as i, open(out_path, "wb") as o, open(paths["err"], "wb") as e:
        status = subprocess.run(command, stdin=i, stdout=o, stderr=e, env=env).returncode
    with open(paths["err"], "rb") as e:
        err = e.read()
    if how == "null":
        return status, b"", err
    with open(paths["out"], "rb") as o:
        return status, o.read(), err


def starts(folder):
    try:
        with open(os.path.join(folder, "count")) as f:
            return int(f.read())
    except FileNotFoundError:
        return 0


def retries_noted(folder):
    try:
        with open(os.path.join(folder, "prefix.retries")) as f:
            return len(f.readlines())
    except FileNotFoundError:
        return 0


write_script(os.path.join(work, "stub"), STUB)

# name, streams, plan, status, standard output, standard error, starts
CASES = [
    ("a silent failed start is made again", "pipes", "silent copy", 0, INPUT, b"done\n", 2),
    ("a silent failed start is made again", "files", "silent copy", 0, INPUT, b"done\n", 2),
    ("a start that read input and failed silently: the next has it all", "pipes", "read-silent copy", 0, INPUT,
     b"done\n", 2),
    ("a start that read input and failed silently: the next has it all", "files", "read-silent copy", 0, INPUT,
     b"done\n", 2),
    ("a failure with its report is not made again", "pipes", "report copy", 1, b"", b"Exception EInOutError\n", 1),
    ("a failure with its report is not made again", "files", "report copy", 1, b"", b"Exception EInOutError\n", 1),
    ("a failure that wrote standard output only is not made again", "pipes", "out-report copy", 1,
     b"[  FAILED  ] 1 test\n", b"", 1),
    ("a failure that wrote standard output only is not made again", "files", "out-report copy", 1,
     b"[  FAILED  ] 1 test\n", b"", 1),
    ("at most two starts more", "pipes", "silent silent silent copy", 1, b"", b"", 3),
    ("at most two starts more", "files", "silent silent silent copy", 1, b"", b"", 3),
    ("output that cannot be seen: one start", "null", "silent copy", 1, b"", b"", 1),
    ("a program that succeeds at once", "pipes", "copy", 0, INPUT, b"done\n", 1),
    ("a program that succeeds at once", "files", "copy", 0, INPUT, b"done\n", 1),
    ("a program that dies of a signal: so does the runner", "pipes", "signal", -15, b"", b"", 1),
    ("a program that dies of a signal: so does the runner", "files", "signal", -15, b"", b"", 1),
]
KINDS = {"pipes": "pipe pipe pipe ", "files": "file file file ", "null": "file device file "}

for name, how, plan, want_status, want_out, want_err, want_starts in CASES:
    folder = fresh(f"{name} {how}")
    status, out, err = run(folder, how, plan)
    problems = []
    if (status, out, err) != (want_status, want_out, want_err):
        problems.append(f"status {status}, standard output {out!r}, standard error {err!r}; expected "
                        f"{want_status}, {want_out!r}, {want_err!r}")
    if starts(folder) != want_starts:
        problems.append(f"{starts(folder)} starts, expected {want_starts}")
    elif retries_noted(folder) != want_starts - 1:
        problems.append(f"{retries_noted(folder)} starts noted in prefix.retries, expected {want_starts - 1}")
    for n in range(1, starts(folder) + 1):
        with open(os.path.join(folder, f"kinds.{n}")) as f:
            kinds = f.read()
        if kinds != KINDS[how]:
            problems.append(f"start {n} had streams of the kinds {kinds!r}, the caller's are {KINDS[how]!r}")
    if problems:
        fail(f"{name} ({how})", "\n".join(problems))
    else:
        print(f"ok: {name} ({how})")

# A pipe whose reader has gone stays so for the program.
folder = fresh("no reader")
fifo = os.path.join(folder, "fifo")
os.mkfifo(fifo)
reader = os.open(fifo, os.O_RDONLY | os.O_NONBLOCK)
writer = os.open(fifo, os.O_WRONLY)
os.close(reader)
env = dict(os.environ, STUB_DIR=folder, STUB_PLAN="write", TRELVIN_WINE_LOADER=os.path.join(work, "stub"))
done = subprocess.run([wine_run, os.path.join(folder, "prefix"), "program.exe"], stdin=subprocess.DEVNULL,
                      stdout=writer, stderr=subprocess.PIPE, env=env)
os.close(writer)
if done.stderr != b"write failed\n":
    fail("a pipe without a reader", f"standard error {done.stderr!r}, expected the write to fail")
else:
    print("ok: a pipe without a reader")

# The loader: wine64, not the "wine" on the PATH (with the 32-bit Wine installed,
# the 32-bit loader), and the prefix made by it for 64 bits.
bin_dir = os.path.join(work, "bin")
os.makedirs(bin_dir)
write_script(os.path.join(bin_dir, "wine64"), STUB)
for impostor in ("wine", "wineboot"):
    write_script(os.path.join(bin_dir, impostor), IMPOSTOR)
write_script(os.path.join(bin_dir, "wineserver"), "#!/bin/sh\nexit 0\n")
path_env = {"PATH": bin_dir + os.pathsep + os.environ["PATH"], "TRELVIN_WINE_LOADER": ""}
folder = fresh("loader")
status, out, err = run(folder, "pipes", "copy", path_env)
boot = open(os.path.join(folder, "boot")).read() if os.path.exists(os.path.join(folder, "boot")) else ""
if (status, out) != (0, INPUT) or "wineboot --init WINEARCH=win64 " not in boot:
    fail("the 64-bit loader", f"status {status}, standard output {out!r}, standard error {err!r}, prefix made: {boot!r}")
else:
    print("ok: the 64-bit loader makes a 64-bit prefix and starts the program")

# The loader by TRELVIN_WINE_BITS: the 64-bit one makes the prefix, for 64 bits,
# in every case; the programs start under the one of their width, which is also
# the WINELOADER they see and the one --loader names.
lib32 = os.path.join(work, "lib32")
os.makedirs(lib32)
wine32 = os.path.join(lib32, "wine")
write_script(wine32, STUB)
wine64 = os.path.join(bin_dir, "wine64")
# name, TRELVIN_WINE_BITS, TRELVIN_WINE_LOADER32, the loader the program starts
# under (None: none, and the runner fails naming what is missing)
LOADER_CASES = [
    ("unset", "", wine32, wine64),
    ("64", "64", wine32, wine64),
    ("32", "32", wine32, wine32),
    ("32 without the 32-bit loader", "32", os.path.join(lib32, "missing"), None),
    ("neither 32 nor 64", "86", wine32, None),
]
for name, width, loader32, want in LOADER_CASES:
    folder = fresh("bits " + name)
    env = dict(path_env, TRELVIN_WINE_BITS=width, TRELVIN_WINE_LOADER32=loader32)
    status, out, err = run(folder, "pipes", "copy", env)
    said = {}
    for log in ("starts", "boot"):
        path = os.path.join(folder, log)
        said[log] = open(path).read() if os.path.exists(path) else ""
    shown = subprocess.run([wine_run, "--loader"], capture_output=True, env=dict(os.environ, **env))
    problems = []
    if want:
        if (status, out) != (0, INPUT):
            problems.append(f"status {status}, standard output {out!r}, standard error {err!r}")
        if said["starts"] != f"{want} program.exe WINELOADER={want}\n":
            problems.append(f"started: {said['starts']!r}, expected by {want}")
        if "wineboot --init WINEARCH=win64 " not in said["boot"]:
            problems.append(f"prefix made: {said['boot']!r}, expected by {wine64} for 64 bits")
        if (shown.returncode, shown.stdout.decode()) != (0, want + "\n"):
            problems.append(f"--loader: status {shown.returncode}, said {(shown.stdout + shown.stderr)!r}")
    else:
        if status != 127 or said["starts"] or said["boot"] or b"TRELVIN_WINE" not in err:
            problems.append(f"status {status}, standard error {err!r}, started: {said['starts']!r}, prefix made: "
                            f"{said['boot']!r}; expected status 127, no start and what is missing named")
        if shown.returncode != 127 or not shown.stderr:
            problems.append(f"--loader: status {shown.returncode}, said {(shown.stdout + shown.stderr)!r}")
    if problems:
        fail(f"TRELVIN_WINE_BITS {name}", "\n".join(problems))
    else:
        print(f"ok: TRELVIN_WINE_BITS {name}: " + (f"started by {want}" if want else "status 127"))

# Wine's words when the prefix cannot be made: from the runner and from the
# server's start.
folder = fresh("no prefix")
status, out, err = run(folder, "pipes", "copy", dict(path_env, STUB_BOOT="fail"))
if status == 0 or b"could not load kernel32.dll" not in err or starts(folder):
    fail("a prefix that cannot be made", f"status {status}, standard error {err!r}, {starts(folder)} starts")
else:
    print("ok: a prefix that cannot be made: Wine's words")
folder = fresh("no prefix for the server")
env = dict(os.environ, STUB_DIR=folder, STUB_BOOT="fail", **path_env)
done = subprocess.run(["bash", wine_server, "start", wine_run, os.path.join(folder, "prefix")],
                      stdin=subprocess.DEVNULL, capture_output=True, env=env)
said = (done.stdout + done.stderr).decode(errors="replace")
if done.returncode in (0, 77) or "could not load kernel32.dll" not in said:
    fail("the server's start when the prefix cannot be made", f"status {done.returncode}, said:\n{said}")
else:
    print("ok: the server's start when the prefix cannot be made: Wine's words")

# A tool missing: skipped, but failed under CI. The PATH holds every program of
# the system's but the one.
for script, tool, args in ((wine_server, "wineserver", ["start", wine_run, os.path.join(work, "p")]),
                           (console, "tmux", [wine_run, os.path.join(work, "p"), "a.exe", "b.exe"])):
    bare = os.path.join(work, "without-" + tool)
    os.makedirs(bare)
    for folder in ("/usr/bin", "/bin", "/usr/local/bin"):
        if os.path.isdir(folder):
            for entry in os.listdir(folder):
                if entry != tool and not entry.startswith("wine") and \
                        not os.path.lexists(os.path.join(bare, entry)):
                    os.symlink(os.path.join(folder, entry), os.path.join(bare, entry))
    for ci, want in (("", 77), ("true", 1)):
        env = dict(os.environ, PATH=bare, CI=ci, TRELVIN_SKIP_NOTES="")
        done = subprocess.run(["bash", script] + args, stdin=subprocess.DEVNULL, capture_output=True, env=env)
        name = f"{os.path.basename(script)} without {tool}, CI={ci!r}"
        if done.returncode != want:
            fail(name, f"status {done.returncode}, expected {want}; said:\n{(done.stdout + done.stderr).decode()}")
        else:
            print(f"ok: {name}: status {want}")

shutil.rmtree(work, ignore_errors=True)
print("all checks passed" if failures == 0 else f"{failures} checks failed")
sys.exit(1 if failures else 0)
