#pragma once
// The loader facade: a stateless object made on the stack wherever a data file is read. Each
// subsystem declares its operations here and implements them in a source file of its own.
#include <string>

#include "platform/system/HResult.h"

class CNFont;
class CNInterface;
class CNParser;
class CNWindow;
struct InterfaceTag;

class CNLoader {
 public:
  CNLoader() = default;
  virtual ~CNLoader() = default;

  // Settings ("zevlin.cfg", NLoaderConfig.cpp).
  // Reads the file into Config; the reader's negative result when it cannot be read, else 0.
  HRESULT LoadConfig(const std::string& file);
  // Writes Config to the file; nothing is reported when it cannot be written.
  void SaveConfig(const std::string& file);

  // String table ("Data\zevlin.str", NLoaderStrings.cpp): fills StringTable.
  HRESULT LoadStrings();

  // Fonts and interface layouts (engine/ui/NLoaderFont.cpp, NLoaderInterface.cpp).
  // A font from Data\Interface\Fonts, owned by the caller; null when the file is missing or bad.
  CNFont* LoadFont(const std::string& fontFile, const std::string& textureFile, const std::string& effectFile,
                   int letterSpacing);
  // A new interface from Data\Interface\<width>x<height>; never null, empty for a missing file.
  CNInterface* LoadInterface(const std::string& file);
  void ReadInterfaceTag(CNParser& parser, const std::string& tag, CNInterface* target);
  bool ReadTagAttributes(InterfaceTag& element, std::string line, int lineNumber);
  CNWindow* CreateInterfaceElement(const InterfaceTag& element);
};
