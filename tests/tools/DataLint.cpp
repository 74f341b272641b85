/*
 * Picks a check by a file's extension and returns the problems as lines of text. DataLintFile
 * looks the extension up in a table of functions with one signature and adds whatever was logged
 * while the check ran. Many checks hand the file to a reader first, then test properties of the
 * result that drawing or playing depends on. Skinned models are checked from both ends: an ".ini"
 * loads the files it names, and a Cal3D file searches its folder for an ".ini" that names it. The
 * SlCfg calls take no handle, so each opened configuration is closed before the next is opened.
 */
#include "tools/DataLint.h"

#include <lua5.1/lauxlib.h>
#include <lua5.1/lua.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <set>
#include <sstream>
#include <vector>

#include <cal3d/corematerial.h>

#include "Graphics/CalCoreModelEx.h"
#include "Graphics/CxbFontFile.h"
#include "Graphics/Mdl3Load.h"
#include "Graphics/Terrain.h"
#include "Graphics/TerrainLoad.h"
#include "Graphics/TerrainLod.h"
#include "Graphics/Hyp2Ini.h"
#include "Src/D3dTexDds.h"
#include "Src/Ds2Sample.h"
#include "Src/GfxLogCapture.h"
#include "Src/Image.h"
#include "Src/SlCfg.h"
#include "Src/SlFile.h"
#include "Src/SlSys.h"
#include "Src/StrTable.h"
#include "menus/MenuTextLines.h"
#include "platform/d3d9/Dx9Types.h"
#include "platform/dialog/PlatDialog.h"
#include "support/TestSupport.h"
#include "world/FoliagePlant.h"
#include "world/GrassRecord.h"

namespace {

// Owns the texel data the DDS reader returns and frees it with the object, so an instance must not
// be copied. info is meaningful only while data is not null, and Alpha and HasInk need IsArgb to
// be true first, since they assume four bytes per texel.
struct DdsFile {
  void *data = nullptr;
  Dx9DdsInfo info;
  explicit DdsFile(const std::string &path) { data = D3dTexReadDds(path.c_str(), "lint", "lint", &info); }
  ~DdsFile() { SlFree(data); }
  // Alpha of level-0 texel (x, y) of an A8R8G8B8 texture.
  int Alpha(uint32_t x, uint32_t y) const {
    // Alpha is the last of the four bytes, which lie in the order blue, green, red, alpha. In a
    // level 256 texels wide, texel (2, 1) has its alpha (256 + 2) * 4 + 3 = 1035 bytes past the
    // level's offset.
    return static_cast<const uint8_t *>(data)[info.level[0].offset + (static_cast<size_t>(y) * info.width + x) * 4 + 3];
  }
  bool IsArgb() const { return data && info.format == D3DFMT_A8R8G8B8; }
  // Some texel of the rectangle x0..x1-1, y0..y1-1 (clipped) is not transparent.
  bool HasInk(int x0, int y0, int x1, int y1) const {
    // Clipping lets callers ask about a border that lies partly or wholly outside the texture,
    // such as column -1. A rectangle with nothing left after clipping holds no ink.
    for (int y = std::max(y0, 0); y < std::min<int>(y1, info.height); ++y)
      for (int x = std::max(x0, 0); x < std::min<int>(x1, info.width); ++x)
        if (Alpha(x, y))
          return true;
    return false;
  }
};

std::string LintDds(const std::string &path) {
  DdsFile dds(path);
  if (!dds.data)
    return "the DDS reader refused it\n";
  // Only A8R8G8B8 textures are searched for a visible texel; one of another format passes once the
  // reader has taken it.
  if (dds.IsArgb() && !dds.HasInk(0, 0, dds.info.width, dds.info.height))
    return "fully transparent\n";
  return "";
}

// The visible characters of Latin-1: the space (32), the control codes, the no-break space (160)
// and the soft hyphen (173) are left out. Callers that accept blanks test for them separately.
bool Printable(int c) { return (c >= 33 && c <= 126) || (c >= 161 && c <= 255 && c != 173); }

// Texel rectangle of a glyph's texture rectangle (left, top, right, bottom),
// or false when the rectangle does not fall on whole texels.
bool GlyphTexels(const CXBGLYPH &g, float w, float h, int *t) {
  // Texture coordinates are fractions of the texture size, so a left edge of 0.125 in a width of
  // 256 is texel 32 exactly, while 0.126 gives 32.256, rounds to 32 and fails. t is filled in
  // either way, but callers may rely on it only after a true result.
  const float rect[4] = {g.texLeft * w, g.texTop * h, g.texRight * w, g.texBottom * h};
  bool exact = true;
  for (int k = 0; k < 4; ++k) {
    t[k] = static_cast<int>(std::lround(rect[k]));
    exact = exact && std::fabs(rect[k] - t[k]) < 1e-3f;
  }
  return exact;
}

// The font loader's reading of the file, then what drawing from the texture
// needs: texel-exact cells of the glyph's size inside the texture, apart from
// one another with transparent texels around them, each holding ink when its
// character is visible, and a pen that moves.
std::string LintAbcGlyphs(const CXBFONTFILE &file, const DdsFile &texture) {
  std::string problems;
  const int count = file.glyphCount;
  const float w = static_cast<float>(texture.info.width), h = static_cast<float>(texture.info.height);
  std::vector<CXBGLYPH> glyphs(count);
  std::vector<int> texels(count * 4);
  for (int i = 0; i < count; ++i) {
    CxbFontReadGlyph(&file, i, &glyphs[i]);
    const CXBGLYPH &g = glyphs[i];
    int *t = &texels[i * 4];
    // The ink test runs only for a cell that has passed the size and bounds test. It looks at a
    // ring one texel wide: for a cell of columns 10 to 17 and rows 20 to 35, that is rows 19 and
    // 36 over columns 9 to 18, and columns 9 and 18 over rows 20 to 35. Glyphs of no width have no
    // cell to bleed into.
    if (!GlyphTexels(g, w, h, t) || t[2] - t[0] != g.width || t[3] - t[1] != static_cast<int>(file.fontHeight) ||
        t[0] < 0 || t[1] < 0 || t[2] > static_cast<int>(w) || t[3] > static_cast<int>(h))
      problems += "glyph " + std::to_string(i) + ": cell is not its size inside the texture\n";
    else if (g.width > 0 && (texture.HasInk(t[0] - 1, t[1] - 1, t[2] + 1, t[1]) ||
                             texture.HasInk(t[0] - 1, t[3], t[2] + 1, t[3] + 1) ||
                             texture.HasInk(t[0] - 1, t[1], t[0], t[3]) || texture.HasInk(t[2], t[1], t[2] + 1, t[3])))
      problems += "glyph " + std::to_string(i) + ": ink touches its cell, filtering bleeds\n";
    // Comparing only with earlier glyphs visits each pair once. Right and bottom edges are
    // exclusive, so cells at columns 10..18 and 18..26 touch without overlapping, because 18 < 18
    // is false.
    for (int j = 0; j < i; ++j) {
      const int *u = &texels[j * 4];
      if (g.width > 0 && glyphs[j].width > 0 && t[0] < u[2] && u[0] < t[2] && t[1] < u[3] && u[1] < t[3])
        problems += "glyphs " + std::to_string(j) + " and " + std::to_string(i) + " overlap\n";
    }
  }
  // The character checks below read ink through these same rectangles, so they would mean little
  // once a cell is known to be wrong.
  if (!problems.empty())
    return problems;
  for (int c = ' '; c <= file.maxChar; ++c) {
    if (!Printable(c) && c != ' ')
      continue;
    // Characters reach their glyph through the translator, and the index serves both arrays:
    // glyphs holds one entry per glyph, texels four.
    const int index = file.translator[c];
    const int *t = &texels[index * 4];
    // Offset and advance count together: an offset of -2 with an advance of 2 leaves the pen where
    // it was and is reported. The space is held to this too, though it needs no ink.
    if (glyphs[index].offset + glyphs[index].advance <= 0)
      problems += "character " + std::to_string(c) + " does not move the pen\n";
    if (Printable(c) && !texture.HasInk(t[0], t[1], t[2], t[3]))
      problems += "character " + std::to_string(c) + " has no ink\n";
  }
  // The loop above ends at maxChar, so without this a font that stops at 126 would pass with its
  // upper half never looked at.
  if (file.maxChar < 255)
    problems += "Latin-1 characters beyond " + std::to_string(file.maxChar) + " are missing\n";
  return problems;
}

// The conditions run in order: the file must load before it is parsed, and its heights must make
// sense before any glyph is measured against them. The loaded bytes are released last, after the
// glyph checks have read through the parsed file.
std::string LintAbc(const std::string &path) {
  void *data = nullptr;
  const int size = SlLoadFile(&data, path.c_str(), 0);
  CXBFONTFILE file;
  std::string problems;
  if (size <= 0 || CxbFontParse(data, size, &file) != 0)
    problems = "the font reader refused it\n";
  else if (!(file.fontHeight > 0) || file.lineHeight < file.fontHeight)
    problems = "bad font height or line height\n";
  else {
    DdsFile texture(std::filesystem::path(path).replace_extension(".dds").string());
    problems = texture.IsArgb() ? LintAbcGlyphs(file, texture) : "no readable A8R8G8B8 texture of the same name\n";
  }
  SlFree(data);
  return problems;
}

std::string LintDat(const std::string &path) {
  STRTABLE table;
  int count = table.Load(path.c_str());
  if (count == 0)
    return "no strings\n";
  std::string problems;
  for (int i = 0; i < count; ++i) {
    const char16_t *text = table.GetString(i);
    if (text[0] == 0)
      problems += "string " + std::to_string(i) + " is empty\n";
    // Control codes show as '?': often a Windows-1252 source read as Latin-1.
    for (; *text; ++text)
      if (*text != '\n' && *text != ' ' && *text != 160 && !Printable(*text)) {
        // One report per string is enough, so the scan stops at its first bad character. A
        // Windows-1252 apostrophe, byte 146, read as Latin-1 stays 146, which lies in the excluded
        // range from 127 to 160 and ends up here.
        problems += "string " + std::to_string(i) + " has character " + std::to_string(*text) + " no font draws\n";
        break;
      }
  }
  return problems;
}

std::string LintLua(const std::string &path) {
  const std::string text = TmbReadFile(path);
  lua_State *lua = luaL_newstate();
  std::string problems;
  // Loading compiles the script without running it, so no Lua libraries have to be opened. On
  // failure the message is on top of the stack and belongs to the state, so it is copied into
  // problems before lua_close.
  if (luaL_loadbuffer(lua, text.data(), text.size(), path.c_str()) != 0)
    problems = std::string(lua_tostring(lua, -1)) + "\n";
  lua_close(lua);
  return problems;
}

std::string LintWav(const std::string &path) {
  const std::string bytes = TmbReadFile(path);
  return Ds2WavCheck(bytes.data(), static_cast<int>(bytes.size())) == 0 ? "" : "not a WAV file the engine plays\n";
}

// Music the stream plays: Ogg Vorbis of one or two channels with audio.
std::string LintOgg(const std::string &path) {
  OggVorbis_File ogg;
  if (ov_fopen(path.c_str(), &ogg) != 0)
    return "not an Ogg Vorbis file\n";
  const vorbis_info *info = ov_info(&ogg, -1);
  // info points into data that ov_clear releases, so the verdict is worked out first. ov_pcm_total
  // returns a negative value on failure, which the comparison with 0 refuses along with an empty
  // stream.
  const bool playable = info && info->channels >= 1 && info->channels <= 2 && ov_pcm_total(&ogg, -1) > 0;
  ov_clear(&ogg);
  return playable ? "" : "no audio of one or two channels\n";
}

// Texts the scrolling text shows: read by the menus' line reader with
// nothing lost (no line cut or dropped, no character outside ASCII).
std::string LintTxt(const std::string &path) {
  MENUTEXTLINES text;
  if (MenuTextLinesLoad(&text, path.c_str()) != 0)
    return "the text reader refused it\n";
  // Joins the reader's lines again so that they can be compared with the file's own bytes;
  // whatever the reader cut or dropped then shows as a difference.
  std::string shown;
  for (int i = 0; i < text.count; ++i) {
    for (const char16_t *c = text.lines[i]; *c; ++c)
      shown += static_cast<char>(*c);
    shown += '\n';
  }
  MenuTextLinesFree(&text);
  std::string bytes = TmbReadFile(path);
  // Line ends are made alike before comparing: a file holding "ab\r\ncd" becomes "ab\ncd\n", which
  // is what the lines "ab" and "cd" give when joined above. An empty file stays empty and must
  // yield no lines.
  bytes.erase(std::remove(bytes.begin(), bytes.end(), '\r'), bytes.end());
  if (!bytes.empty() && bytes.back() != '\n')
    bytes += '\n';
  return shown == bytes ? "" : "lines cut, dropped or holding characters outside ASCII\n";
}

std::string LintTga(const std::string &path) {
  IMAGE *image = ImgLoadTga(path.c_str(), nullptr);
  ImgFree(image);
  return image ? "" : "the TGA reader refused it\n";
}

// The launcher's banner, read as its picture control reads it.
std::string LintBmp(const std::string &path) {
  int width = 0, height = 0;
  if (PlatDlgPictureSize(path.c_str(), &width, &height) != 0)
    return "the picture control cannot read it\n";
  return width > 0 && height > 0 ? "" : "an empty picture\n";
}

// A square height field of whole patches, as the terrain loader reads it.
std::string LintElv(const std::string &path) {
  // Each elevation takes four bytes, and a side has one more vertex than it has cells. A file of
  // 16900 bytes holds 4225 values, which is 65 by 65 vertices, or 64 cells and two patches a side.
  const size_t values = std::filesystem::file_size(path) / 4;
  const int verts = static_cast<int>(std::lround(std::sqrt(static_cast<double>(values))));
  const int cells = verts - 1;
  // Squaring the rounded root again exposes counts that are not squares: 4300 values round to 66
  // vertices, but 66 * 66 is 4356. This comes before TerCreate, so the terrain is only asked for
  // sizes of whole patches.
  if (static_cast<size_t>(verts) * verts != values || cells < TER_PATCH_CELLS || cells % TER_PATCH_CELLS)
    return "not a square field of whole 32-cell patches\n";
  TERRAIN *terrain = TerCreate(cells, cells, TER_PATCH_CELLS);
  std::string problems;
  if (!terrain)
    problems = "the terrain refused the grid size\n";
  else if (TerReadElv(terrain, path.c_str(), 1.0f) != 1)
    problems = "the terrain loader refused it\n";
  TerFree(terrain);
  return problems;
}

// A static model the loader takes, whose diffuse maps lie beside it.
std::string LintMd3(const std::string &path) {
  const std::string bytes = TmbReadFile(path);
  MDL3 *model = Mdl3Parse(bytes.data(), bytes.size(), "LINT", 0);
  if (!model)
    return "the model loader refused it\n";
  std::string problems = model->numIndices == 0 ? "no triangles\n" : "";
  const std::filesystem::path folder = std::filesystem::path(path).parent_path();
  for (int i = 0; i < model->numMaterials; ++i) {
    const char *map = model->materials[i].diffuseMap;
    // An empty map name means the material uses no diffuse texture, so there is nothing to look
    // for.
    if (map[0] && !std::filesystem::exists(folder / map))
      problems += "material " + std::to_string(i) + ": no " + map + " beside the model\n";
  }
  Mdl3Free(model);
  return problems;
}

// The lambda takes an unsigned char because std::tolower is undefined for most negative values,
// and a plain char above 127 can be negative.
std::string LowerCase(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

// A skinned model's core model with its skeleton; false when the skeleton
// does not load.
bool LoadSkeleton(const HYP2INI &ini, CalCoreModelEx *core, std::string *problems) {
  if (core->loadCoreSkeleton(ini.skeleton))
    return true;
  *problems += "skeleton " + ini.skeleton + " does not load\n";
  return false;
}

// Every file the ".ini" names loads, every zone's bone is in the skeleton,
// every material map file exists.
std::string LintSkinnedIni(const std::string &path) {
  HYP2INI ini;
  if (Hyp2IniRead(path.c_str(), nullptr, &ini) != 0)
    return "unreadable\n";
  CalCoreModelEx core("lint");
  std::string problems;
  // The skeleton goes in first, and nothing else is tried without it, so a broken skeleton gives
  // one problem instead of one for every file that follows.
  if (!LoadSkeleton(ini, &core, &problems))
    return problems;
  for (const std::string &mesh : ini.meshes)
    if (core.loadCoreMesh(mesh) < 0)
      problems += "mesh " + mesh + " does not load\n";
  for (const std::string &animation : ini.animations)
    if (core.loadCoreAnimation(animation) < 0)
      problems += "animation " + animation + " does not load\n";
  for (const std::string &material : ini.materials) {
    int id = core.loadCoreMaterial(material);
    if (id < 0) {
      problems += "material " + material + " does not load\n";
      continue;
    }
    CalCoreMaterial *loaded = core.getCoreMaterial(id);
    // Folder and file name are joined without a separator, so ini.folder has to bring its own.
    for (int map = 0; map < loaded->getMapCount(); ++map)
      if (!std::filesystem::exists(ini.folder + loaded->getMapFilename(map)))
        problems += "map " + loaded->getMapFilename(map) + " of " + material + " is missing\n";
  }
  for (int i = 0; i < ini.numZones; ++i)
    if (core.getCoreSkeleton()->getCoreBoneId(ini.zones[i].bone) < 0)
      problems += "zone " + std::to_string(i) + ": no bone \"" + ini.zones[i].bone + "\"\n";
  return problems;
}

// Tells a skinned-model file from other tables by the presence of one key; the value itself is
// ignored. The configuration is closed whether or not the key was found, because callers go on to
// open files themselves.
bool IsSkinnedIni(const std::string &path) {
  if (SlCfgOpen(path.c_str()) < 0)
    return false;
  char value[SL_CFG_VALUE_MAX];
  bool skinned = SlCfgFindSection("General") == 0 && SlCfgGetValue("skeleton", value) == 0;
  SlCfgClose();
  return skinned;
}

// A Cal3D file loads with the skeleton of a skinned-model ".ini" beside it
// that names it.
std::string LintCal(const std::string &path) {
  namespace fs = std::filesystem;
  const std::string wanted = LowerCase(fs::path(path).filename().string());
  // Only the last path component counts, in any letter case, so an entry "models/Body.CMF" names
  // the file "body.cmf".
  auto names = [&](const std::string &file) { return LowerCase(fs::path(file).filename().string()) == wanted; };
  std::error_code error;
  for (fs::directory_iterator it(fs::path(path).parent_path(), error), end; !error && it != end; it.increment(error)) {
    const std::string ini = it->path().string();
    HYP2INI read;
    // The tests go from cheap to costly: the extension first, then the section and key, and the
    // full reading only for a file known to describe a skinned model.
    if (LowerCase(it->path().extension().string()) != ".ini" || !IsSkinnedIni(ini) ||
        Hyp2IniRead(ini.c_str(), nullptr, &read) != 0)
      continue;
    CalCoreModelEx core("lint");
    std::string problems;
    // When the wanted file is the skeleton itself, loading it is the whole check.
    if (names(read.skeleton))
      return LoadSkeleton(read, &core, &problems) ? "" : problems;
    for (const auto *list : {&read.meshes, &read.animations, &read.materials})
      for (const std::string &file : *list) {
        if (!names(file))
          continue;
        if (!LoadSkeleton(read, &core, &problems))
          return problems;
        // The list that names the file chooses the loader, not the file's extension. The first
        // match decides the result, and later files in the folder are not consulted.
        bool loaded = list == &read.meshes ? core.loadCoreMesh(path) >= 0
                      : list == &read.animations ? core.loadCoreAnimation(path) >= 0
                                                 : core.loadCoreMaterial(path) >= 0;
        return loaded ? "" : "does not load with the skeleton of " + ini + "\n";
      }
  }
  return "no skinned-model .ini beside it names it\n";
}

// Plant records: whole, of a type the foliage draws, inside its largest world.
std::string LintFoliage(const std::string &path) {
  const std::string bytes = TmbReadFile(path);
  std::vector<FOLPLANT> plants;
  FolPlantsParse(bytes.data(), bytes.size(), &plants);
  std::string problems = bytes.size() % sizeof(FOLPLANT) ? "a partial record at the end\n" : "";
  // The coordinate tests are written as a negated range so that a NaN, for which every comparison
  // is false, is refused as well. Only the first bad plant is reported, since one is enough to
  // fail the file.
  for (size_t i = 0; i < plants.size(); ++i)
    if (plants[i].type >= FOL_TYPES || !(plants[i].x >= 0 && plants[i].x <= 4096) ||
        !(plants[i].z >= 0 && plants[i].z <= 4096)) {
      problems += "plant " + std::to_string(i) + ": type " + std::to_string(plants[i].type) + " or its place is out of range\n";
      break;
    }
  return problems;
}

// Grass position records: whole, within the buffer, of a known type at a
// finite place, each ended by -1.
std::string LintFol(const std::string &path) {
  const std::string bytes = TmbReadFile(path);
  std::vector<GRASSREC> records;
  GrassRecordsParse(bytes.data(), bytes.size(), &records);
  std::string problems = bytes.size() % sizeof(GRASSREC) ? "a partial record at the end\n" : "";
  // Counted from the file's size and not from records, so the result does not depend on how many
  // records the parser chose to keep.
  if (bytes.size() / sizeof(GRASSREC) > GRASS_MAX_RECORDS)
    problems += "more records than the grass buffer holds\n";
  for (size_t i = 0; i < records.size(); ++i)
    if (records[i].type >= GRASS_TYPES || !std::isfinite(records[i].x) || !std::isfinite(records[i].z) ||
        records[i].end != -1) {
      problems += "record " + std::to_string(i) + " is damaged\n";
      break;
    }
  return problems;
}

// The empty test must come first, since it protects the look at line[0]. Searching backwards from
// position 0 makes rfind a test for a prefix.
bool IniComment(const std::string &line) { return line.empty() || line[0] == ';' || line[0] == '#' || line.rfind("//", 0) == 0; }

// Structure only (what the loaders of each table check is theirs): every
// header closed, no section or key given twice, since the reader silently
// keeps the first.
std::string LintIni(const std::string &path) {
  // Problems with the model are returned alone; the structure below is examined only for an
  // ordinary table or a model that loaded in full.
  if (IsSkinnedIni(path)) {
    std::string problems = LintSkinnedIni(path);
    if (!problems.empty())
      return problems;
  }
  if (SlCfgOpen(path.c_str()) < 0)
    return "unreadable\n";
  std::string problems;
  std::vector<std::string> sections;
  std::set<std::string> seen;
  SlCfgFirstSection();
  for (char name[SL_CFG_NAME_MAX]; SlCfgNextSection(name, sizeof(name));) {
    sections.push_back(name);
    if (!seen.insert(name).second)
      problems += "section [" + std::string(name) + "] twice\n";
  }
  // Headers are counted in the raw text, apart from the reader, as lines whose first character
  // after blanks is '['. With "[A]", "[B" and "[C]" the count is 3, and if the reader lists only
  // two sections the difference gives the open one away.
  std::istringstream text(TmbReadFile(path));
  int headers = 0;
  for (std::string line; std::getline(text, line);)
    headers += line.find_first_not_of(" \t") != std::string::npos && line[line.find_first_not_of(" \t")] == '[';
  if (headers != static_cast<int>(sections.size()))
    problems += "a section header is not closed by ']'\n";
  for (const std::string &name : sections) {
    SLCFGSECTION *section = SlCfgOpenSection(name.c_str());
    std::set<std::string> keys;
    char line[SL_CFG_LINE_MAX];
    // An empty string in line marks the end of the section. section is tested before line[0], so
    // the buffer is not examined for a section that did not open.
    for (SlCfgNextLine(section, line, sizeof(line)); section && line[0]; SlCfgNextLine(section, line, sizeof(line))) {
      std::string entry(line);
      size_t equals = entry.find('=');
      if (IniComment(entry) || equals == std::string::npos)
        continue;
      // The key is the text before the first '=', so "cmd=a=b" has the key "cmd". The set is new
      // for every section, which lets two sections use the same key.
      if (!keys.insert(entry.substr(0, equals)).second)
        problems += "key " + entry.substr(0, equals) + " twice in [" + name + "]\n";
    }
    SlCfgCloseSection(section);
  }
  SlCfgClose();
  return problems;
}

}  // namespace

std::string DataLintFile(const std::string &path) {
  static const struct {
    const char *extension;
    std::string (*lint)(const std::string &);
  } kLints[] = {{".dds", LintDds}, {".abc", LintAbc}, {".dat", LintDat},
                {".lua", LintLua}, {".wav", LintWav}, {".ogg", LintOgg}, {".tga", LintTga}, {".bmp", LintBmp},
                {".ini", LintIni}, {".elv", LintElv}, {".md3", LintMd3},
                {".csf", LintCal}, {".cmf", LintCal}, {".caf", LintCal},
                {".crf", LintCal}, {".foliage", LintFoliage}, {".fol", LintFol}, {".txt", LintTxt}};
  std::string extension = std::filesystem::path(path).extension().string();
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  for (const auto &entry : kLints)
    if (extension == entry.extension) {
      // The capture has to exist before the check runs, so that a reader which logs a complaint
      // yet succeeds still makes the file fail.
      GfxLogCapture log;
      std::string problems = entry.lint(path);
      return problems + log.Text();
    }
  return "no check knows the extension \"" + extension + "\"\n";
}
