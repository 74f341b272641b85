/*
 * Keeps one edit buffer and a growing list of output lines: drawing shows both, and pressing Enter
 * copies the buffer's first line into the list.
 */
#include "editor/DevDialogScript.h"

#include <cstdio>
#include <cstring>

#include "platform/dialog/PlatPanes.h"

void DEVDIALOGSCRIPT::SetInput(const char *text) { snprintf(input, sizeof input, "%s", text ? text : ""); }

void DEVDIALOGSCRIPT::Enter() {
  size_t length = strcspn(input, "\r\n");
  // A first line of 300 characters is cut to 256.
  if (length > DEV_SCRIPT_LINE_MAX)
    length = DEV_SCRIPT_LINE_MAX;
  lines.emplace_back(input, length);
}

void DEVDIALOGSCRIPT::Draw() {
  PlatPaneNextWidth(-60);
  PlatPaneEdit(DEVID_SCRIPT_INPUT, input, sizeof input);
  PlatPaneSameLine(-1);
  if (PlatPaneButton(DEVID_SCRIPT_ENTER, "Enter", 50))
    Enter();
  PlatPaneText("Output");
  // These pointers stay valid because no line is added before the list is drawn.
  std::vector<const char *> shown;
  shown.reserve(lines.size());
  for (const std::string &line : lines)
    shown.push_back(line.c_str());
  PlatPaneList(DEVID_SCRIPT_OUTPUT, shown.data(), (int)shown.size(), -1);
}
