#include "game/frontend/NMainMenu.h"

#include "engine/core/NCommandManager.h"
#include "engine/core/NFileReader.h"
#include "engine/ui/NWindow.h"
#include "game/frontend/RunValues.h"
#include "game/frontend/ScreenTools.h"
#include "game/world/Game.h"
#include "game/world/GameBusNames.h"
#include "game/world/WorldState.h"
#include "platform/gpu/ImageDecode.h"

namespace {
constexpr const char* kLogoLit = "fsdata\\logo_a.png";
constexpr const char* kLogoUnlit = "fsdata\\logo_na.png";
constexpr const char* kShortcut = "website.url";


void PostExit() { CommandManager.Post(bus::kGameModeChannel, bus::kExitGame, "", 0); }
}  // namespace

// Both sizes are zeroed first, so either early return reports 0 x 0. The picture is decoded just
// to be measured, so keep calls out of per-frame code.
void GetImageSize(const std::string& file, int* width, int* height) {
  *width = 0;
  *height = 0;
  CNFileReader reader(file, false);
  if (FAILED(reader.Load())) return;
  gpu::DecodedImage image;
  if (!gpu::DecodeImage({reader.GetData(), reader.GetSize()}, &image)) return;
  *width = image.width;
  *height = image.height;
}

HRESULT CNMainMenu::Init() {
  LoadLayout("main.int");
  int width = 0, height = 0;
  // Hovering needs both pictures, so one alone counts as no logo. The lit one is measured and its
  // size used for both.
  if (frontend::FileExists(kLogoLit) && frontend::FileExists(kLogoUnlit)) GetImageSize(kLogoLit, &width, &height);
  CNWindow* lit = FindWindowAs<CNWindow>("logo_a");
  CNWindow* unlit = FindWindowAs<CNWindow>("logo_na");
  CNWindow* area = FindWindowAs<CNWindow>("logo");
  // A picture that does not decode keeps the logo hidden: a texture of size 0 has no texels.
  const bool logoShown = width > 0 && height > 0;
  for (CNWindow* picture : {lit, unlit}) {
    if (picture == nullptr) continue;
    // Hidden before the size test, so a logo without a usable size never appears.
    picture->SetVisible(false);
    if (!logoShown) continue;
    picture->SetSize(width, height);
    picture->SetTextureSize(width, height);
    picture->UpdateGeometry(0, 0);
  }
  if (logoShown && unlit != nullptr) unlit->SetVisible(true);
  if (area != nullptr) {
    if (logoShown) area->SetSize(width, height);
    // The click area depends on the shortcut, not on the pictures; without a logo it keeps its
    // layout size.
    area->SetVisible(frontend::FileExists(kShortcut));
  }
  SetState("normal");
  return S_OK;
}

HRESULT CNMainMenu::Update(float dt) {
  if (!IsActive()) return S_OK;
  const HRESULT hr = frontend::UpdateScreen(*this, dt, "NMainMenu");
  if (FAILED(hr)) return hr;
  frontend::ForEachWindowEvent([this](const std::string& command, const std::string& window) {
    if (window == "logo" && (command == bus::kMouseOver || command == bus::kMouseOut)) {
      const bool over = command == bus::kMouseOver;
      frontend::ShowWindow(*this, "logo_na", !over);
      frontend::ShowWindow(*this, "logo_a", over);
    } else if (command == bus::kMouseUp) {
      OnRelease(window);
    }
  });
  for (int i = frontend::ReleasesOf(bus::kEscAction); i > 0; --i) PostExit();
  return S_OK;
}

void CNMainMenu::OnRelease(const std::string& window) {
  const std::string position = frontend::PositionText(*this);
  if (window == "logo") {
    if (frontend::FileExists(kShortcut)) OpenWithShell("", kShortcut, "");
  } else if (window == "new_game") {
    CurrentLevel = 0;
    ResetRunLimits();
    CommandManager.Post(bus::kChangeInterfaceChannel, bus::kSelectLevelScreen, position, 0);
  } else if (window == "load_game") {
    ResetRunLimits();
    CommandManager.Post(bus::kChangeInterfaceChannel, bus::kLoadGameScreen, position, 0);
  } else if (window == "options" || window == "authors" || window == "credits") {
    CommandManager.Post(bus::kChangeInterfaceChannel, window, position, 0);
  } else if (window == "exit") {
    PostExit();
  }
}
