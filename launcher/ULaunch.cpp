#include "launcher/ULaunch.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace trelvin::term {

void Complain(const char* what, const char* detail) { std::fprintf(stderr, "trelvin-term: %s: %s\n", what, detail); }

void ExecProgram(char** argv) {
  execvp(argv[0], argv);
  // Saved at once, since the calls that follow may change errno.
  const int error = errno;
  Complain(argv[0], std::strerror(error));
  std::exit(StatusOfExecFailure(error));
}

int StatusOfExecFailure(int error) { return error == ENOENT ? StatusNotFound : StatusCannotRun; }

// A trelvin beside the launcher is the one meant, even one that cannot run: the
// exec then says why.
std::string FindDefaultProgram() {
  std::error_code error;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  if (!error) {
    const std::filesystem::path beside = self.parent_path() / "trelvin";
    if (access(beside.c_str(), F_OK) == 0) return beside.string();
  }
  return TRELVIN_BINDIR "/trelvin";
}

bool HoldClosedStandardError() {
  if (fcntl(STDERR_FILENO, F_GETFD) != -1 || errno != EBADF) return false;
  // The lowest free number: 2, where standard input and output are open, which
  // the translated run needs. Otherwise the program runs in place of the
  // launcher, which then opens nothing before the exec.
  open("/dev/null", O_WRONLY | O_CLOEXEC);
  return true;
}

int StatusOf(int waitStatus) {
  // Tested first, as WEXITSTATUS means something only after a normal exit; death by SIGINT (2)
  // gives 130.
  if (WIFSIGNALED(waitStatus)) return 128 + WTERMSIG(waitStatus);
  return WEXITSTATUS(waitStatus);
}

}  // namespace trelvin::term
