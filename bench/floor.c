/* The floor the program is measured against: the least any program doing
 * its scripted run must do. It looks up the locale's encoding the same way,
 * reads standard input to its end and writes the same bytes as the
 * program's scripted dialogue for the benchmark's answers (olvas, 2, 3, a
 * key) in a UTF-8 locale. Built and linked like the program.
 *
 *   ragozo_floor [BLOCK]
 *
 * BLOCK: the size of each read, 4096 bytes without it, at most 65536. */
#include <langinfo.h>
#include <locale.h>
#include <stdlib.h>
#include <unistd.h>

static const char kOutput[] =
    "\xC3\x8Drj be egy m\xC3\xA9lyhangrend\xC5\xB1 ig\xC3\xA9t!\r\n"
    "Egyes (1) vagy t\xC3\xB6"
    "bbes (2) sz\xC3\xA1mban mondjam meg?\r\n"
    "Hanyadik szem\xC3\xA9lyben (1,2,3) ?\r\n"
    "A k\xC3\xA9rt sz\xC3\xB3"
    "alak: olvasnak\r\n";

int main(int argc, char** argv) {
  static char buffer[65536];
  const long block = argc > 1 ? atol(argv[1]) : 4096;
  if (block <= 0 || block > (long)sizeof buffer) {
    return 2;
  }
  setlocale(LC_CTYPE, "");
  if (nl_langinfo(CODESET)[0] == '\0') {
    return 1;
  }
  while (read(STDIN_FILENO, buffer, (size_t)block) > 0) {
  }
  return write(STDOUT_FILENO, kOutput, sizeof kOutput - 1) == (ssize_t)(sizeof kOutput - 1) ? 0 : 1;
}
