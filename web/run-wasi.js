// Runs a web build's program under node with the process's own standard streams,
// arguments and exit status: the runners (build/web/trelvin, ...) start it so.
//
//   node --no-warnings run-wasi.js [--name-hex HEX] [--program-file PATH] MODULE [ARGUMENT]...
//
// The program's first argument is the name given in hexadecimal (so that any
// bytes pass), or MODULE; its own file is PATH, or MODULE. Reads and writes are
// the descriptors' own, blocking: a descriptor left non-blocking by whoever
// started the program is waited on, as a blocking one would be.
"use strict";
const fs = require("fs");
const {FileType, RunModule} = require("./wasi-host.js");

// Sleeps for a moment without the event loop: the run is one synchronous course.
function Pause() {
  Atomics.wait(new Int32Array(new SharedArrayBuffer(4)), 0, 0, 5);
}

const streams = {
  FileType(fd) {
    let status;
    try {
      status = fs.fstatSync(fd);
    } catch (error) {
      return null;
    }
    if (status.isCharacterDevice()) return FileType.CharacterDevice;
    if (status.isFile()) return FileType.RegularFile;
    if (status.isDirectory()) return FileType.Directory;
    if (status.isBlockDevice()) return FileType.BlockDevice;
    if (status.isSocket()) return FileType.SocketStream;
    if (status.isSymbolicLink()) return FileType.SymbolicLink;
    return FileType.Unknown;  // a pipe, which WASI has no kind for
  },
  Read(fd, size) {
    const buffer = Buffer.alloc(size);
    for (;;) {
      try {
        return {Bytes: buffer.subarray(0, fs.readSync(fd, buffer, 0, size, null))};
      } catch (error) {
        if (error.code !== "EAGAIN") return {Error: error.code};
        Pause();
      }
    }
  },
  Write(fd, bytes) {
    for (;;) {
      try {
        return {Count: fs.writeSync(fd, bytes)};
      } catch (error) {
        if (error.code !== "EAGAIN") return {Error: error.code};
        Pause();
      }
    }
  },
};

function Main(argv) {
  let name = null;
  let programFile = null;
  while (argv.length > 0 && argv[0].startsWith("--")) {
    const option = argv.shift();
    if (option === "--name-hex") name = Buffer.from(argv.shift(), "hex");
    else if (option === "--program-file") programFile = Buffer.from(argv.shift());
    else throw new Error("run-wasi.js: unknown option " + option);
  }
  const path = argv.shift();
  const module = new WebAssembly.Module(fs.readFileSync(path));
  const args = [name !== null ? name : Buffer.from(path), ...argv.map((arg) => Buffer.from(arg))];
  return RunModule(module, args, programFile !== null ? programFile : Buffer.from(path), streams);
}

Main(process.argv.slice(2)).then((status) => process.exit(status));
