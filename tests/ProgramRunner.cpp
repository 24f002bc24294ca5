/*
 * Runs a program as a child process with chosen kinds of standard streams and collects what it
 * writes and how it ends. RunProgram has Prepare make a descriptor for each stream, forks, and
 * lets the child install them as 0, 1 and 2 before ExecuteProgram replaces it. The parent closes
 * its copies, serves the pipes with poll until they are closed, then waits for the child and reads
 * file outputs back. ExpectDialogue builds on this to compare one run with a known case.
 * RunProgram leaves SIGPIPE ignored in the test process.
 */
#include "ProgramRunner.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <string_view>

namespace trelvin::testing {
namespace {

void Check(bool ok, const char* what) {
  if (!ok) throw std::runtime_error(std::string(what) + ": " + std::strerror(errno));
}

// The descriptor the program gets for a stream; -1 for none. pipeEnd receives
// the test's own end of a pipe.
int Prepare(TStream stream, bool forInput, int& testEnd) {
  testEnd = -1;
  int fds[2];
  switch (stream) {
    case TStream::Pipe:
    case TStream::BrokenPipe:
      // Close-on-exec keeps the test's own ends out of the program; if it held the write end of
      // its own input, it would not see end of file.
      Check(pipe2(fds, O_CLOEXEC) == 0, "pipe");
      if (forInput) {
        testEnd = fds[1];
        return fds[0];
      }
      // With the read end gone before the program starts, its writes fail with EPIPE or raise
      // SIGPIPE.
      if (stream == TStream::BrokenPipe) {
        close(fds[0]);
      } else {
        testEnd = fds[0];
      }
      return fds[1];
    case TStream::Closed: return -1;
    case TStream::DevFull: return open("/dev/full", O_WRONLY | O_CLOEXEC);
    case TStream::Directory: return open("/", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    case TStream::Sealed: {
      const int fd = memfd_create("sealed", MFD_CLOEXEC | MFD_ALLOW_SEALING);
      Check(fd >= 0 && fcntl(fd, F_ADD_SEALS, F_SEAL_WRITE) == 0, "memfd");
      return fd;
    }
    case TStream::File: {
      char path[] = "/tmp/trelvin-output-XXXXXX";
      const int fd = mkostemp(path, O_CLOEXEC);
      // The name goes at once and the file lives on until its last descriptor closes, so nothing
      // is left to delete.
      Check(fd >= 0 && unlink(path) == 0, "temporary file");
      return fd;
    }
  }
  return -1;
}

// The whole content of a file the program wrote.
std::string ReadBack(int fd) {
  std::string content;
  char buffer[4096];
  ssize_t n;
  // The program's writes moved the file offset that both processes share, so pread names its own
  // position instead.
  while ((n = pread(fd, buffer, sizeof buffer, static_cast<off_t>(content.size()))) > 0)
    content.append(buffer, static_cast<std::size_t>(n));
  return content;
}

void SetLimit(int resource, long limit) {
  if (limit < 0) return;
  const rlimit value{static_cast<rlim_t>(limit), static_cast<rlim_t>(limit)};
  setrlimit(resource, &value);
}

}  // namespace

// Returns only when the exec fails. Without an emulator a null name gives an empty argument
// vector; with one, it becomes an empty string after -0.
void ExecuteProgram(const std::string& path, const char* name) {
#ifdef TRELVIN_PROGRAM_EMULATOR
  const char* const emulator = TRELVIN_PROGRAM_EMULATOR;
  char* const arguments[] = {const_cast<char*>(emulator), const_cast<char*>("-0"),
                             const_cast<char*>(name != nullptr ? name : ""), const_cast<char*>(path.c_str()), nullptr};
  execvp(emulator, arguments);
#else
  char* const noArguments[] = {nullptr};
  char* const arguments[] = {const_cast<char*>(name), nullptr};
  execve(path.c_str(), name == nullptr ? noArguments : arguments, environ);
#endif
}

TRunResult RunProgram(const std::string& path, const TRunOptions& options) {
  signal(SIGPIPE, SIG_IGN);  // the program may leave before it has read all of its input
  int inputEnd, outputEnd, errorEnd;
  const int in = Prepare(options.StandardInput, true, inputEnd);
  const int out = Prepare(options.StandardOutput, false, outputEnd);
  const int err = Prepare(options.StandardError, false, errorEnd);

  const pid_t pid = fork();
  Check(pid >= 0, "fork");
  if (pid == 0) {
    // Move the chosen descriptors out of the way first, then put them in place.
    const int chosen[3] = {in >= 0 ? fcntl(in, F_DUPFD_CLOEXEC, 10) : -1,
                           out >= 0 ? fcntl(out, F_DUPFD_CLOEXEC, 10) : -1,
                           err >= 0 ? fcntl(err, F_DUPFD_CLOEXEC, 10) : -1};
    // The copies from 10 up cannot be overwritten while 0 to 2 are filled. dup2 leaves
    // close-on-exec off on its target, so the new 0 to 2 survive the exec.
    for (int fd = 0; fd < 3; ++fd) {
      if (chosen[fd] >= 0)
        dup2(chosen[fd], fd);
      else
        close(fd);
    }
    // A program starts with the signals' default actions, as from a shell.
    signal(SIGPIPE, SIG_DFL);
    SetLimit(RLIMIT_FSIZE, options.FileSizeLimit);
    const std::string name = options.Name.empty() ? path : options.Name;
    ExecuteProgram(path, options.NoName ? nullptr : name.c_str());
    _exit(127);
  }
  // A file stays open in the test, which reads it back after the run.
  const int outputFile = options.StandardOutput == TStream::File ? out : -1;
  const int errorFile = options.StandardError == TStream::File ? err : -1;
  // If the test kept the write end of an output pipe, its read would not reach end of file and the
  // loop below would not finish.
  for (const int fd : {in, out, err})
    if (fd >= 0 && fd != outputFile && fd != errorFile) close(fd);

  // Feed the input and collect both outputs at once, so that no pipe fills up.
  std::size_t written = 0;
  if (inputEnd >= 0 && options.Input.empty()) {
    close(inputEnd);
    inputEnd = -1;
  }
  TRunResult result;
  while (inputEnd >= 0 || outputEnd >= 0 || errorEnd >= 0) {
    // poll skips negative descriptors and leaves their revents at 0, so a finished stream keeps
    // its slot.
    pollfd fds[3] = {{inputEnd, POLLOUT, 0}, {outputEnd, POLLIN, 0}, {errorEnd, POLLIN, 0}};
    Check(poll(fds, 3, -1) >= 0 || errno == EINTR, "poll");
    if (fds[0].revents != 0) {
      const ssize_t n = write(inputEnd, options.Input.data() + written, options.Input.size() - written);
      if (n > 0) written += static_cast<std::size_t>(n);
      if (n < 0 || written == options.Input.size()) {
        close(inputEnd);
        inputEnd = -1;
      }
    }
    for (int i = 1; i < 3; ++i) {
      if (fds[i].revents == 0) continue;
      int& end = i == 1 ? outputEnd : errorEnd;
      char buffer[4096];
      const ssize_t n = read(end, buffer, sizeof buffer);
      if (n > 0) {
        (i == 1 ? result.Output : result.Error).append(buffer, static_cast<std::size_t>(n));
      } else {
        close(end);
        end = -1;
      }
    }
  }
  int status = 0;
  Check(waitpid(pid, &status, 0) == pid, "waitpid");
  // -1 stands for an end by a signal; 127 can come from the child's _exit after a failed exec.
  result.ExitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  if (outputFile >= 0) {
    result.Output = ReadBack(outputFile);
    close(outputFile);
  }
  if (errorFile >= 0) {
    result.Error = ReadBack(errorFile);
    close(errorFile);
  }
  return result;
}

void ExpectDialogue(const char* path, const TDialogueCase& dialogue, const std::string& output) {
  const TRunResult result = RunProgram(path, {.Input = dialogue.Input});
  EXPECT_EQ(result.Output, Prompts.substr(0, PromptLength * static_cast<std::size_t>(dialogue.Prompts)) + output);
  // Without a slash rfind gives npos, and npos + 1 is 0, so the whole path is the module name.
  const std::string_view module = std::string_view(path).substr(std::string_view(path).rfind('/') + 1);
  EXPECT_EQ(WithoutAddress(result.Error),
            dialogue.Failure ? ReportOf(module, dialogue.Failure->ClassName, dialogue.Failure->Message) : "");
  EXPECT_EQ(result.ExitStatus, dialogue.ExitStatus);
}

}  // namespace trelvin::testing
