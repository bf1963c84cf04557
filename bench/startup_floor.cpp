// The floor that the program's start-up is measured against: what any SDL game on this machine
// pays to show one frame. SDL's window with a GL 3.3 core context, an OpenAL device, one cleared
// frame swapped, then everything closed.
#include <AL/alc.h>
#include <SDL.h>
#include <epoxy/gl.h>

int main() {
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return 1;
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_Window* window = SDL_CreateWindow("floor", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 800, 600,
                                        SDL_WINDOW_OPENGL);
  SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
  if (!context) return 1;
  ALCdevice* device = alcOpenDevice(nullptr);
  ALCcontext* sound = device ? alcCreateContext(device, nullptr) : nullptr;
  if (!sound) return 1;
  alcMakeContextCurrent(sound);
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  SDL_GL_SwapWindow(window);
  alcMakeContextCurrent(nullptr);
  alcDestroyContext(sound);
  alcCloseDevice(device);
  SDL_GL_DeleteContext(context);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
