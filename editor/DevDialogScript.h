// DEVDIALOGSCRIPT: the script pane at the bottom left of the editor: an
// input line and an output list. "Enter" adds the line to the list; the
// line is not run.
#pragma once

#include <string>
#include <vector>

enum {
  DEVID_SCRIPT_INPUT = 1075,
  DEVID_SCRIPT_ENTER = 1078,
  DEVID_SCRIPT_OUTPUT = 1079,
  DEV_SCRIPT_LINE_MAX = 256,
};

class DEVDIALOGSCRIPT {
public:
  void SetInput(const char *text);
  const char *GetInput() const { return input; }
  void Enter();  // the input's first line, at most 256 characters, to the end of the list
  int GetLineCount() const { return (int)lines.size(); }
  const char *GetLine(int index) const { return lines[(size_t)index].c_str(); }
  void Draw();

private:
  char input[1024] = "Input";
  std::vector<std::string> lines;
};
