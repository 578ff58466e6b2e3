/* The system calls that writing one model's output cannot do without, for
   the floors the generation is measured against. */
#pragma once

#include <stddef.h>

#ifdef __cplusplus
extern "C" {
#endif

/* One model's folder and the sizes of the two files written into it. */
struct FloorModel {
  const char* folder;
  const char*
      files[2]; /* paths below the folder's parent, as open takes them */
  size_t sizes[2];
};

/* Reads the whole of `models` once (unless it is NULL), then makes the
   model's folder (0755) and writes each file whole from `content` (created,
   0666, one write each). `content` holds at least the larger size; `buffer`
   of `bufferSize` bytes takes the reading. Returns 0, or -1 with errno set. */
int WriteFloorModel(const char* models, const struct FloorModel* model,
                    const char* content, char* buffer, size_t bufferSize);

#ifdef __cplusplus
}
#endif
