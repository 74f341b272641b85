// Named, reference-counted shared resources. Every shared resource kind
// (shaders, textures, particle groups, static models, fonts, skinned-model
// definitions, sound samples) derives from MANAGEDRES and lives in the list
// of its kind, found by its upper-cased name (at most 31 characters).
//
// The lists and reference counts are guarded by one lock, so the
// model-loading worker may create, find and release resources while the
// window thread does the same. A resource is deleted outside the lock.
#pragma once

#include <cstdint>

class MANAGEDRES {
public:
  MANAGEDRES();
  virtual ~MANAGEDRES();
  MANAGEDRES(const MANAGEDRES &) = delete;
  MANAGEDRES &operator=(const MANAGEDRES &) = delete;

  // Keeps at most 31 characters, upper-cased.
  void SetName(const char *text);
  const char *GetName() const { return name; }

  void AddRef();
  // The new count; at 0 the resource is unlinked and deleted.
  int Release();
  int GetRefCount() const;

  // New entries go to the head, so the newest of two equal names is found.
  void Link(MANAGEDRES **head);
  void Unlink();

  // The first active resource of the list with this name (case ignored).
  // No reference is added: where another thread may release it, use
  // FindAddRef.
  static MANAGEDRES *Find(const char *key, MANAGEDRES *const *head);
  // The same with a reference added for the caller, in one step.
  static MANAGEDRES *FindAddRef(const char *key, MANAGEDRES *const *head);

  char name[32];
  int32_t refCount;
  int32_t spare;
  uint8_t active;
  MANAGEDRES **listHead;
  MANAGEDRES *next;
};

// One list per kind; null when empty.
extern MANAGEDRES *g_shaderList;
extern MANAGEDRES *g_textureList;
extern MANAGEDRES *g_particleGroupList;
extern MANAGEDRES *g_modelList;
extern MANAGEDRES *g_fontList;
extern MANAGEDRES *g_skinModelList;
extern MANAGEDRES *g_sampleList;
