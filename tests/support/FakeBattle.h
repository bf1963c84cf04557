#pragma once
// A battle screen for the world's tests: records what the world asks of it, keeps lives and score
// as the battle screen would, and gives sprites clones of template windows from a screen of its
// own, so that releases can be seen in that screen's window list. Installs itself for its lifetime.
#include <cstdarg>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/NInterface.h"
#include "engine/ui/NWindow.h"
#include "game/world/BattleSeam.h"
#include "game/world/NSprite2D.h"
#include "game/world/WorldState.h"

class FakeBattle : public BattleSeam {
 public:
  struct Spawn {
    int type;
    Vector2 position;
  };

  FakeBattle() { InstallBattleSeam(this); }
  ~FakeBattle() override { InstallBattleSeam(nullptr); }
  FakeBattle(const FakeBattle&) = delete;
  FakeBattle& operator=(const FakeBattle&) = delete;

  void LoadBonusTable() override { levelSteps.push_back("bonus.txt"); }
  void LoadLayerTable() override { levelSteps.push_back("layers.txt"); }
  HRESULT Init() override {
    levelSteps.push_back("init");
    return S_OK;
  }
  void LoadLevel(int level) override { levelSteps.push_back("level " + std::to_string(level)); }
  void SpawnBoom(int type, const Vector2& position) override { booms.push_back({type, position}); }
  void SpawnCorpse(int type, const Vector2& position) override { corpses.push_back({type, position}); }
  void ShowHelp(int page) override {
    helpPages.push_back(page);
    HelpShownCounts[page] += 1;
  }
  void SetLives(int lives) override {
    livesSet.push_back(lives);
    Player1Lives = lives;
  }
  void SetLives2(int lives) override {
    lives2Set.push_back(lives);
    Player2Lives = lives;
  }
  void SetScore(int score) override { Score = score; }
  void SetBossLifeBar(float fraction) override { bossBar.push_back(fraction); }
  void ReleaseHeldCorpses(int state) override { releases.push_back(state); }
  void DropBonus(const Vector2& position) override { bonusDrops.push_back({0, position}); }
  void ResetBonusesDropped() override { bonusResets += 1; }
  void DeleteWindow(CNWindow* window) override { screen.DeleteWindow(window); }
  void EnsureSpriteWindow(CNSprite2D& sprite, const char* pattern, int a, int b, int argumentCount) override {
    if (sprite.GetCurrentWindow() != nullptr) return;
    char name[64];
    if (argumentCount == 1) {
      std::snprintf(name, sizeof name, pattern, a);
    } else {
      std::snprintf(name, sizeof name, pattern, a, b);
    }
    CNWindow* found = screen.FindWindow(name);
    if (found == nullptr) return;
    CNWindow* clone = screen.AddWindow(found->Clone());
    sprite.SetWindow(clone);
    clone->SetVisible(true);
  }

  // An animated sprite of `frames` slots, each given a clone of the template "<kind><type>_<slot>",
  // which is added first; the sprite stays on its first slot.
  void AnimateWithWindows(CNSprite2D& sprite, const char* kind, int type, int frames) {
    sprite.SetFrameCount(frames);
    sprite.SetFrameTime(0.1f);
    const std::string pattern = std::string(kind) + "%d_%d";
    for (int frame = 0; frame < frames; ++frame) {
      AddTemplate(kind + std::to_string(type) + "_" + std::to_string(frame), 8, 8);
      sprite.frame = frame;
      EnsureSpriteWindow(sprite, pattern.c_str(), type, frame, 2);
    }
    sprite.frame = 0;
  }

  // A template window of the given size.
  void AddTemplate(const std::string& name, int width, int height) {
    screen.AddWindow(std::make_unique<CNWindow>(name, width, height, 0, 0, width, height));
  }

  std::vector<std::string> levelSteps;
  std::vector<Spawn> booms;
  std::vector<Spawn> corpses;
  std::vector<Spawn> bonusDrops;
  std::vector<int> helpPages;
  std::vector<int> livesSet;
  std::vector<int> lives2Set;
  std::vector<float> bossBar;
  std::vector<int> releases;
  int bonusResets = 0;
  CNInterface screen;
};
