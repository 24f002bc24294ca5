#include "launcher/USession.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>

#include "launcher/UCodeset.h"
#include "launcher/ULaunch.h"
#include "launcher/URecoder.h"

namespace trelvin::term {
namespace {

// Signals are blocked except while waiting in ppoll, so a handler only notes the
// signal and the loop acts on it at a known point.
volatile sig_atomic_t Caught[NSIG];

void NoteSignal(int signo) { Caught[signo] = 1; }

bool TakeSignal(int signo) {
  if (Caught[signo] == 0) return false;
  Caught[signo] = 0;
  return true;
}

// Signals that would end the launcher are passed on to the program instead; it
// decides whether the run ends, and its status then becomes the launcher's.
constexpr int ForwardedSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};
// SIGCONT only tells, pending, whether the launcher has been stopped.
constexpr int CaughtSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGWINCH, SIGCHLD, SIGTSTP, SIGCONT};
// Of those, the ones the launcher needs for itself whatever its parent left: it
// catches them even where it found them ignored. The others, found ignored, stay
// ignored by the launcher and by the program, as they would be by the program alone.
constexpr int OwnSignals[] = {SIGWINCH, SIGCHLD, SIGCONT};

// The keys of the user's terminal that it makes signals: INTR and QUIT.
struct TSignalKey {
  int Key;
  int Signal;
};

// No such key: the user's terminal has none, or sends no signals.
constexpr int NoKey = -1;

// Once the program has been reaped, its output is read until the program's
// terminal has none left. A process it left behind may keep writing there; what
// the kernel can hold for a terminal is far less than this, so beyond it the
// output is no longer the program's.
constexpr std::size_t DrainLimit = std::size_t{1} << 20;

// The run's state, from the start of the program to its reaping.
struct TSession {
  TRecoder ToTerminal;
  TRecoder ToProgram;
  termios Saved{};  // the user's terminal as the launcher found it
  // The user's Ctrl+Z, which the launcher acts on itself, and the keys that the
  // user's terminal makes SIGINT and SIGQUIT (Ctrl+C, Ctrl+Backslash).
  int SuspendKey = NoKey;
  TSignalKey SignalKeys[2]{{NoKey, SIGINT}, {NoKey, SIGQUIT}};
  sigset_t FoundIgnored{};  // the signals the launcher's parent made it ignore
  // A signal the launcher sent to its own job for a key, not to be passed on again.
  bool SentForKey[NSIG]{};
  sigset_t FoundMask{};  // the signal mask found at the start: the program's
  sigset_t WaitMask{};   // the same with the launcher's signals let through, in ppoll
  pid_t Program = -1;
  int Master = -1;  // the program's terminal, non-blocking
  bool MasterOpen = false, ProgramDone = false;
  bool Raw = false;  // the user's terminal is in raw mode, the launcher's
  // Output still to be read after the program's end from processes it left behind.
  std::size_t DrainLeft = DrainLimit;
  bool UserThere = true;    // the user's terminal has neither hung up nor failed a write
  bool AtLineStart = true;  // the screen's last byte ended a line
  int WaitStatus = 0;
  int ScreenError = 0;  // errno of a failed write to the screen
  std::string Typed{};  // translated keys on their way to the program
  std::string Shown{};  // translated output on its way to the screen
};

// The user's terminal in raw mode: every key goes to the program's terminal
// untouched, which does the echo and the line editing.
void EnterRawMode(TSession& session) {
  termios raw = session.Saved;
  cfmakeraw(&raw);
  tcsetattr(STDIN_FILENO, TCSANOW, &raw);
  session.Raw = true;
}

// TCSADRAIN: the last output reaches the screen before the settings return.
void RestoreTerminal(TSession& session) {
  if (session.Raw) tcsetattr(STDIN_FILENO, TCSADRAIN, &session.Saved);
  session.Raw = false;
}

// Whether the launcher's job has the user's terminal. A terminal that is not the
// controlling one has no jobs, and is always the launcher's.
bool IsInForeground() {
  const pid_t owner = tcgetpgrp(STDIN_FILENO);
  return owner < 0 || owner == getpgrp();
}

bool IsOwnSignal(int signo) {
  for (const int own : OwnSignals)
    if (own == signo) return true;
  return false;
}

// A signal the launcher leaves ignored, as its parent made it: it never comes.
bool StaysIgnored(const TSession& session, int signo) {
  return sigismember(&session.FoundIgnored, signo) == 1 && !IsOwnSignal(signo);
}

// Blocks the signals the loop acts on and notes each in Caught, but for those
// that stay ignored. The mask found is kept for the program, and let through in
// ppoll without the caught signals, whichever of them the launcher's parent blocked.
void SetUpSignals(TSession& session) {
  sigset_t caught;
  sigemptyset(&caught);
  for (const int signo : CaughtSignals) sigaddset(&caught, signo);
  sigprocmask(SIG_BLOCK, &caught, &session.FoundMask);
  session.WaitMask = session.FoundMask;
  for (const int signo : CaughtSignals) sigdelset(&session.WaitMask, signo);
  struct sigaction action {};
  action.sa_handler = NoteSignal;
  sigemptyset(&action.sa_mask);
  sigemptyset(&session.FoundIgnored);
  for (const int signo : CaughtSignals) {
    struct sigaction found {};
    sigaction(signo, nullptr, &found);
    if (found.sa_handler == SIG_IGN) sigaddset(&session.FoundIgnored, signo);
    if (!StaysIgnored(session, signo)) sigaction(signo, &action, nullptr);
  }
}

// Lets the signals that came while they were blocked be noted, for the caller
// to act on.
void NotePendingSignals(const TSession& session) {
  sigset_t blocked;
  sigprocmask(SIG_SETMASK, &session.WaitMask, &blocked);
  sigprocmask(SIG_SETMASK, &blocked, nullptr);
}

// In the program's process: the signal mask and the dispositions as the launcher
// found them. Found at a program's start, a disposition is the default or ignored.
void RestoreSignals(const TSession& session) {
  struct sigaction action {};
  sigemptyset(&action.sa_mask);
  for (const int signo : CaughtSignals) {
    action.sa_handler = sigismember(&session.FoundIgnored, signo) == 1 ? SIG_IGN : SIG_DFL;
    sigaction(signo, &action, nullptr);
  }
  sigprocmask(SIG_SETMASK, &session.FoundMask, nullptr);
}

// The program's terminal starts with the user's settings, so the erase and
// interrupt keys are the same, but cooked with echo, and byte by byte:
// Windows-1251 has no multibyte characters for the line editor to keep together.
// Its Ctrl+Z is no key: the launcher suspends the whole session itself, since the
// program, alone in a session of its own, would not be stopped by it.
termios MakeInnerSettings(const termios& saved) {
  termios inner = saved;
  inner.c_lflag |= ICANON | ECHO | ECHOE | ISIG;
  inner.c_iflag &= ~static_cast<tcflag_t>(IUTF8);
  inner.c_cc[VSUSP] = _POSIX_VDISABLE;
  return inner;
}

// The user's key at c_cc[which], if the user's terminal makes it a signal.
int FindSignalKey(const termios& saved, int which) {
  const cc_t key = saved.c_cc[which];
  return (saved.c_lflag & ISIG) != 0 && key != _POSIX_VDISABLE ? key : NoKey;
}

void CloseMaster(TSession& session) {
  session.MasterOpen = false;
  close(session.Master);
}

// Waits for the program, if the loop has not reaped it (after a failed exec or
// a failed poll), with the signals let through.
void ReapProgram(TSession& session) {
  if (session.MasterOpen) CloseMaster(session);
  if (session.ProgramDone) return;
  sigprocmask(SIG_SETMASK, &session.WaitMask, nullptr);
  while (waitpid(session.Program, &session.WaitStatus, 0) < 0 && errno == EINTR) {
  }
  session.ProgramDone = true;
}

// In the program's process: replaces it by the program. A failure is told to the
// launcher through the close-on-exec pipe report, for the launcher to say on its
// own standard error: said here, it would go into the program's terminal, and be
// translated as if it were Windows-1251.
[[noreturn]] void ExecInChild(char** argv, int report) {
  execvp(argv[0], argv);
  const int error = errno;
  if (write(report, &error, sizeof error) != sizeof error) _exit(StatusFailure);
  _exit(StatusOfExecFailure(error));
}

// The errno of the program's failed exec, or 0 once it runs.
int TakeExecFailure(int report) {
  int error = 0;
  ssize_t got;
  while ((got = read(report, &error, sizeof error)) < 0 && errno == EINTR) {
  }
  return got == sizeof error ? error : 0;
}

// Starts the program on a new pseudo-terminal of the user's window size. Returns
// 0 once it runs, else the launcher's status, having said why.
int StartProgram(char** argv, const TTranslatedRun& run, TSession& session) {
  int report[2];
  if (pipe2(report, O_CLOEXEC) != 0) {
    Complain("cannot start the program", std::strerror(errno));
    return StatusFailure;
  }
  const termios inner = MakeInnerSettings(run.Saved);
  winsize size{};
  const bool haveSize = ioctl(STDIN_FILENO, TIOCGWINSZ, &size) == 0;
  // A redirected standard error stays the program's: a failure report written
  // to a file is not to end up on the screen. A closed one stays closed.
  const bool keepError = !run.ErrorClosed && !isatty(STDERR_FILENO);
  const int keptError = keepError ? fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 3) : -1;

  session.Program = forkpty(&session.Master, nullptr, &inner, haveSize ? &size : nullptr);
  if (session.Program == 0) {
    RestoreSignals(session);
    if (keptError >= 0) dup2(keptError, STDERR_FILENO);
    if (run.ErrorClosed) close(STDERR_FILENO);
    ExecInChild(argv, report[1]);
  }
  const int forkError = errno;
  if (keptError >= 0) close(keptError);
  close(report[1]);
  if (session.Program < 0) {
    close(report[0]);
    Complain("cannot open a pseudo-terminal", std::strerror(forkError));
    return StatusFailure;
  }
  session.MasterOpen = true;
  const int execError = TakeExecFailure(report[0]);
  close(report[0]);
  if (execError != 0) {
    ReapProgram(session);
    Complain(argv[0], std::strerror(execError));
    return StatusOfExecFailure(execError);
  }
  // Never block on the program's terminal: typed input waits in Typed until the
  // program takes it, while its output keeps flowing.
  fcntl(session.Master, F_SETFL, fcntl(session.Master, F_GETFL) | O_NONBLOCK);
  return 0;
}

// The program's terminal takes the size of the user's; the kernel passes
// SIGWINCH on to the program when it changes.
void CopyWindowSize(const TSession& session) {
  winsize size{};
  if (session.MasterOpen && ioctl(STDIN_FILENO, TIOCGWINSZ, &size) == 0) ioctl(session.Master, TIOCSWINSZ, &size);
}

// Stops the launcher's own job by the stop signal, as Ctrl+Z (SIGTSTP) or a read
// from the background (SIGTTIN) at a plain terminal would, until the shell's fg
// or bg. Where no shell does job control (the job's process group is orphaned),
// the kernel discards the signal and the launcher goes on at once: then false.
// A read from the background stops nothing once the job has the terminal: the
// shell's fg may have come since the launcher looked (its SIGCONT, sent before
// the stop signal, would not have ended the stop).
bool StopOwnJob(int stopSignal) {
  struct sigaction stop {};
  struct sigaction kept {};
  stop.sa_handler = SIG_DFL;
  sigemptyset(&stop.sa_mask);
  sigaction(stopSignal, &stop, &kept);
  sigset_t signals;
  sigemptyset(&signals);
  sigaddset(&signals, stopSignal);
  kill(0, stopSignal);  // discards a SIGCONT still pending
  if (stopSignal == SIGTTIN && IsInForeground()) {
    const timespec now{};
    sigtimedwait(&signals, nullptr, &now);  // the stop signal taken back, if still pending
    sigaction(stopSignal, &kept, nullptr);
    return true;
  }
  sigprocmask(SIG_UNBLOCK, &signals, nullptr);  // stops here, if at all, until SIGCONT
  sigprocmask(SIG_BLOCK, &signals, nullptr);
  sigaction(stopSignal, &kept, nullptr);
  sigset_t pending;
  sigpending(&pending);
  return sigismember(&pending, SIGCONT) == 1;
}

void PassOnSignals(TSession& session) {
  for (const int signo : ForwardedSignals) {
    if (!TakeSignal(signo)) continue;
    if (session.SentForKey[signo]) {
      session.SentForKey[signo] = false;  // the program has it from its own terminal
      continue;
    }
    if (!session.ProgramDone) kill(session.Program, signo);
  }
}

// Raw mode and the window's size as it is now, when the launcher's job has the
// user's terminal; in the background the terminal keeps the shell's settings,
// since setting it there would stop the launcher again (SIGTTOU).
void TakeTerminal(TSession& session) {
  if (!session.Raw && IsInForeground()) EnterRawMode(session);
  CopyWindowSize(session);
}

// Suspends the session: the program stops (SIGSTOP: in its orphaned session
// SIGTSTP would be discarded), the user's terminal gets its settings back, and the
// launcher stops. Once resumed, the signals that came meanwhile (a shell's kill
// of the stopped job) are passed on first, and the program goes on, as a stopped
// program would with them; the terminal is taken again only in the foreground.
// Returns false when nothing stopped (no job control).
bool SuspendSession(TSession& session, int stopSignal) {
  if (session.ProgramDone) return true;  // its process group may be another's by now
  kill(-session.Program, SIGSTOP);
  RestoreTerminal(session);
  const bool stopped = StopOwnJob(stopSignal);
  NotePendingSignals(session);
  PassOnSignals(session);
  TakeTerminal(session);
  kill(-session.Program, SIGCONT);
  return stopped;
}

// Acts on the signals noted since the last call. They are acted on before any
// input is passed, so that a key typed after a resize finds the new size in place.
void ActOnSignals(TSession& session) {
  PassOnSignals(session);
  if (TakeSignal(SIGWINCH)) CopyWindowSize(session);
  if (TakeSignal(SIGTSTP)) SuspendSession(session, SIGTSTP);
  if (TakeSignal(SIGCHLD) && !session.ProgramDone)
    session.ProgramDone = waitpid(session.Program, &session.WaitStatus, WNOHANG) == session.Program;
}

// The user's side is gone: the program's terminal hangs up too, even when the
// launcher got no SIGHUP (its terminal need not be its controlling one). SIGHUP
// goes first, so that the program dies of it rather than finding its terminal
// closed first and ending otherwise.
void HangUpProgram(TSession& session) {
  session.UserThere = false;
  session.Typed.clear();
  session.Shown.clear();
  if (!session.ProgramDone) kill(session.Program, SIGHUP);
  if (session.MasterOpen) CloseMaster(session);
}

// The program's output, translated for the screen. Read only when the screen has
// taken all before it, so a slow screen holds the program back. Once the program
// has been reaped, all it wrote is in the terminal's buffers, which a read
// empties first (the kernel moves pending output in before it finds none): EAGAIN
// then ends it, whether or not a process left behind still holds the terminal.
void MoveOutput(TSession& session) {
  char buffer[4096];
  const ssize_t got = read(session.Master, buffer, sizeof buffer);
  if (got > 0) {
    session.ToTerminal.Convert({buffer, static_cast<std::size_t>(got)}, session.Shown);
    if (!session.ProgramDone) return;
    const auto taken = static_cast<std::size_t>(got);
    session.DrainLeft = taken < session.DrainLeft ? session.DrainLeft - taken : 0;
    if (session.DrainLeft == 0) CloseMaster(session);
  } else if (got == 0 || errno != EINTR) {
    // EIO: every holder of the program's terminal has closed it.
    if (got == 0 || errno != EAGAIN || session.ProgramDone) CloseMaster(session);
  }
}

// Output onto the screen, as far as it takes it. The user's terminal may be
// non-blocking (a flag of the open terminal, shared with the shell): EAGAIN only
// means waiting for room.
void MoveShown(TSession& session) {
  const ssize_t written = write(STDOUT_FILENO, session.Shown.data(), session.Shown.size());
  if (written > 0) session.AtLineStart = session.Shown[static_cast<std::size_t>(written) - 1] == '\n';
  if (written >= 0) {
    session.Shown.erase(0, static_cast<std::size_t>(written));
  } else if (errno != EINTR && errno != EAGAIN) {
    session.ScreenError = errno;
    HangUpProgram(session);
  }
}

// Typed keys, as far as the program's terminal takes them.
void MoveTyped(TSession& session) {
  const ssize_t written = write(session.Master, session.Typed.data(), session.Typed.size());
  if (written > 0) session.Typed.erase(0, static_cast<std::size_t>(written));
}

// A key that the user's terminal makes a signal: the program's terminal has the
// same key and makes it the program's signal, but without the launcher the signal
// would reach the whole foreground job of the user's terminal, a shell script that
// runs the launcher among it, which then ends by it too (a shell that sees its
// child die of SIGINT goes on unless it had SIGINT itself). So it is sent there,
// before the program can end; the launcher, in that job, passes it on no more.
void SignalUsersJob(TSession& session, int signo) {
  const pid_t job = tcgetpgrp(STDIN_FILENO);
  if (job <= 0) return;  // not the controlling terminal: it has no job to signal
  if (job == getpgrp() && !StaysIgnored(session, signo)) session.SentForKey[signo] = true;
  kill(-job, signo);
}

// Keys typed, translated for the program; the suspend key suspends the session
// between the keys before it and those after it, or is dropped where the parent
// made the launcher ignore SIGTSTP.
void TakeKeys(TSession& session, std::string_view keys) {
  for (const char key : keys)
    for (const TSignalKey& signalKey : session.SignalKeys)
      if (signalKey.Key != NoKey && key == char(signalKey.Key)) SignalUsersJob(session, signalKey.Signal);
  for (;;) {
    const std::size_t at = session.SuspendKey == NoKey ? keys.npos : keys.find(char(session.SuspendKey));
    session.ToProgram.Convert(keys.substr(0, at), session.Typed);
    if (at == keys.npos) return;
    if (!StaysIgnored(session, SIGTSTP)) SuspendSession(session, SIGTSTP);
    keys.remove_prefix(at + 1);
  }
}

// Keys at the user's terminal while the launcher's terminal settings are not in
// place. In the foreground (given by a shell's fg since the last look) the
// launcher takes the terminal and reads; in the background
// it stops, as a program that reads there would, until fg or bg. Where no shell
// can ever give it the terminal, the read would fail (EIO): the run is over.
bool MayTakeKeys(TSession& session) {
  if (session.Raw) return true;
  if (IsInForeground()) {
    TakeTerminal(session);
    return true;
  }
  if (!SuspendSession(session, SIGTTIN)) HangUpProgram(session);
  return false;
}

// The user's keys.
void MoveInput(TSession& session) {
  char buffer[4096];
  const ssize_t got = read(STDIN_FILENO, buffer, sizeof buffer);
  if (got > 0)
    TakeKeys(session, {buffer, static_cast<std::size_t>(got)});
  else if (got == 0 || (errno != EINTR && errno != EAGAIN))
    HangUpProgram(session);  // raw mode reads no end of file: the terminal has hung up
}

// Moves bytes both ways until the program has been reaped, its output has been
// read (to EIO, or to EAGAIN after the reaping: on Linux the end of the session's
// leader does not hang the terminal up for processes it leaves behind), and the
// screen has taken that output.
void MoveBytes(TSession& session) {
  constexpr short trouble = POLLHUP | POLLERR;
  while (session.MasterOpen || !session.ProgramDone || !session.Shown.empty()) {
    // The keyboard is watched for a hang-up even while typed keys wait.
    const bool takeKeys = session.Typed.empty();
    const bool takeOutput = session.Shown.empty();
    pollfd fds[3] = {
        {session.UserThere ? STDIN_FILENO : -1, static_cast<short>(takeKeys ? POLLIN : 0), 0},
        {takeOutput ? -1 : STDOUT_FILENO, POLLOUT, 0},
        {session.MasterOpen && takeOutput ? session.Master : -1, static_cast<short>(POLLIN | (takeKeys ? 0 : POLLOUT)),
         0},
    };
    // After the reaping the rest of the output is read without waiting for it.
    // In the background the launcher looks now and then whether it has been
    // given the terminal: a shell's fg of a running job sends no signal.
    const bool draining = session.ProgramDone && session.MasterOpen && takeOutput;
    const bool inBackground = !session.Raw && session.UserThere;
    const timespec now{}, foregroundLook{0, 200'000'000};
    const int ready = ppoll(fds, 3, draining ? &now : inBackground ? &foregroundLook : nullptr, &session.WaitMask);
    const int pollError = errno;
    ActOnSignals(session);
    if (inBackground && IsInForeground()) TakeTerminal(session);
    if (ready < 0) {
      if (pollError == EINTR) continue;
      Complain("poll", std::strerror(pollError));
      return;
    }
    // A hang-up of the user's terminal shows on both of its descriptors; taken
    // from the keyboard first, it is no failed write.
    if ((fds[0].revents & trouble) || ((fds[0].revents & POLLIN) && MayTakeKeys(session))) MoveInput(session);
    if (session.UserThere && (fds[1].revents & (POLLOUT | trouble))) MoveShown(session);
    if (!session.MasterOpen) continue;
    if (draining || (fds[2].revents & (POLLIN | trouble))) MoveOutput(session);
    if (session.MasterOpen && (fds[2].revents & POLLOUT)) MoveTyped(session);
  }
}

// Ends the launcher by the signal that ended the program, so that a shell sees
// what it would of the program itself: a loop stops on Ctrl+C, and the status
// reads 128+N. The launcher leaves no core of its own: the program's is the one
// that tells anything.
void EndBySignal(int signo) {
  prctl(PR_SET_DUMPABLE, 0);
  struct sigaction action {};
  action.sa_handler = SIG_DFL;
  sigemptyset(&action.sa_mask);
  sigaction(signo, &action, nullptr);
  sigset_t only;
  sigemptyset(&only);
  sigaddset(&only, signo);
  sigprocmask(SIG_UNBLOCK, &only, nullptr);
  raise(signo);
}

// The run from the program's start to its end, with the terminal given back:
// the launcher's status, or its end by the program's signal.
int RunSession(TSession& session) {
  TakeTerminal(session);
  MoveBytes(session);
  ReapProgram(session);
  RestoreTerminal(session);
  // Output has been lost: never the program's status, which may be 0.
  if (session.ScreenError != 0) {
    Complain("cannot write to the terminal", std::strerror(session.ScreenError));
    return StatusFailure;
  }
  const int signo = WIFSIGNALED(session.WaitStatus) ? WTERMSIG(session.WaitStatus) : 0;
  if (signo != 0 && !StaysIgnored(session, signo)) EndBySignal(signo);
  return StatusOf(session.WaitStatus);
}

// Writes all of text to the screen, unless it fails.
void WriteToScreen(std::string_view text) {
  while (!text.empty()) {
    const ssize_t written = write(STDOUT_FILENO, text.data(), text.size());
    if (written > 0) {
      text.remove_prefix(static_cast<std::size_t>(written));
    } else if (written == 0 || (errno != EINTR && errno != EAGAIN)) {
      return;
    } else if (errno == EAGAIN) {
      pollfd room{STDOUT_FILENO, POLLOUT, 0};
      poll(&room, 1, -1);
    }
  }
}

// Said, in the terminal's encoding, after a failed run when asked to wait.
constexpr std::string_view HoldText = "Нажмите Enter для выхода.";

// After a failed run, what it said stays on the screen until the user presses
// Enter: a terminal window of its own (as from the desktop) would close with the
// launcher. Keys typed before the question are dropped, so a line typed ahead
// does not answer it. The end of input, a hang-up or a failed read end the wait
// too, and a signal ends it and the launcher by that signal. Only at the user's
// terminal, in the foreground: a job in the background has no window to keep.
void HoldUntilEnter(TSession& session, const char* codeset) {
  if (!session.UserThere || !IsInForeground()) return;
  TRecoder toScreen{codeset, "UTF-8"};
  const bool newLineReturns = (session.Saved.c_oflag & (OPOST | ONLCR)) == (OPOST | ONLCR);
  std::string text = session.AtLineStart ? "" : newLineReturns ? "\n" : "\r\n";
  if (toScreen.IsOpen()) toScreen.Convert(HoldText, text);
  WriteToScreen(text);
  tcflush(STDIN_FILENO, TCIFLUSH);
  for (;;) {
    pollfd keys{STDIN_FILENO, POLLIN, 0};
    const int ready = ppoll(&keys, 1, nullptr, &session.WaitMask);
    const int pollError = errno;
    for (const int signo : ForwardedSignals)
      if (TakeSignal(signo) && !std::exchange(session.SentForKey[signo], false)) EndBySignal(signo);
    if (ready < 0 && pollError != EINTR) return;
    if (ready <= 0) continue;
    char typed[256];
    const ssize_t got = read(STDIN_FILENO, typed, sizeof typed);
    if (got < 0 && (errno == EINTR || errno == EAGAIN)) continue;
    const std::string_view line{typed, got > 0 ? static_cast<std::size_t>(got) : 0};
    if (got <= 0 || line.find_first_of("\r\n") != line.npos) return;
  }
}

}  // namespace

int RunTranslated(char** argv, const TTranslatedRun& run) {
  TSession session{.ToTerminal{run.Codeset, ProgramEncoding},
                   .ToProgram{ProgramEncoding, run.Codeset},
                   .Saved = run.Saved,
                   .SuspendKey = FindSignalKey(run.Saved, VSUSP),
                   .SignalKeys{{FindSignalKey(run.Saved, VINTR), SIGINT}, {FindSignalKey(run.Saved, VQUIT), SIGQUIT}}};
  if (!session.ToTerminal.IsOpen() || !session.ToProgram.IsOpen()) {
    Complain(run.Codeset, "no translation to and from Windows-1251; running the program directly");
    ExecProgram(argv);
  }
  SetUpSignals(session);
  int status = StartProgram(argv, run, session);
  if (status == 0) status = RunSession(session);
  if (run.WaitOnFailure && status != 0) HoldUntilEnter(session, run.Codeset);
  return status;
}

}  // namespace trelvin::term
