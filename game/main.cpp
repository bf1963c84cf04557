#include "game/world/Game.h"

int main() { return WinMain(nullptr, nullptr, nullptr, 0); }
