#include "Session.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <string_view>

#include "Codeset.h"
#include "Program.h"
#include "Recoder.h"

namespace trelvin::term {
namespace {

// Signals are blocked except while waiting in ppoll, so a handler only notes the
// signal and the loop acts on it at a known point.
volatile sig_atomic_t gCaught[NSIG];

void NoteSignal(int signo) { gCaught[signo] = 1; }

bool TakeSignal(int signo) {
  if (gCaught[signo] == 0) return false;
  gCaught[signo] = 0;
  return true;
}

// Signals that would end the launcher are passed on to the program instead; it
// decides whether the run ends, and its status then becomes the launcher's.
constexpr int kForwardedSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};
constexpr int kCaughtSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGWINCH, SIGCHLD, SIGTSTP};

// No suspend key: the user's terminal has none, or sends no signals.
constexpr int kNoKey = -1;

// The run's state, from the start of the program to its reaping.
struct TSession {
  TRecoder ToTerminal;
  TRecoder ToProgram;
  termios Saved{};          // the user's terminal as the launcher found it
  int SuspendKey = kNoKey;  // the user's Ctrl+Z, which the launcher acts on itself
  sigset_t WaitMask{};      // the signal mask found at the start: let through in ppoll
  pid_t Program = -1;
  int Master = -1;  // the program's terminal, non-blocking
  bool MasterOpen = false, ProgramDone = false;
  bool UserThere = true;  // the user's terminal has neither hung up nor failed a write
  int WaitStatus = 0;
  int ScreenError = 0;  // errno of a failed write to the screen
  std::string Typed{};  // translated keys on their way to the program
  std::string Shown{};  // translated output on its way to the screen
};

// The user's terminal in raw mode: every key goes to the program's terminal
// untouched, which does the echo and the line editing.
void EnterRawMode(const termios& saved) {
  termios raw = saved;
  cfmakeraw(&raw);
  tcsetattr(STDIN_FILENO, TCSANOW, &raw);
}

// TCSADRAIN: the last output reaches the screen before the settings return.
void RestoreTerminal(const termios& saved) { tcsetattr(STDIN_FILENO, TCSADRAIN, &saved); }

// Blocks the signals the loop acts on and notes each in gCaught; returns the mask
// that was in force before.
sigset_t SetUpSignals() {
  sigset_t caught, before;
  sigemptyset(&caught);
  for (const int signo : kCaughtSignals) sigaddset(&caught, signo);
  sigprocmask(SIG_BLOCK, &caught, &before);
  struct sigaction action {};
  action.sa_handler = NoteSignal;
  sigemptyset(&action.sa_mask);
  for (const int signo : kCaughtSignals) sigaction(signo, &action, nullptr);
  return before;
}

// In the program's process: the signals as the launcher found them.
void RestoreSignals(const sigset_t& before) {
  struct sigaction action {};
  action.sa_handler = SIG_DFL;
  sigemptyset(&action.sa_mask);
  for (const int signo : kCaughtSignals) sigaction(signo, &action, nullptr);
  sigprocmask(SIG_SETMASK, &before, nullptr);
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

// The user's suspend key, if the user's terminal has one.
int FindSuspendKey(const termios& saved) {
  const cc_t key = saved.c_cc[VSUSP];
  return (saved.c_lflag & ISIG) != 0 && key != _POSIX_VDISABLE ? key : kNoKey;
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
  if (write(report, &error, sizeof error) != sizeof error) _exit(kStatusFailure);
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
int StartProgram(char** argv, const termios& saved, TSession& session) {
  int report[2];
  if (pipe2(report, O_CLOEXEC) != 0) {
    Complain("cannot start the program", std::strerror(errno));
    return kStatusFailure;
  }
  const termios inner = MakeInnerSettings(saved);
  winsize size{};
  const bool haveSize = ioctl(STDIN_FILENO, TIOCGWINSZ, &size) == 0;
  // A redirected standard error stays the program's: a failure report written
  // to a file is not to end up on the screen.
  const int keptError = isatty(STDERR_FILENO) ? -1 : fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 3);

  session.Program = forkpty(&session.Master, nullptr, &inner, haveSize ? &size : nullptr);
  if (session.Program == 0) {
    RestoreSignals(session.WaitMask);
    if (keptError >= 0) dup2(keptError, STDERR_FILENO);
    ExecInChild(argv, report[1]);
  }
  const int forkError = errno;
  if (keptError >= 0) close(keptError);
  close(report[1]);
  if (session.Program < 0) {
    close(report[0]);
    Complain("cannot open a pseudo-terminal", std::strerror(forkError));
    return kStatusFailure;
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

// Stops the launcher's own job, as Ctrl+Z at a plain terminal would, until the
// shell's fg or bg. Where no shell does job control (the job's process group is
// orphaned), the kernel discards the signal and the launcher goes on at once.
void StopOwnJob() {
  struct sigaction stop {};
  struct sigaction kept {};
  stop.sa_handler = SIG_DFL;
  sigemptyset(&stop.sa_mask);
  sigaction(SIGTSTP, &stop, &kept);
  sigset_t tstp;
  sigemptyset(&tstp);
  sigaddset(&tstp, SIGTSTP);
  kill(0, SIGTSTP);
  sigprocmask(SIG_UNBLOCK, &tstp, nullptr);  // stops here, if at all, until SIGCONT
  sigprocmask(SIG_BLOCK, &tstp, nullptr);
  sigaction(SIGTSTP, &kept, nullptr);
}

// Suspends the session: the program stops (SIGSTOP: in its orphaned session
// SIGTSTP would be discarded), the user's terminal gets its settings back, and the
// launcher stops. Once resumed: raw mode again, the window's size as it is now,
// and the program goes on.
void SuspendSession(TSession& session) {
  if (session.ProgramDone) return;  // its process group may be another's by now
  kill(-session.Program, SIGSTOP);
  RestoreTerminal(session.Saved);
  StopOwnJob();
  EnterRawMode(session.Saved);
  CopyWindowSize(session);
  kill(-session.Program, SIGCONT);
}

// Acts on the signals noted since the last call. They are acted on before any
// input is passed, so that a key typed after a resize finds the new size in place.
void ActOnSignals(TSession& session) {
  for (const int signo : kForwardedSignals)
    if (TakeSignal(signo) && !session.ProgramDone) kill(session.Program, signo);
  if (TakeSignal(SIGWINCH)) CopyWindowSize(session);
  if (TakeSignal(SIGTSTP)) SuspendSession(session);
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
// taken all before it, so a slow screen holds the program back.
void MoveOutput(TSession& session) {
  char buffer[4096];
  const ssize_t got = read(session.Master, buffer, sizeof buffer);
  if (got > 0)
    session.ToTerminal.Convert({buffer, static_cast<std::size_t>(got)}, session.Shown);
  else if (got == 0 || (errno != EINTR && errno != EAGAIN))
    CloseMaster(session);  // EIO: every holder of the program's terminal has closed it
}

// Output onto the screen, as far as it takes it. The user's terminal may be
// non-blocking (a flag of the open terminal, shared with the shell): EAGAIN only
// means waiting for room.
void MoveShown(TSession& session) {
  const ssize_t written = write(STDOUT_FILENO, session.Shown.data(), session.Shown.size());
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

// Keys typed, translated for the program; the suspend key suspends the session
// between the keys before it and those after it.
void TakeKeys(TSession& session, std::string_view keys) {
  for (;;) {
    const std::size_t at = session.SuspendKey == kNoKey ? keys.npos : keys.find(char(session.SuspendKey));
    session.ToProgram.Convert(keys.substr(0, at), session.Typed);
    if (at == keys.npos) return;
    SuspendSession(session);
    keys.remove_prefix(at + 1);
  }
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

// Moves bytes both ways until the program has been reaped, its terminal has
// reported EIO, which comes after the last of its output has been read, and the
// screen has taken that output. The program leads the terminal's session, so its
// end hangs the terminal up even for processes it leaves behind.
void MoveBytes(TSession& session) {
  constexpr short kTrouble = POLLHUP | POLLERR;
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
    const int ready = ppoll(fds, 3, nullptr, &session.WaitMask);
    const int pollError = errno;
    ActOnSignals(session);
    if (ready < 0) {
      if (pollError == EINTR) continue;
      Complain("poll", std::strerror(pollError));
      return;
    }
    // A hang-up of the user's terminal shows on both of its descriptors; taken
    // from the keyboard first, it is no failed write.
    if (fds[0].revents & (POLLIN | kTrouble)) MoveInput(session);
    if (session.UserThere && (fds[1].revents & (POLLOUT | kTrouble))) MoveShown(session);
    if (!session.MasterOpen) continue;
    if (fds[2].revents & (POLLIN | kTrouble)) MoveOutput(session);
    if (session.MasterOpen && (fds[2].revents & POLLOUT)) MoveTyped(session);
  }
}

}  // namespace

int RunTranslated(char** argv, const char* codeset, const termios& saved) {
  TSession session{.ToTerminal{codeset, kProgramEncoding},
                   .ToProgram{kProgramEncoding, codeset},
                   .Saved = saved,
                   .SuspendKey = FindSuspendKey(saved)};
  if (!session.ToTerminal.IsOpen() || !session.ToProgram.IsOpen()) {
    Complain(codeset, "no translation to and from Windows-1251; running the program directly");
    ExecProgram(argv);
  }
  session.WaitMask = SetUpSignals();
  if (const int failure = StartProgram(argv, saved, session); failure != 0) return failure;
  EnterRawMode(saved);
  MoveBytes(session);
  ReapProgram(session);
  RestoreTerminal(saved);
  // Output has been lost: never the program's status, which may be 0.
  if (session.ScreenError != 0) {
    Complain("cannot write to the terminal", std::strerror(session.ScreenError));
    return kStatusFailure;
  }
  return StatusOf(session.WaitStatus);
}

}  // namespace trelvin::term
