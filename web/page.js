// The page of a program: its console, where the program's output is shown as the
// Windows-1251 text it writes and the user types its input, a line at a time, as
// at a terminal: the typed line is edited in place (Backspace, paste) and goes to
// the program at Enter; Ctrl+D or Ctrl+Z at the start of a line is the end of the
// input (later in a line, the text so far goes without a line end); Ctrl+C ends
// the run as a terminal's interrupt does (status 130), unless text is selected,
// which it copies. The exit status is shown at the end, and the run can start
// again. Output and typed text stay plain text in the page, to select, copy and
// read aloud.
(function () {
  "use strict";
  const {FileType, RunModule} = TrelvinWasi;
  const screen = document.getElementById("screen");
  const transcript = document.getElementById("transcript");
  const line = document.getElementById("line");
  const status = document.getElementById("status");
  const again = document.getElementById("again");
  const programName = screen.dataset.program;

  // Windows-1251 both ways: the decoder the browser has, and its inverse; a
  // character without a byte there is typed as "?".
  const decoder = new TextDecoder("windows-1251");
  const byteOf = new Map();
  for (let byte = 0; byte < 256; ++byte) byteOf.set(decoder.decode(new Uint8Array([byte])), byte);
  const encode = (text) => Uint8Array.from(Array.from(text), (c) => (byteOf.has(c) ? byteOf.get(c) : 0x3f));

  // When things happened, for the measurements (docs/performance.md): the first
  // output of a run, each line given to it, each output.
  const events = (window.trelvinEvents = []);
  const note = (what) => events.push([what, performance.now()]);

  // The transcript: output ("out", "err") and typed text ("in") in spans of
  // their kind, one after another.
  function Show(kind, text) {
    const last = transcript.lastElementChild;
    if (last !== null && last.className === kind) last.firstChild.appendData(text);
    else {
      const span = document.createElement("span");
      span.className = kind;
      span.appendChild(document.createTextNode(text));
      transcript.appendChild(span);
    }
    screen.scrollTop = screen.scrollHeight;
  }

  // What the user has typed and the program has not read yet: byte arrays, and
  // null for an end of input; a read waits for the next of them.
  let queue = [];
  let wake = null;
  let ending = null;  // the status of a run ended from the keyboard
  let written = false;  // the run has written
  function Give(item) {
    queue.push(item);
    if (wake !== null) {
      const resume = wake;
      wake = null;
      resume();
    }
  }

  const streams = {
    FileType(fd) {
      return fd <= 2 ? FileType.CharacterDevice : null;
    },
    Read(fd, size) {
      if (fd !== 0) return {Error: "EBADF"};
      if (ending !== null) return {Exit: ending};
      if (queue.length === 0) return {Wait: new Promise((resolve) => (wake = resolve))};
      const head = queue[0];
      if (head === null) {
        queue.shift();
        return {Bytes: new Uint8Array(0)};
      }
      if (head.length <= size) {
        queue.shift();
        return {Bytes: head};
      }
      queue[0] = head.subarray(size);
      return {Bytes: head.subarray(0, size)};
    },
    Write(fd, bytes) {
      if (fd !== 1 && fd !== 2) return {Error: "EBADF"};
      note(written ? "output" : "first output");
      written = true;
      Show(fd === 1 ? "out" : "err", decoder.decode(bytes));
      return {Count: bytes.length};
    },
  };

  // The typed line goes to the program, with its line end or without.
  function Send(text, lineEnd) {
    line.value = "";
    Show("in", text + lineEnd);
    note("input");
    Give(encode(text + lineEnd));
  }

  function Selected() {
    return String(window.getSelection()) !== "" || line.selectionStart !== line.selectionEnd;
  }

  line.addEventListener("keydown", (event) => {
    const key = event.key.toLowerCase();
    const control = event.ctrlKey && !event.altKey && !event.metaKey;
    if (event.key === "Enter") {
      event.preventDefault();
      Send(line.value, "\n");
    } else if (event.key === "Tab" && !control) {
      event.preventDefault();
      line.setRangeText("\t", line.selectionStart, line.selectionEnd, "end");
    } else if (control && (key === "d" || key === "z")) {
      event.preventDefault();
      if (line.value === "") Give(null);
      else Send(line.value, "");
    } else if (control && key === "c" && !Selected()) {
      event.preventDefault();
      Show("in", line.value + "^C\n");
      line.value = "";
      ending = 130;
      Give(null);
    }
  });

  // A pasted text is typed: each of its line ends is an Enter.
  line.addEventListener("paste", (event) => {
    event.preventDefault();
    const lines = event.clipboardData.getData("text").replace(/\r\n?/g, "\n").split("\n");
    line.setRangeText(lines[0], line.selectionStart, line.selectionEnd, "end");
    for (const rest of lines.slice(1)) {
      Send(line.value, "\n");
      line.value = rest;
    }
  });

  // A click in the console types there, unless it selected text.
  screen.addEventListener("mouseup", () => {
    if (!line.disabled && String(window.getSelection()) === "") line.focus();
  });

  const moduleBytes = Uint8Array.from(atob(document.getElementById("module").textContent.trim()), (c) =>
    c.charCodeAt(0));
  const compiled = WebAssembly.compile(moduleBytes);
  const name = new TextEncoder().encode(programName);

  async function Start() {
    transcript.textContent = "";
    status.textContent = "";
    delete status.dataset.status;
    again.hidden = true;
    queue = [];
    wake = null;
    ending = null;
    written = false;
    line.disabled = false;
    line.value = "";
    line.focus();
    note("start");
    let exitStatus;
    try {
      exitStatus = await RunModule(await compiled, [name], name, streams);
    } catch (error) {
      exitStatus = null;
      status.textContent = "Программа не смогла работать в этом браузере: " + error;
    }
    line.disabled = true;
    if (exitStatus !== null) {
      status.dataset.status = String(exitStatus);
      status.textContent = "Программа завершилась, код выхода " + exitStatus + ".";
    }
    note("end");
    again.hidden = false;
    again.focus();
  }

  again.addEventListener("click", Start);
  Start();
})();
