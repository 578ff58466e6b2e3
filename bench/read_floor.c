/* The floor of a listing: reads a file in 1 MiB blocks with read(2) and
   finds every line feed with memchr, the least any line-by-line reader of
   the file does, then prints the number of lines. Usage: read_floor FILE */

#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

enum { kBlock = 1 << 20 };

int main(int argc, char** argv) {
  if (argc != 2) {
    fprintf(stderr, "usage: read_floor FILE\n");
    return 2;
  }
  int fd = open(argv[1], O_RDONLY);
  if (fd < 0) {
    perror(argv[1]);
    return 1;
  }
  char* block = malloc(kBlock);
  if (block == NULL) return 1;
  long lines = 0;
  for (;;) {
    ssize_t got = read(fd, block, kBlock);
    if (got < 0) {
      perror(argv[1]);
      return 1;
    }
    if (got == 0) break;
    const char* end = block + got;
    for (const char* at = block; (at = memchr(at, '\n', end - at)) != NULL;
         ++at)
      ++lines;
  }
  free(block);
  close(fd);
  printf("%ld\n", lines);
  return 0;
}
