// Overlays ImGui controls on a GL window and decides, event by event, whether the panes or the
// window's own code gets the input. The state hangs off gPanes, which is null while the panes are
// closed; the control calls do not test it and need a frame to be open. PlatPanesOpen makes a
// private ImGui context and installs the event filter, which records the mouse.
// PlatPanesBeginFrame feeds that record to ImGui, the control calls draw and note their
// rectangles, and PlatPanesEndFrame renders them and restores the caller's context.
#define GL_GLEXT_PROTOTYPES 1
#include "platform/dialog/PlatPanes.h"

#include <SDL.h>
#include <SDL_opengl.h>
#include <imgui.h>
#include <backends/imgui_impl_opengl2.h>
#include <backends/imgui_impl_sdl.h>

#include <map>
#include <string>

#include "platform/window/PlatWindowSdl.h"

namespace {

struct PlatPaneRect {
  float x, y, width, height;
};

// The mouse as the events told it: the SDL backend polls the device, which
// pushed events (tests, scripted runs) never reach.
struct PlatPanesMouse {
  // Negative until the first mouse event; PlatPanesFeedMouse turns that into ImGui's value for no
  // mouse.
  float x = -1, y = -1;
  bool held[3] = {};
  bool pressed[3] = {};  // a press seen since the last frame: a click shorter than a frame counts
};

struct PlatPanesState {
  PLATWINDOW *window = nullptr;
  ImGuiContext *context = nullptr;
  // The context that was current before ours, put back by PlatPanesEndFrame and PlatPanesClose.
  ImGuiContext *previous = nullptr;
  bool inFrame = false;
  bool capture = false;
  // x, y, width, height. Empty until PlatPanesSetViewRect is called, so until then no point lies
  // in the view and, without capture, the panes take every mouse event.
  int view[4] = {0, 0, 0, 0};
  PlatPanesMouse mouse;
  // One map for all panes: a control drawn later under the same key replaces the earlier
  // rectangle. Tabs and scroll bars derive several keys from their id.
  std::map<int, PlatPaneRect> rects;
};

PlatPanesState *gPanes;

// Runs f with the panes' ImGui context current, and the caller's put back.
template <typename F> void PlatPanesWith(F f) {
  // Events can arrive while another context is current, or none, so the caller's is saved rather
  // than assumed. gPanes must not be null here.
  ImGuiContext *caller = ImGui::GetCurrentContext();
  ImGui::SetCurrentContext(gPanes->context);
  f();
  ImGui::SetCurrentContext(caller);
}

void PlatPanesKeepRect(int id) {
  // ImGui answers for the item submitted last, so this has to follow its control before anything
  // else is drawn.
  ImVec2 min = ImGui::GetItemRectMin(), size = ImGui::GetItemRectSize();
  gPanes->rects[id] = {min.x, min.y, size.x, size.y};
}

// ImGui orders the buttons left, right, middle, while SDL numbers middle before right. Other
// buttons give -1 and have no slot in the mouse record.
int PlatPanesButtonIndex(Uint8 button) {
  switch (button) {
  case SDL_BUTTON_LEFT: return 0;
  case SDL_BUTTON_RIGHT: return 1;
  case SDL_BUTTON_MIDDLE: return 2;
  default: return -1;
  }
}

bool PlatPanesInView(float x, float y) {
  const int *v = gPanes->view;
  // The right and bottom edges are outside: a view of {100, 50, 200, 100} holds x 100 to 299 and y
  // 50 to 149.
  return x >= v[0] && y >= v[1] && x < v[0] + v[2] && y < v[1] + v[3];
}

bool PlatPanesTakeMouse(float x, float y) {
  // With capture on, a drag that began in the view keeps reaching the window after the pointer
  // crosses a pane.
  if (gPanes->capture)
    return false;
  // WantCaptureMouse was worked out in ImGui's last NewFrame, so the answer rests on the layout
  // known then.
  return !PlatPanesInView(x, y) || ImGui::GetIO().WantCaptureMouse;
}

// The event filter: true keeps the event from the window.
bool PlatPanesFilter(const SDL_Event *event) {
  if (!gPanes)
    return false;
  bool take = false;
  PlatPanesWith([&] {
    PlatPanesMouse &mouse = gPanes->mouse;
    ImGuiIO &io = ImGui::GetIO();
    switch (event->type) {
    case SDL_MOUSEMOTION:
      // The position is stored even when the window gets the event too, so that ImGui knows when
      // the pointer has left a pane.
      mouse.x = (float)event->motion.x;
      mouse.y = (float)event->motion.y;
      take = PlatPanesTakeMouse(mouse.x, mouse.y);
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      mouse.x = (float)event->button.x;
      mouse.y = (float)event->button.y;
      take = PlatPanesTakeMouse(mouse.x, mouse.y);
      int index = PlatPanesButtonIndex(event->button.button);
      // The event is still kept or passed on by its position; it just leaves no trace in the
      // button record.
      if (index < 0)
        break;
      // ImGui sees every press too: one outside the panes takes the keyboard from their edit boxes.
      bool down = event->type == SDL_MOUSEBUTTONDOWN;
      mouse.held[index] = down;
      // Sticky until PlatPanesFeedMouse clears it, so a release in the same frame cannot erase the
      // press.
      mouse.pressed[index] = mouse.pressed[index] || down;
      break;
    }
    case SDL_MOUSEWHEEL:
      ImGui_ImplSDL2_ProcessEvent(event);
      // The wheel case uses the position from the last motion or button event.
      take = PlatPanesTakeMouse(mouse.x, mouse.y);
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      ImGui_ImplSDL2_ProcessEvent(event);
      // ImGui has seen the key either way; this decides whether the window sees it as well.
      // Releases follow the same test as presses.
      take = io.WantCaptureKeyboard || io.WantTextInput;
      break;
    case SDL_TEXTINPUT:
      ImGui_ImplSDL2_ProcessEvent(event);
      take = io.WantTextInput;
      break;
    default:
      ImGui_ImplSDL2_ProcessEvent(event);
      break;
    }
  });
  return take;
}

// Must run after the SDL backend's NewFrame, whose polled mouse values it overwrites, and before
// ImGui::NewFrame, which reads them.
void PlatPanesFeedMouse() {
  ImGuiIO &io = ImGui::GetIO();
  PlatPanesMouse &mouse = gPanes->mouse;
  io.MousePos = mouse.x < 0 ? ImVec2(-FLT_MAX, -FLT_MAX) : ImVec2(mouse.x, mouse.y);
  for (int i = 0; i < 3; ++i) {
    // For a press and release between two frames, held is false and pressed true: ImGui sees the
    // button down in this frame and up in the next, which makes a full click.
    io.MouseDown[i] = mouse.held[i] || mouse.pressed[i];
    mouse.pressed[i] = false;
  }
}

}  // namespace

int PlatPanesOpen(PLATWINDOW *window) {
  SDL_Window *sdl = PlatWindowSdl(window);
  SDL_GLContext gl = SDL_GL_GetCurrentContext();
  // The GL context must already be current on this thread, as the backend is set up with it.
  if (gPanes || !sdl || !gl)
    return -1;
  gPanes = new PlatPanesState();
  gPanes->window = window;
  gPanes->previous = ImGui::GetCurrentContext();
  gPanes->context = ImGui::CreateContext();
  // CreateContext does not replace a context that is already current, so ours is selected by hand
  // before its settings and backends are touched.
  ImGui::SetCurrentContext(gPanes->context);
  // Without a file name ImGui neither reads nor writes a layout file.
  ImGui::GetIO().IniFilename = nullptr;
  ImGui::StyleColorsLight();
  ImGui::GetStyle().WindowRounding = 0;
  // If the SDL backend fails, the GL one is not tried. PlatPanesClose checks each backend by
  // itself and so can undo a half-finished open.
  bool backends = ImGui_ImplSDL2_InitForOpenGL(sdl, gl) && ImGui_ImplOpenGL2_Init();
  ImGui::SetCurrentContext(gPanes->previous);
  if (!backends) {
    PlatPanesClose();
    return -1;
  }
  // Installed last, so that no event is filtered before the context and its backends are ready.
  PlatWindowSetEventFilter(PlatPanesFilter);
  return 0;
}

void PlatPanesClose() {
  if (!gPanes)
    return;
  // The filter goes first, since it needs the context destroyed below.
  PlatWindowSetEventFilter(nullptr);
  ImGui::SetCurrentContext(gPanes->context);
  // The backends set these pointers when they start, so only what was started is shut down. Both
  // act on the current context and must go before it is destroyed.
  if (ImGui::GetIO().BackendRendererUserData)
    ImGui_ImplOpenGL2_Shutdown();
  if (ImGui::GetIO().BackendPlatformUserData)
    ImGui_ImplSDL2_Shutdown();
  ImGui::DestroyContext(gPanes->context);
  ImGui::SetCurrentContext(gPanes->previous);
  delete gPanes;
  gPanes = nullptr;
}

int PlatPanesIsOpen() { return gPanes != nullptr; }

void PlatPanesSetViewRect(int x, int y, int width, int height) {
  if (!gPanes)
    return;
  gPanes->view[0] = x;
  gPanes->view[1] = y;
  gPanes->view[2] = width;
  gPanes->view[3] = height;
}

void PlatPanesSetMouseCapture(int on) {
  if (gPanes)
    gPanes->capture = on != 0;
}

int PlatPanesBeginFrame() {
  // A second begin before the end is refused too, which keeps the saved context from being
  // overwritten with our own.
  if (!gPanes || gPanes->inFrame)
    return 0;
  gPanes->inFrame = true;
  gPanes->previous = ImGui::GetCurrentContext();
  ImGui::SetCurrentContext(gPanes->context);
  ImGui_ImplOpenGL2_NewFrame();
  ImGui_ImplSDL2_NewFrame();
  PlatPanesFeedMouse();
  ImGui::NewFrame();
  // The rectangles stay readable after PlatPanesEndFrame until the next begin; a control not drawn
  // again then drops out.
  gPanes->rects.clear();
  return 1;
}

// The device layer leaves its own state set (shaders, buffers, texture
// stages, alpha test, fog, a render target): ImGui's fixed-function draw
// runs on a clean slate into the window, and the device's state comes back.
void PlatPanesRenderOverDevice() {
  // The program and framebuffer bindings are not on GL's attribute stack, so they are read here
  // and restored by hand at the end. units starts at 1 so that the loop still covers unit 0 if the
  // query writes nothing.
  GLint program = 0, framebuffer = 0, arrayBuffer = 0, elementBuffer = 0, units = 1;
  glGetIntegerv(GL_CURRENT_PROGRAM, &program);
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &framebuffer);
  glGetIntegerv(GL_ARRAY_BUFFER_BINDING, &arrayBuffer);
  glGetIntegerv(GL_ELEMENT_ARRAY_BUFFER_BINDING, &elementBuffer);
  glGetIntegerv(GL_MAX_TEXTURE_UNITS, &units);
  glPushAttrib(GL_ALL_ATTRIB_BITS);
  glPushClientAttrib(GL_CLIENT_ALL_ATTRIB_BITS);
  glUseProgram(0);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glBindBuffer(GL_ARRAY_BUFFER, 0);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
  // Counts down so that unit 0 is the active one when the loop ends: ImGui's draw and the texture
  // matrix pushed below both use it.
  for (GLint unit = units - 1; unit >= 0; --unit) {
    glActiveTexture(GL_TEXTURE0 + unit);
    glClientActiveTexture(GL_TEXTURE0 + unit);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_TEXTURE_CUBE_MAP);
    glDisable(GL_TEXTURE_GEN_S);
    glDisable(GL_TEXTURE_GEN_T);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
  }
  glMatrixMode(GL_TEXTURE);
  // glPushAttrib saves the matrix mode but not the matrices, so a texture matrix left by the
  // device needs its own push.
  glPushMatrix();
  glLoadIdentity();
  glDisable(GL_ALPHA_TEST);
  glDisable(GL_FOG);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  ImGuiIO &io = ImGui::GetIO();
  glViewport(0, 0, (int)io.DisplaySize.x, (int)io.DisplaySize.y);
  // The device may draw with the window's origin at the top (clip control);
  // the panes draw with GL's own.
  GLint clipOrigin = GL_LOWER_LEFT;
  auto clipControl = SDL_GL_ExtensionSupported("GL_ARB_clip_control")
                         ? reinterpret_cast<void (*)(GLenum, GLenum)>(SDL_GL_GetProcAddress("glClipControl"))
                         : nullptr;
  if (clipControl) {
    glGetIntegerv(GL_CLIP_ORIGIN, &clipOrigin);
    clipControl(GL_LOWER_LEFT, GL_NEGATIVE_ONE_TO_ONE);
  }
  ImGui_ImplOpenGL2_RenderDrawData(ImGui::GetDrawData());
  if (clipControl)
    clipControl((GLenum)clipOrigin, GL_NEGATIVE_ONE_TO_ONE);
  // The mode is selected again so that the pop hits the texture stack whatever mode the draw left.
  // This comes before glPopAttrib, which may make another texture unit active.
  glMatrixMode(GL_TEXTURE);
  glPopMatrix();
  glPopClientAttrib();
  glPopAttrib();
  glBindBuffer(GL_ARRAY_BUFFER, (GLuint)arrayBuffer);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, (GLuint)elementBuffer);
  glBindFramebuffer(GL_FRAMEBUFFER, (GLuint)framebuffer);
  glUseProgram((GLuint)program);
}

// Nothing is swapped here, so PlatPanesReadPixel can still read the finished frame from the back
// buffer before the window is presented.
void PlatPanesEndFrame() {
  if (!gPanes || !gPanes->inFrame)
    return;
  ImGui::Render();
  PlatPanesRenderOverDevice();
  ImGui::SetCurrentContext(gPanes->previous);
  gPanes->inFrame = false;
}

// Position and size are imposed in every frame. ImGui identifies a window by its title, so two
// panes with one title would share a window.
void PlatPaneBegin(const char *title, int x, int y, int width, int height, int menuBar) {
  ImGui::SetNextWindowPos(ImVec2((float)x, (float)y));
  ImGui::SetNextWindowSize(ImVec2((float)width, (float)height));
  ImGuiWindowFlags flags = ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoCollapse |
                           ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoBringToFrontOnFocus;
  if (menuBar)
    flags |= ImGuiWindowFlags_MenuBar;
  ImGui::Begin(title, nullptr, flags);
}

void PlatPaneEnd() { ImGui::End(); }

void PlatPaneChildBegin(int id) { ImGui::BeginChild(id, ImVec2(0, 0), false, ImGuiWindowFlags_AlwaysVerticalScrollbar); }

void PlatPaneChildEnd() { ImGui::EndChild(); }

int PlatPaneMenu(const char *text) {
  if (!ImGui::BeginMenuBar())
    return 0;
  // An open menu leaves both the menu and the bar begun, and PlatPaneMenuEnd closes them in
  // reverse order. A closed menu ends the bar here, so after 0 PlatPaneMenuEnd must not be called.
  if (ImGui::BeginMenu(text))
    return 1;
  ImGui::EndMenuBar();
  return 0;
}

int PlatPaneMenuItem(int id, const char *text) {
  // The pushed id keeps items with equal texts apart.
  ImGui::PushID(id);
  bool chosen = ImGui::MenuItem(text);
  ImGui::PopID();
  PlatPanesKeepRect(id);
  return chosen ? 1 : 0;
}

void PlatPaneMenuEnd() {
  ImGui::EndMenu();
  ImGui::EndMenuBar();
}

// ImGui reads offset 0 as right after the previous item, so x = 0 acts like -1.
void PlatPaneSameLine(int x) { ImGui::SameLine(x >= 0 ? (float)x : 0.0f); }

void PlatPaneSetCursor(int x, int y) { ImGui::SetCursorPos(ImVec2((float)x, (float)y)); }

void PlatPaneNextWidth(int width) {
  if (width != 0)
    ImGui::SetNextItemWidth((float)width);
}

void PlatPaneText(const char *text) { ImGui::TextUnformatted(text ? text : ""); }

// Frame and text are painted by hand, then the cursor returns to the start and a Dummy claims the
// whole box, so layout and the kept rectangle follow the box, not the text. At x 20 and width 100
// the text starts at 23 and is cut at 118.
void PlatPaneBoxedText(int id, const char *text, int width) {
  ImVec2 pos = ImGui::GetCursorScreenPos();
  float height = ImGui::GetFrameHeight();
  ImGui::GetWindowDrawList()->AddRect(pos, ImVec2(pos.x + (float)width, pos.y + height),
                                      ImGui::GetColorU32(ImGuiCol_Border));
  ImGui::SetCursorScreenPos(ImVec2(pos.x + 3, pos.y + ImGui::GetStyle().FramePadding.y));
  ImGui::PushClipRect(pos, ImVec2(pos.x + (float)width - 2, pos.y + height), true);
  ImGui::TextUnformatted(text ? text : "");
  ImGui::PopClipRect();
  ImGui::SetCursorScreenPos(pos);
  ImGui::Dummy(ImVec2((float)width, height));
  PlatPanesKeepRect(id);
}

int PlatPaneButton(int id, const char *text, int width) {
  ImGui::PushID(id);
  bool clicked = ImGui::Button(text ? text : "", ImVec2((float)width, 0));
  ImGui::PopID();
  PlatPanesKeepRect(id);
  return clicked ? 1 : 0;
}

int PlatPaneCheckbox(int id, const char *text, int *checked) {
  bool value = *checked != 0;
  ImGui::PushID(id);
  bool toggled = ImGui::Checkbox(text ? text : "", &value);
  ImGui::PopID();
  PlatPanesKeepRect(id);
  // Written only on a toggle, so any other nonzero value the caller uses for checked survives
  // untouched.
  if (toggled)
    *checked = value ? 1 : 0;
  return toggled ? 1 : 0;
}

int PlatPaneTabs(int id, const char *const *labels, int count, int *selected) {
  int changed = 0;
  ImGui::PushID(id);
  for (int i = 0; i < count; ++i) {
    if (i > 0)
      ImGui::SameLine(0, 2);
    // Fixed before the click is handled, so the colour push and pop match even when selected
    // changes in between. The new tab is highlighted from the next frame.
    bool current = i == *selected;
    if (current)
      ImGui::PushStyleColor(ImGuiCol_Button, ImGui::GetStyleColorVec4(ImGuiCol_ButtonActive));
    ImGui::PushID(i);
    if (ImGui::Button(labels[i]) && !current) {
      *selected = i;
      changed = 1;
    }
    ImGui::PopID();
    // Tab 3 of row 12 is kept as 1203; with 100 tabs or more the keys would run into those of the
    // next id.
    PlatPanesKeepRect(id * 100 + i);
    if (current)
      ImGui::PopStyleColor();
  }
  ImGui::PopID();
  return changed;
}

int PlatPaneEdit(int id, char *text, int size) {
  ImGui::PushID(id);
  int result = ImGui::InputText("##edit", text, (size_t)size) ? PLATPANE_EDIT_CHANGED : 0;
  // Asks about the item just submitted, so it must directly follow InputText. Both bits can be set
  // in one frame.
  if (ImGui::IsItemDeactivated())
    result |= PLATPANE_EDIT_LEFT;
  ImGui::PopID();
  PlatPanesKeepRect(id);
  return result;
}

// The arrows only report a code and leave position alone, so the caller does the stepping. If
// several parts answer in one frame, the one drawn last wins.
int PlatPaneScrollBar(int id, int minimum, int maximum, int *position) {
  int code = -1;
  const float total = ImGui::CalcItemWidth();  // taken before the arrow uses up the width set
  ImGui::PushID(id);
  // Makes a held arrow answer repeatedly, like a real scroll bar.
  ImGui::PushButtonRepeat(true);
  if (ImGui::ArrowButton("##left", ImGuiDir_Left))
    code = PLATPANE_SB_LINELEFT;
  PlatPanesKeepRect(id * 10 + PLATPANE_SB_LINELEFT);
  ImGui::SameLine(0, 1);
  float arrow = ImGui::GetFrameHeight();
  // Two arrows and two gaps of 1 pixel come off the total: 200 wide with arrows of 20 leaves 200 -
  // 42 = 158. The slider never gets narrower than an arrow.
  float width = total - 2 * (arrow + 1);
  ImGui::SetNextItemWidth(width > arrow ? width : arrow);
  int value = *position;
  if (ImGui::SliderInt("##thumb", &value, minimum, maximum, "", ImGuiSliderFlags_AlwaysClamp)) {
    *position = value;
    code = PLATPANE_SB_THUMBTRACK;
  }
  // The key is id * 10 plus the code: bar 7 keeps its parts as 70, 71 and 75.
  PlatPanesKeepRect(id * 10 + PLATPANE_SB_THUMBTRACK);
  ImGui::SameLine(0, 1);
  if (ImGui::ArrowButton("##right", ImGuiDir_Right))
    code = PLATPANE_SB_LINERIGHT;
  PlatPanesKeepRect(id * 10 + PLATPANE_SB_LINERIGHT);
  ImGui::PopButtonRepeat();
  ImGui::PopID();
  return code;
}

int PlatPaneTreeItem(int id, const char *text, int hasChildren, int selected, int open, int *clicked) {
  ImGuiTreeNodeFlags flags = ImGuiTreeNodeFlags_OpenOnArrow | ImGuiTreeNodeFlags_SpanAvailWidth;
  // A leaf pushes nothing on ImGui's tree stack, which is why 0 is answered for it and
  // PlatPaneTreePop must not follow.
  if (!hasChildren)
    flags |= ImGuiTreeNodeFlags_Leaf | ImGuiTreeNodeFlags_NoTreePushOnOpen;
  if (selected)
    flags |= ImGuiTreeNodeFlags_Selected;
  if (open >= 0)
    ImGui::SetNextItemOpen(open != 0);
  bool isOpen = ImGui::TreeNodeEx((void *)(intptr_t)id, flags, "%s", text ? text : "");
  // A click that opens or closes the item does not count. clicked is never cleared here, so the
  // caller sets it to 0 first.
  if (ImGui::IsItemClicked() && !ImGui::IsItemToggledOpen())
    *clicked = 1;
  PlatPanesKeepRect(id);
  return isOpen && hasChildren ? 1 : 0;
}

void PlatPaneTreePop() { ImGui::TreePop(); }

void PlatPaneScrollToItem() { ImGui::SetScrollHereY(); }

void PlatPaneList(int id, const char *const *lines, int count, int height) {
  ImGui::PushID(id);
  // A width of -FLT_MIN stretches the list to the right edge. EndListBox belongs only to a begin
  // that answered true.
  if (ImGui::BeginListBox("##list", ImVec2(-FLT_MIN, (float)height))) {
    for (int i = 0; i < count; ++i)
      ImGui::TextUnformatted(lines[i]);
    ImGui::EndListBox();
  }
  ImGui::PopID();
  PlatPanesKeepRect(id);
}

// On -1 the outputs are left untouched; otherwise fractions of a pixel are cut off.
int PlatPanesGetItemRect(int id, int *x, int *y, int *width, int *height) {
  if (!gPanes)
    return -1;
  auto found = gPanes->rects.find(id);
  if (found == gPanes->rects.end())
    return -1;
  *x = (int)found->second.x;
  *y = (int)found->second.y;
  *width = (int)found->second.width;
  *height = (int)found->second.height;
  return 0;
}

unsigned PlatPanesReadPixel(int x, int y) {
  if (!gPanes)
    return 0;
  int width = 0, height = 0;
  SDL_GL_GetDrawableSize(PlatWindowSdl(gPanes->window), &width, &height);
  if (x < 0 || y < 0 || x >= width || y >= height)
    return 0;
  unsigned char rgba[4] = {};
  glReadBuffer(GL_BACK);
  // GL counts rows from the bottom: in a window 600 high, y 0 is row 599.
  glReadPixels(x, height - 1 - y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
  // The alpha is forced to FF, so a pixel inside the window is never 0 and cannot be confused with
  // the failure answer. Bytes 10 20 30 give 0xFF102030.
  return 0xFF000000u | (unsigned)rgba[0] << 16 | (unsigned)rgba[1] << 8 | rgba[2];
}
