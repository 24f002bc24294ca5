// The WASI host of the web build's programs, shared by the runners under node
// (run-wasi.js) and the pages (page.js): the calls of WASI that the programs make,
// and the host's own (trelvin_host): the offset of a call on the stack, for a
// failure's address, and the program's own file. The streams themselves are the
// caller's: under node the process's descriptors, in a page its console.
//
// A read that has to wait for typed input, in a page, suspends the module by
// Asyncify (the module is built with fd_read as the import that may unwind): the
// stack unwinds into the module's wait room, the host waits for the line, and the
// run resumes where it was, inside the same read.
(function (root) {
  "use strict";

  // WASI's error numbers in their order: an error's number is its place here.
  const ErrorNames = [
    "SUCCESS", "2BIG", "ACCES", "ADDRINUSE", "ADDRNOTAVAIL", "AFNOSUPPORT", "AGAIN", "ALREADY", "BADF", "BADMSG",
    "BUSY", "CANCELED", "CHILD", "CONNABORTED", "CONNREFUSED", "CONNRESET", "DEADLK", "DESTADDRREQ", "DOM", "DQUOT",
    "EXIST", "FAULT", "FBIG", "HOSTUNREACH", "IDRM", "ILSEQ", "INPROGRESS", "INTR", "INVAL", "IO", "ISCONN", "ISDIR",
    "LOOP", "MFILE", "MLINK", "MSGSIZE", "MULTIHOP", "NAMETOOLONG", "NETDOWN", "NETRESET", "NETUNREACH", "NFILE",
    "NOBUFS", "NODEV", "NOENT", "NOEXEC", "NOLCK", "NOLINK", "NOMEM", "NOMSG", "NOPROTOOPT", "NOSPC", "NOSYS",
    "NOTCONN", "NOTDIR", "NOTEMPTY", "NOTRECOVERABLE", "NOTSOCK", "NOTSUP", "NOTTY", "NXIO", "OVERFLOW",
    "OWNERDEAD", "PERM", "PIPE", "PROTO", "PROTONOSUPPORT", "PROTOTYPE", "RANGE", "ROFS", "SPIPE", "SRCH", "STALE",
    "TIMEDOUT", "TXTBSY", "XDEV", "NOTCAPABLE",
  ];

  // The WASI number of a system error's name ("EPIPE"); EIO for a name WASI lacks.
  function ErrorNumber(code) {
    const number = ErrorNames.indexOf(String(code).replace(/^E/, ""));
    return number > 0 ? number : ErrorNames.indexOf("IO");
  }

  // The kinds of file that fd_fdstat_get tells.
  const FileType = {
    Unknown: 0, BlockDevice: 1, CharacterDevice: 2, Directory: 3, RegularFile: 4, SocketDatagram: 5,
    SocketStream: 6, SymbolicLink: 7,
  };

  // The end of the run, thrown through the module by proc_exit.
  class TExit {
    constructor(status) {
      this.Status = status;
    }
  }

  // The offset in the module of the call that the function `frames` wasm frames up
  // the stack makes (0: the function that called the host), from the stack as V8
  // writes it: "wasm-function[N]:0xOFFSET" for each wasm frame, the offset of its
  // current instruction in the module, for a caller its call.
  function CallSite(frames) {
    const limit = Error.stackTraceLimit;
    Error.stackTraceLimit = 100;
    const stack = String(new Error().stack);
    Error.stackTraceLimit = limit;
    const offsets = [];
    for (const match of stack.matchAll(/wasm-function\[\d+\]:0x([0-9a-f]+)/g)) offsets.push(parseInt(match[1], 16));
    return frames < offsets.length ? offsets[frames] : 0;
  }

  // Runs a compiled module to its end and gives its exit status (a promise of it).
  //   args         the arguments, the name the program was started by first: byte arrays (Uint8Array)
  //   programFile  the program's own file, bytes
  //   streams      FileType(fd): a FileType, or null for a descriptor that is not open;
  //                Read(fd, size): {Bytes}, {Error: "EPIPE"}, {Wait: promise} until it can be read,
  //                or {Exit: status}, the run ended there (Ctrl+C at a page's console);
  //                Write(fd, bytes): {Count} or {Error}
  async function RunModule(module, args, programFile, streams) {
    let instance = null;
    let waiting = null;      // the promise a suspended read waits for
    let rewinding = false;   // the run resumes into that read
    const memory = () => new DataView(instance.exports.memory.buffer);
    const bytesAt = (address, length) => new Uint8Array(instance.exports.memory.buffer, address, length);
    const room = () => instance.exports.trelvin_wait_room();

    const wasi = {
      args_sizes_get(countAt, sizeAt) {
        memory().setUint32(countAt, args.length, true);
        memory().setUint32(sizeAt, args.reduce((size, arg) => size + arg.length + 1, 0), true);
        return 0;
      },
      args_get(pointersAt, bytesAt_) {
        let at = bytesAt_;
        args.forEach((arg, i) => {
          memory().setUint32(pointersAt + 4 * i, at, true);
          bytesAt(at, arg.length).set(arg);
          memory().setUint8(at + arg.length, 0);
          at += arg.length + 1;
        });
        return 0;
      },
      fd_fdstat_get(fd, statusAt) {
        const type = streams.FileType(fd);
        if (type === null) return ErrorNumber("BADF");
        bytesAt(statusAt, 24).fill(0);
        memory().setUint8(statusAt, type);
        memory().setBigUint64(statusAt + 8, 0xffffffffffffffffn, true);
        memory().setBigUint64(statusAt + 16, 0xffffffffffffffffn, true);
        return 0;
      },
      fd_read(fd, partsAt, parts, countAt) {
        if (rewinding) {
          instance.exports.asyncify_stop_rewind();
          rewinding = false;
        }
        let count = 0;
        for (let i = 0; i < parts && count === 0; ++i) {
          const at = memory().getUint32(partsAt + 8 * i, true);
          const size = memory().getUint32(partsAt + 8 * i + 4, true);
          if (size === 0) continue;
          const result = streams.Read(fd, size);
          if (result.Wait) {
            waiting = result.Wait;
            const wait = room();
            memory().setUint32(wait, wait + 8, true);
            memory().setUint32(wait + 4, wait + instance.exports.trelvin_wait_room_size(), true);
            instance.exports.asyncify_start_unwind(wait);
            return 0;
          }
          if (result.Exit !== undefined) throw new TExit(result.Exit);
          if (result.Error) return ErrorNumber(result.Error);
          bytesAt(at, result.Bytes.length).set(result.Bytes);
          count = result.Bytes.length;
          break;
        }
        memory().setUint32(countAt, count, true);
        return 0;
      },
      fd_write(fd, partsAt, parts, countAt) {
        const pieces = [];
        let size = 0;
        for (let i = 0; i < parts; ++i) {
          const at = memory().getUint32(partsAt + 8 * i, true);
          const length = memory().getUint32(partsAt + 8 * i + 4, true);
          pieces.push(bytesAt(at, length).slice());
          size += length;
        }
        const bytes = new Uint8Array(size);
        let at = 0;
        for (const piece of pieces) {
          bytes.set(piece, at);
          at += piece.length;
        }
        const result = streams.Write(fd, bytes);
        if (result.Error) return ErrorNumber(result.Error);
        memory().setUint32(countAt, result.Count, true);
        return 0;
      },
      // The C library's streams, which the programs never use.
      fd_close() {
        return ErrorNumber("NOSYS");
      },
      fd_seek() {
        return ErrorNumber("SPIPE");
      },
      proc_exit(status) {
        throw new TExit(status);
      },
    };
    const host = {
      call_site(frames) {
        return CallSite(frames);
      },
      program_file(at, size) {
        bytesAt(at, Math.min(size, programFile.length)).set(programFile.subarray(0, size));
        return programFile.length;
      },
    };

    instance = await WebAssembly.instantiate(module, {wasi_snapshot_preview1: wasi, trelvin_host: host});
    for (;;) {
      try {
        instance.exports._start();
      } catch (end) {
        if (end instanceof TExit) return end.Status;
        throw end;
      }
      // _start returned: at the end of the run, or unwound from a read that waits.
      if (waiting === null) return 0;
      instance.exports.asyncify_stop_unwind();
      await waiting;
      waiting = null;
      rewinding = true;
      instance.exports.asyncify_start_rewind(room());
    }
  }

  const api = {ErrorNames, ErrorNumber, FileType, RunModule};
  if (typeof module !== "undefined" && module.exports) module.exports = api;
  else root.TrelvinWasi = api;
})(this);
