/*
 * Runs a built program through the shell, with its output sent to files in the scratch folder and
 * read back once it ends.
 */
#include "tools/ToolRun.h"

#include <cstdlib>
#include <filesystem>

std::string ToolBuildDir() {
  const char *binary = std::getenv("TMB_BINARY_DIR");
  if (binary)
    return binary;
  return std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path().string();
}

ToolRun RunTool(const TmbTempDir &dir, const std::string &program, const std::string &arguments) {
  // Quotes keep paths with spaces whole; arguments stays unquoted so that the shell splits it into
  // words.
  std::string command = "cd '" + dir.Path() + "' && '" + ToolBuildDir() + "/" + program + "' " + arguments +
                        " >'" + dir.File("stdout") + "' 2>'" + dir.File("stderr") + "'";
  int status = std::system(command.c_str());
  // The shell's wait status: the exit code sits in the second byte.
  return {(status >> 8) & 0xFF, TmbReadFile(dir.File("stdout")), TmbReadFile(dir.File("stderr"))};
}
