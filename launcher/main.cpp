// trelvin-term: runs a program that reads and writes Windows-1251 text at a
// terminal that speaks another encoding, usually UTF-8.
//
// The program gets a pseudo-terminal of its own. Its output is translated from
// Windows-1251 into the terminal's encoding on the way to the screen, and the keys
// typed are translated the other way before the program reads them, so the
// program's bytes stay Windows-1251 while the user sees and types ordinary text.
// The user's terminal is put into raw mode for the run; the inner pseudo-terminal
// keeps the line editing and echo, so the program gets whole edited lines.
#include <fcntl.h>
#include <getopt.h>
#include <langinfo.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <clocale>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>

#include "Recoder.h"

namespace {

using trelvin::term::Recoder;

constexpr const char* kProgramEncoding = "CP1251";

// The launcher's own failures, as env(1) and the shells number them.
constexpr int kStatusFailure = 125;
constexpr int kStatusCannotRun = 126;
constexpr int kStatusNotFound = 127;

constexpr const char* kUsage =
    "Usage: trelvin-term [OPTION]... [--] [PROGRAM [ARGUMENT]...]\n"
    "Run PROGRAM, which reads and writes Windows-1251 text, on a terminal of its own\n"
    "and translate between it and the encoding of this terminal (taken from the\n"
    "locale). Without PROGRAM, run the trelvin installed beside trelvin-term.\n"
    "\n"
    "  -d, --direct   run PROGRAM directly, without translation\n"
    "  -h, --help     show this help and exit\n"
    "  -V, --version  show the version and exit\n"
    "\n"
    "PROGRAM also runs directly when standard input or standard output is not a\n"
    "terminal, or when the terminal already uses Windows-1251.\n"
    "\n"
    "Exit status: that of PROGRAM, or 128+N when signal N ended it; 125 when\n"
    "trelvin-term itself fails, 126 when PROGRAM cannot be run, 127 when it is\n"
    "not found.\n";

void Complain(const char* what, const char* detail) { std::fprintf(stderr, "trelvin-term: %s: %s\n", what, detail); }

// Used both in the launcher and in the child after forkpty: no stdio buffers are
// left behind, and the status tells a missing program from one that cannot run.
[[noreturn]] void ExecProgram(char** argv) {
  execvp(argv[0], argv);
  const int error = errno;
  Complain(argv[0], std::strerror(error));
  _exit(error == ENOENT ? kStatusNotFound : kStatusCannotRun);
}

// The trelvin installed beside the launcher, else the one in the installation's
// bin directory.
std::string DefaultProgram() {
  std::error_code error;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  if (!error) {
    const std::filesystem::path beside = self.parent_path() / "trelvin";
    if (access(beside.c_str(), X_OK) == 0) return beside.string();
  }
  return TRELVIN_BINDIR "/trelvin";
}

// CP1251, cp1251, WINDOWS-1251 and windows1251 all name the program's encoding.
bool IsProgramEncoding(std::string_view codeset) {
  std::string name;
  for (const unsigned char c : codeset)
    if (std::isalnum(c)) name += static_cast<char>(std::toupper(c));
  return name == "CP1251" || name == "WINDOWS1251";
}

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
constexpr int kCaughtSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGWINCH, SIGCHLD};

// Writes all of the bytes, going on after a short write or a signal.
bool WriteAll(int descriptor, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = write(descriptor, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

// The user's terminal in raw mode for as long as this object lives: every key goes
// to the program's terminal untouched, which does the echo and the line editing.
class RawTerminal {
 public:
  explicit RawTerminal(const termios& saved) : saved_(saved) {
    termios raw = saved;
    cfmakeraw(&raw);
    tcsetattr(STDIN_FILENO, TCSANOW, &raw);
  }
  // TCSADRAIN: the last output reaches the screen before the settings return.
  ~RawTerminal() { tcsetattr(STDIN_FILENO, TCSADRAIN, &saved_); }
  RawTerminal(const RawTerminal&) = delete;
  RawTerminal& operator=(const RawTerminal&) = delete;

 private:
  termios saved_;
};

int StatusOf(int waitStatus) {
  if (WIFSIGNALED(waitStatus)) return 128 + WTERMSIG(waitStatus);
  return WEXITSTATUS(waitStatus);
}

int RunTranslated(char** argv, const char* codeset, const termios& saved) {
  Recoder toTerminal(codeset, kProgramEncoding);
  Recoder toProgram(kProgramEncoding, codeset);
  if (!toTerminal.IsOpen() || !toProgram.IsOpen()) {
    Complain(codeset, "no translation to and from Windows-1251; running the program directly");
    ExecProgram(argv);
  }

  // The program's terminal starts with the user's settings, so the erase and
  // interrupt keys are the same, but cooked with echo, and byte by byte:
  // Windows-1251 has no multibyte characters for the line editor to keep together.
  termios inner = saved;
  inner.c_lflag |= ICANON | ECHO | ECHOE | ISIG;
  inner.c_iflag &= ~static_cast<tcflag_t>(IUTF8);
  winsize size{};
  const bool haveSize = ioctl(STDIN_FILENO, TIOCGWINSZ, &size) == 0;

  sigset_t caught, waitMask;
  sigemptyset(&caught);
  for (const int signo : kCaughtSignals) sigaddset(&caught, signo);
  sigprocmask(SIG_BLOCK, &caught, &waitMask);
  struct sigaction action {};
  action.sa_handler = NoteSignal;
  sigemptyset(&action.sa_mask);
  for (const int signo : kCaughtSignals) sigaction(signo, &action, nullptr);

  // A redirected standard error stays the program's: a failure report written
  // to a file is not to end up on the screen.
  const int keptError = isatty(STDERR_FILENO) ? -1 : fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 3);

  int master = -1;
  const pid_t child = forkpty(&master, nullptr, &inner, haveSize ? &size : nullptr);
  if (child < 0) {
    Complain("cannot open a pseudo-terminal", std::strerror(errno));
    return kStatusFailure;
  }
  if (child == 0) {
    action.sa_handler = SIG_DFL;
    for (const int signo : kCaughtSignals) sigaction(signo, &action, nullptr);
    sigprocmask(SIG_SETMASK, &waitMask, nullptr);
    if (keptError >= 0) dup2(keptError, STDERR_FILENO);
    ExecProgram(argv);
  }
  if (keptError >= 0) close(keptError);
  const RawTerminal raw(saved);
  // Never block on the program's terminal: typed input waits in toChild until the
  // program takes it, while its output keeps flowing.
  fcntl(master, F_SETFL, fcntl(master, F_GETFL) | O_NONBLOCK);

  std::string toChild, toScreen;
  bool masterOpen = true, inputOpen = true, screenOpen = true, childDone = false;
  int waitStatus = 0;
  char buffer[4096];

  // The run ends when the program has been reaped and its terminal has reported
  // EIO, which comes after the last of its output has been read. The program leads
  // the terminal's session, so its end hangs the terminal up even for processes
  // it leaves behind.
  while (masterOpen || !childDone) {
    pollfd fds[2] = {
        {masterOpen ? master : -1, static_cast<short>(POLLIN | (toChild.empty() ? 0 : POLLOUT)), 0},
        {inputOpen && toChild.empty() ? STDIN_FILENO : -1, POLLIN, 0},
    };
    const int ready = ppoll(fds, 2, nullptr, &waitMask);
    const int pollError = errno;

    // Signals arrive only inside ppoll; they are acted on before any input is
    // passed, so that a key typed after a resize finds the new size in place.
    for (const int signo : kForwardedSignals)
      if (TakeSignal(signo)) kill(child, signo);
    if (TakeSignal(SIGWINCH) && ioctl(STDIN_FILENO, TIOCGWINSZ, &size) == 0 && masterOpen)
      ioctl(master, TIOCSWINSZ, &size);  // the kernel passes SIGWINCH on to the program
    if (TakeSignal(SIGCHLD) && !childDone) childDone = waitpid(child, &waitStatus, WNOHANG) == child;

    if (ready < 0) {
      if (pollError == EINTR) continue;
      Complain("poll", std::strerror(pollError));
      break;
    }

    if (fds[0].revents & (POLLIN | POLLHUP | POLLERR)) {
      const ssize_t got = read(master, buffer, sizeof buffer);
      if (got > 0) {
        toScreen.clear();
        toTerminal.Convert({buffer, static_cast<std::size_t>(got)}, toScreen);
        if (screenOpen) screenOpen = WriteAll(STDOUT_FILENO, toScreen);
      } else if (got == 0 || (errno != EINTR && errno != EAGAIN)) {
        masterOpen = false;  // EIO: every holder of the program's terminal has closed it
        close(master);
      }
    }
    if (masterOpen && (fds[0].revents & POLLOUT)) {
      const ssize_t written = write(master, toChild.data(), toChild.size());
      if (written > 0) toChild.erase(0, static_cast<std::size_t>(written));
    }
    if (fds[1].revents & (POLLIN | POLLHUP | POLLERR)) {
      const ssize_t got = read(STDIN_FILENO, buffer, sizeof buffer);
      if (got > 0)
        toProgram.Convert({buffer, static_cast<std::size_t>(got)}, toChild);
      else if (got == 0 || (errno != EINTR && errno != EAGAIN))
        inputOpen = false;  // the user's terminal has hung up; SIGHUP tells the program
    }
  }
  if (masterOpen) close(master);
  if (!childDone) {
    // Only after a failed poll: wait for the program with the signals let through.
    sigprocmask(SIG_SETMASK, &waitMask, nullptr);
    while (waitpid(child, &waitStatus, 0) < 0 && errno == EINTR) {
    }
  }
  return StatusOf(waitStatus);
}

}  // namespace

int main(int argc, char** argv) {
  static const option kOptions[] = {
      {"direct", no_argument, nullptr, 'd'},
      {"help", no_argument, nullptr, 'h'},
      {"version", no_argument, nullptr, 'V'},
      {nullptr, 0, nullptr, 0},
  };
  bool direct = false;
  opterr = 0;
  // "+": options end at PROGRAM, so the program's own options stay its own.
  for (int option; (option = getopt_long(argc, argv, "+dhV", kOptions, nullptr)) != -1;) {
    switch (option) {
      case 'd': direct = true; break;
      case 'h': std::fputs(kUsage, stdout); return 0;
      case 'V': std::printf("trelvin-term %s\n", TRELVIN_VERSION); return 0;
      default:
        std::fprintf(stderr, "trelvin-term: unknown option '%s'\nTry 'trelvin-term --help'.\n", argv[optind - 1]);
        return kStatusFailure;
    }
  }

  std::string program;
  char* defaultArgv[2] = {nullptr, nullptr};
  char** programArgv = argv + optind;
  if (optind == argc) {
    program = DefaultProgram();
    defaultArgv[0] = program.data();
    programArgv = defaultArgv;
  }

  std::setlocale(LC_ALL, "");
  const char* codeset = nl_langinfo(CODESET);
  termios saved;
  // Translation is for a person at a terminal; files, pipes and a terminal that
  // already shows Windows-1251 get the program's own bytes.
  if (direct || !isatty(STDOUT_FILENO) || tcgetattr(STDIN_FILENO, &saved) != 0 || IsProgramEncoding(codeset))
    ExecProgram(programArgv);
  return RunTranslated(programArgv, codeset, saved);
}
