// trelvin-term at a user's terminal that the test holds itself: a pseudo-terminal
// whose reading the test can hold back, hang up, or make fail. Whether the
// launcher is waiting is read from /proc (blocked in ppoll), so no test depends on
// timing.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iomanip>
#include <iterator>
#include <ostream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

// Polls the condition until it holds, for at most 20 seconds.
bool WaitUntil(const std::function<bool()>& condition) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (std::chrono::steady_clock::now() < deadline) {
    if (condition()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return false;
}

// A pseudo-terminal standing for the user's terminal: Screen is the side the test
// reads the screen from and types into, Line the side the launcher gets.
struct TUserTerminal {
  int Screen = -1;
  int Line = -1;

  TUserTerminal() {
    termios modes{};
    cfmakeraw(&modes);
    modes.c_lflag |= ICANON | ECHO | ISIG;  // cooked, as a shell leaves it, with its usual keys
    modes.c_cc[VINTR] = 0x03;               // Ctrl+C
    modes.c_cc[VQUIT] = 0x1C;               // Ctrl+Backslash
    modes.c_cc[VERASE] = 0x7F;
    modes.c_cc[VKILL] = 0x15;  // Ctrl+U
    modes.c_cc[VEOF] = 0x04;   // Ctrl+D
    modes.c_cc[VSUSP] = 0x1A;  // Ctrl+Z
    modes.c_cc[VMIN] = 1;
    modes.c_oflag |= OPOST | ONLCR;
    winsize size{.ws_row = 24, .ws_col = 80, .ws_xpixel = 0, .ws_ypixel = 0};
    if (openpty(&Screen, &Line, nullptr, &modes, &size) != 0) ADD_FAILURE() << "openpty: " << std::strerror(errno);
  }
  ~TUserTerminal() {
    CloseLine();
    HangUp();
  }
  void CloseLine() {
    if (Line >= 0) close(Line);
    Line = -1;
  }
  // Closing the screen side hangs the terminal up.
  void HangUp() {
    if (Screen >= 0) close(Screen);
    Screen = -1;
  }
  void Type(const std::string& keys) const { ASSERT_EQ(write(Screen, keys.data(), keys.size()), ssize_t(keys.size())); }

  // What the screen shows that has not been read, up to a hang-up.
  std::string Rest() const {
    std::string shown;
    char buffer[4096];
    ssize_t got;
    pollfd p{Screen, POLLIN, 0};
    while (poll(&p, 1, 0) > 0 && (p.revents & POLLIN) && (got = read(Screen, buffer, sizeof buffer)) > 0)
      shown.append(buffer, static_cast<std::size_t>(got));
    return shown;
  }

  // Reads the screen until it shows text; false after 20 seconds or at a hang-up.
  bool ReadUntil(const std::string& text, std::string& shown) const {
    return WaitUntil([&] {
             pollfd p{Screen, POLLIN, 0};
             char buffer[4096];
             while (poll(&p, 1, 0) > 0 && (p.revents & POLLIN)) {
               const ssize_t got = read(Screen, buffer, sizeof buffer);
               if (got <= 0) return true;
               shown.append(buffer, static_cast<std::size_t>(got));
             }
             return shown.find(text) != std::string::npos;
           }) &&
           shown.find(text) != std::string::npos;
  }
};

struct TLauncher {
  pid_t Pid = -1;
  int WaitStatus = 0;
  bool Ended = false;

  // Waits for the launcher to end, for at most 20 seconds; then ends it.
  int Status() {
    Ended = Ended || WaitUntil([&] { return waitpid(Pid, &WaitStatus, WNOHANG) == Pid; });
    if (!Ended) {
      kill(Pid, SIGKILL);
      waitpid(Pid, &WaitStatus, 0);
      Ended = true;
      ADD_FAILURE() << "the launcher did not end";
    }
    return WIFEXITED(WaitStatus) ? WEXITSTATUS(WaitStatus) : 128 + WTERMSIG(WaitStatus);
  }
  // Whether it has ended, leaving it to be waited for.
  bool HasEnded() const {
    siginfo_t info{};
    return waitid(P_PID, static_cast<id_t>(Pid), &info, WEXITED | WNOHANG | WNOWAIT) == 0 && info.si_pid == Pid;
  }
  ~TLauncher() {
    if (Pid > 0 && !Ended) Status();
  }
};

// Starts the command, its standard streams on the given descriptors (standard
// error closed for a negative one), in a session of its own, in which input is the
// controlling terminal when asked, and with the signals blocked as a parent may
// leave them. Cores go to the folder, when one is given, up to the hard limit.
void StartCommand(TLauncher& launcher, int input, int output, int error, bool controlling,
                  const std::vector<std::string>& command, const std::vector<int>& blocked = {},
                  const std::string& folder = "") {
  launcher.Pid = fork();
  if (launcher.Pid != 0) return;
  setsid();
  sigset_t mask;
  sigemptyset(&mask);
  for (const int signo : blocked) sigaddset(&mask, signo);
  sigprocmask(SIG_BLOCK, &mask, nullptr);
  if (!folder.empty()) {
    rlimit core{};
    getrlimit(RLIMIT_CORE, &core);
    core.rlim_cur = core.rlim_max;
    setrlimit(RLIMIT_CORE, &core);
    if (chdir(folder.c_str()) != 0) _exit(98);
  }
  if (controlling) ioctl(input, TIOCSCTTY, 0);
  dup2(input, 0);
  dup2(output, 1);
  if (error >= 0)
    dup2(error, 2);
  else
    close(2);
  for (int fd = 3; fd < 256; ++fd) close(fd);
  setenv("LC_ALL", "C.UTF-8", 1);
  std::vector<char*> argv;
  for (const std::string& arg : command) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);
  execvp(argv[0], argv.data());
  _exit(99);
}

// The same with trelvin-term running the program.
void StartLauncher(TLauncher& launcher, int input, int output, int error, bool controlling,
                   const std::vector<std::string>& program, const std::vector<int>& blocked = {},
                   const std::string& folder = "") {
  std::vector<std::string> command{TRELVIN_TERM_PATH};
  command.insert(command.end(), program.begin(), program.end());
  StartCommand(launcher, input, output, error, controlling, command, blocked, folder);
}

bool IsWaitingInPoll(pid_t pid) {
  std::ifstream syscall("/proc/" + std::to_string(pid) + "/syscall");
  long number = -1;
  return syscall >> number && number == SYS_ppoll;
}

// Bytes waiting to be read from the screen side of a pseudo-terminal; its line
// discipline holds at most 4095 (and more waits behind them).
int UnreadBytes(int screen) {
  int count = 0;
  return ioctl(screen, FIONREAD, &count) == 0 ? count : -1;
}
constexpr int FullScreen = 4095;

bool IsGone(pid_t pid) { return pid > 0 && kill(pid, 0) != 0 && errno == ESRCH; }

std::size_t FirstDifference(const std::string& a, const std::string& b) {
  std::size_t at = 0;
  while (at < a.size() && at < b.size() && a[at] == b[at]) ++at;
  return at;
}

// Each test's program, run by "sh -c", writes its pid into a file of the test.
class UserTerminal : public testing::Test {
 protected:
  std::string PidFile() const { return TestFolder + "/pid"; }
  const std::string& Folder() const { return TestFolder; }
  pid_t ProgramPid() const {
    std::ifstream in(PidFile());
    pid_t pid = -1;
    in >> pid;
    return pid;
  }
  void SetUp() override {
    char name[] = "/tmp/trelvin-term-test.XXXXXX";
    ASSERT_NE(mkdtemp(name), nullptr);
    TestFolder = name;
  }
  void TearDown() override { std::filesystem::remove_all(TestFolder); }

 private:
  std::string TestFolder;
};

// A shell often leaves the terminal non-blocking (the flag belongs to the open
// terminal, which the launcher shares). With the screen slow to read, writes then
// fail with EAGAIN: the launcher must wait for room, not drop the output.
TEST_F(UserTerminal, NonBlockingTerminalSlowToReadGetsAllOutput) {
  TUserTerminal user;
  ASSERT_EQ(fcntl(user.Line, F_SETFL, fcntl(user.Line, F_GETFL) | O_NONBLOCK), 0);
  TLauncher launcher;
  StartLauncher(launcher, user.Line, user.Line, user.Line, true,
                {"sh", "-c", "head -c 200000 /dev/zero | tr '\\0' '\\300'; echo END"});
  // Not read until the terminal is full and the launcher waits (or has given up).
  EXPECT_TRUE(WaitUntil([&] {
    return (UnreadBytes(user.Screen) >= FullScreen && IsWaitingInPoll(launcher.Pid)) || launcher.HasEnded();
  }));
  user.CloseLine();
  std::string shown;
  user.ReadUntil("END\r\n", shown);
  EXPECT_EQ(launcher.Status(), 0);
  std::string expected;
  for (int i = 0; i < 200000; ++i) expected += "А";
  expected += "END\r\n";
  EXPECT_EQ(shown.size(), expected.size());
  EXPECT_EQ(FirstDifference(shown, expected), expected.size()) << "the output differs there";
}

// A write to the screen that fails (the terminal of standard output has gone
// while the keyboard's is still there) ends the launcher with status 125 and a
// message, hangs the program up, and gives the keyboard's terminal its settings back.
TEST_F(UserTerminal, FailedWriteEndsTheRunWithAFailureStatus) {
  TUserTerminal keyboard, screen;
  termios before{};
  ASSERT_EQ(tcgetattr(keyboard.Line, &before), 0);
  int errors[2];
  ASSERT_EQ(pipe(errors), 0);
  TLauncher launcher;
  StartLauncher(launcher, keyboard.Line, screen.Line, errors[1], true,
                {"sh", "-c", "echo $$ >\"$0\"; echo ready; read line; echo never", PidFile()});
  close(errors[1]);
  std::string shown;
  ASSERT_TRUE(screen.ReadUntil("ready", shown)) << shown;
  screen.CloseLine();
  screen.HangUp();
  keyboard.Type("typed\r");  // its echo is the next output for the screen

  EXPECT_EQ(launcher.Status(), 125);
  char buffer[1024];
  const ssize_t got = read(errors[0], buffer, sizeof buffer);
  close(errors[0]);
  const std::string message(buffer, got > 0 ? static_cast<std::size_t>(got) : 0);
  EXPECT_EQ(message.rfind("trelvin-term: ", 0), 0u) << message;
  EXPECT_TRUE(IsGone(ProgramPid()));
  termios after{};
  ASSERT_EQ(tcgetattr(keyboard.Line, &after), 0);
  EXPECT_EQ(after.c_lflag, before.c_lflag);
  EXPECT_EQ(after.c_iflag, before.c_iflag);
  EXPECT_EQ(after.c_oflag, before.c_oflag);
}

struct THangUpCase {
  const char* Name;
  bool Controlling;  // the terminal is the launcher's controlling terminal
};

void PrintTo(const THangUpCase& hangUpCase, std::ostream* out) { *out << hangUpCase.Name; }

class HangUp : public UserTerminal, public testing::WithParamInterface<THangUpCase> {};

// A hang-up of the user's terminal ends the program the way a hang-up of its own
// terminal would, whether or not the kernel tells the launcher by SIGHUP: the
// program dies of SIGHUP, and the launcher passes that on (128+1).
TEST_P(HangUp, EndsTheProgramBySighup) {
  TUserTerminal user;
  TLauncher launcher;
  StartLauncher(launcher, user.Line, user.Line, user.Line, GetParam().Controlling,
                {"sh", "-c", "echo $$ >\"$0\"; echo ready; read line", PidFile()});
  std::string shown;
  ASSERT_TRUE(user.ReadUntil("ready", shown)) << shown;
  user.CloseLine();
  user.HangUp();
  EXPECT_EQ(launcher.Status(), 128 + SIGHUP);
  EXPECT_TRUE(IsGone(ProgramPid()));
}

INSTANTIATE_TEST_SUITE_P(, HangUp,
                         testing::Values(THangUpCase{"ControllingTerminal", true},
                                         THangUpCase{"NotTheControllingTerminal", false}),
                         [](const testing::TestParamInfo<THangUpCase>& testCase) { return testCase.param.Name; });

// Signals a parent may leave blocked (a shell's trap, a runtime's threads): the
// launcher's own are let through while it waits, and the program gets the mask.
const std::vector<int> ParentBlocked = {SIGCHLD, SIGWINCH, SIGTERM, SIGINT, SIGHUP, SIGQUIT, SIGTSTP, SIGCONT, SIGUSR1};

TEST_F(UserTerminal, BlockedByTheParentTheProgramsEndStillEndsTheRun) {
  TUserTerminal user;
  TLauncher launcher;
  StartLauncher(launcher, user.Line, user.Line, user.Line, true, {"true"}, ParentBlocked);
  EXPECT_EQ(launcher.Status(), 0);
}

TEST_F(UserTerminal, BlockedByTheParentAResizeIsStillFollowed) {
  TUserTerminal user;
  TLauncher launcher;
  StartLauncher(launcher, user.Line, user.Line, user.Line, true,
                {"sh", "-c", "trap 'stty size; exit 0' WINCH; echo ready; while :; do sleep 0.05; done"},
                ParentBlocked);
  std::string shown;
  ASSERT_TRUE(user.ReadUntil("ready", shown)) << shown;
  const winsize size{.ws_row = 30, .ws_col = 100, .ws_xpixel = 0, .ws_ypixel = 0};
  ASSERT_EQ(ioctl(user.Screen, TIOCSWINSZ, &size), 0);
  EXPECT_TRUE(user.ReadUntil("30 100", shown)) << shown;
  EXPECT_EQ(launcher.Status(), 0);
}

TEST_F(UserTerminal, BlockedByTheParentTheProgramGetsTheMask) {
  TUserTerminal user;
  TLauncher launcher;
  StartLauncher(launcher, user.Line, user.Line, user.Line, true, {"grep", "^SigBlk:", "/proc/self/status"},
                ParentBlocked);
  unsigned long long bits = 0;
  for (const int signo : ParentBlocked) bits |= 1ULL << (signo - 1);
  std::ostringstream expected;
  expected << "SigBlk:\t" << std::hex << std::setw(16) << std::setfill('0') << bits << "\r\n";
  std::string shown;
  EXPECT_TRUE(user.ReadUntil(expected.str(), shown)) << shown;
  EXPECT_EQ(launcher.Status(), 0);
}

class BlockedByTheParent : public UserTerminal, public testing::WithParamInterface<int> {};

TEST_P(BlockedByTheParent, ASignalIsStillPassedOn) {
  TUserTerminal user;
  TLauncher launcher;
  StartLauncher(
      launcher, user.Line, user.Line, user.Line, true,
      {"sh", "-c", "trap 'exit 7' " + std::to_string(GetParam()) + "; echo ready; while :; do sleep 0.05; done"},
      ParentBlocked);
  std::string shown;
  ASSERT_TRUE(user.ReadUntil("ready", shown)) << shown;
  ASSERT_TRUE(WaitUntil([&] { return IsWaitingInPoll(launcher.Pid); }));
  kill(launcher.Pid, GetParam());
  EXPECT_EQ(launcher.Status(), 7);
}

INSTANTIATE_TEST_SUITE_P(, BlockedByTheParent, testing::Values(SIGTERM, SIGINT, SIGHUP, SIGQUIT),
                         [](const testing::TestParamInfo<int>& signal) {
                           return std::string(sigabbrev_np(signal.param));
                         });

class EndsBySignal : public UserTerminal, public testing::WithParamInterface<int> {};

// The program dies of a signal: the launcher gives the terminal its settings back
// and dies of the same signal, as the program would have alone, and leaves no
// core of its own.
TEST_P(EndsBySignal, TheProgramsSignalEndsTheLauncher) {
  TUserTerminal user;
  termios before{};
  ASSERT_EQ(tcgetattr(user.Line, &before), 0);
  TLauncher launcher;
  StartLauncher(launcher, user.Line, user.Line, user.Line, true,
                {"sh", "-c", "ulimit -c 0; kill -" + std::to_string(GetParam()) + " $$"}, {}, Folder());
  launcher.Status();
  EXPECT_TRUE(WIFSIGNALED(launcher.WaitStatus)) << "wait status " << launcher.WaitStatus;
  if (WIFSIGNALED(launcher.WaitStatus)) {
    EXPECT_EQ(WTERMSIG(launcher.WaitStatus), GetParam());
    EXPECT_FALSE(WCOREDUMP(launcher.WaitStatus));
  }
  termios after{};
  ASSERT_EQ(tcgetattr(user.Line, &after), 0);
  EXPECT_EQ(after.c_lflag, before.c_lflag);
  EXPECT_EQ(after.c_iflag, before.c_iflag);
  EXPECT_EQ(after.c_oflag, before.c_oflag);
}

INSTANTIATE_TEST_SUITE_P(, EndsBySignal, testing::Values(SIGINT, SIGTERM, SIGQUIT, SIGSEGV, SIGKILL),
                         [](const testing::TestParamInfo<int>& signal) {
                           return std::string(sigabbrev_np(signal.param));
                         });

// Far more typed ahead than the program's terminal takes, while the program does
// not read: the launcher keeps what that terminal does not take (and takes no
// more keys meanwhile), and the program gets every byte once it reads.
TEST_F(UserTerminal, KeysTypedAheadReachAProgramThatReadsLate) {
  TUserTerminal user;
  TLauncher launcher;
  const std::string go = Folder() + "/go", got = Folder() + "/got";
  StartLauncher(
      launcher, user.Line, user.Line, user.Line, true,
      {"sh", "-c", "echo ready; until [ -e \"$0\" ]; do sleep 0.01; done; head -c 40000 >\"$1\"; echo END", go, got});
  std::string shown;
  ASSERT_TRUE(user.ReadUntil("ready", shown)) << shown;
  std::string typed;
  for (int line = 0; typed.size() < 40000; ++line) {
    char text[96];
    std::snprintf(text, sizeof text, "%05d %073d\n", line, line * 7919);
    typed += text;
  }
  typed.resize(40000);
  // Typed at once, by a typist that is held back once the launcher takes no more.
  std::thread typist([&] { user.Type(typed); });
  // The run has come to a stand: keys wait at the user's terminal, the launcher
  // waits, and the program has not read a byte.
  EXPECT_TRUE(WaitUntil([&] { return UnreadBytes(user.Line) > 0 && IsWaitingInPoll(launcher.Pid); }));
  std::ofstream{go};
  EXPECT_TRUE(user.ReadUntil("END\r\n", shown)) << shown.substr(shown.size() > 200 ? shown.size() - 200 : 0);
  EXPECT_EQ(launcher.Status(), 0);
  user.CloseLine();
  typist.join();
  std::ifstream in(got, std::ios::binary);
  const std::string received{std::istreambuf_iterator<char>(in), {}};
  EXPECT_EQ(received.size(), typed.size());
  EXPECT_EQ(FirstDifference(received, typed), typed.size()) << "the bytes differ there";
}

// --- Among a script's processes ------------------------------------------------
// Each case runs a shell script at the user's terminal twice: with the program
// run directly, then through the launcher ($L). The launcher is to change nothing
// the script sees: the run with the program alone is the expected one.

// The program of these cases: it says it is ready, reads a line and tells it.
constexpr const char* Reader = "sh -c 'echo ready; read line; echo \"got $line\"'";

struct TScriptRun {
  int Status = -1;  // the script's, 128+N after signal N
  std::string Shown;
};

// Runs the script by the shell, $L set to the launcher when launched and to
// nothing otherwise, with {P} in it replaced by the program; keys are typed once
// the program has said it is ready.
TScriptRun RunScript(const char* shell, std::string script, const std::string& keys, bool launched,
                     const std::string& program = Reader) {
  script.replace(script.find("{P}"), 3, program);
  TUserTerminal user;
  TLauncher parent;
  StartCommand(parent, user.Line, user.Line, user.Line, true,
               {"env", std::string("L=") + (launched ? TRELVIN_TERM_PATH : ""), shell, "-c", "ulimit -c 0; " + script});
  TScriptRun run;
  EXPECT_TRUE(user.ReadUntil("ready", run.Shown)) << run.Shown;
  user.Type(keys);
  run.Status = parent.Status();
  run.Shown += user.Rest();
  return run;
}

struct TScriptCase {
  const char* Name;
  const char* Shell;
  const char* Script;
  const char* Keys;
  int Status;           // the script's status both ways
  const char* Unshown;  // a text the script must not have come to write, or ""
  const char* Shown;    // a text it must have written, or ""
};

void PrintTo(const TScriptCase& scriptCase, std::ostream* out) { *out << scriptCase.Name; }

class Script : public testing::TestWithParam<TScriptCase> {};

// A key that the user's terminal makes a signal reaches the script, as it does
// without the launcher: a loop or the rest of the script stops at Ctrl+C, and a
// signal the script ignores is ignored by the program too.
TEST_P(Script, SeesTheSameRunAsWithTheProgramAlone) {
  const TScriptCase& c = GetParam();
  const TScriptRun alone = RunScript(c.Shell, c.Script, c.Keys, false);
  const TScriptRun launched = RunScript(c.Shell, c.Script, c.Keys, true);
  EXPECT_EQ(alone.Status, c.Status) << alone.Shown;
  EXPECT_EQ(launched.Status, alone.Status) << launched.Shown;
  for (const TScriptRun* run : {&alone, &launched}) {
    if (*c.Unshown != '\0') EXPECT_EQ(run->Shown.find(c.Unshown), std::string::npos) << run->Shown;
    if (*c.Shown != '\0') EXPECT_NE(run->Shown.find(c.Shown), std::string::npos) << run->Shown;
  }
}

const TScriptCase ScriptCases[] = {
    {"BashLoopCtrlC", "bash", "while :; do $L {P}; echo \"status $?\"; done", "\x03", 128 + SIGINT, "status", ""},
    {"DashLoopCtrlC", "dash", "while :; do $L {P}; echo \"status $?\"; done", "\x03", 128 + SIGINT, "status", ""},
    {"BashThenMoreCtrlC", "bash", "$L {P}; echo after", "\x03", 128 + SIGINT, "after", ""},
    {"DashThenMoreCtrlBackslash", "dash", "$L {P}; echo after", "\x1c", 128 + SIGQUIT, "after", ""},
    // bash ignores SIGQUIT itself, and goes on.
    {"BashThenMoreCtrlBackslash", "bash", "$L {P}; echo after", "\x1c", 0, "", "after"},
    {"DashThenMoreCtrlC", "dash", "$L {P}; echo after", "\x03", 128 + SIGINT, "after", ""},
    {"IgnoredCtrlC", "bash", "trap '' INT; $L {P}; echo after", "\x03word\n", 0, "", "got word\r\nafter"},
    {"IgnoredCtrlBackslash", "bash", "trap '' QUIT; $L {P}; echo after", "\x1cword\n", 0, "", "got word\r\nafter"},
};

INSTANTIATE_TEST_SUITE_P(, Script, testing::ValuesIn(ScriptCases),
                         [](const testing::TestParamInfo<TScriptCase>& c) { return std::string(c.param.Name); });

// The program's signal dispositions and mask, as a script leaves them: what
// /proc shows of them is the same under the launcher as without it.
TEST(ScriptSignals, TheProgramGetsWhatTheScriptLeft) {
  const std::string program = "grep -E '^Sig(Blk|Ign)' /proc/self/status; echo ready";
  const std::string script = "trap '' INT HUP QUIT TERM TSTP PIPE; {P}";
  const auto lines = [](const std::string& shown) {
    std::istringstream in(shown);
    std::string line, found;
    while (std::getline(in, line))
      if (line.rfind("Sig", 0) == 0) found += line + "\n";
    return found;
  };
  const TScriptRun alone = RunScript("bash", script, "", false, program);
  const TScriptRun launched = RunScript("bash", script, "", true, "$L " + program);
  EXPECT_EQ(lines(alone.Shown).find("SigIgn:\t0000000000000000"), std::string::npos) << alone.Shown;
  EXPECT_EQ(lines(launched.Shown), lines(alone.Shown));
}

// A hang-up that the script ignores: the program ignores it too, and finds its
// terminal gone, as it would alone; the script goes on with its status.
TEST_F(UserTerminal, IgnoredHangUpIsTheProgramsToIgnore) {
  int statuses[2];
  for (const bool launched : {false, true}) {
    TUserTerminal user;
    TLauncher parent;
    const std::string file = Folder() + "/status";
    StartCommand(parent, user.Line, user.Line, user.Line, true,
                 {"env", std::string("L=") + (launched ? TRELVIN_TERM_PATH : ""), "bash", "-c",
                  "trap '' HUP; $L " TRELVIN_CHECK_PATH "; echo $? >\"$0\"", file});
    std::string shown;
    ASSERT_TRUE(user.ReadUntil(":", shown)) << shown;  // the first prompt
    user.CloseLine();
    user.HangUp();
    EXPECT_EQ(parent.Status(), 0);
    std::ifstream in(file);
    statuses[launched] = -1;
    in >> statuses[launched];
  }
  EXPECT_EQ(statuses[0], 1);
  EXPECT_EQ(statuses[1], statuses[0]);
}

// Standard error as the caller gave it: closed, a file, or the terminal (the
// program's own, under the launcher).
struct TErrorCase {
  const char* Name;
  enum { Closed, File, Terminal } Kind;
};

void PrintTo(const TErrorCase& errorCase, std::ostream* out) { *out << errorCase.Name; }

class StandardError : public UserTerminal, public testing::WithParamInterface<TErrorCase> {};

TEST_P(StandardError, IsTheCallersOrTheTerminal) {
  std::string told[2];
  for (const bool launched : {false, true}) {
    TUserTerminal user;
    const std::string file = Folder() + "/error";
    const int error = GetParam().Kind == TErrorCase::File       ? open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600)
                      : GetParam().Kind == TErrorCase::Terminal ? user.Line
                                                                : -1;
    TLauncher launcher;
    std::vector<std::string> command{
        "sh", "-c",
        "if [ -t 2 ]; then echo 'fd2 terminal'; else printf 'fd2 '; readlink /proc/self/fd/2 || echo closed; fi"};
    if (launched) command.insert(command.begin(), TRELVIN_TERM_PATH);
    StartCommand(launcher, user.Line, user.Line, error, true, command);
    if (GetParam().Kind == TErrorCase::File) close(error);
    EXPECT_EQ(launcher.Status(), 0);
    std::string shown;
    user.ReadUntil("\r\n", shown);
    told[launched] = shown.substr(0, shown.find("\r\n"));
  }
  EXPECT_EQ(told[0], GetParam().Kind == TErrorCase::Closed     ? "fd2 closed"
                     : GetParam().Kind == TErrorCase::Terminal ? "fd2 terminal"
                                                               : "fd2 " + Folder() + "/error");
  EXPECT_EQ(told[1], told[0]);
}

INSTANTIATE_TEST_SUITE_P(, StandardError,
                         testing::Values(TErrorCase{"Closed", TErrorCase::Closed}, TErrorCase{"File", TErrorCase::File},
                                         TErrorCase{"Terminal", TErrorCase::Terminal}),
                         [](const testing::TestParamInfo<TErrorCase>& c) { return std::string(c.param.Name); });

// The report names the program's file in the report's own Windows-1251, which
// the launcher shows as the user's text.
TEST_F(UserTerminal, ACyrillicProgramNameReadsInTheReport) {
  const std::string program = Folder() + "/треугольник";
  std::filesystem::copy_file(TRELVIN_CHECK_PATH, program);
  std::filesystem::permissions(program, std::filesystem::perms::owner_all);
  TUserTerminal user;
  TLauncher launcher;
  StartLauncher(launcher, user.Line, user.Line, user.Line, true, {program});
  std::string shown;
  ASSERT_TRUE(user.ReadUntil("точки А: ", shown)) << shown;
  user.Type("x 1\n");
  EXPECT_TRUE(user.ReadUntil("Invalid numeric input.", shown)) << shown;
  EXPECT_NE(shown.find("Exception EInOutError in module треугольник at "), std::string::npos) << shown;
  EXPECT_EQ(launcher.Status(), 1);
}

// --wait-on-failure: after a run that failed, what it said stays on the screen
// until Enter, with a word of it in Russian; a run that succeeded, or that a
// signal ended, ends at once.
constexpr const char* HoldText = "Нажмите Enter для выхода.";

struct THoldCase {
  const char* Name;
  std::vector<std::string> Program;
  const char* Said;  // what the run shows before the question
  bool Holds;
  const char* Keys;  // typed at the question
  int Status;
};

void PrintTo(const THoldCase& holdCase, std::ostream* out) { *out << holdCase.Name; }

class WaitOnFailure : public UserTerminal, public testing::WithParamInterface<THoldCase> {};

TEST_P(WaitOnFailure, HoldsTheScreenAfterAFailureOnly) {
  const THoldCase& c = GetParam();
  TUserTerminal user;
  TLauncher launcher;
  std::vector<std::string> program{"--wait-on-failure"};
  program.insert(program.end(), c.Program.begin(), c.Program.end());
  StartLauncher(launcher, user.Line, user.Line, user.Line, true, program);
  std::string shown;
  if (c.Holds) {
    ASSERT_TRUE(user.ReadUntil(HoldText, shown)) << shown;
    EXPECT_TRUE(WaitUntil([&] { return IsWaitingInPoll(launcher.Pid); }));
    EXPECT_FALSE(launcher.HasEnded());
    user.Type(c.Keys);
  }
  EXPECT_EQ(launcher.Status(), c.Status);
  shown += user.Rest();
  EXPECT_EQ(shown.find(HoldText) != std::string::npos, c.Holds) << shown;
  EXPECT_NE(shown.find(c.Said), std::string::npos) << shown;
}

const THoldCase HoldCases[] = {
    {"FailedThenEnter", {"sh", "-c", "echo said; exit 1"}, "said\r\nНажмите", true, "\n", 1},
    {"FailedWithoutALineEnd", {"sh", "-c", "printf said; exit 1"}, "said\r\nНажмите", true, "\n", 1},
    {"FailedThenCtrlC", {"sh", "-c", "echo said; exit 1"}, "said\r\n", true, "\x03", 128 + SIGINT},
    {"FailedThenEndOfInput", {"sh", "-c", "echo said; exit 1"}, "said\r\n", true, "\x04", 1},
    {"NotFound", {"./no-such-program"}, "No such file or directory\r\n", true, "\n", 127},
    {"Succeeded", {"sh", "-c", "echo said"}, "said\r\n", false, "", 0},
    {"EndedBySignal", {"sh", "-c", "echo said; kill -TERM $$"}, "said\r\n", false, "", 128 + SIGTERM},
};

INSTANTIATE_TEST_SUITE_P(, WaitOnFailure, testing::ValuesIn(HoldCases),
                         [](const testing::TestParamInfo<THoldCase>& c) { return std::string(c.param.Name); });

}  // namespace
