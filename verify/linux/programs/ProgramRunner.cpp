#include "verify/linux/programs/ProgramRunner.h"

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
#include <utility>

namespace trelvin::verify {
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
      Check(pipe2(fds, O_CLOEXEC) == 0, "pipe");
      if (forInput) {
        testEnd = fds[1];
        return fds[0];
      }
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

namespace {

// A program started and not yet waited for: its process, the test's ends of the
// pipes and the files it writes, each -1 for none.
struct TStartedRun {
  pid_t Pid = -1;
  int InputEnd = -1, OutputEnd = -1, ErrorEnd = -1;
  int OutputFile = -1, ErrorFile = -1;
};

// In the child: puts the chosen descriptors in place of the standard streams (a
// missing one closed) and replaces the process with the program.
[[noreturn]] void BecomeProgram(const std::string& path, const TRunOptions& options, const int (&streams)[3]) {
  // Move the chosen descriptors out of the way first, then put them in place.
  int chosen[3];
  for (int fd = 0; fd < 3; ++fd) chosen[fd] = streams[fd] >= 0 ? fcntl(streams[fd], F_DUPFD_CLOEXEC, 10) : -1;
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

TStartedRun Start(const std::string& path, const TRunOptions& options) {
  TStartedRun run;
  const int streams[3] = {Prepare(options.StandardInput, true, run.InputEnd),
                          Prepare(options.StandardOutput, false, run.OutputEnd),
                          Prepare(options.StandardError, false, run.ErrorEnd)};
  run.Pid = fork();
  Check(run.Pid >= 0, "fork");
  if (run.Pid == 0) BecomeProgram(path, options, streams);
  // A file stays open in the test, which reads it back after the run.
  if (options.StandardOutput == TStream::File) run.OutputFile = streams[1];
  if (options.StandardError == TStream::File) run.ErrorFile = streams[2];
  for (const int fd : streams)
    if (fd >= 0 && fd != run.OutputFile && fd != run.ErrorFile) close(fd);
  return run;
}

void CloseEnd(int& end) {
  close(end);
  end = -1;
}

// Feeds the input and reads both outputs at once, so that no pipe fills up, until
// the program has closed them.
void Pump(TStartedRun& run, const std::string& input, TRunResult& result) {
  std::size_t written = 0;
  if (run.InputEnd >= 0 && input.empty()) CloseEnd(run.InputEnd);
  while (run.InputEnd >= 0 || run.OutputEnd >= 0 || run.ErrorEnd >= 0) {
    pollfd fds[3] = {{run.InputEnd, POLLOUT, 0}, {run.OutputEnd, POLLIN, 0}, {run.ErrorEnd, POLLIN, 0}};
    Check(poll(fds, 3, -1) >= 0 || errno == EINTR, "poll");
    if (fds[0].revents != 0) {
      const ssize_t n = write(run.InputEnd, input.data() + written, input.size() - written);
      if (n > 0) written += static_cast<std::size_t>(n);
      if (n < 0 || written == input.size()) CloseEnd(run.InputEnd);
    }
    for (int i = 1; i < 3; ++i) {
      if (fds[i].revents == 0) continue;
      int& end = i == 1 ? run.OutputEnd : run.ErrorEnd;
      char buffer[4096];
      const ssize_t n = read(end, buffer, sizeof buffer);
      if (n > 0)
        (i == 1 ? result.Output : result.Error).append(buffer, static_cast<std::size_t>(n));
      else
        CloseEnd(end);
    }
  }
}

// Waits for the program and reads back the files it wrote.
void Collect(TStartedRun& run, TRunResult& result) {
  int status = 0;
  Check(waitpid(run.Pid, &status, 0) == run.Pid, "waitpid");
  result.ExitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  for (auto [file, bytes] : {std::pair{run.OutputFile, &result.Output}, std::pair{run.ErrorFile, &result.Error}}) {
    if (file < 0) continue;
    *bytes = ReadBack(file);
    close(file);
  }
}

}  // namespace

TRunResult RunProgram(const std::string& path, const TRunOptions& options) {
  signal(SIGPIPE, SIG_IGN);  // the program may leave before it has read all of its input
  TStartedRun run = Start(path, options);
  TRunResult result;
  Pump(run, options.Input, result);
  Collect(run, result);
  return result;
}

void ExpectDialogue(const char* path, const TDialogueCase& dialogue, const std::string& output) {
  const TRunResult result = RunProgram(path, {.Input = dialogue.Input});
  EXPECT_EQ(result.Output, Prompts.substr(0, PromptLength * static_cast<std::size_t>(dialogue.Prompts)) + output);
  const std::string_view module = std::string_view(path).substr(std::string_view(path).rfind('/') + 1);
  EXPECT_EQ(WithoutAddress(result.Error),
            dialogue.Failure ? ReportOf(module, dialogue.Failure->ClassName, dialogue.Failure->Message) : "");
  EXPECT_EQ(result.ExitStatus, dialogue.ExitStatus);
}

}  // namespace trelvin::verify
