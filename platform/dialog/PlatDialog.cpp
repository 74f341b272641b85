#include "platform/dialog/PlatDialog.h"

#include <SDL.h>
#include <SDL_opengl.h>
#include <imgui.h>
#include <imgui_internal.h>
#include <backends/imgui_impl_opengl2.h>
#include <backends/imgui_impl_sdl.h>

#include <climits>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/sys/PlatFs.h"
#include "platform/sys/PlatLastResort.h"
#include "platform/sys/PlatSys.h"
#include "platform/window/PlatWindowSdl.h"

namespace {
// Dialog units in pixels: a quarter of the font's character width, an eighth of its height.
constexpr float kUnitX = 1.75f;
constexpr float kUnitY = 1.625f;
// Where a page sits inside its tab control, in pixels: the dialog frame, then the tab row.
constexpr float kPageLeft = 3.0f;
constexpr float kPageTop = 23.0f;

std::deque<int> gPosted;
PLATDLGSHOT *gCapture;

enum ActionKind { ACTION_NONE, ACTION_CLICK, ACTION_CHOOSE };
struct PlatDlgAction {
  ActionKind kind = ACTION_NONE;
  PlatDlgView *view = nullptr;
  int id = 0;
  int entry = 0;
};

// A picture control's BMP in RGBA byte order, or null when it cannot be read.
// Read through the file layer, as every data file is: a FIFO, a device or a
// link out of the data folder is no picture.
SDL_Surface *PlatDlgLoadPicture(const char *path) {
  const int fd = path ? PlatFsOpen(path, PLATFS_READ) : -1;
  if (fd < 0)
    return nullptr;
  const int64_t size = PlatFsSize(fd);
  std::unique_ptr<unsigned char, decltype(&free)> bytes(
      size > 0 && size <= INT_MAX ? (unsigned char *)malloc((size_t)size) : nullptr, free);
  const bool read = bytes && PlatFsRead(fd, bytes.get(), (size_t)size) == size;
  PlatFsClose(fd);
  SDL_Surface *loaded = read ? SDL_LoadBMP_RW(SDL_RWFromConstMem(bytes.get(), (int)size), 1) : nullptr;
  if (!loaded)
    return nullptr;
  SDL_Surface *rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ABGR8888, 0);
  SDL_FreeSurface(loaded);
  return rgba;
}

// Bitmaps of picture controls, by path, for the life of one window.
class PlatDlgImages {
public:
  ~PlatDlgImages() {
    for (auto &entry : textures)
      if (entry.second)
        glDeleteTextures(1, &entry.second);
  }
  GLuint Get(const std::string &path) {
    auto found = textures.find(path);
    if (found != textures.end())
      return found->second;
    GLuint texture = Load(path);
    textures[path] = texture;
    return texture;
  }

private:
  static GLuint Load(const std::string &path) {
    SDL_Surface *rgba = PlatDlgLoadPicture(path.c_str());
    if (!rgba)
      return 0;
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, rgba->pitch / 4);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, rgba->w, rgba->h, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba->pixels);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    SDL_FreeSurface(rgba);
    return texture;
  }
  std::map<std::string, GLuint> textures;
};

// "&Play" -> "Play", "&&" -> "&", plus a hidden id so equal texts stay apart.
std::string PlatDlgLabel(const char *text, int id) {
  std::string label;
  for (const char *c = text ? text : ""; *c; ++c) {
    if (*c == '&' && c[1] != '&')
      continue;
    label += *c;
    if (*c == '&')
      ++c;
  }
  return label + "##" + std::to_string(id);
}

std::string PlatDlgPlain(const char *text) {
  std::string label = PlatDlgLabel(text, 0);
  return label.substr(0, label.size() - 3);
}

struct PlatDlgFrame {
  PlatDlgImages *images;
  PlatDlgAction action;
  PlatDlgAction enter;  // what the Enter key presses: the focused push button, else the default one
  ImGuiID tabTo;               // the stop Tab asked for since the last frame, or 0
  std::vector<ImGuiID> stops;  // Tab's stops in the order drawn
  int focusedStop;             // the one with the keyboard focus, or -1
};

// The item just drawn as a Tab stop (an enabled button, box, list or tab,
// in the order the template gives them); the stop Tab asked for takes the
// keyboard focus, shown as the keys' focus.
void PlatDlgTabStop(PlatDlgFrame &frame) {
  const ImGuiID id = ImGui::GetItemID();
  if (id == frame.tabTo) {
    ImGui::SetFocusID(id, ImGui::GetCurrentWindow());
    ImGui::GetCurrentContext()->NavDisableHighlight = false;
  }
  if (ImGui::IsItemFocused())
    frame.focusedStop = (int)frame.stops.size();
  frame.stops.push_back(id);
}

void PlatDlgDrawView(PlatDlgView *view, ImVec2 origin, PlatDlgFrame &frame);

void PlatDlgDrawTab(PlatDlgView *view, int index, const PLATDLGITEM &item, ImVec2 pos, ImVec2 size,
                    PlatDlgFrame &frame) {
  ImDrawList *draw = ImGui::GetWindowDrawList();
  ImVec2 screen = ImGui::GetWindowPos();
  float tabRow = ImGui::GetFrameHeight();
  draw->AddRect(ImVec2(screen.x + pos.x, screen.y + pos.y + tabRow),
                ImVec2(screen.x + pos.x + size.x, screen.y + pos.y + size.y),
                ImGui::GetColorU32(ImGuiCol_Border));
  ImGui::SetCursorPos(pos);
  for (int entry = 0; entry < item.listCount; ++entry) {
    if (entry > 0)
      ImGui::SameLine(0, 2);
    bool current = entry == item.selection;
    if (current)
      ImGui::PushStyleColor(ImGuiCol_Button, ImGui::GetStyleColorVec4(ImGuiCol_ButtonActive));
    std::string label = PlatDlgLabel(view->GetListEntry(index, entry), item.id * 100 + entry);
    if (ImGui::Button(label.c_str()) && !current)
      frame.action = {ACTION_CHOOSE, view, item.id, entry};
    PlatDlgTabStop(frame);
    if (current)
      ImGui::PopStyleColor();
  }
  if (PlatDlgView *page = view->GetPage(index))
    PlatDlgDrawView(page, ImVec2(pos.x + kPageLeft, pos.y + kPageTop), frame);
}

// A list's Tab stop is its chosen entry, else its first.
void PlatDlgDrawEntries(PlatDlgView *view, int index, const PLATDLGITEM &item, PlatDlgFrame &frame, bool tabStop) {
  const int stop = item.selection >= 0 && item.selection < item.listCount ? item.selection : 0;
  for (int entry = 0; entry < item.listCount; ++entry) {
    ImGui::PushID(entry);
    const char *text = view->GetListEntry(index, entry);
    if (ImGui::Selectable(text ? text : "", entry == item.selection))
      frame.action = {ACTION_CHOOSE, view, item.id, entry};
    if (tabStop && entry == stop)
      PlatDlgTabStop(frame);
    ImGui::PopID();
  }
}

void PlatDlgDrawItem(PlatDlgView *view, int index, const PLATDLGITEM &item, ImVec2 origin,
                     PlatDlgFrame &frame) {
  ImVec2 pos(origin.x + item.x * kUnitX, origin.y + item.y * kUnitY);
  ImVec2 size(item.width * kUnitX, item.height * kUnitY);
  ImGui::SetCursorPos(pos);
  std::string label = PlatDlgLabel(item.text, item.id);
  switch (item.kind) {
  case PLATDLG_BUTTON:
  case PLATDLG_DEFBUTTON:
    if (ImGui::Button(label.c_str(), size))
      frame.action = {ACTION_CLICK, view, item.id, 0};
    if (item.enabled)
      PlatDlgTabStop(frame);
    if (item.enabled && ((ImGui::IsItemFocused() && ImGui::GetIO().NavVisible) ||
                         (item.kind == PLATDLG_DEFBUTTON && frame.enter.kind == ACTION_NONE)))
      frame.enter = {ACTION_CLICK, view, item.id, 0};
    break;
  case PLATDLG_CHECKBOX: {
    bool checked = item.checked != 0;
    if (ImGui::Checkbox(label.c_str(), &checked))
      frame.action = {ACTION_CLICK, view, item.id, 0};
    if (item.enabled)
      PlatDlgTabStop(frame);
    break;
  }
  case PLATDLG_RADIO: {
    // The button without its label, which ImGui would not wrap, then the
    // label wrapped within the box; either one answers a click.
    std::string button = "##" + std::to_string(item.id);
    bool clicked = ImGui::RadioButton(button.c_str(), item.checked != 0);
    if (item.enabled)
      PlatDlgTabStop(frame);
    ImGui::SameLine(0, ImGui::GetStyle().ItemInnerSpacing.x);
    ImGui::PushTextWrapPos(pos.x + size.x);
    ImGui::TextUnformatted(PlatDlgPlain(item.text).c_str());
    ImGui::PopTextWrapPos();
    if (clicked || ImGui::IsItemClicked())
      frame.action = {ACTION_CLICK, view, item.id, 0};
    break;
  }
  case PLATDLG_STATIC:
  case PLATDLG_EDIT:
    ImGui::PushTextWrapPos(pos.x + size.x);
    ImGui::TextUnformatted(PlatDlgPlain(item.text).c_str());
    ImGui::PopTextWrapPos();
    break;
  case PLATDLG_GROUPBOX: {
    ImVec2 screen = ImGui::GetWindowPos();
    float half = ImGui::GetTextLineHeight() * 0.5f;
    ImGui::GetWindowDrawList()->AddRect(ImVec2(screen.x + pos.x, screen.y + pos.y + half),
                                        ImVec2(screen.x + pos.x + size.x, screen.y + pos.y + size.y),
                                        ImGui::GetColorU32(ImGuiCol_Border));
    ImGui::SetCursorPos(ImVec2(pos.x + 6, pos.y));
    ImGui::TextUnformatted(PlatDlgPlain(item.text).c_str());
    break;
  }
  case PLATDLG_LISTBOX:
    if (ImGui::BeginListBox(label.c_str(), size)) {
      PlatDlgDrawEntries(view, index, item, frame, item.enabled != 0);
      ImGui::EndListBox();
    }
    break;
  case PLATDLG_COMBOBOX: {
    const char *preview = item.selection >= 0 ? view->GetListEntry(index, item.selection) : "";
    ImGui::SetNextItemWidth(size.x);
    if (ImGui::BeginCombo(label.c_str(), preview ? preview : "")) {
      PlatDlgDrawEntries(view, index, item, frame, false);
      ImGui::EndCombo();
    } else if (item.enabled) {
      PlatDlgTabStop(frame);  // closed: Tab is the open list's own
    }
    break;
  }
  case PLATDLG_TAB:
    PlatDlgDrawTab(view, index, item, pos, size, frame);
    break;
  case PLATDLG_PICTURE:
    if (item.text && item.text[0])
      if (GLuint texture = frame.images->Get(item.text))
        ImGui::Image((ImTextureID)(intptr_t)texture, size);
    break;
  default:
    break;
  }
}

void PlatDlgDrawView(PlatDlgView *view, ImVec2 origin, PlatDlgFrame &frame) {
  int count = view->GetItemCount();
  for (int index = 0; index < count; ++index) {
    PLATDLGITEM item;
    view->GetItem(index, &item);
    if (!item.visible)
      continue;
    ImGui::BeginDisabled(!item.enabled);
    PlatDlgDrawItem(view, index, item, origin, frame);
    ImGui::EndDisabled();
  }
}

// One SDL window with its GL context and ImGui context; restores the caller's ImGui context.
class PlatDlgWindow {
public:
  bool Open(PlatDlgView *view) {
    if (PlatWindowStartVideo() != 0)
      return false;
    videoStarted = true;
    PlatWindowTuneSoftwareGl();
    PlatWindowPinGlLibraries();
    int width = 0, height = 0;
    view->GetSize(&width, &height);
    window = SDL_CreateWindow(view->GetCaption(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                              (int)(width * kUnitX), (int)(height * kUnitY), SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (!window)
      return false;
    gl = PlatWindowCreateGlContext(window);
    if (!gl)
      return false;
    SDL_GL_MakeCurrent(window, gl);
    previous = ImGui::GetCurrentContext();
    context = ImGui::CreateContext();
    ImGui::SetCurrentContext(context);
    ImGuiIO &io = ImGui::GetIO();
    io.IniFilename = nullptr;
    io.ConfigFlags |= ImGuiConfigFlags_NavEnableKeyboard;
    ImGui::StyleColorsLight();
    // Framed controls: the rings of radio buttons and the boxes of check
    // boxes stand out from the dialog's grey even while empty.
    ImGui::GetStyle().FrameBorderSize = 1.0f;
    backends = ImGui_ImplSDL2_InitForOpenGL(window, gl) && ImGui_ImplOpenGL2_Init();
    if (!backends)
      return false;
    platWindow.sdl = window;
    platWindow.flags = PLATWINDOW_OPENGL;
    view->Shown(&platWindow);
    SDL_ShowWindow(window);
    SDL_RaiseWindow(window);
    return true;
  }

  ~PlatDlgWindow() {
    if (context) {
      images.reset();
      if (backends) {
        ImGui_ImplOpenGL2_Shutdown();
        ImGui_ImplSDL2_Shutdown();
      }
      ImGui::DestroyContext(context);
      ImGui::SetCurrentContext(previous);
    }
    if (gl)
      SDL_GL_DeleteContext(gl);
    if (window)
      SDL_DestroyWindow(window);
    if (videoStarted)
      SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }

  // Draws one frame and answers the action taken in it (if any).
  PlatDlgAction Draw(PlatDlgView *view) {
    ImGui_ImplOpenGL2_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    ImGui::NewFrame();
    ImGui::SetNextWindowPos(ImVec2(0, 0));
    ImGui::SetNextWindowSize(ImGui::GetIO().DisplaySize);
    ImGui::Begin("##dialog", nullptr,
                 ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoSavedSettings |
                     ImGuiWindowFlags_NoBringToFrontOnFocus);
    PlatDlgFrame frame = {images.get(), {}, {}, tabTo, {}, -1};
    PlatDlgDrawView(view, ImVec2(0, 0), frame);
    enter = frame.enter;
    tabTo = 0;
    stops = std::move(frame.stops);
    tabAt = frame.focusedStop;
    ImGui::End();
    ImGui::Render();
    glViewport(0, 0, (int)ImGui::GetIO().DisplaySize.x, (int)ImGui::GetIO().DisplaySize.y);
    glClearColor(0.94f, 0.94f, 0.94f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    ImGui_ImplOpenGL2_RenderDrawData(ImGui::GetDrawData());
    if (gCapture)
      Capture();
    SDL_GL_SwapWindow(window);
    return frame.action;
  }

  // Waits (bounded) for input; false when the user closed the window. Only
  // a frame that took no action (wait) leaves its buttons for Enter: an
  // action may have replaced the page they were on.
  bool Pump(bool wait) {
    if (!wait)
      enter = {};
    SDL_Event event;
    bool open = true;
    if (wait && SDL_WaitEventTimeout(&event, 50))
      open = Handle(event);
    while (SDL_PollEvent(&event))
      open = Handle(event) && open;
    return open;
  }

  // The action of a key the dialog takes itself (Enter), once.
  PlatDlgAction TakeKeyAction() {
    PlatDlgAction taken = keyAction;
    keyAction = {};
    return taken;
  }

private:
  void Capture() {
    PLATDLGSHOT &shot = *gCapture;
    gCapture = nullptr;
    SDL_GetWindowPosition(window, &shot.x, &shot.y);
    SDL_GL_GetDrawableSize(window, &shot.width, &shot.height);
    std::vector<uint8_t> rgba((size_t)shot.width * shot.height * 4);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, shot.width, shot.height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    shot.pixels.assign((size_t)shot.width * shot.height, 0);
    for (int y = 0; y < shot.height; ++y)
      for (int x = 0; x < shot.width; ++x) {
        const uint8_t *p = &rgba[((size_t)(shot.height - 1 - y) * shot.width + x) * 4];
        shot.pixels[(size_t)y * shot.width + x] = 0xFF000000u | (uint32_t)p[0] << 16 | (uint32_t)p[1] << 8 | p[2];
      }
  }

  // Keys as a dialog of the desktop takes them: Tab goes round the stops in
  // the order drawn (with Shift backwards), Enter presses the focused push
  // button or else the default one, Escape is the close button; while a
  // drop-down list is open they are its own.
  bool Handle(const SDL_Event &event) {
    const bool key = event.type == SDL_KEYDOWN || event.type == SDL_KEYUP;
    const bool popup = ImGui::IsPopupOpen(nullptr, ImGuiPopupFlags_AnyPopupId);
    if (key && event.key.keysym.sym == SDLK_TAB) {
      if (event.type == SDL_KEYDOWN && !popup)
        StepTab((event.key.keysym.mod & KMOD_SHIFT) ? -1 : 1);
      return true;
    }
    if (event.type == SDL_KEYDOWN && !event.key.repeat && !popup) {
      const SDL_Keycode code = event.key.keysym.sym;
      if (code == SDLK_ESCAPE)
        return false;
      if (code == SDLK_RETURN || code == SDLK_KP_ENTER) {
        keyAction = enter;
        return true;
      }
    }
    ImGui_ImplSDL2_ProcessEvent(&event);
    if (event.type == SDL_QUIT)
      return false;
    return !(event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_CLOSE &&
             event.window.windowID == SDL_GetWindowID(window));
  }

  // The next stop, round from the last to the first (step -1: back); the
  // frame after takes it.
  void StepTab(int step) {
    const int count = (int)stops.size();
    if (count == 0)
      return;
    tabAt = tabAt < 0 ? (step > 0 ? 0 : count - 1) : (tabAt + step + count) % count;
    tabTo = stops[(size_t)tabAt];
  }

  bool videoStarted = false;
  bool backends = false;
  SDL_Window *window = nullptr;
  PLATWINDOW platWindow = {};
  PlatDlgAction enter;      // as the last frame drew the buttons
  PlatDlgAction keyAction;  // taken by a key since
  std::vector<ImGuiID> stops;  // Tab's, as the last frame drew them
  int tabAt = -1;              // the stop with the focus, or the one Tab asked for
  ImGuiID tabTo = 0;           // that stop for the next frame, or 0
  SDL_GLContext gl = nullptr;
  ImGuiContext *previous = nullptr;
  ImGuiContext *context = nullptr;
  std::unique_ptr<PlatDlgImages> images{new PlatDlgImages()};
};

void PlatDlgApply(const PlatDlgAction &action) {
  if (action.kind == ACTION_CLICK)
    action.view->Click(action.id);
  else if (action.kind == ACTION_CHOOSE)
    action.view->Choose(action.id, action.entry);
}
}  // namespace

int PlatDlgCanShow() { return PlatSysHasDisplay(); }

int PlatDlgPictureSize(const char *path, int *width, int *height) {
  SDL_Surface *picture = PlatDlgLoadPicture(path);
  if (!picture)
    return -1;
  *width = picture->w;
  *height = picture->h;
  SDL_FreeSurface(picture);
  return 0;
}

void PlatDlgPostClick(int id) { gPosted.push_back(id); }
void PlatDlgClearPosted() { gPosted.clear(); }

void PlatDlgCaptureNextFrame(PLATDLGSHOT *shot) { gCapture = shot; }

int PlatDlgRunModal(PlatDlgView *view) {
  PlatDlgWindow window;
  if (!window.Open(view))
    return -1;
  int frames = 0;
  while (!view->IsEnded()) {
    PlatDlgAction action = window.Draw(view);
    ++frames;
    PlatDlgApply(action);
    if (view->IsEnded())
      break;
    if (!gPosted.empty()) {
      int id = gPosted.front();
      gPosted.pop_front();
      view->Click(id);
      continue;
    }
    // A signal's request to end closes the dialog as its close button does.
    if (!window.Pump(action.kind == ACTION_NONE) || PlatLastResortSignalled())
      view->Close();
    else
      PlatDlgApply(window.TakeKeyAction());
  }
  return frames;
}
