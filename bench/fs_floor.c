/* The file-system floor of a generation run: makes each model's folder and
   writes its two files, of the sizes vuegen wrote, with one write each; with
   MODELS, reads that file whole before each model too.

   Usage: fs_floor MANIFEST [MODELS], run in the folder the paths are below.
   Each line of MANIFEST is: folder TAB file TAB size TAB file TAB size. */

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "bench/model_floor.h"

static char* Field(char** cursor) {
  char* start = *cursor;
  char* end = start + strcspn(start, "\t\n");
  if (*end != '\0') *end++ = '\0';
  *cursor = end;
  return start;
}

int main(int argc, char** argv) {
  if (argc < 2 || argc > 3) {
    fprintf(stderr, "usage: fs_floor MANIFEST [MODELS]\n");
    return 2;
  }
  FILE* manifest = fopen(argv[1], "r");
  if (manifest == NULL) {
    perror(argv[1]);
    return 1;
  }
  size_t count = 0, capacity = 0, largest = 0;
  struct FloorModel* models = NULL;
  char* line = NULL;
  size_t lineSize = 0;
  while (getline(&line, &lineSize, manifest) > 0) {
    if (count == capacity) {
      capacity = capacity ? 2 * capacity : 1024;
      models = realloc(models, capacity * sizeof *models);
      if (models == NULL) return 1;
    }
    char* cursor = strdup(line);
    if (cursor == NULL) return 1;
    struct FloorModel* model = &models[count++];
    model->folder = Field(&cursor);
    for (int i = 0; i < 2; ++i) {
      model->files[i] = Field(&cursor);
      model->sizes[i] = strtoul(Field(&cursor), NULL, 10);
      if (model->sizes[i] > largest) largest = model->sizes[i];
    }
  }
  fclose(manifest);
  enum { kBufferSize = 1 << 16 };
  char* content = malloc(largest + 1);
  char* buffer = malloc(kBufferSize);
  if (content == NULL || buffer == NULL) return 1;
  memset(content, 'x', largest + 1);
  const char* modelsFile = argc == 3 ? argv[2] : NULL;
  for (size_t i = 0; i < count; ++i)
    if (WriteFloorModel(modelsFile, &models[i], content, buffer, kBufferSize) !=
        0) {
      perror(models[i].folder);
      return 1;
    }
  for (size_t i = 0; i < count; ++i) free((char*)models[i].folder);
  free(models);
  free(line);
  free(content);
  free(buffer);
  return 0;
}
