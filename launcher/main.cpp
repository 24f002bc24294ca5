// trelvin-term: runs a program that reads and writes Windows-1251 text at a
// terminal that speaks another encoding, usually UTF-8.
//
// The program gets a pseudo-terminal of its own. Its output is translated from
// Windows-1251 into the terminal's encoding on the way to the screen, and the keys
// typed are translated the other way before the program reads them, so the
// program's bytes stay Windows-1251 while the user sees and types ordinary text.
// The user's terminal is put into raw mode for the run; the inner pseudo-terminal
// keeps the line editing and echo, so the program gets whole edited lines.
#include <getopt.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

#include "launcher/UCodeset.h"
#include "launcher/ULaunch.h"
#include "launcher/USession.h"

namespace {

using namespace trelvin::term;

constexpr const char* Usage =
    "Usage: trelvin-term [OPTION]... [--] [PROGRAM [ARGUMENT]...]\n"
    "Run PROGRAM, which reads and writes Windows-1251 text, on a terminal of its own\n"
    "and translate between it and the encoding of this terminal (taken from the\n"
    "locale). Without PROGRAM, run the trelvin installed beside trelvin-term.\n"
    "\n"
    "  -d, --direct           run PROGRAM directly, without translation\n"
    "  -w, --wait-on-failure  when PROGRAM fails (exits with a status other than 0,\n"
    "                         or cannot be run), ask for Enter before ending, so\n"
    "                         that a window of its own shows what it said\n"
    "  -h, --help             show this help and exit\n"
    "  -V, --version          show the version and exit\n"
    "\n"
    "PROGRAM also runs directly when standard input or standard output is not a\n"
    "terminal, or when the terminal already uses Windows-1251 and -w is not given;\n"
    "run directly, it is not waited for.\n"
    "\n"
    "Exit status: that of PROGRAM, or 128+N when signal N ended it; 125 when\n"
    "trelvin-term itself fails, 126 when PROGRAM cannot be run, 127 when it is\n"
    "not found.\n"
#ifdef TRELVIN_BUG_REPORT_URL
    "\n"
    "Report bugs to: " TRELVIN_BUG_REPORT_URL "\n"
#endif
    ;

constexpr const char* Version = "trelvin-term (trelvin) " TRELVIN_VERSION "\n" TRELVIN_COPYRIGHT
                                ".\n"
                                "License MIT: <https://opensource.org/licenses/MIT>.\n";

// Says what is wrong with the option in the argument element: the letter of a
// short option, also inside a cluster such as -zd, or the name of a long one.
void ComplainOfOption(std::string_view element, int letter) {
  if (element.starts_with("--")) {
    const std::string_view name = element.substr(0, element.find('='));
    // A known long option that getopt refuses was given an argument.
    if (letter != 0)
      std::fprintf(stderr, "trelvin-term: option '%.*s' takes no argument\n", int(name.size()), name.data());
    else
      std::fprintf(stderr, "trelvin-term: unknown option '%.*s'\n", int(name.size()), name.data());
  } else {
    std::fprintf(stderr, "trelvin-term: unknown option '-%c'\n", letter);
  }
  std::fputs("Try 'trelvin-term --help'.\n", stderr);
}

// The status after --help or --version: a text that did not reach standard
// output is the launcher's failure.
int FinishOutput() {
  if (std::fflush(stdout) == 0 && std::ferror(stdout) == 0) return 0;
  Complain("cannot write to standard output", std::strerror(errno));
  return StatusFailure;
}

}  // namespace

int main(int argc, char** argv) {
  const bool errorClosed = HoldClosedStandardError();
  static const option options[] = {
      {"direct", no_argument, nullptr, 'd'},
      {"wait-on-failure", no_argument, nullptr, 'w'},
      {"help", no_argument, nullptr, 'h'},
      {"version", no_argument, nullptr, 'V'},
      {nullptr, 0, nullptr, 0},
  };
  bool direct = false, waitOnFailure = false;
  opterr = 0;
  // "+": options end at PROGRAM, so the program's own options stay its own.
  for (;;) {
    // The element getopt works on: optind moves past a cluster only at its end.
    const std::string_view element = optind < argc ? argv[optind] : "";
    const int option = getopt_long(argc, argv, "+dwhV", options, nullptr);
    if (option == -1) break;
    switch (option) {
      case 'd': direct = true; break;
      case 'w': waitOnFailure = true; break;
      case 'h': std::fputs(Usage, stdout); return FinishOutput();
      case 'V': std::fputs(Version, stdout); return FinishOutput();
      default: ComplainOfOption(element, optopt); return StatusFailure;
    }
  }

  std::string program;
  char* defaultArgv[2] = {nullptr, nullptr};
  char** programArgv = argv + optind;
  if (optind == argc) {
    program = FindDefaultProgram();
    defaultArgv[0] = program.data();
    programArgv = defaultArgv;
  }

  const TTerminalCodeset codeset = SetUpLocale();
  termios saved;
  // Translation is for a person at a terminal; files, pipes and a terminal that
  // already shows Windows-1251 get the program's own bytes, unless the launcher is
  // to outlive the program to wait after a failure.
  if (direct || !isatty(STDOUT_FILENO) || tcgetattr(STDIN_FILENO, &saved) != 0 ||
      (IsProgramEncoding(codeset.Name) && !waitOnFailure))
    ExecProgram(programArgv);
  WarnOfFallback(codeset);
  return RunTranslated(
      programArgv,
      {.Codeset = codeset.Name, .Saved = saved, .ErrorClosed = errorClosed, .WaitOnFailure = waitOnFailure});
}
