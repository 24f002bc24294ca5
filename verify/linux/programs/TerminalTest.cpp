// At a terminal each prompt is on the screen before the program waits for input;
// through a pipe nothing leaves the program before the end of its run. Whether the
// program is waiting is read from /proc: blocked in a read of descriptor 0
// (/proc/PID/syscall) after the read that took the last line (/proc/PID/io), so
// no test depends on timing.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <string>
#include <thread>

#include "verify/linux/programs/ProgramRunner.h"

namespace trelvin::verify {
namespace {

// The number of read in /proc/PID/syscall: the system call table of the programs
// themselves, which is the tests' own (3 for 32-bit x86, 0 for x86-64); a program
// under the emulator is the emulator's process, a program of the x86-64 build
// machine.
#ifdef TRELVIN_PROGRAM_EMULATOR
const std::string ReadCallNumber = "0";
#else
const std::string ReadCallNumber = std::to_string(SYS_read);
#endif

// The count of read calls the process has completed.
long ReadCalls(pid_t pid) {
  std::ifstream io("/proc/" + std::to_string(pid) + "/io");
  std::string key;
  long value = -1;
  while (io >> key >> value)
    if (key == "syscr:") return value;
  return -1;
}

// True once the process has completed more than `done` read calls and is blocked
// in read(0, ...) again; false if it has ended. The count is taken before the call
// is looked at, so that the read seen blocked is a later one than those counted,
// not the last of them, which may complete in between.
bool WaitUntilReadingInput(pid_t pid, long done) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (std::chrono::steady_clock::now() < deadline) {
    const long calls = ReadCalls(pid);
    std::ifstream syscall("/proc/" + std::to_string(pid) + "/syscall");
    std::string number, descriptor;
    if (!(syscall >> number)) return false;
    if (calls > done && number == ReadCallNumber && syscall >> descriptor && descriptor == "0x0") return true;
    std::this_thread::yield();
  }
  return false;
}

// Everything the descriptor holds now, without waiting for more.
std::string Drain(int fd) {
  std::string bytes;
  pollfd p{fd, POLLIN, 0};
  char buffer[4096];
  while (poll(&p, 1, 0) > 0 && (p.revents & POLLIN) != 0) {
    const ssize_t n = read(fd, buffer, sizeof buffer);
    if (n <= 0) break;
    bytes.append(buffer, static_cast<std::size_t>(n));
  }
  return bytes;
}

int WaitForExit(pid_t pid) {
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

struct TTerminalProgram {
  const char* Path;
  const char* Name;
  std::string ReportAtTerminal;  // for the points 0 0, 3 0, 0 4
  std::string QuietLines;        // points whose whole output stays under 128 bytes
  std::string QuietOutput;       // after the prompts
};

class Terminal : public testing::TestWithParam<TTerminalProgram> {};

TEST_P(Terminal, EachPromptIsOnTheScreenBeforeTheProgramReads) {
  int master, slave;
  termios modes{};
  cfmakeraw(&modes);
  modes.c_lflag |= ICANON;  // line input as a user types it, without echo or output translation
  ASSERT_EQ(openpty(&master, &slave, nullptr, &modes, nullptr), 0);
  const pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    setsid();
    dup2(slave, 0);
    dup2(slave, 1);
    close(master);
    close(slave);
    ExecuteProgram(GetParam().Path, GetParam().Path);
    _exit(127);
  }
  close(slave);
  const std::string lines[] = {"0 0\n", "3 0\n", "0 4\n"};
  long done = -1;
  for (int point = 0; point < 3; ++point) {
    ASSERT_TRUE(WaitUntilReadingInput(pid, done));
    EXPECT_EQ(Drain(master), Prompt(point)) << "point " << point;
    done = ReadCalls(pid);
    ASSERT_EQ(write(master, lines[point].data(), lines[point].size()), 4);
  }
  ASSERT_TRUE(WaitUntilReadingInput(pid, done));  // the pause for Enter, with the report already shown
  const std::string report = Drain(master);
  ASSERT_EQ(write(master, "\n", 1), 1);
  EXPECT_EQ(WaitForExit(pid), 0);
  EXPECT_EQ(report + Drain(master), GetParam().ReportAtTerminal);
  close(master);
}

TEST_P(Terminal, ThroughAPipeNothingLeavesTheProgramBeforeTheEnd) {
  int input[2], output[2];
  ASSERT_EQ(pipe(input), 0);
  ASSERT_EQ(pipe(output), 0);
  const pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    dup2(input[0], 0);
    dup2(output[1], 1);
    for (const int fd : {input[0], input[1], output[0], output[1]}) close(fd);
    ExecuteProgram(GetParam().Path, GetParam().Path);
    _exit(127);
  }
  close(input[0]);
  close(output[1]);
  long done = -1;
  for (std::size_t at = 0; at < GetParam().QuietLines.size(); at += 4) {
    const std::string line = GetParam().QuietLines.substr(at, 4);
    ASSERT_TRUE(WaitUntilReadingInput(pid, done));
    EXPECT_EQ(Drain(output[0]), "");
    done = ReadCalls(pid);
    ASSERT_EQ(write(input[1], line.data(), line.size()), 4);
  }
  ASSERT_TRUE(WaitUntilReadingInput(pid, done));
  EXPECT_EQ(Drain(output[0]), "");
  close(input[1]);
  EXPECT_EQ(WaitForExit(pid), 0);
  EXPECT_EQ(Drain(output[0]), Prompts + GetParam().QuietOutput);
  close(output[0]);
}

INSTANTIATE_TEST_SUITE_P(BothPrograms, Terminal,
                         testing::Values(TTerminalProgram{TRELVIN_CHECK_PATH, "check", "", "0 0\n3 0\n0 4\n", ""},
                                         TTerminalProgram{TRELVIN_ANALYSER_PATH, "analyser",
                                                          TriangleWord + KindWords[0] + "\r\n4.000 3.000 2.400\r\n",
                                                          "0 0\n1 1\n2 2\n", AnalyserNoTriangle + "\r\n"}),
                         [](const auto& p) { return std::string(p.param.Name); });

}  // namespace
}  // namespace trelvin::verify
