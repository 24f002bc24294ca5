/* The floor that a whole run of trelvin is measured against: a C program that
   reads three lines and writes one, through one fixed buffer and the bare system
   calls, nothing allocated. Built with the same options as the programs. */
#include <unistd.h>

int main(void) {
  static const char line[] = "4.000 3.000 2.400\r\n";
  char buffer[128];
  int lines = 0;
  while (lines < 3) {
    const ssize_t n = read(0, buffer, sizeof buffer);
    if (n <= 0) break;
    for (ssize_t i = 0; i < n; ++i) lines += buffer[i] == '\n';
  }
  return write(1, line, sizeof line - 1) == (ssize_t)(sizeof line - 1) ? 0 : 1;
}
