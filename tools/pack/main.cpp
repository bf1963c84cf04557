// pack build <folder> <game<N>.dat> | pack loose <folder> <target folder>
// pack list <archive> | pack extract <archive> <folder>
#include <cstdio>
#include <string>

#include "tools/pack/Commands.h"

int main(int argc, char** argv) {
  const std::string command = argc > 1 ? argv[1] : "";
  if (command == "build" && argc == 4) return BuildCommand(argv[2], argv[3]);
  if (command == "loose" && argc == 4) return LooseCommand(argv[2], argv[3]);
  if (command == "list" && argc == 3) return ListCommand(argv[2]);
  if (command == "extract" && argc == 4) return ExtractCommand(argv[2], argv[3]);
  std::fprintf(stderr,
               "usage: pack build <folder> <game<N>.dat>\n"
               "       pack loose <folder> <target folder>\n"
               "       pack list <archive>\n"
               "       pack extract <archive> <folder>\n");
  return 2;
}
