/* The floor that a whole run is measured against: a C program that makes the
   same reads and writes as the dialogue "right" (0 0, 3 0, 0 4, Enter) through
   pipes, with the same bytes, and nothing else: reads of up to 128 bytes until
   the fourth line end, then the program's output, one write per full 128 bytes
   and the rest in one. Built with the same options as the programs; built with
   CHECK_DIALOGUE it writes what trelvin_check writes, otherwise what trelvin
   writes. scripts/measure-run checks the calls and bytes against the program's
   under strace before it counts. */
#include <unistd.h>

/* "Введите координаты точки " in Windows-1251. */
#define PROMPT "\xc2\xe2\xe5\xe4\xe8\xf2\xe5 \xea\xee\xee\xf0\xe4\xe8\xed\xe0\xf2\xfb \xf2\xee\xf7\xea\xe8 "
/* The three prompts: the Cyrillic capital А, then the Latin B and C. */
#define PROMPTS PROMPT "\xc0: " PROMPT "B: " PROMPT "C: "

#ifdef CHECK_DIALOGUE
static const char output[] = PROMPTS;
#else
/* "Треугольник прямоугольный", then the altitudes. */
static const char output[] = PROMPTS
    "\xd2\xf0\xe5\xf3\xe3\xee\xeb\xfc\xed\xe8\xea "
    "\xef\xf0\xff\xec\xee\xf3\xe3\xee\xeb\xfc\xed\xfb\xe9\r\n"
    "4.000 3.000 2.400\r\n";
#endif

enum { BufferSize = 128, Lines = 4 };

int main(void) {
  char buffer[BufferSize];
  int lines = 0;
  while (lines < Lines) {
    const ssize_t n = read(0, buffer, sizeof buffer);
    if (n <= 0) break;
    for (ssize_t i = 0; i < n; ++i) lines += buffer[i] == '\n';
  }
  const char* bytes = output;
  size_t size = sizeof output - 1;
  for (; size >= BufferSize; bytes += BufferSize, size -= BufferSize)
    if (write(1, bytes, BufferSize) != BufferSize) return 1;
  if (size > 0 && write(1, bytes, size) != (ssize_t)size) return 1;
  return 0;
}
