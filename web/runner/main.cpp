// A runner of the web build: runs its program's module under node with the
// caller's standard streams, arguments and exit status (build/web/trelvin runs
// trelvin.wasm). The name the runner was started by becomes the program's, in
// hexadecimal so that any bytes pass node's arguments; the runner's own file is
// the program's file.
#include <unistd.h>

#include <string>
#include <vector>

namespace {

std::string Hex(const char* bytes) {
  static const char digits[] = "0123456789abcdef";
  std::string hex;
  for (const char* p = bytes; *p != '\0'; ++p) {
    const auto byte = static_cast<unsigned char>(*p);
    hex += digits[byte >> 4];
    hex += digits[byte & 15];
  }
  return hex;
}

std::string OwnFile() {
  char path[4096];
  const ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
  return std::string(path, n > 0 ? static_cast<std::size_t>(n) : 0);
}

}  // namespace

int main(int argc, char** argv) {
  const std::string name = Hex(argc > 0 ? argv[0] : "");
  const std::string self = OwnFile();
  std::vector<const char*> arguments = {TRELVIN_NODE, "--no-warnings",  TRELVIN_RUN_SCRIPT, "--name-hex",
                                        name.c_str(), "--program-file", self.c_str(),       TRELVIN_MODULE};
  for (int i = 1; i < argc; ++i) arguments.push_back(argv[i]);
  arguments.push_back(nullptr);
  execv(TRELVIN_NODE, const_cast<char* const*>(arguments.data()));
  static const char message[] = "cannot start node (" TRELVIN_NODE ")\n";
  if (write(2, message, sizeof message - 1) < 0) return 127;
  return 127;
}
