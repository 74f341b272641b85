#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tools/DataFolder.h"

// Every file the shipped tables, world files and scripts name is in the
// data folder, found as the engine finds it: any letter case, '\' or '/',
// the extension given or one the loader adds, an animated texture by its
// first frame, a terrain by its elevation file and first tile.

namespace {

std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  std::replace(text.begin(), text.end(), '\\', '/');
  return text;
}

class NameIndex {
public:
  NameIndex() : list(DataListFiles(DataBuildFolder())) {
    for (const std::string &file : list)
      files.insert(Lower(file));
  }
  // The data folder's files, as listed.
  const std::vector<std::string> &List() const { return list; }
  bool Has(const std::string &name) const { return files.count(Lower(name)) != 0; }
  // As a loader asks for it: as given, with a default extension, or as the
  // first frame of an animated texture.
  bool Finds(const std::string &name) const {
    for (const char *suffix : {"", ".dds", ".md3", ".ini", ".tga", "000.dds"})
      if (Has(name + suffix))
        return true;
    return false;
  }

private:
  std::vector<std::string> list;
  std::set<std::string> files;
};

bool EndsWith(const std::string &text, const std::string &end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

std::string Trim(const std::string &text) {
  const size_t first = text.find_first_not_of(" \t\r"), last = text.find_last_not_of(" \t\r");
  return first == std::string::npos ? "" : text.substr(first, last - first + 1);
}

// A model named by its ".ini" (the optional side file of an MDL3EX model)
// loads the ".md3" of the same name.
bool FindsModel(const NameIndex &index, const std::string &name) {
  const size_t dot = name.rfind('.');
  return index.Finds(name) || (dot != std::string::npos && index.Has(name.substr(0, dot) + ".md3"));
}

// The names an ".ini" file gives that the data folder lacks, one a line.
std::string MissingInIni(const NameIndex &index, const std::string &path) {
  std::ifstream in(DataBuildFolder() + "/" + path);
  std::ostringstream missing;
  std::string line;
  while (std::getline(in, line)) {
    const size_t equals = line.find('=');
    if (line.empty() || line[0] == ';' || line[0] == '[' || equals == std::string::npos)
      continue;
    const std::string key = Lower(Trim(line.substr(0, equals))), value = Trim(line.substr(equals + 1));
    const std::string field = key.substr(key.rfind('.') + 1);
    if (value.empty())
      continue;
    bool found = true;
    if (field == "modelfile")
      found = FindsModel(index, value);
    else if (field == "mapname")
      found = index.Has(value + " elevation.elv");
    else if (field == "terraintexpath")
      found = index.Has(value + "Tex00x00.dds");
    else if (EndsWith(field, "file") || EndsWith(field, "texname") || EndsWith(field, "modelname") ||
             field == "texture" || field.compare(0, 8, "sampleio") == 0)
      found = index.Finds(value);
    if (!found)
      missing << path << ": " << Trim(line.substr(0, equals)) << "=" << value << "\n";
  }
  return missing.str();
}

// The data files a script names in string literals.
std::string MissingInLua(const NameIndex &index, const std::string &path) {
  std::ifstream in(DataBuildFolder() + "/" + path);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  static const std::regex kLiteral(R"re("([^"\n]+\.(ini|lua|wav|ogg|dds|tga|md3))")re", std::regex::icase);
  std::ostringstream missing;
  for (std::sregex_iterator m(text.begin(), text.end(), kLiteral), end; m != end; ++m) {
    std::string name = (*m)[1].str();
    for (size_t at; (at = name.find("\\\\")) != std::string::npos;)
      name.replace(at, 2, "/");
    if (!index.Finds(name))
      missing << path << ": \"" << name << "\"\n";
  }
  return missing.str();
}

}  // namespace

TEST(DataNames, EveryNamedFileIsShipped) {
  const NameIndex index;
  std::string missing;
  int inis = 0, scripts = 0;
  for (const std::string &file : index.List()) {
    const std::string name = Lower(file);
    if (EndsWith(name, ".ini")) {
      missing += MissingInIni(index, file);
      ++inis;
    } else if (EndsWith(name, ".lua")) {
      missing += MissingInLua(index, file);
      ++scripts;
    }
  }
  EXPECT_EQ("", missing);
  EXPECT_GE(inis, 8);      // tables and world files
  EXPECT_GE(scripts, 36);  // start-up, hunt and the 35 stages
}

// Names resolve as the engine finds them (any case, either separator, a
// default extension, an animation's first frame); a missing one does not.
TEST(DataNames, NamesResolveAsTheEngineFindsThem) {
  const NameIndex index;
  EXPECT_TRUE(index.Finds("MODELS\\PROPS\\campfire"));
  EXPECT_TRUE(index.Finds("Textures\\Water\\Ripple"));
  EXPECT_TRUE(index.Has("maps/start/START elevation.elv"));
  EXPECT_FALSE(index.Finds("Models\\Props\\NoSuchThing"));
  EXPECT_FALSE(index.Finds("Maps/Start"));
}
