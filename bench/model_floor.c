/*
 * Performs one model's file work with bare system calls, stopping at the first failure and leaving
 * in place whatever it had already made.
 */
#include "bench/model_floor.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

static int ReadWhole(const char* path, char* buffer, size_t bufferSize) {
  int fd = open(path, O_RDONLY);
  if (fd < 0) return -1;
  ssize_t got;
  while ((got = read(fd, buffer, bufferSize)) > 0) {
  }
  close(fd);
  return got < 0 ? -1 : 0;
}

static int WriteWhole(const char* path, const char* content, size_t size) {
  /* O_EXCL makes an existing file an error, so each run creates its files anew. */
  int fd = open(path, O_WRONLY | O_CREAT | O_EXCL, 0666);
  if (fd < 0) return -1;
  ssize_t wrote = write(fd, content, size);
  /* close comes first in the test, so the descriptor is released even after a short write. */
  if (close(fd) != 0 || wrote != (ssize_t)size) return -1;
  return 0;
}

int WriteFloorModel(const char* models, const struct FloorModel* model,
                    const char* content, char* buffer, size_t bufferSize) {
  if (models != NULL && ReadWhole(models, buffer, bufferSize) != 0) return -1;
  if (mkdir(model->folder, 0755) != 0) return -1;
  for (int i = 0; i < 2; ++i)
    if (WriteWhole(model->files[i], content, model->sizes[i]) != 0) return -1;
  return 0;
}
