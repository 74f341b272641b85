/*
 * Reads a skinned model's description into a HYP2INI through the shared text-configuration reader,
 * which is opened first, set to one section, queried key by key and closed at the end. Each file
 * list is a count followed by numbered keys, and every name is joined to one folder.
 */
#include "Graphics/Hyp2Ini.h"

#include <cstdio>

#include "Src/SlCfg.h"
#include "Src/SlDataPath.h"
#include "Src/SlLog.h"

namespace {

// A missing key still gives a path, the folder joined with "bad"; the result is empty only when
// the join fails.
std::string Hyp2IniFile(const DATAPATH &dp, const char *key) {
  char name[SL_MAX_PATH + 1];
  char joined[SL_MAX_PATH];
  SlCfgGetString(name, key, "bad", sizeof(name));
  if (dp.MakePathTo(name, joined) != 0)
    return std::string();
  return joined;
}

void Hyp2IniList(const DATAPATH &dp, const char *countKey, const char *format, std::vector<std::string> *out) {
  int32_t count = 0;
  SlCfgGetInt(&count, countKey, 0);
  if (count > HYP2_FILES_MAX) {
    SlLog(SLLOG_ERROR | SLLOG_LOAD, "Hyp2IniRead: %s %d cut to %d\n", countKey, count, (int)HYP2_FILES_MAX);
    count = HYP2_FILES_MAX;
  }
  char key[32];
  // A negative count gives an empty list. Entry i comes from key i, for example "mesh03" for 3,
  // and a failed join still adds an empty string, so list positions match key numbers.
  for (int i = 0; i < count; ++i) {
    snprintf(key, sizeof(key), format, i);
    out->push_back(Hyp2IniFile(dp, key));
  }
}

}  // namespace

int Hyp2IniRead(const char *path, const char *dataPath, HYP2INI *out) {
  if (SlCfgOpen(path) < 0)
    return -1;
  DATAPATH dp;
  dp.SetPath(dataPath ? dataPath : path);
  out->folder = dp.GetFolder();
  SlCfgFindSection("General");
  SlCfgGetFloat(&out->scale, "scale", 0.0f);
  SlCfgGetFloat(&out->farCull, "farCull", 140.0f);
  SlCfgGetFloat(&out->farCullAnim, "farCullAnim", 80.0f);
  out->skeleton = Hyp2IniFile(dp, "skeleton");
  // Emptied first because Hyp2IniList only appends; a reused HYP2INI would otherwise keep its old
  // names.
  out->meshes.clear();
  out->animations.clear();
  out->materials.clear();
  Hyp2IniList(dp, "numMeshes", "mesh%02i", &out->meshes);
  Hyp2IniList(dp, "numAnimations", "animation%02i", &out->animations);
  Hyp2IniList(dp, "numMaterials", "material%02i", &out->materials);

  int32_t zones = 0;
  SlCfgGetInt(&zones, "numZones", 0);
  // Clamped to the fixed array: -3 gives 0 and 20 gives 16. Entries from numZones on are not
  // written.
  out->numZones = zones < 0 ? 0 : zones > HYP2_ZONES_MAX ? HYP2_ZONES_MAX : zones;
  char key[40];
  for (int i = 0; i < out->numZones; ++i) {
    HYP2ZONEINI &zone = out->zones[i];
    snprintf(key, sizeof(key), "zone%02i.bone", i);
    SlCfgGetString(zone.bone, key, "bad", sizeof(zone.bone));
    snprintf(key, sizeof(key), "zone%02i.offset.x", i);
    SlCfgGetFloat(&zone.x, key, 0.0f);
    snprintf(key, sizeof(key), "zone%02i.offset.y", i);
    SlCfgGetFloat(&zone.y, key, 0.0f);
    snprintf(key, sizeof(key), "zone%02i.offset.z", i);
    SlCfgGetFloat(&zone.z, key, 0.0f);
    snprintf(key, sizeof(key), "zone%02i.radius", i);
    SlCfgGetFloat(&zone.radius, key, 0.0f);
  }
  SlCfgClose();
  return 0;
}
